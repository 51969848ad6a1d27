#include "synth/MidiCntrState.h"

#include "synth/ProgramPacking.h"

//==============================================================================
// From the instrument

void MidiCntrState::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const auto size = (size_t) message.getRawDataSize();

    if (data == nullptr || size == 0)
        return;

    const auto status = data[0];

    // 1. Timing clock.
    if (status == 0xF8)
        return;

    const auto kind = status & 0xF0;
    const auto channel = (status & 0x0F) + 1;

    if (kind >= 0x80 && kind <= 0xE0 && size >= 2)
    {
        const auto data1 = data[1] & 0x7F;
        const auto data2 = size >= 3 ? data[2] & 0x7F : 0;

        switch (kind)
        {
            case 0x90:
                if (size >= 3)
                {
                    postEvent (data2 > 0 ? SynthEvent::noteOn (channel, data1, data2) : SynthEvent::noteOff (channel, data1));
                    return;
                }
                break;

            case 0x80:
                if (size >= 3)
                {
                    postEvent (SynthEvent::noteOff (channel, data1));
                    return;
                }
                break;

            case 0xB0:
                if (size >= 3)
                {
                    handleControlChange (message);
                    return;
                }
                break;

            case 0xE0:
                if (size >= 3)
                {
                    postEvent (SynthEvent::pitchBend (channel, data1 | data2 << 7));
                    return;
                }
                break;

            case 0xC0:
                handleProgramChange (data1);
                return;

            default:
                break;
        }
    }

    if (status == 0xF0)
    {
        // A whole message, the usual case, is handled in place without copying.
        if (size >= 2 && data[size - 1] == 0xF7)
        {
            sysexBuffer.clear();
            handleSysex (data, size);
            return;
        }

        sysexBuffer.clear();
        appendToSysexBuffer (data, size);
    }
    else if (! sysexBuffer.empty())
    {
        appendToSysexBuffer (data, size);
    }

    if (sysexBuffer.size() >= 2 && sysexBuffer.front() == 0xF0 && sysexBuffer.back() == 0xF7)
    {
        handleSysex (sysexBuffer.data(), sysexBuffer.size());
        sysexBuffer.clear();
    }
}

void MidiCntrState::appendToSysexBuffer (const uint8_t* data, size_t size)
{
    // An unterminated message that keeps growing is dropped rather than kept without bound.
    if (sysexBuffer.size() + size > maxSysexSize)
    {
        sysexBuffer.clear();
        return;
    }

    sysexBuffer.insert (sysexBuffer.end(), data, data + size);
}

void MidiCntrState::handlePartialSysexMessage (juce::MidiInput*, const uint8_t*, int, double)
{
    if (sysexBuffer.empty())
        return;

    handleSysex (sysexBuffer.data(), sysexBuffer.size());
    sysexBuffer.clear();
}

void MidiCntrState::handleProgramChange (int program)
{
    const auto bank = currentBank.load();

    // A bank select that keeps the program number still means another program.
    const auto bankChanged = bankSelectPending;
    bankSelectPending = false;

    if (program > 98 || bank > 7)
        return;

    if (program == currentProgram.load() && ! bankChanged)
        return;

    currentProgram = program;
    selectProgram (bank * Bank_Program::numSlots + program, false, true);
}

void MidiCntrState::handleControlChange (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();

    if (message.getRawDataSize() < 3)
        return;

    const auto channel = (data[0] & 0x0F) + 1;
    const auto controller = data[1] & 0x7F;
    const auto value = data[2] & 0x7F;

    switch (controller)
    {
        case 1:
            postEvent (SynthEvent::controlChange (channel, 1, value));
            break;

        case 6:
            nrpnIn.dataMsb = value;
            break;

        case 32:
            if (value <= 7)
            {
                if (value != currentBank.load())
                    bankSelectPending = true;

                currentBank = value;
            }
            break;

        case 98:
            nrpnIn.numberLsb = value;
            break;

        case 99:
            nrpnIn.numberMsb = value;
            break;

        case 38:
        {
            nrpnIn.dataLsb = value;
            nrpnIn.number = nrpnIn.numberMsb * 128 + nrpnIn.numberLsb;
            nrpnIn.value = nrpnIn.dataMsb * 128 + nrpnIn.dataLsb;

            if (nrpnIn.number < 1024)
            {
                const auto paramId = tables.getParamOfNrpn (nrpnIn.number);

                // Past the table the lookup gives 0, which is no parameter except for NRPN 0.
                if (paramId >= 0 && (paramId != 0 || nrpnIn.number == 0))
                    queueHostParameterChange (paramId, nrpnIn.value);
            }
            break;
        }

        default:
            break;
    }
}

void MidiCntrState::handleSysex (const uint8_t* data, size_t size)
{
    if (data == nullptr || size <= 2)
        return;

    // A universal identity reply: recognised, nothing more.
    if (size >= 4 && data[3] == 0x06 && data[1] == 0x7E)
        return;

    if (data[2] != 0x2A && data[2] != 0x2B)
        return;

    if (size < 4)
        return;

    switch (data[3])
    {
        case 0x02:
        case 0x03:
            handleProgramDump (data, size);
            break;

        case 0x0F:
            handleGlobalDump (data, size);
            break;

        default:
            break;
    }
}

void MidiCntrState::handleGlobalDump (const uint8_t* data, size_t size)
{
    // The payload lies between the command byte and the final byte.
    const auto payload = size > 5 ? juce::jmin ((size_t) globalParamsSize, size - 5) : (size_t) 0;

    {
        const juce::ScopedLock sl (lock);
        std::copy_n (data + 4, payload, globalParams.begin());
    }

    globalDumpReceived = true;

    // The connection check records the answering ports itself, on the message thread:
    // the settings file is never written from the MIDI input thread.
    postEvent (SynthEvent::globalDumpReceived);
}

void MidiCntrState::storeConnectionInSettings()
{
    // The connection check records where the instrument answered: the list positions
    // of the open input and output, 255 (the bytes' default) for a port not open.
    auto positionByte = [] (int index) { return juce::isPositiveAndBelow (index, 255) ? index : 255; };

    writeSettingsByte (0, positionByte (ports->getInputIndex()));
    writeSettingsByte (1, positionByte (ports->getOutputIndex()));
    loadSaveSettingsFile (1);
}

void MidiCntrState::handleProgramDump (const uint8_t* data, size_t size)
{
    if (data == nullptr || size < 4)
        return;

    const auto command = data[3];

    if (command == 0x03)
    {
        if (size < ProgramPacking::editBufferDumpSize)
            return;

        const auto record = ProgramPacking::unpack (data + 4, ProgramPacking::packedSize);

        {
            const juce::ScopedLock sl (lock);
            programBank->setEditBuffer (record.data(), record.size());
        }

        postEvent (SynthEvent::editBufferLoaded);
        return;
    }

    if (command != 0x02 || size < ProgramPacking::programDumpSize)
        return;

    const int bank = data[4];
    const int program = data[5];

    if (bank > 7 || program > 98)
        return;

    const auto record = ProgramPacking::unpack (data + 6, ProgramPacking::packedSize);

    if (bankReceiveMode.load())
    {
        {
            const juce::ScopedLock sl (lock);
            banks[(size_t) bank]->setSlot (program, record.data(), record.size());
        }

        // Only a flag here: the file is written once the bank is complete.
        markSlotChanged (bank, program);

        if (transferActive.load())
            continueBankReceive (bank, program);
        else
            bankChangeComplete();   // a late dump after the transfer ended: no bank end will come

        return;
    }

    currentBank = bank;
    currentProgram = program;

    {
        const juce::ScopedLock sl (lock);
        banks[(size_t) bank]->setSlot (program, record.data(), record.size());
    }

    markSlotChanged (bank, program);
    bankChangeComplete();
    postEvent (SynthEvent::bankSlotStored);

    {
        const juce::ScopedLock sl (lock);
        programBank->setEditBuffer (record.data(), record.size());
    }

    postEvent (SynthEvent::editBufferLoaded);
}

void MidiCntrState::continueBankReceive (int bank, int program)
{
    postEvent (SynthEvent::programReceived (bank, program));

    if (program < Bank_Program::numSlots - 1)
    {
        sendRequest (5, bank, program + 1);
        return;
    }

    // Each bank goes to disk as soon as it is whole, not only at the end of a
    // receive of four: a crash later in a long transfer loses none of it.
    bankChangeComplete();

    const auto kind = transferKind.load();
    const auto lastBankOfKind = kind == receiveAllUserBanks ? 3 : (kind == receiveAllFactoryBanks ? 7 : bank);

    // There is no bank after the eighth, whatever the kind.
    if (bank >= lastBankOfKind || bank >= numBanks - 1)
    {
        postEvent (SynthEvent::bankSlotStored);
        postEvent (SynthEvent::bankReceiveDone);
        return;
    }

    transferTicks = 0;
    sendRequest (5, bank + 1, 0);
}

std::array<uint8_t, MidiCntrState::globalParamsSize> MidiCntrState::getGlobalParams() const
{
    const juce::ScopedLock sl (lock);
    return globalParams;
}

int MidiCntrState::getGlobalParam (int index) const
{
    if (! juce::isPositiveAndBelow (index, globalParamsSize))
        return 0;

    const juce::ScopedLock sl (lock);
    return globalParams[(size_t) index];
}
