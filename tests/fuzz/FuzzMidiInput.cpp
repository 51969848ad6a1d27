// Feeds arbitrary message streams into the model's MIDI input path, as the MIDI
// input thread hands them over: whole messages, partial System Exclusive reports,
// dumps with arbitrary contents, with the bank-receive state switched on and off.
// Nothing may crash, read past an end, grow a bank past 99 programs or keep an
// unbounded buffer.

#include "FuzzSupport.h"

#include "synth/MidiCntrState.h"
#include "synth/ProgramPacking.h"

namespace
{
    // No system MIDI: the input path is driven directly, the senders find no port.
    struct NoMidiDevices : MidiDevices
    {
        juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override { return {}; }
        juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override { return {}; }
        std::unique_ptr<MidiInputPort> openInput (const juce::String&, juce::MidiInputCallback*) override { return nullptr; }
        std::unique_ptr<MidiOutputPort> openOutput (const juce::String&) override { return nullptr; }
    };

    struct Harness
    {
        Harness()
        {
            FuzzSupport::initialiseOnce();
            MidiDevices::setCurrent (&devices);
            model = std::make_unique<MidiCntrState>();
        }

        ~Harness()
        {
            model.reset();
            MidiDevices::setCurrent (nullptr);
        }

        NoMidiDevices devices;
        std::unique_ptr<MidiCntrState> model;
        std::vector<uint32_t> taken;
    };

    Harness* instance = nullptr;

    Harness& harness()
    {
        // Built once for the whole run, and taken apart before JUCE shuts down.
        if (instance == nullptr)
        {
            instance = new Harness();
            std::atexit ([] { delete instance; instance = nullptr; });
        }

        return *instance;
    }

    // Whether the model may store a System Exclusive message handed to it whole.
    bool isStorableDump (const uint8_t* data, size_t size)
    {
        if (size < 4 || (data[2] != 0x2A && data[2] != 0x2B) || (data[1] == 0x7E && data[3] == 0x06))
            return false;

        if (data[3] == 0x03)
            return size >= ProgramPacking::editBufferDumpSize;

        return data[3] == 0x02 && size >= ProgramPacking::programDumpSize && data[4] <= 7 && data[5] <= 98;
    }

    std::vector<uint8_t> programData (MidiCntrState& model)
    {
        std::vector<uint8_t> copy;
        const juce::ScopedLock sl (model.getLock());

        for (int b = 0; b < MidiCntrState::numBanks; ++b)
        {
            const auto& slots = model.getBank (b).getSlotBytes();
            copy.insert (copy.end(), slots.begin(), slots.end());
        }

        const auto editBuffer = model.getProgramBank().getEditBuffer();
        copy.insert (copy.end(), editBuffer.begin(), editBuffer.end());
        return copy;
    }

    int lengthFromStatus (uint8_t status)
    {
        return juce::MidiMessage::getMessageLengthFromFirstByte (status);
    }

    // The message as a device could hand it over: JUCE's raw form where its length
    // rule holds, otherwise parsed the way JUCE parses a byte stream.
    juce::MidiMessage makeMessage (const uint8_t* data, int size)
    {
        if (size > 3 || data[0] >= 0xF0 || lengthFromStatus (data[0]) == size)
            return juce::MidiMessage (data, size, 0.0);

        int used = 0;
        return juce::MidiMessage (data, size, used, 0x90, 0.0, false);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& h = harness();
    auto& model = *h.model;
    size_t position = 0;

    auto take = [&] { return position < size ? data[position++] : (uint8_t) 0; };

    while (position < size)
    {
        const auto control = take();
        const auto available = size - position;

        switch (control & 7)
        {
            case 0:
            case 1:
            case 2:
            {
                // A whole message of the next n bytes.
                const auto length = juce::jmin ((size_t) take() + 1, size - position);

                if (length == 0)
                    break;

                model.handleIncomingMidiMessage (nullptr, makeMessage (data + position, (int) length));
                position += length;
                break;
            }

            case 3:
                model.handlePartialSysexMessage (nullptr, data + position, (int) juce::jmin (available, (size_t) 16), 0.0);
                break;

            case 4:
            {
                // A dump of the right size around fuzzed bytes, so the unpacking runs.
                std::vector<uint8_t> dump (ProgramPacking::programDumpSize, 0);
                dump[0] = 0xF0;
                dump[1] = 0x01;
                dump[2] = (control & 8) != 0 ? 0x2B : 0x2A;
                dump[3] = (control & 16) != 0 ? 0x03 : 0x02;
                dump[4] = take();
                dump[5] = take();
                const auto length = juce::jmin (size - position, ProgramPacking::packedSize);
                std::copy_n (data + position, length, dump.begin() + 6);
                position += length;
                dump.back() = 0xF7;
                const auto cut = (control & 32) != 0 ? (size_t) take() : 0;
                model.handleIncomingMidiMessage (nullptr, juce::MidiMessage (dump.data(), (int) (dump.size() - cut), 0.0));
                break;
            }

            case 5:
                model.setTransferState ((control & 8) != 0, (control & 16) != 0,
                                        (control & 32) != 0 ? MidiCntrState::receiveAllUserBanks : MidiCntrState::receiveAllFactoryBanks);
                break;

            case 6:
            {
                // Controller runs: NRPN numbers and data anywhere in their ranges.
                const uint8_t message[] = { (uint8_t) (0xB0 | (control >> 4)), (uint8_t) (take() & 0x7F), (uint8_t) (take() & 0x7F) };
                model.handleIncomingMidiMessage (nullptr, juce::MidiMessage (message, 3, 0.0));
                break;
            }

            default:
            {
                // Straight to the dispatcher, on an exact heap copy; a refused
                // message leaves every bank and the edit buffer as they were.
                const auto length = juce::jmin ((size_t) take() * 8, size - position);
                const auto message = FuzzSupport::exactCopy (data + position, length);
                position += length;
                const auto refused = ! isStorableDump (message.data(), message.size());
                const auto before = refused ? programData (model) : std::vector<uint8_t>();
                model.handleSysex (message.data(), message.size());

                if (refused && programData (model) != before)
                    FuzzSupport::fail ("a refused message changed a bank or the edit buffer");

                break;
            }
        }
    }

    for (int b = 0; b < MidiCntrState::numBanks; ++b)
        if (model.getBank (b).getNumStoredBytes() != Bank_Program::bankSize)
            FuzzSupport::fail ("a bank holds other than 99 programs");

    model.takeEvents (h.taken);
    model.takePendingHostChanges (h.taken);
    return 0;
}
