/*
 * Sends a list of program records to the instrument as program dumps, one at a time, through the
 * ports' paced System Exclusive sender. start sends the first dump at once. The timer then waits
 * for the ports to go idle, posts programReceived for the finished dump, waits the gap and sends
 * the next. After the last dump it posts bankReceiveDone, and it stops on its own when the model's
 * transfer ends or changes kind.
 */
#include "synth/ProgramTransmitter.h"

#include "synth/MIDI_PORTS_Control.h"
#include "synth/MidiCntrState.h"

ProgramTransmitter::ProgramTransmitter (MidiCntrState& modelToUse, MIDI_PORTS_Control& portsToUse)
    : model (modelToUse), ports (portsToUse)
{
    dump.reserve (ProgramPacking::programDumpSize);
}

ProgramTransmitter::~ProgramTransmitter()
{
    stopTimer();
}

void ProgramTransmitter::setPacing (int pieceIntervalMs, int gapMs) noexcept
{
    pieceInterval = juce::jmax (1, pieceIntervalMs);
    gap = juce::jmax (0, gapMs);
}

void ProgramTransmitter::start (int kind, std::vector<Job> jobsToSend)
{
    // Any transfer in progress is cancelled first. With an empty job list, sendNext posts
    // bankReceiveDone at once and no timer starts.
    stop();

    jobs = std::move (jobsToSend);
    nextJob = 0;
    transferKind = kind;
    gapEndsAt = 0.0;
    waitingForLastPiece = false;
    running = true;

    sendNext();

    if (running.load())
        startTimer (juce::jmax (1, pieceInterval / 2));
}

void ProgramTransmitter::stop()
{
    stopTimer();

    // Only a running transfer cancels the ports, and only once.
    if (running.exchange (false))
        ports.cancelPacedSysex();

    jobs.clear();
    nextJob = 0;
}

void ProgramTransmitter::timerCallback()
{
    // The window ended the transfer (CANCEL) or started another one.
    if (! model.isTransferActive() || model.getTransferKind() != transferKind)
    {
        stop();
        return;
    }

    if (ports.isPacedSysexBusy())
        return;

    if (waitingForLastPiece)
    {
        // The dump is out: tell the window, then let the instrument store it.
        waitingForLastPiece = false;
        // nextJob was advanced when the dump was sent, so the finished job is the one before it.
        const auto& sent = jobs[nextJob - 1];
        model.postEvent (SynthEvent::programReceived (sent.bank, sent.program));
        gapEndsAt = juce::Time::getMillisecondCounterHiRes() + gap;
    }

    if (juce::Time::getMillisecondCounterHiRes() < gapEndsAt)
        return;

    sendNext();
}

void ProgramTransmitter::sendNext()
{
    if (nextJob >= jobs.size())
    {
        stopTimer();
        running = false;
        jobs.clear();
        nextJob = 0;
        model.postEvent (SynthEvent::bankReceiveDone);
        return;
    }

    const auto& job = jobs[nextJob++];
    dump = ProgramPacking::makeProgramDump (job.record.data(), job.record.size(),
                                            ProgramPacking::keyboardDeviceId, job.bank, job.program);

    // Without an open output nothing goes out; the transfer still runs through, so
    // the window's progress box ends as it would.
    ports.startPacedSysex (dump.data(), dump.size(), MIDI_PORTS_Control::sysexPieceSize, pieceInterval);
    waitingForLastPiece = true;
}
