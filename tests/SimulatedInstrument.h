#pragma once

#include "synth/MidiDevices.h"
#include "synth/ProgramPacking.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

/** A Prophet 12 behind the MIDI device seam, for tests. It lists itself as one MIDI
    input and one MIDI output ("Prophet 12 Sim"), keeps eight banks of 99 programs, an
    edit buffer and a 100-byte global block, answers program (05), edit-buffer (06) and
    global (0E) requests with dumps of device byte 2A, and stores program and edit-buffer
    dumps it receives. Everything it sends to the plug-in goes out from its own thread,
    as a system MIDI input thread would deliver it.

    Its receive side records every packet the plug-in's output hands over and every
    whole message parsed from them, byte for byte.

    Threads: the test thread scripts it; the plug-in's senders reach it on any thread;
    its own thread answers and delivers.
*/
class SimulatedInstrument : public MidiDevices
{
public:
    using Bytes = std::vector<uint8_t>;
    using Record = ProgramPacking::Record;

    static constexpr const char* deviceName = "Prophet 12 Sim";
    static constexpr int numBanks = 8;
    static constexpr int numPrograms = 99;
    static constexpr int globalSize = 100;

    SimulatedInstrument();
    ~SimulatedInstrument() override;

    //==============================================================================
    // The device seam
    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override;
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override;
    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) override;
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;

    /** Further devices listed before (or after) the instrument; they open as silent ports. */
    void setOtherDevices (const juce::StringArray& inputsBefore, const juce::StringArray& outputsBefore,
                          const juce::StringArray& outputsAfter = {});
    /** The instrument's own devices disappear from (or come back into) the lists. */
    void setListed (bool shouldBeListed);
    /** Opening the instrument's devices fails. */
    void setRefuseOpen (bool shouldRefuse);

    bool isInputOpenedAndStarted() const;
    bool isOutputOpened() const;

    //==============================================================================
    // Its memory
    Record getProgram (int bank, int program) const;
    void setProgram (int bank, int program, const Record& record);
    /** Fills every program with a pattern of its own (bytes 0..255, name set). */
    void fillWithPatterns();
    static Record makePattern (int bank, int program);
    Record getEditBuffer() const;
    void setEditBuffer (const Record& record);
    std::array<uint8_t, globalSize> getGlobals() const;
    void setGlobals (const std::array<uint8_t, globalSize>& globals);

    /** After `count` more program requests it stops answering them (-1: answers all). */
    void stopAnsweringProgramRequestsAfter (int count);
    int getNumProgramRequests() const;

    //==============================================================================
    // What it sends, from its own thread
    void sendBytes (const Bytes& message);
    void sendPartialSysex (const Bytes& bytes);
    void sendControlChange (int channel, int controller, int value);
    void sendNrpn (int channel, int number, int value);
    void sendBankSelectAndProgramChange (int channel, int bank, int program);
    void sendProgramChange (int channel, int program);
    void sendNoteOn (int channel, int note, int velocity);
    void sendNoteOff (int channel, int note);
    void sendPitchBend (int channel, int value14);
    void sendIdentityReply();
    void sendProgramDump (int bank, int program, uint8_t device = ProgramPacking::keyboardDeviceId);
    void sendEditBufferDump();
    void sendGlobalDump();
    /** Runs a function on the instrument's thread (between deliveries). */
    void runOnInstrumentThread (std::function<void()> job);

    /** Waits until everything queued has been delivered and answered. */
    bool waitUntilIdle (int timeoutMs = 5000);
    /** Waits until the receive side has parsed at least `count` messages. */
    bool waitForMessages (size_t count, int timeoutMs = 5000);

    //==============================================================================
    // Its receive side
    /** Every packet as the output device got it: one per message of a block, one per sendMessageNow. */
    std::vector<Bytes> getPackets() const;
    /** Whole messages parsed from the packets' byte stream. */
    std::vector<Bytes> getMessages() const;
    size_t getNumMessages() const;
    size_t getNumBytesReceived() const;
    void clearReceived();

private:
    class InputPort;
    class OutputPort;
    struct Delivery
    {
        enum class Kind { message, partialSysex, job } kind = Kind::message;
        Bytes bytes;
        std::function<void()> job;
    };

    void threadLoop();
    void enqueue (Delivery delivery);
    void deliver (const Delivery& delivery);
    void receiveFromPlugin (const uint8_t* data, size_t size);
    void receiveLocked (const uint8_t* data, size_t size);
    void handleWholeMessage (const Bytes& message);
    void detachInput (InputPort* port);
    void detachOutput (OutputPort* port);

    mutable std::mutex stateMutex;
    std::condition_variable stateChanged;
    std::deque<Delivery> outbox;
    bool busyDelivering = false;
    bool quitting = false;

    std::array<std::array<Record, numPrograms>, numBanks> banks {};
    Record editBuffer {};
    std::array<uint8_t, globalSize> globals {};
    int programRequestsLeft = -1;
    int programRequests = 0;

    juce::StringArray otherInputs, otherOutputsBefore, otherOutputsAfter;
    bool listed = true;
    bool refuseOpen = false;

    std::vector<Bytes> packets;
    std::vector<Bytes> messages;
    Bytes parsing;
    size_t bytesReceived = 0;

    // Held while a delivery runs, so that stopping the input waits for it.
    std::mutex deliveryMutex;
    InputPort* input = nullptr;
    juce::MidiInputCallback* inputCallback = nullptr;
    bool inputStarted = false;
    OutputPort* output = nullptr;

    std::thread thread;
};
