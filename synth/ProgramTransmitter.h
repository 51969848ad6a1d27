#pragma once

#include "synth/ProgramPacking.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <vector>

class MidiCntrState;
class MIDI_PORTS_Control;

/** Sends programs to the instrument as program dumps, one after another, each
    through the port object's paced sender, with a pause between dumps so that the
    instrument can store each program before the next arrives. Progress goes to the
    window as the transfer events it already shows: programReceived for every program
    sent (target bank and program), bankReceiveDone after the last one.

    Threads: message thread (started by the window, ticks on its timer). It stops by
    itself when the model's transfer is ended or changes kind.
*/
class ProgramTransmitter : private juce::Timer
{
public:
    struct Job
    {
        uint8_t bank = 0;
        uint8_t program = 0;
        ProgramPacking::Record record {};
    };

    /** 256 bytes take 82 ms on a 31,250-baud cable: a piece every 85 ms keeps a DIN
        connection from being overrun, and a USB one loses little. */
    static constexpr int defaultPieceIntervalMs = 85;
    /** The instrument writes each received program to its memory before the next. */
    static constexpr int defaultGapMs = 150;

    ProgramTransmitter (MidiCntrState& model, MIDI_PORTS_Control& ports);
    ~ProgramTransmitter() override;

    /** Starts sending the jobs in order for a transfer of the given kind. */
    void start (int kind, std::vector<Job> jobsToSend);
    void stop();
    bool isRunning() const noexcept { return running.load(); }
    int getNumSent() const noexcept { return (int) nextJob; }

    void setPacing (int pieceIntervalMs, int gapMs) noexcept;

private:
    void timerCallback() override;
    void sendNext();

    MidiCntrState& model;
    MIDI_PORTS_Control& ports;

    std::vector<Job> jobs;
    std::vector<uint8_t> dump;
    size_t nextJob = 0;
    int transferKind = -1;
    int pieceInterval = defaultPieceIntervalMs;
    int gap = defaultGapMs;
    double gapEndsAt = 0.0;
    bool waitingForLastPiece = false;
    std::atomic<bool> running { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramTransmitter)
};
