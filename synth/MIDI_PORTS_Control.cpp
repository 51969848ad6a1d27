/*
 * Keeps one list entry per system MIDI device and opens at most one input and one output through
 * the MidiDevices seam. It sends channel and System Exclusive messages to the open output. Opening
 * publishes the output under the write lock. Each sender checks outputOpen first and then touches
 * openOutputDevice only under the read lock, so a close cannot free the port mid-send. Long System
 * Exclusive messages go out either at once in pieces on the caller's thread, or one piece per
 * timer tick through the paced sender. Both ways pause the device's background thread so queued
 * messages cannot land between pieces.
 */
#include "synth/MIDI_PORTS_Control.h"

MIDI_PORTS_Control::MIDI_PORTS_Control (MidiDevices& devicesToUse)
    : devices (devicesToUse)
{
    // Reserved up front so that assign() in startPacedSysex does not allocate for messages up to
    // 2048 bytes.
    pendingSysex.reserve (2048);
}

MIDI_PORTS_Control::~MIDI_PORTS_Control()
{
    // The timer stops first so no paced piece fires during closing. closeAll then detaches the
    // output before the entries, which hold the ports, are released.
    stopTimer();
    closeAll();
    inputDevices.clear();
    outputDevices.clear();
}

//==============================================================================
juce::Array<juce::MidiDeviceInfo> MIDI_PORTS_Control::getAvailableDevices (bool isInput)
{
    return isInput ? devices.getAvailableInputs() : devices.getAvailableOutputs();
}

void MIDI_PORTS_Control::refreshInputNames()
{
    // clearQuick keeps the storage. The names follow the system's current list, which can differ
    // from the entries until refreshDeviceList runs.
    inputNames.clearQuick();

    for (const auto& info : devices.getAvailableInputs())
        inputNames.add (info.name);
}

void MIDI_PORTS_Control::refreshOutputNames()
{
    outputNames.clearQuick();

    for (const auto& info : devices.getAvailableOutputs())
        outputNames.add (info.name);
}

bool MIDI_PORTS_Control::deviceListDiffers (bool isInput, const juce::Array<juce::MidiDeviceInfo>& available) const
{
    const auto& entries = isInput ? inputDevices : outputDevices;

    // Order counts: the same devices in a new order also count as a change, which rebuilds the
    // list and moves the open indices.
    if (entries.size() != available.size())
        return true;

    for (int i = 0; i < available.size(); ++i)
        if (entries.getUnchecked (i)->getInfo() != available.getReference (i))
            return true;

    return false;
}

void MIDI_PORTS_Control::refreshDeviceList (bool isInput)
{
    const auto available = getAvailableDevices (isInput);

    if (! deviceListDiffers (isInput, available))
        return;

    auto& entries = isInput ? inputDevices : outputDevices;
    // A copy of the old entries. Each matched entry is removed from it, so the leftovers are the
    // devices that left, and two identical infos cannot both claim one old entry.
    auto kept = entries;
    juce::ReferenceCountedArray<MidiDeviceListEntry> rebuilt;

    for (const auto& info : available)
    {
        MidiDeviceListEntry::Ptr entry;

        // Reuse the kept entry of the same device, so an open device stays open.
        for (int k = 0; k < kept.size(); ++k)
        {
            if (kept.getUnchecked (k)->getInfo() == info)
            {
                entry = kept.getUnchecked (k);
                kept.remove (k);
                break;
            }
        }

        rebuilt.add (entry != nullptr ? entry : MidiDeviceListEntry::Ptr (new MidiDeviceListEntry (info)));
    }

    // An open device that left the list is closed before its entry goes.
    if (isInput && openInputEntry != nullptr && ! rebuilt.contains (openInputEntry))
        closeDevice (true, inputIndex.load());

    if (! isInput && openOutputEntry != nullptr && ! rebuilt.contains (openOutputEntry))
        closeDevice (false, outputIndex.load());

    // After the swap the old list sits in rebuilt. Clearing it and kept drops the last references
    // to entries of departed devices.
    entries.swapWith (rebuilt);
    kept.clear();
    rebuilt.clear();
    updateOpenIndices();
}

void MIDI_PORTS_Control::updateOpenIndices()
{
    // Devices may have moved in the rebuilt list; the indices follow the open entries.
    if (openInputEntry != nullptr)
        inputIndex = inputDevices.indexOf (openInputEntry);

    if (openOutputEntry != nullptr)
    {
        // Written under the write lock, like the other output fields in openOutput and
        // detachOutput, so readers see them change together.
        const juce::ScopedWriteLock sl (outputLock);
        outputIndex = outputDevices.indexOf (openOutputEntry);
    }
}

int MIDI_PORTS_Control::getNumEntries (bool isInput) const noexcept
{
    return isInput ? inputDevices.size() : outputDevices.size();
}

juce::String MIDI_PORTS_Control::getEntryName (bool isInput, int index) const
{
    const auto& entries = isInput ? inputDevices : outputDevices;
    // An out-of-range index yields an empty name.
    return juce::isPositiveAndBelow (index, entries.size()) ? entries.getUnchecked (index)->getName() : juce::String();
}

//==============================================================================
void MIDI_PORTS_Control::openInput (int index, juce::MidiInputCallback* callback)
{
    // At most one input calls the model.
    if (openInputEntry != nullptr)
        closeDevice (true, inputDevices.indexOf (openInputEntry));

    // The state is reset before the range check, so an index of -1 just closes the input and
    // leaves none open.
    inputIndex = -1;
    inputOpen = false;
    refreshInputNames();

    if (! juce::isPositiveAndBelow (index, inputDevices.size()))
        return;

    auto* entry = inputDevices.getObjectPointerUnchecked (index);
    // A failed open stores a null input; the entry stays closed and inputOpen stays false.
    entry->setInput (devices.openInput (entry->getIdentifier(), callback));

    if (auto* input = entry->getInput())
    {
        openInputEntry = entry;
        inputOpen = true;
        input->start();
        inputIndex = index;
    }
}

void MIDI_PORTS_Control::openOutput (int index)
{
    refreshOutputNames();

    // Closing goes through closeDevice so senders detach before the port is freed. detachOutput
    // then also cancels any paced message and clears the fields when nothing was open.
    if (openOutputEntry != nullptr)
        closeDevice (false, outputDevices.indexOf (openOutputEntry));

    detachOutput();

    if (! juce::isPositiveAndBelow (index, outputDevices.size()))
        return;

    auto* entry = outputDevices.getObjectPointerUnchecked (index);
    entry->setOutput (devices.openOutput (entry->getIdentifier()));

    if (auto* output = entry->getOutput())
    {
        // The background thread runs before the device is published, so senders queue onto a
        // running thread.
        output->startBackgroundThread();

        const juce::ScopedWriteLock sl (outputLock);
        openOutputEntry = entry;
        openOutputDevice = output;
        outputOpen = true;
        outputIndex = index;
    }
}

void MIDI_PORTS_Control::detachOutput()
{
    cancelPacedSysex();

    const juce::ScopedWriteLock sl (outputLock);
    // Holding the write lock means no sender is between its read lock and its send, so the port
    // can be freed right after.
    openOutputDevice = nullptr;
    openOutputEntry = nullptr;
    outputOpen = false;
    outputIndex = -1;
}

void MIDI_PORTS_Control::closeDevice (bool isInput, int index)
{
    // -1 is what indexOf returns for a missing entry and what the indices hold when nothing is
    // open; it is a no-op here.
    if (index < 0)
        return;

    if (isInput)
    {
        if (! juce::isPositiveAndBelow (index, inputDevices.size()))
            return;

        auto* entry = inputDevices.getObjectPointerUnchecked (index);

        if (entry->getInput() == nullptr)
            return;

        entry->closeInput();

        if (entry == openInputEntry)
            openInputEntry = nullptr;

        inputOpen = false;
        inputIndex = -1;
        return;
    }

    if (! juce::isPositiveAndBelow (index, outputDevices.size()))
        return;

    auto* entry = outputDevices.getObjectPointerUnchecked (index);

    if (entry->getOutput() == nullptr)
        return;

    // No sender may hold the device while it goes.
    if (entry == openOutputEntry)
        detachOutput();

    // The entry releases its port only after the sender side has let go of it.
    entry->closeOutput();
}

void MIDI_PORTS_Control::closeAll()
{
    if (openInputEntry != nullptr)
        closeDevice (true, inputDevices.indexOf (openInputEntry));

    if (openOutputEntry != nullptr)
        closeDevice (false, outputDevices.indexOf (openOutputEntry));

    detachOutput();
}

//==============================================================================
int MIDI_PORTS_Control::channelOrNone (int channel) noexcept
{
    // Channel 0 (and below) goes out as channel 1; above 16 there is no channel.
    if (channel < 1)
        return 1;

    // Worked: 0 gives 1, 10 gives 10, 17 gives 0; each caller sends nothing on 0.
    return channel <= 16 ? channel : 0;
}

void MIDI_PORTS_Control::sendShort (int byte1, int byte2, int byte3, int numBytes)
{
    if (! outputOpen.load())
        return;

    // Each byte is cut to eight bits. numBytes picks 2 or 3 of them, so the unused third byte of a
    // two-byte message is not sent.
    const uint8_t bytes[3] = { (uint8_t) byte1, (uint8_t) byte2, (uint8_t) byte3 };
    juce::MidiBuffer buffer;
    buffer.addEvent (bytes, numBytes, 0);
    sendBlock (buffer);
}

void MIDI_PORTS_Control::sendProgramChange (int channel, int program)
{
    // Unlike the other senders, this one drops an out-of-range program and clamps the channel:
    // channel 20 goes out as 16, status 0xCF.
    if (program < 0 || program > 127)
        return;

    channel = juce::jlimit (1, 16, channel);
    sendShort (0xC0 | (channel - 1), program, 0, 2);
}

void MIDI_PORTS_Control::sendControlChange (int channel, int controller, int value)
{
    if (const auto ch = channelOrNone (channel))
        sendShort (0xB0 | (ch - 1), controller & 0x7F, value & 0x7F, 3);
}

void MIDI_PORTS_Control::sendPolyPressure (int channel, int note, int value)
{
    if (const auto ch = channelOrNone (channel))
        sendShort (0xA0 | (ch - 1), note & 0x7F, value & 0x7F, 3);
}

void MIDI_PORTS_Control::sendChannelPressure (int channel, int value)
{
    if (const auto ch = channelOrNone (channel))
        sendShort (0xD0 | (ch - 1), value & 0x7F, 0, 2);
}

void MIDI_PORTS_Control::sendPitchBend (int channel, int value14)
{
    // Worked: the centre value 8192 gives LSB 0x00 and MSB 0x40.
    if (const auto ch = channelOrNone (channel))
        sendShort (0xE0 | (ch - 1), value14 & 0x7F, (value14 >> 7) & 0x7F, 3);
}

void MIDI_PORTS_Control::sendNoteOn (int channel, int note, int velocity)
{
    // A velocity beyond seven bits is sent as the loudest one.
    const auto sentVelocity = (velocity < 0) ? 0 : (velocity > 127 ? 127 : velocity);

    if (const auto ch = channelOrNone (channel))
        sendShort (0x90 | (ch - 1), note & 0x7F, sentVelocity, 3);
}

void MIDI_PORTS_Control::sendNoteOff (int channel, int note)
{
    // Note off is sent with velocity 0.
    if (const auto ch = channelOrNone (channel))
        sendShort (0x80 | (ch - 1), note & 0x7F, 0, 3);
}

void MIDI_PORTS_Control::sendBlock (const juce::MidiBuffer& buffer)
{
    if (! outputOpen.load())
        return;

    // The atomic flag is only a quick exit. The pointer is checked again under the read lock,
    // because a close may run between the two checks.
    const juce::ScopedReadLock sl (outputLock);

    // Stamped with the current millisecond counter at 1000 units per second, so sample position 0
    // is due at once.
    if (openOutputDevice != nullptr)
        openOutputDevice->sendBlockOfMessages (buffer, (double) juce::Time::getMillisecondCounter(), 1000.0);
}

void MIDI_PORTS_Control::sendRawPiece (MidiOutputPort& device, const uint8_t* data, size_t size)
{
    device.sendMessageNow (juce::MidiMessage (data, (int) size, 0.0));
}

void MIDI_PORTS_Control::sendSysex (const uint8_t* data, size_t size)
{
    if (data == nullptr || size == 0 || ! outputOpen.load())
        return;

    // Worked: 256 bytes go out as one queued message; 257 go out as pieces of 256 and 1.
    if (size <= (size_t) sysexPieceSize)
    {
        juce::MidiBuffer buffer;
        buffer.addEvent (data, (int) size, 0);
        sendBlock (buffer);
        return;
    }

    // Only one piece writer runs at a time; a paced message cannot interleave with this one.
    const juce::ScopedLock sysexSl (sysexLock);

    // A paced message goes out whole before this one starts.
    if (pacedBusy.load())
        finishPacedSysex();

    const juce::ScopedReadLock sl (outputLock);

    if (openOutputDevice == nullptr)
        return;

    // Pending queued messages are dropped and the thread is stopped; it restarts after the last
    // piece.
    openOutputDevice->clearAllPendingMessages();
    openOutputDevice->stopBackgroundThread();

    // Each piece is written on this thread. A 600-byte message goes out as 256, 256 and 88 bytes.
    for (size_t position = 0; position < size; position += (size_t) sysexPieceSize)
        sendRawPiece (*openOutputDevice, data + position, juce::jmin ((size_t) sysexPieceSize, size - position));

    openOutputDevice->startBackgroundThread();
}

//==============================================================================
bool MIDI_PORTS_Control::startPacedSysex (const uint8_t* data, size_t size, int pieceSize, int intervalMs)
{
    if (data == nullptr || size == 0 || ! outputOpen.load())
        return false;

    // sendNextPacedPiece and finishPacedSysex take sysexLock again. A juce::CriticalSection is
    // re-entrant, so the same thread can do that.
    const juce::ScopedLock sysexSl (sysexLock);

    if (pacedBusy.load())
        finishPacedSysex();

    {
        const juce::ScopedReadLock sl (outputLock);

        if (openOutputDevice == nullptr)
            return false;

        // Nothing queued may land between the pieces of the message.
        openOutputDevice->stopBackgroundThread();
    }

    // Copied, so the caller's buffer need not outlive the paced send.
    pendingSysex.assign (data, data + size);
    pendingPosition = 0;
    // A piece size below 1 becomes 1, so each step advances the position.
    pendingPieceSize = (size_t) juce::jmax (1, pieceSize);
    pacedBusy = true;

    // The timer starts only if pieces remain. A message that fits in one piece is finished here,
    // and its background thread is already restarted.
    if (sendNextPacedPiece())
        startTimer (juce::jmax (1, intervalMs));

    return true;
}

bool MIDI_PORTS_Control::sendNextPacedPiece()
{
    const juce::ScopedLock sysexSl (sysexLock);

    if (! pacedBusy.load())
        return false;

    const juce::ScopedReadLock sl (outputLock);
    const auto total = pendingSysex.size();

    if (openOutputDevice == nullptr)
    {
        // The output went away: the rest is dropped, and the false return stops the timer.
        pacedBusy = false;
        return false;
    }

    // Strictly less, so a final piece of exactly pieceSize takes the closing path. Worked: total
    // 1000, piece 256 sends at 0, 256 and 512, then 232 bytes from 768, and finishes.
    if (pendingPosition + pendingPieceSize < total)
    {
        sendRawPiece (*openOutputDevice, pendingSysex.data() + pendingPosition, pendingPieceSize);
        pendingPosition += pendingPieceSize;
        return true;
    }

    if (pendingPosition < total)
        sendRawPiece (*openOutputDevice, pendingSysex.data() + pendingPosition, total - pendingPosition);

    pendingPosition = total;

    // Restarts the queue that startPacedSysex paused.
    if (! openOutputDevice->isBackgroundThreadRunning())
        openOutputDevice->startBackgroundThread();

    pacedBusy = false;
    return false;
}

void MIDI_PORTS_Control::timerCallback()
{
    // False means finished or dropped, so the ticks stop.
    if (! sendNextPacedPiece())
        stopTimer();
}

void MIDI_PORTS_Control::finishPacedSysex()
{
    const juce::ScopedLock sysexSl (sysexLock);

    // Sends every remaining piece back to back on this thread.
    while (sendNextPacedPiece())
    {
    }

    stopTimer();
}

void MIDI_PORTS_Control::cancelPacedSysex()
{
    const juce::ScopedLock sysexSl (sysexLock);

    // exchange clears the flag once, so the thread restarts only when a message was in flight.
    if (pacedBusy.exchange (false))
    {
        const juce::ScopedReadLock sl (outputLock);

        if (openOutputDevice != nullptr && ! openOutputDevice->isBackgroundThreadRunning())
            openOutputDevice->startBackgroundThread();
    }

    pendingSysex.clear();
    pendingPosition = 0;
    stopTimer();
}
