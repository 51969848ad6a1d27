/*
 * Carries the model's output to the instrument. Edit-buffer parameters go as NRPN sequences, and
 * program selection can go as controller 32 plus a program change. Sliders go as controllers 14,
 * 15 and 17, along with notes, pressure, sysex requests and dumps; bank transfers are handed to
 * the ProgramTransmitter. Most senders read midiChannel atomically at send time. The shared lock
 * guards the banks, the edit buffer and the NRPN suppression state, so these are copied or changed
 * only while it is held. Changes the window must show are posted as events.
 */
#include "synth/MidiCntrState.h"

#include "synth/ProgramPacking.h"

namespace
{
    // Gives the position in sliderValues, counted from slider1Id; the range checks below take ids
    // from slider1Id to sliderPressureId as sliders and ids from sliderLatch1Id to sliderLatch2Id
    // as latches.
    int sliderIndex (int paramId) noexcept { return paramId - MidiCntrState::slider1Id; }
}

//==============================================================================
void MidiCntrState::sendMidi (const juce::MidiMessage& message)
{
    juce::MidiBuffer block;
    // A single message becomes a block at sample 0, so it goes out through sendBlock like the
    // other blocks.
    block.addEvent (message, 0);
    ports->sendBlock (block);
}

void MidiCntrState::setParameterAndSend (int paramId, int value)
{
    if (paramId < 0 || paramId >= ParameterDescriptorTable::numParamIds)
        return;

    // Ids below programSize are edit-buffer parameters, which are stored, sent as an NRPN and
    // announced; the remaining ids are the program number and the sliders.
    if (paramId < Bank_Program::programSize)
    {
        setParameterValue (paramId, value);
        sendParameterNrpn (paramId, value);
        postEvent (SynthEvent::parameterChanged (paramId, value));
        return;
    }

    switch (paramId)
    {
        case programNumberId:
            // The index as setProgramIndex keeps it is then selected and sent to the instrument,
            // without notifying the host.
            setProgramIndex (value);
            selectProgram (getCurrentProgramIndex(), true, false);
            break;

        case slider1Id:
        case slider2Id:
        case sliderPressureId:
            // The slider's value and its sent copy, its event, its controller.
            sliderValues[(size_t) sliderIndex (paramId)] = value;
            setSliderValue (paramId, value);
            break;

        case sliderLatch1Id:
        case sliderLatch2Id:
            setSliderValue (paramId, value);
            break;

        default:
            break;
    }
}

void MidiCntrState::selectProgram (int flatIndex, bool sendToSynth, bool notifyHost)
{
    if (! juce::isPositiveAndBelow (flatIndex, numPrograms))
        return;

    setProgramIndex (flatIndex);

    {
        const juce::ScopedLock sl (lock);
        // A flat index is the bank times numSlots plus the slot, so index b*numSlots+p copies slot
        // p of bank b into the edit buffer, under the same lock other threads take for the banks.
        const auto record = banks[(size_t) (flatIndex / Bank_Program::numSlots)]->getSlot (flatIndex % Bank_Program::numSlots);
        programBank->setEditBuffer (record.data(), record.size());
    }

    postEvent (SynthEvent::editBufferLoaded);

    if (sendToSynth)
    {
        // Bank select is controller 32 alone; controller 0 is never sent.
        const auto channel = midiChannel.load();
        ports->sendControlChange (channel, 32, flatIndex / Bank_Program::numSlots);
        ports->sendProgramChange (channel, flatIndex % Bank_Program::numSlots);
    }

    // The host learns of the selection; the instrument has been told above or chose it
    // itself, so the listeners send nothing more.
    if (notifyHost)
        callCableListeners (programNumberId, flatIndex, true, false);
}

void MidiCntrState::setSliderValue (int paramId, int value)
{
    if (paramId < slider1Id || paramId > sliderLatch2Id)
        return;

    // Sliders: only the sent copy changes here, so the window sees the new value
    // differ from the one it shows. Latches have no sent copy.
    if (paramId >= sliderLatch1Id)
        sliderValues[(size_t) sliderIndex (paramId)] = value;

    switch (paramId)
    {
        case slider1Id:        setSentSliderValue (paramId, value); sendControlChange (14, value); break;
        case slider2Id:        setSentSliderValue (paramId, value); sendControlChange (15, value); break;
        case sliderPressureId: setSentSliderValue (paramId, value); sendControlChange (17, value); break;
        case sliderLatch1Id:   postEvent (SynthEvent::sliderLatch1Changed); break;
        case sliderLatch2Id:   postEvent (SynthEvent::sliderLatch2Changed); break;
        default: break;
    }
}

void MidiCntrState::setSentSliderValue (int paramId, int value)
{
    if (paramId < slider1Id || paramId > sliderPressureId)
        return;

    sentSliderValues[(size_t) sliderIndex (paramId)] = value;
    postEvent (SynthEvent::sliderChanged);
}

void MidiCntrState::sendControlChange (int controller, int value)
{
    // Every controller value is clamped to 0..127, so 200 goes out as 127.
    ports->sendControlChange (midiChannel.load(), controller, juce::jlimit (0, 127, value));
}

void MidiCntrState::sendPolyPressure (int note, int value)
{
    ports->sendPolyPressure (midiChannel.load(), note, juce::jlimit (0, 127, value));
}

void MidiCntrState::sendChannelPressure (int value)
{
    ports->sendChannelPressure (midiChannel.load(), juce::jlimit (0, 127, value));
}

void MidiCntrState::sendPitchBend (int value14)
{
    // Pitch bend is a 14-bit value, from 0 to 16383.
    ports->sendPitchBend (midiChannel.load(), juce::jlimit (0, 16383, value14));
}

//==============================================================================
// Towards the instrument

void MidiCntrState::sendRequest (int type, int bank, int program)
{
    // SysexRequestType: 5 program, 6 edit buffer, 14 globals; 100 and others send nothing.
    switch (type)
    {
        case 5:
        {
            // Bank and program keep only their low seven bits, as sysex data bytes must, so bank
            // 130 is sent as 2.
            const uint8_t request[] = { 0xF0, 0x01, 0x2A, 0x05, (uint8_t) (bank & 0x7F), (uint8_t) (program & 0x7F), 0xF7 };
            ports->sendSysex (request, sizeof (request));
            break;
        }

        case 6:
        {
            const uint8_t request[] = { 0xF0, 0x01, 0x2A, 0x06, 0xF7 };
            ports->sendSysex (request, sizeof (request));
            break;
        }

        case 14:
        {
            const uint8_t request[] = { 0xF0, 0x01, 0x2A, 0x0E, 0xF7 };
            ports->sendSysex (request, sizeof (request));
            break;
        }

        default:
            break;
    }
}

void MidiCntrState::requestGlobalDump()
{
    // The window shows "OFF-LINE" until the answer comes, also with no port open.
    globalDumpReceived = false;
    postEvent (SynthEvent::globalDumpRequested);
    sendRequest (14, 0, 0);
}

namespace
{
    // The NRPN builders send channel 0 as 1 and anything above 16 as 16.
    int nrpnChannel (int channel) noexcept { return juce::jlimit (1, 16, channel); }

    void addController (juce::MidiBuffer& block, int channel, int controller, int value)
    {
        // Channel 1 gives status 0xB0 and channel 16 gives 0xBF; the value keeps only its low
        // seven bits.
        const uint8_t bytes[] = { (uint8_t) (0xB0 | (channel - 1)), (uint8_t) controller, (uint8_t) (value & 0x7F) };
        block.addEvent (bytes, 3, 0);
    }
}

void MidiCntrState::sendParameterNrpn (int paramId, int value)
{
    // With no output open, the suppression state is left untouched.
    if (! ports->isOutputOpen())
        return;

    // Ids outside the edit buffer have no NRPN; the table's 0 for them would be a real number.
    if (! juce::isPositiveAndBelow (paramId, Bank_Program::programSize))
        return;

    // A negative number means this parameter has no NRPN.
    const auto number = tables.getNrpnOfParam (paramId);

    if (number < 0)
        return;

    value = juce::jlimit (0, 16383, value);
    // For example, NRPN 300 splits into number bytes 2 and 44, and value 1000 splits into data
    // bytes 7 and 104.
    const auto numberMsb = (number >> 7) & 0x7F;
    const auto numberLsb = number & 0x7F;
    const auto dataMsb = value / 128;
    const auto dataLsb = value % 128;
    const auto channel = nrpnChannel (midiChannel.load());

    // Serialised with the other threads that send parameters, so the suppression state
    // always matches what the instrument got.
    const juce::ScopedLock sl (lock);
    // nrpnBlock is a member reused for each send, so it is cleared and filled only while the lock
    // is held.
    nrpnBlock.clear();

    // Repeating the last parameter skips controllers 99 and 98. An unchanged value sends nothing,
    // a changed MSB adds controller 6, and controller 38 always follows. Sending 1000 and then
    // 1001 sends only controller 38 with 105 the second time.
    if (paramId == lastNrpnParam)
    {
        if (dataMsb == lastNrpnDataMsb && dataLsb == lastNrpnDataLsb)
            return;

        if (dataMsb != lastNrpnDataMsb)
        {
            addController (nrpnBlock, channel, 6, dataMsb);
            lastNrpnDataMsb = dataMsb;
        }

        addController (nrpnBlock, channel, 38, dataLsb);
    }
    else
    {
        // A new parameter sends the full number-then-data sequence and becomes the one that later
        // sends compare against.
        addController (nrpnBlock, channel, 99, numberMsb);
        addController (nrpnBlock, channel, 98, numberLsb);
        addController (nrpnBlock, channel, 6, dataMsb);
        addController (nrpnBlock, channel, 38, dataLsb);
        lastNrpnParam = paramId;
        lastNrpnDataMsb = dataMsb;
    }

    // Both branches reach this line, so the LSB is remembered whichever branch was taken.
    lastNrpnDataLsb = dataLsb;
    ports->sendBlock (nrpnBlock);
}

void MidiCntrState::sendNrpn (int number, int value)
{
    const auto channel = nrpnChannel (midiChannel.load());

    const juce::ScopedLock sl (lock);
    // This is cleared before the output check, so the next parameter NRPN sends its full sequence
    // even when this one was not sent.
    lastNrpnParam = -1;

    if (! ports->isOutputOpen())
        return;

    nrpnBlock.clear();
    // Number and value are split at 128, so number 300 gives 2 and 44.
    addController (nrpnBlock, channel, 99, number / 128);
    addController (nrpnBlock, channel, 98, number % 128);
    addController (nrpnBlock, channel, 6, value / 128);
    addController (nrpnBlock, channel, 38, value % 128);
    ports->sendBlock (nrpnBlock);
}

void MidiCntrState::notifyAndSendSlider (int channel, int paramId, int value, bool send, bool notify)
{
    // Listeners hear first, and the controller then goes out on the channel passed in rather than
    // on midiChannel.
    if (notify)
        callCableListeners (paramId, value, false);

    if (send)
    {
        switch (paramId)
        {
            case slider1Id:        ports->sendControlChange (channel, 14, value); break;
            case slider2Id:        ports->sendControlChange (channel, 15, value); break;
            case sliderPressureId: ports->sendControlChange (channel, 17, value); break;
            default: break;
        }
    }
}

void MidiCntrState::sendNoteOn (int channel, int note, int velocity)
{
    if (note < 0 || note > 127 || channel > 16)
        return;

    ports->sendNoteOn (channel, note, velocity);
}

void MidiCntrState::sendNoteOff (int channel, int note)
{
    if (note < 0 || note > 127 || channel > 16)
        return;

    ports->sendNoteOff (channel, note);
}

void MidiCntrState::sendProgramDump (int bank, int program, const uint8_t* record, size_t size)
{
    // Both indices are checked before they are narrowed to a byte for the dump.
    if (! juce::isPositiveAndBelow (bank, numBanks) || ! juce::isPositiveAndBelow (program, Bank_Program::numSlots))
        return;

    const auto dump = ProgramPacking::makeProgramDump (record, size, ProgramPacking::keyboardDeviceId,
                                                       (uint8_t) bank, (uint8_t) program);
    ports->sendSysex (dump.data(), dump.size());
}

void MidiCntrState::sendEditBufferDump()
{
    if (! ports->isOutputOpen())
        return;

    // The edit buffer is copied under the lock, and the dump is built from the copy outside it.
    Bank_Program::Record record;
    {
        const juce::ScopedLock sl (lock);
        record = programBank->getEditBuffer();
    }

    const auto dump = ProgramPacking::makeEditBufferDump (record.data(), record.size());
    ports->sendSysex (dump.data(), dump.size());
}

//==============================================================================
// Bank transfers

void MidiCntrState::beginTransfer (int kind, int bank)
{
    transferTicks = 0;
    transferKind = kind;
    transferActive = true;

    // Receive transfers only ask the instrument for program 0 of the given bank, then return.
    if (kind == receiveOneBank || kind == receiveAllUserBanks || kind == receiveAllFactoryBanks)
    {
        bankReceiveMode = true;
        sendRequest (5, bank, 0);
        return;
    }

    bankReceiveMode = false;

    // Transmits: a copy of the source programs, taken whole under the lock.
    int firstSource = 0, numSourceBanks = 0, firstTarget = 0;

    switch (kind)
    {
        // Factory transfers move banks 4 to 7 onto 4 to 7, user transfers move 0 to 3 onto 0 to 3,
        // and the current bank goes to the bank passed in.
        case transmitCurrentBank:     firstSource = currentBank.load(); numSourceBanks = 1; firstTarget = bank; break;
        case transmitAllFactoryBanks: firstSource = 4; numSourceBanks = 4; firstTarget = 4; break;
        case transmitAllUserBanks:    firstSource = 0; numSourceBanks = 4; firstTarget = 0; break;
        default: break;
    }

    // An out-of-range start bank or an unknown kind leaves no banks, so the transmitter starts
    // with an empty job list.
    if (! juce::isPositiveAndBelow (firstTarget, numBanks) || ! juce::isPositiveAndBelow (firstSource, numBanks))
        numSourceBanks = 0;

    std::vector<ProgramTransmitter::Job> jobs ((size_t) (numSourceBanks * Bank_Program::numSlots));

    {
        // The records are copied under the lock, so the transmitter works on a snapshot of the
        // banks.
        const juce::ScopedLock sl (lock);

        for (int b = 0; b < numSourceBanks; ++b)
        {
            for (int p = 0; p < Bank_Program::numSlots; ++p)
            {
                // Jobs run bank by bank: job b*numSlots+p carries slot p of source bank b to
                // target bank firstTarget+b.
                auto& job = jobs[(size_t) (b * Bank_Program::numSlots + p)];
                job.bank = (uint8_t) (firstTarget + b);
                job.program = (uint8_t) p;
                job.record = banks[(size_t) (firstSource + b)]->getSlot (p);
            }
        }
    }

    transmitter->start (kind, std::move (jobs));
}

void MidiCntrState::endTransfer()
{
    transferActive = false;
    bankReceiveMode = false;
    transferKind = -1;
    transmitter->stop();

    // A cancelled receive keeps the programs that did arrive.
    if (hasUnsavedBankChanges())
        bankChangeComplete();
}

void MidiCntrState::setTransferState (bool active, bool receiveMode, int kind)
{
    // Only the flags change here; the transmitter is neither started nor stopped.
    transferActive = active;
    bankReceiveMode = receiveMode;
    transferKind = kind;
}
