/*
 * Compares this plug-in's processor with a minimal JUCE processor on three costs: one 512-sample
 * processBlock, reporting one parameter change, and the destructor alone. The block benchmarks
 * share runBlocks, which prepares once and then refills and processes one block per iteration. The
 * unload benchmarks share timeUnload, which builds and prepares each instance without timing and
 * reports only the destructor through manual time. A data folder is already seeded with the data
 * files before any of them run.
 */
#include "plugin/VeltroAudioProcessor.h"
#include "storage/AppDataFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>

// The baseline uses JUCE's legacy parameter methods (getNumParameters, getParameter,
// setParameter), which are deprecated, so those warnings are silenced.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // The baseline: a JUCE processor with one legacy parameter that does the same
    // host-facing work and nothing else.
    struct EmptyProcessor : juce::AudioProcessor
    {
        // The stereo in and out buses match the 2-in, 2-out play configuration that runBlocks
        // sets.
        EmptyProcessor()
            : juce::AudioProcessor (BusesProperties()
                                        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                        .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
        {
        }

        const juce::String getName() const override { return "Empty"; }
        void prepareToPlay (double, int) override {}
        void releaseResources() override {}

        using juce::AudioProcessor::processBlock;
        // Only output channels with no matching input are cleared. With 2 inputs and 2 outputs the
        // loop starts at 2 and never runs, so midi.clear() is the only work.
        void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
        {
            midi.clear();
            for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
                buffer.clear (channel, 0, buffer.getNumSamples());
        }

        double getTailLengthSeconds() const override { return 0.0; }
        bool acceptsMidi() const override { return true; }
        bool producesMidi() const override { return true; }
        juce::AudioProcessorEditor* createEditor() override { return nullptr; }
        bool hasEditor() const override { return false; }
        int getNumPrograms() override { return 1; }
        int getCurrentProgram() override { return 0; }
        void setCurrentProgram (int) override {}
        const juce::String getProgramName (int) override { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override {}
        void setStateInformation (const void*, int) override {}

        int getNumParameters() override { return 882; }
        // Every index reads and writes the one stored value.
        float getParameter (int) override { return value; }
        void setParameter (int, float newValue) override { value = newValue; }

        // What a window would call to report one change to the host.
        void reportChange (int index, float newValue)
        {
            // Wrapping the notify in a gesture begin and end is how a host sees one complete edit
            // from a window.
            beginParameterChangeGesture (index);
            setParameterNotifyingHost (index, newValue);
            endParameterChangeGesture (index);
        }

        float value = 0.0f;
    };

    // The block is refilled before each call because a processor may clear its MIDI, as the
    // baseline does. This way both processors get one note-on and a nonzero first sample every
    // time.
    void fillBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.getWritePointer (channel)[0] = 0.5f;

        midi.clear();
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    }

    template <typename Processor>
    void runBlocks (benchmark::State& state, Processor& processor)
    {
        // Preparing happens once, before the loop. Reserving 256 MIDI bytes means addEvent in
        // fillBlock should not need to grow the buffer while being timed.
        processor.setPlayConfigDetails (2, 2, 44100.0, 512);
        processor.prepareToPlay (44100.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        midi.ensureSize (256);

        for (auto _ : state)
        {
            fillBlock (buffer, midi);
            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }
    }
}

static void processBlock512_Quillon (benchmark::State& state)
{
    VeltroAudioProcessor processor;
    runBlocks (state, processor);
}
BENCHMARK (processBlock512_Quillon);

static void processBlock512_EmptyJuceProcessor (benchmark::State& state)
{
    EmptyProcessor processor;
    runBlocks (state, processor);
}
BENCHMARK (processBlock512_EmptyJuceProcessor);

static void parameterChanged_Quillon (benchmark::State& state)
{
    VeltroAudioProcessor processor;
    std::vector<uint32_t> events;
    events.reserve (1 << 16);
    int value = 0;

    for (auto _ : state)
    {
        // The value cycles through 0..127 because of the mask on the next line.
        processor.parameterChanged (8, value, true, true, true);
        value = (value + 1) & 0x7F;

        // The events are drained once every 64 changes. For example, after the 64th call the value
        // is 64 and 64 & 0x3F is 0. The 65,536 reserved slots mean taking them should not
        // reallocate.
        if ((value & 0x3F) == 0)
            processor.getSynthState().takeEvents (events);
    }
}
BENCHMARK (parameterChanged_Quillon);

static void parameterChanged_EmptyJuceProcessor (benchmark::State& state)
{
    EmptyProcessor processor;
    int value = 0;

    for (auto _ : state)
    {
        // Dividing by 127 maps the same 0..127 cycle onto the 0..1 range the legacy API uses.
        processor.reportChange (8, (float) value / 127.0f);
        value = (value + 1) & 0x7F;
    }
}
BENCHMARK (parameterChanged_EmptyJuceProcessor);

//==============================================================================
// Unload: only the destructor is timed. The instances share a data folder of their
// own that already holds the settings and bank data files, as after a first run.
namespace
{
    // Members are built in declaration order: the comma expression creates the folder first, then
    // the override points the data folder at it until this object is destroyed.
    struct BenchDataFolder
    {
        BenchDataFolder()
            : folder (juce::File::createTempFile ("quillon-bench-data")),
              scopedOverride ((folder.createDirectory(), folder))
        {
            // A changed instance leaves both files behind for the unchanged runs.
            auto seeded = std::make_unique<VeltroAudioProcessor>();
            // The seeding instance is destroyed when the constructor returns, so whatever it
            // writes is on disk before any timed run.
            seeded->getSynthState().initialiseBank (0);
        }

        ~BenchDataFolder() { folder.deleteRecursively(); }

        juce::File folder;
        AppDataFolder::ScopedOverride scopedOverride;
    };

    // Construction and prepare are left outside the measurement. Only reset(), which runs the
    // destructor, is reported through SetIterationTime, which is why these benchmarks use
    // UseManualTime.
    template <typename Processor, typename Prepare>
    void timeUnload (benchmark::State& state, Prepare&& prepare)
    {
        for (auto _ : state)
        {
            auto processor = std::make_unique<Processor>();
            prepare (*processor);

            const auto start = std::chrono::steady_clock::now();
            processor.reset();
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime (std::chrono::duration<double> (end - start).count());
        }
    }
}

static void unload_QuillonUnchanged (benchmark::State& state)
{
    BenchDataFolder data;
    timeUnload<VeltroAudioProcessor> (state, [] (VeltroAudioProcessor&) {});
}
BENCHMARK (unload_QuillonUnchanged)->UseManualTime()->Unit (benchmark::kMicrosecond);

static void unload_QuillonWithAChangedBank (benchmark::State& state)
{
    BenchDataFolder data;
    // One program-sized record, every byte 0x2A.
    const std::vector<uint8_t> record ((size_t) Bank_Program::programSize, 0x2A);
    timeUnload<VeltroAudioProcessor> (state, [&] (VeltroAudioProcessor& processor)
    {
        // Stored just before the unload, so the write falls to the destructor.
        processor.getSynthState().storeProgram (true, 1, 5, record.data(), record.size());
    });
}
BENCHMARK (unload_QuillonWithAChangedBank)->UseManualTime()->Unit (benchmark::kMicrosecond);

static void unload_EmptyJuceProcessor (benchmark::State& state)
{
    // No data folder is set up here, since the baseline shown reads and writes no files.
    timeUnload<EmptyProcessor> (state, [] (EmptyProcessor&) {});
}
BENCHMARK (unload_EmptyJuceProcessor)->UseManualTime()->Unit (benchmark::kMicrosecond);

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
