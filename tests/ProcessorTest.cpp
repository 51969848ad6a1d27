/*
 * Tests the plugin processor on its own, with no instrument connected. A listener records every
 * parameter change and gesture begin/end that a host would be told about. The fixture drains the
 * synth state's posted event codes so each check sees only what the last step produced. The cases
 * cover the host parameter layout and value texts, the mapping of host values in 0..1 to stored
 * integers, gesture timing, changes queued from the instrument side, audio block handling, program
 * slots, concurrent access and cleanup on destruction.
 */
#include "plugin/VeltroAudioProcessor.h"

#include <gtest/gtest.h>

#include <thread>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // Records what the host would see of parameter changes and gestures.
    struct HostRecorder : juce::AudioProcessorListener
    {
        // One host notification: the host parameter index and its value as the host sees it, in
        // 0..1.
        struct Change { int index; float value; };

        // Host notifications can arrive from the test thread, the message loop or the audio
        // thread, so all three callbacks append under the same lock.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            const juce::ScopedLock sl (lock);
            changes.push_back ({ index, value });
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        // Gestures are kept as "begin N"/"end N" strings so a test can compare their exact order
        // against a StringArray.
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
        {
            const juce::ScopedLock sl (lock);
            gestures.add ("begin " + juce::String (index));
        }

        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
        {
            const juce::ScopedLock sl (lock);
            gestures.add ("end " + juce::String (index));
        }

        juce::CriticalSection lock;
        std::vector<Change> changes;
        juce::StringArray gestures;
    };

    struct ProcessorTest : ::testing::Test
    {
        // The listener is removed in the destructor body, which runs before any member is
        // destroyed. host is declared after processor, so it is destroyed first and must not still
        // be registered by then.
        ProcessorTest() { processor.addListener (&host); }
        ~ProcessorTest() override { processor.removeListener (&host); }

        // takeEvents empties the queue, so each call returns only what was posted since the
        // previous call. Calling it and ignoring the result discards earlier events.
        std::vector<uint32_t> events() { return processor.getSynthState().takeEvents(); }

        // Runs timers and async callbacks on this thread, such as deferred gesture ends and the
        // drain of queued instrument changes.
        static void runMessageLoopFor (int milliseconds)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
        }

        VeltroAudioProcessor processor;
        HostRecorder host;
    };
}

// Layer A starts at host index 0 and layer B at 310. The global parameters sit at 618..623. Host
// indices 624..751 are CC 0..127, for example 631 = 624 + 7 for VOLUME. Then come aftertouch
// 752..879, pitch bend at 880 and channel pressure at 881, 882 in all.
TEST_F (ProcessorTest, ParameterNamesFollowTheHostLayout)
{
    const std::vector<std::pair<int, juce::String>> cases {
        { 0, "A Pitch 1" },      { 309, "A A B Mode" },    { 310, "B Pitch 1" },
        { 617, "B ArpVel 32" },  { 618, "Program No." },   { 623, "SlidLatch 2" },
        { 624, "CC# 0" },        { 625, "MOD WHEEL" },     { 631, "VOLUME" },
        { 751, "CC# 127" },      { 752, "AT# 0" },         { 879, "AT# 127" },
        { 880, "PITCHBEND" },    { 881, "CHANNELPRESS" },  { 882, "" },
        { 5000, "" },            { -1, "" },
    };

    // Indices outside 0..881, negative ones included, have an empty name.
    for (const auto& [index, name] : cases)
        EXPECT_EQ (processor.getParameterName (index), name) << "host index " << index;

    EXPECT_EQ (processor.getNumParameters(), 882);
    EXPECT_EQ (processor.getNumPrograms(), 99);
    EXPECT_EQ (processor.getName(), "Prophet 12 Veltro");
}

TEST_F (ProcessorTest, ControllerValuesStartAtZeroExceptVolume)
{
    // Volume starts at 100 of 127, so the host reads about 0.787.
    EXPECT_FLOAT_EQ (processor.getParameter (631), 100.0f / 127.0f);
    EXPECT_EQ (processor.getParameterText (631), "100");

    for (int index = 624; index < 882; ++index)
    {
        if (index == 631)
            continue;

        EXPECT_EQ (processor.getParameterText (index), "0") << index;
    }

    // Out-of-range indices read as 0 and have empty text.
    EXPECT_EQ (processor.getParameter (882), 0.0f);
    EXPECT_EQ (processor.getParameter (-3), 0.0f);
    EXPECT_EQ (processor.getParameterText (-3), "");
}

// Values are written straight into the synth state, so no host notification or gesture is
// involved.
TEST_F (ProcessorTest, ValueTextsOfSynthAndGlobalParameters)
{
    auto& state = processor.getSynthState();
    state.setParameterValue (0, 61);      // "Pitch 1", a note name
    // Host positions do not follow synth ids one for one: layer-B id 512 + 52 is host index 310 +
    // 45.
    state.setParameterValue (512 + 52, 1); // layer-B "Sync 1", off/on
    state.setProgramIndex (400);
    // Global ids 1024 + k appear at host index 618 + k, so 1025 is 619 and 1029 is 623. Id 1028 is
    // left at its default and reads "OFF".
    state.setParameterValue (1025, 77);
    state.setParameterValue (1029, 1);

    EXPECT_EQ (processor.getParameterText (0), "C#5");
    EXPECT_EQ (processor.getParameterText (310 + 45), "ON");
    EXPECT_TRUE (processor.getParameterText (618).startsWith ("F 1: P 5 "));
    EXPECT_EQ (processor.getParameterText (619), "77");
    EXPECT_EQ (processor.getParameterText (622), "OFF");
    EXPECT_EQ (processor.getParameterText (623), "ON");
    // The program index is normalized over 0..791, so 400 reads as 400/791.
    EXPECT_FLOAT_EQ (processor.getParameter (618), 400.0f / 791.0f);
}

// The host value is scaled by the parameter's maximum and halves round to the even neighbour. For
// pitch bend, 16383 * 0.5 = 8191.5 gives 8192. Pitch bend also posts its event on channel 1.
TEST_F (ProcessorTest, HostAutomationRoundsTiesToEven)
{
    processor.setParameter (880, 0.5f); // 16383 * 0.5 = 8191.5 -> 8192
    EXPECT_EQ (processor.getControllerValue (880), 8192);
    EXPECT_EQ (events(), std::vector<uint32_t> { SynthEvent::pitchBend (1, 8192) });

    processor.setParameter (8, 0.5f); // "Level 1", 127 * 0.5 = 63.5 -> 64
    EXPECT_EQ (processor.getSynthState().getParameterValue (8), 64);

    processor.setParameter (12, 0.5f); // "Shape 1", 19 * 0.5 = 9.5 -> 10
    EXPECT_EQ (processor.getSynthState().getParameterValue (12), 10);

    processor.setParameter (625, 1.0f);
    EXPECT_EQ (processor.getControllerValue (625), 127);
}

// The second write equals the stored 64, and volume already holds 100, so neither posts an event.
TEST_F (ProcessorTest, AutomationToTheStoredValueDoesNothing)
{
    processor.setParameter (8, 64.0f / 127.0f);
    events();

    processor.setParameter (8, 64.0f / 127.0f);
    processor.setParameter (631, 100.0f / 127.0f);
    EXPECT_TRUE (events().empty());
}

// "Pitch 1" has maximum 120, so host 1.0 stores 120.
TEST_F (ProcessorTest, AutomationOfASynthParameterPostsItsEvent)
{
    processor.setParameter (0, 1.0f);
    EXPECT_EQ (processor.getSynthState().getParameterValue (0), 120);
    EXPECT_EQ (events(), std::vector<uint32_t> { SynthEvent::parameterChanged (0, 120) });
}

// Values above 1 clamp to the maximum 127 and values below 0 clamp to 0. NaN leaves the value at
// 0.
TEST_F (ProcessorTest, BadHostValuesAreClampedOrIgnored)
{
    processor.setParameter (8, 7.5f);
    EXPECT_EQ (processor.getSynthState().getParameterValue (8), 127);

    processor.setParameter (8, -2.0f);
    EXPECT_EQ (processor.getSynthState().getParameterValue (8), 0);

    processor.setParameter (8, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (processor.getSynthState().getParameterValue (8), 0);
    events();

    // Host indices outside 0..881 and synth ids outside 0..1029 are dropped with no event and no
    // host notification.
    processor.setParameter (882, 1.0f);
    processor.setParameter (-1, 1.0f);
    processor.setParameter (100000, 1.0f);
    processor.parameterChanged (-4, 1, true, true, true);
    processor.parameterChanged (1030, 1, true, true, true);
    processor.parameterChanged (99999, 1, true, true, true);
    EXPECT_TRUE (events().empty());
    EXPECT_TRUE (host.changes.empty());
}

// With the third flag set, begin, change and end all reach the host before parameterChanged
// returns. The posted code is 0x10000000 + 8 * 256 + 90.
TEST_F (ProcessorTest, ImmediateGestureEndsBeforeReturning)
{
    processor.parameterChanged (8, 90, true, true, true);

    EXPECT_EQ (host.gestures, juce::StringArray ({ "begin 8", "end 8" }));
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].index, 8);
    EXPECT_FLOAT_EQ (host.changes[0].value, 90.0f / 127.0f);
    EXPECT_EQ (processor.getSynthState().getParameterValue (8), 90);
    EXPECT_EQ (events(), std::vector<uint32_t> { 0x10000000u + 8u * 256u + 90u });
}

// With the third flag clear, the gesture stays open. Changes spaced 30 ms apart keep the run
// going, and the end comes only after a quiet period following the last one.
TEST_F (ProcessorTest, DeferredGestureEndsAfterTheLastChangeOfARun)
{
    double lastChange = 0.0;

    for (int value = 1; value <= 4; ++value)
    {
        runMessageLoopFor (30);
        processor.parameterChanged (8, value, false, false, false);
        lastChange = juce::Time::getMillisecondCounterHiRes();
    }

    EXPECT_TRUE (processor.isGestureOpen (8));

    double endedAt = 0.0;
    // Polls for up to 3 s after the last change for the gesture to close.
    while (endedAt == 0.0 && juce::Time::getMillisecondCounterHiRes() - lastChange < 3000.0)
    {
        runMessageLoopFor (5);
        if (! processor.isGestureOpen (8))
            endedAt = juce::Time::getMillisecondCounterHiRes();
    }

    // The end comes no sooner than the timeout after the last change, and every
    // begin the host saw is matched by an end.
    ASSERT_GT (endedAt, 0.0);
    // The end must come at least 190 ms after the last change, not after the first.
    EXPECT_GE (endedAt - lastChange, 190.0);
    EXPECT_EQ (host.gestures.size() % 2, 0);
    EXPECT_EQ (host.gestures[0], "begin 8");
    EXPECT_EQ (host.gestures[host.gestures.size() - 1], "end 8");
}

// 202 and 936 (512 + 424, the layer-B copy of "Split Point") have no host index. They are stored
// and posted for the window, but the host hears nothing.
TEST_F (ProcessorTest, IdsWithoutHostParameterAreStoredButNotReported)
{
    processor.parameterChanged (202, 5, false, false, true); // "rfu"
    processor.parameterChanged (936, 7, false, false, true); // layer-B "Split Point"

    EXPECT_TRUE (host.gestures.isEmpty());
    EXPECT_TRUE (host.changes.empty());
    EXPECT_EQ (processor.getSynthState().getParameterValue (202), 5);
    EXPECT_EQ (processor.getSynthState().getParameterValue (936), 7);
    EXPECT_EQ (events().size(), 2u);
}

// A change queued from the instrument side is applied when the message loop drains the queue. The
// host gets the change and a gesture begin at once, and the matching end only after the quiet
// period.
TEST_F (ProcessorTest, DrainedInstrumentChangesReachHostAndWindowOnly)
{
    auto& state = processor.getSynthState();
    state.queueHostParameterChange (44, 64); // "Slop 1"
    runMessageLoopFor (50);

    const auto hostIndex = state.getTables().getHostIndexOfParam (44);
    EXPECT_EQ (state.getParameterValue (44), 64);
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].index, hostIndex);
    EXPECT_EQ (events(), std::vector<uint32_t> { SynthEvent::parameterChanged (44, 64) });
    EXPECT_EQ (host.gestures, juce::StringArray ({ "begin " + juce::String (hostIndex) }));

    runMessageLoopFor (300);
    const juce::String begin ("begin " + juce::String (hostIndex)), end ("end " + juce::String (hostIndex));
    EXPECT_EQ (host.gestures, juce::StringArray (begin, end));
}

// Controller numbers and synth ids overlap: 625 is also a layer-B id. The controller queue must
// update only the controller value.
TEST_F (ProcessorTest, DrainedControllerChangeLeavesTheEditBufferAlone)
{
    auto& state = processor.getSynthState();
    const auto before = state.getParameterValue (625); // layer-B id that shares the number 625

    state.queueHostControllerChange (625, 99);
    runMessageLoopFor (50);

    EXPECT_EQ (processor.getControllerValue (625), 99);
    EXPECT_EQ (state.getParameterValue (625), before);
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].index, 625);
    EXPECT_FLOAT_EQ (host.changes[0].value, 99.0f / 127.0f);
}

// A program number above 255 (700 here) travels in the posted event intact and sets the current
// program.
TEST_F (ProcessorTest, ProgramNumberAboveAByteReachesTheWindow)
{
    processor.parameterChanged (1024, 700, true, false, true);
    const auto posted = events();

    ASSERT_FALSE (posted.empty());
    const auto code = posted.back();
    EXPECT_TRUE (SynthEvent::isParameterChanged (code));
    EXPECT_EQ (SynthEvent::parameterIdOf (code), 1024);
    EXPECT_EQ (SynthEvent::parameterValueOf (code), 700);
    EXPECT_EQ (processor.getSynthState().getCurrentProgramIndex(), 700);
}

// Listed rates map to 0..5. The unlisted 22050 gives 0, and 48000.7 gives 1.
TEST_F (ProcessorTest, SampleRateIndexFollowsPrepare)
{
    const std::vector<std::pair<double, int>> cases {
        { 44100.0, 0 }, { 48000.0, 1 }, { 88200.0, 2 }, { 96000.0, 3 },
        { 176400.0, 4 }, { 192000.0, 5 }, { 22050.0, 0 }, { 48000.7, 1 },
    };

    for (const auto& [rate, index] : cases)
    {
        processor.prepareToPlay (rate, 512);
        EXPECT_EQ (processor.getSynthState().getSampleRateIndex(), index) << rate;
    }

    // The block size comes from the last prepareToPlay call.
    EXPECT_EQ (processor.getSynthState().getBlockSize(), 512);
    EXPECT_EQ (processor.getLatencySamples(), 0);
}

// Input channels pass through unchanged, output channels beyond the inputs are cleared, and the
// MIDI buffer comes back empty.
TEST_F (ProcessorTest, BlockPassesAudioAndReplacesHostMidi)
{
    processor.prepareToPlay (44100.0, 64);

    juce::AudioBuffer<float> buffer (3, 64);
    for (int channel = 0; channel < 3; ++channel)
        for (int sample = 0; sample < 64; ++sample)
            buffer.setSample (channel, sample, 0.25f + (float) sample / 128.0f);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 3);

    // Two input channels: the third buffer channel is an extra output and is cleared.
    processor.setPlayConfigDetails (2, 3, 44100.0, 64);
    processor.processBlock (buffer, midi);

    for (int sample = 0; sample < 64; ++sample)
    {
        EXPECT_EQ (buffer.getSample (0, sample), 0.25f + (float) sample / 128.0f);
        EXPECT_EQ (buffer.getSample (1, sample), 0.25f + (float) sample / 128.0f);
        EXPECT_EQ (buffer.getSample (2, sample), 0.0f);
    }

    EXPECT_TRUE (midi.isEmpty());
}

// setCurrentProgram loads the slot into the edit buffer. changeProgramName also makes the renamed
// slot current and renames the edit buffer. Slots outside 0..98 are ignored.
TEST_F (ProcessorTest, HostProgramsAreProgramBankSlots)
{
    processor.setCurrentProgram (5);
    EXPECT_EQ (processor.getCurrentProgram(), 5);
    EXPECT_EQ (events(), std::vector<uint32_t> { SynthEvent::editBufferLoaded });

    processor.changeProgramName (7, "Night Drive");
    EXPECT_EQ (processor.getProgramName (7), "Night Drive");
    EXPECT_EQ (processor.getCurrentProgram(), 7);
    EXPECT_EQ (processor.getSynthState().getProgramBank().getEditBufferName().trimEnd(), "Night Drive");

    processor.setCurrentProgram (99);
    processor.setCurrentProgram (-1);
    EXPECT_EQ (processor.getCurrentProgram(), 7);
    EXPECT_EQ (processor.getProgramName (99), "");
}

// The audio thread automates random indices -10..889 with values -0.1..1.1 while this thread edits
// ids 0..1029 and drains events. The test passes if nothing crashes or deadlocks.
TEST_F (ProcessorTest, AudioThreadAutomationWhileTheWindowEdits)
{
    std::atomic<bool> running { true };

    std::thread audio ([this, &running]
    {
        juce::AudioBuffer<float> buffer (2, 128);
        juce::MidiBuffer midi;
        juce::Random random (7);

        while (running)
        {
            processor.setParameter (random.nextInt (900) - 10, random.nextFloat() * 1.2f - 0.1f);
            processor.processBlock (buffer, midi);
        }
    });

    for (int i = 0; i < 2000; ++i)
    {
        processor.parameterChanged (i % 1030, i & 0xFF, (i & 1) != 0, false, true);
        processor.getSynthState().takeEvents();
    }

    running = false;
    audio.join();
    SUCCEED();
}

// Two deferred gestures and one from automation are still open when the processor is destroyed.
// Every begin must be closed by an end.
TEST (ProcessorLifetime, DestructionClosesEveryOpenGesture)
{
    HostRecorder host;

    {
        VeltroAudioProcessor processor;
        processor.addListener (&host);
        processor.parameterChanged (8, 1, false, false, false);
        processor.parameterChanged (1025, 3, false, false, false);
        processor.setParameter (0, 1.0f);
    }

    // Adds one for each begin and subtracts one for each end, so a nonzero total means an
    // unmatched gesture.
    int open = 0;
    for (const auto& entry : host.gestures)
        open += entry.startsWith ("begin") ? 1 : -1;

    EXPECT_EQ (open, 0);
    EXPECT_TRUE (host.gestures.contains ("end 8"));
    EXPECT_TRUE (host.gestures.contains ("end 619"));
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
