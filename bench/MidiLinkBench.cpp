#include "plugin/VeltroAudioProcessor.h"
#include "storage/AppDataFolder.h"
#include "synth/ProgramPacking.h"

#include <benchmark/benchmark.h>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // One output device that counts what it is given; no input (the benchmarks
    // call the input callback themselves, as the MIDI input thread would).
    struct CountingDevices : MidiDevices
    {
        struct Output : MidiOutputPort
        {
            explicit Output (std::atomic<size_t>& counter) : bytes (counter) {}
            void sendMessageNow (const juce::MidiMessage& m) override { bytes += (size_t) m.getRawDataSize(); }
            void sendBlockOfMessages (const juce::MidiBuffer& buffer, double, double) override
            {
                for (const auto metadata : buffer)
                    bytes += (size_t) metadata.numBytes;
            }
            void clearAllPendingMessages() override {}
            void startBackgroundThread() override {}
            void stopBackgroundThread() override {}
            bool isBackgroundThreadRunning() const override { return true; }
            std::atomic<size_t>& bytes;
        };

        juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override { return {}; }
        juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override { return { juce::MidiDeviceInfo ("Counter", "counter") }; }
        std::unique_ptr<MidiInputPort> openInput (const juce::String&, juce::MidiInputCallback*) override { return nullptr; }
        std::unique_ptr<MidiOutputPort> openOutput (const juce::String&) override { return std::make_unique<Output> (bytes); }

        std::atomic<size_t> bytes { 0 };
    };

    // A fresh data folder and the counting devices for the life of one benchmark.
    struct MidiLinkSetUp
    {
        MidiLinkSetUp() : previousFolder (AppDataFolder::get()), folder (juce::File::createTempFile ("quillon-bench"))
        {
            folder.createDirectory();
            AppDataFolder::setOverride (folder);
            MidiDevices::setCurrent (&devices);
        }

        ~MidiLinkSetUp()
        {
            processor.reset();
            MidiDevices::setCurrent (nullptr);
            AppDataFolder::setOverride (previousFolder);
            folder.deleteRecursively();
        }

        VeltroAudioProcessor& makeProcessor()
        {
            processor = std::make_unique<VeltroAudioProcessor>();
            processor->getSynthState().selectMidiOutput (1);
            return *processor;
        }

        juce::File previousFolder, folder;
        CountingDevices devices;
        std::unique_ptr<VeltroAudioProcessor> processor;
    };

    juce::MidiMessage controller (int number, int value)
    {
        return juce::MidiMessage::controllerEvent (1, number, value);
    }
}

// A program dump arrives from the instrument: assembled, unpacked, stored in its bank
// slot and the edit buffer, two events posted.
static void receiveProgramDump (benchmark::State& state)
{
    MidiLinkSetUp setUp;
    auto& model = setUp.makeProcessor().getSynthState();

    ProgramPacking::Record record {};
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = (uint8_t) (i * 11);

    const auto bytes = ProgramPacking::makeProgramDump (record.data(), record.size(), 0x2A, 2, 40);
    const juce::MidiMessage dump (bytes.data(), (int) bytes.size(), 0.0);
    std::vector<uint32_t> events;
    events.reserve (1024);

    for (auto _ : state)
    {
        model.handleIncomingMidiMessage (nullptr, dump);
        model.takeEvents (events);
    }

    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) bytes.size());
}
BENCHMARK (receiveProgramDump);

// One parameter change from the instrument, end to end: the four NRPN controllers on
// the input thread, then the processor's drain on the message thread (edit buffer,
// host parameter with its gesture, window event), as the change message would run it.
static void nrpnChangeEndToEnd (benchmark::State& state)
{
    MidiLinkSetUp setUp;
    auto& processor = setUp.makeProcessor();
    auto& model = processor.getSynthState();
    const auto nrpn = model.getTables().getNrpnOfParam (16);
    const auto maximum = model.getTables().getMax (16);
    std::vector<uint32_t> events;
    events.reserve (1024);
    int value = 0;

    for (auto _ : state)
    {
        value = (value + 1) % (maximum + 1);
        model.handleIncomingMidiMessage (nullptr, controller (99, nrpn >> 7));
        model.handleIncomingMidiMessage (nullptr, controller (98, nrpn & 0x7F));
        model.handleIncomingMidiMessage (nullptr, controller (6, value >> 7));
        model.handleIncomingMidiMessage (nullptr, controller (38, value & 0x7F));
        processor.changeListenerCallback (&model);
        model.takeEvents (events);
    }

    if (model.getParameterValue (16) != value)
        state.SkipWithError ("the change did not arrive");

    processor.timerCallback();
}
BENCHMARK (nrpnChangeEndToEnd);

// Bytes sent to the instrument for a sweep of one parameter through 0..255, against
// the least NRPN allows: the number and both data bytes once (4 controllers), then
// CC 38 per step and CC 6 once more where the data MSB turns from 0 to 1.
static void parameterSweepBytes (benchmark::State& state)
{
    MidiLinkSetUp setUp;
    auto& model = setUp.makeProcessor().getSynthState();
    size_t sent = 0;

    for (auto _ : state)
    {
        model.sendNrpn (1024, 0);   // forget the suppression state
        const auto before = setUp.devices.bytes.load();

        for (int value = 0; value <= 255; ++value)
            model.sendParameterNrpn (16, value);

        sent = setUp.devices.bytes.load() - before;
    }

    const auto minimumWithStatus = 4 * 3 + 254 * 3 + 2 * 3;     // every message with its status byte
    const auto minimumRunningStatus = 3 + 3 * 2 + 254 * 2 + 2 * 2; // status byte sent once
    state.counters["bytesSent"] = (double) sent;
    state.counters["minimum"] = (double) minimumWithStatus;
    state.counters["minimumRunningStatus"] = (double) minimumRunningStatus;
    state.counters["messages"] = (double) (sent / 3);
}
BENCHMARK (parameterSweepBytes);

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
