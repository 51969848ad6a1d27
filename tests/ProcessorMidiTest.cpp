#include "MidiLinkFixture.h"
#include "TestRecords.h"

#include <thread>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

// The processor with its output open on the instrument: only the user's own edits
// (window, host automation) reach it, and the host only ever sees values in 0..1.
namespace
{
    struct HostValues : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            const juce::ScopedLock sl (lock);
            changes.push_back ({ index, value });
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        std::vector<std::pair<int, float>> take()
        {
            const juce::ScopedLock sl (lock);
            return std::exchange (changes, {});
        }

        juce::CriticalSection lock;
        std::vector<std::pair<int, float>> changes;
    };

    struct ProcessorMidi : MidiLinkFixture
    {
        ProcessorMidi()
        {
            makeConnectedProcessor().addListener (&host);
            settleAndTake();
        }

        ~ProcessorMidi() override { processor->removeListener (&host); }

        VeltroAudioProcessor& plugin() { return *processor; }

        // Lets the drain of instrument changes run, then returns what the instrument got.
        std::vector<Bytes> settleAndTake()
        {
            for (int i = 0; i < 5; ++i)
            {
                instrument.waitUntilIdle();
                juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
            }

            return takeReceived();
        }

        static std::vector<Bytes> nrpn (int number, int value)
        {
            return { cc (1, 99, number >> 7), cc (1, 98, number & 0x7F), cc (1, 6, value >> 7), cc (1, 38, value & 0x7F) };
        }

        HostValues host;
    };
}

TEST_F (ProcessorMidi, UserEditsSendExactlyTheirNrpn)
{
    // The window: "A LPF Freq" is NRPN 90, its layer-B copy 602, "Split Point" 287.
    plugin().parameterChanged (85, 100, true, true, true);
    EXPECT_EQ (settleAndTake(), nrpn (90, 100));

    plugin().parameterChanged (512 + 85, 3, true, true, true);
    EXPECT_EQ (settleAndTake(), nrpn (602, 3));

    // Host automation: "Split Point" (host index 308) to 30.
    plugin().setParameter (308, 0.25f);
    EXPECT_EQ (settleAndTake(), nrpn (287, 30));

    // A second automation step of the same parameter sends the data byte alone.
    plugin().setParameter (308, 31.0f / 120.0f);
    EXPECT_EQ (settleAndTake(), (std::vector<Bytes> { cc (1, 38, 31) }));
}

TEST_F (ProcessorMidi, InstrumentChangesAreNeverSentBackWhateverTheirValue)
{
    struct Case { int nrpn, value, paramId, hostIndex, stored; };

    const std::vector<Case> cases {
        { 287, 60, 424, 308, 60 },      // "Split Point" in range
        { 287, 125, 424, 308, 125 },    // above its maximum 120: kept as sent
        { 2, 300, 8, 8, 255 },          // "Level 1" beyond a byte: the top a byte holds
        { 90, 164, 85, 66, 164 },       // "LPF Freq" at its maximum
        { 296, 10, 256, 232, 10 },      // "BPM" below its minimum 30
    };

    for (const auto& c : cases)
    {
        instrument.sendNrpn (1, c.nrpn, c.value);
        EXPECT_TRUE (settleAndTake().empty()) << c.nrpn << "=" << c.value;
        EXPECT_EQ (plugin().getSynthState().getParameterValue (c.paramId), c.stored) << c.nrpn;

        // The host saw one change, inside 0..1, and reads the same.
        const auto changes = host.take();
        ASSERT_EQ (changes.size(), 1u) << c.nrpn;
        EXPECT_EQ (changes[0].first, c.hostIndex);
        EXPECT_GE (changes[0].second, 0.0f);
        EXPECT_LE (changes[0].second, 1.0f);
        EXPECT_FLOAT_EQ (plugin().getParameter (c.hostIndex), changes[0].second);

        // The host writing that value back later (from its own thread, as a DAW does)
        // changes nothing and sends nothing.
        std::thread ([&] { plugin().setParameter (c.hostIndex, changes[0].second); }).join();
        EXPECT_TRUE (settleAndTake().empty()) << c.nrpn;
        EXPECT_EQ (plugin().getSynthState().getParameterValue (c.paramId), c.stored) << c.nrpn;
    }

    EXPECT_FLOAT_EQ (plugin().getParameter (308), 1.0f);
    EXPECT_FLOAT_EQ (plugin().getParameter (232), 30.0f / 250.0f);
}

TEST_F (ProcessorMidi, WindowChangesWithSendingOffStayQuiet)
{
    plugin().parameterChanged (424, 125, true, false, true);    // above "Split Point"'s range
    plugin().parameterChanged (1025, 90, true, false, true);    // "Slider 1"
    EXPECT_EQ (plugin().getSynthState().getParameterValue (424), 125);
    EXPECT_EQ (plugin().getSynthState().getSliderValue (1025), 90);

    plugin().parameterChanged (1024, 400, true, false, true);   // "Program No."
    EXPECT_EQ (plugin().getSynthState().getCurrentProgramIndex(), 400);
    EXPECT_TRUE (settleAndTake().empty());

    for (const auto& [index, value] : host.take())
    {
        EXPECT_GE (value, 0.0f) << index;
        EXPECT_LE (value, 1.0f) << index;
    }
}

TEST_F (ProcessorMidi, DumpsStateRestoresAndProgramLoadsSendNothing)
{
    // A saved state with an out-of-range byte in its current program and other controllers.
    juce::MemoryBlock state;
    plugin().getStateInformation (state);
    auto* bytes = static_cast<uint8_t*> (state.getData());
    bytes[101405 + 85] = 250;
    bytes[102429] = 7;
    bytes[102430 + 27 + 7] = 0;   // VOLUME

    settleAndTake();
    plugin().setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (plugin().getCurrentProgram(), 7);
    EXPECT_EQ (plugin().getSynthState().getParameterValue (85), 250);
    EXPECT_EQ (plugin().getControllerValue (VeltroAudioProcessor::volumeIndex), 0);
    EXPECT_FLOAT_EQ (plugin().getParameter (66), 1.0f);

    plugin().setCurrentProgram (20);
    plugin().changeProgramName (21, "Renamed");

    juce::MemoryBlock programChunk;
    const auto program = patternRecord (4);
    MidiCntrState::makeProgramChunk (program.data(), program.size(), programChunk);
    plugin().setCurrentProgramStateInformation (programChunk.getData(), (int) programChunk.getSize());

    instrument.sendEditBufferDump();
    instrument.sendProgramDump (2, 5);
    instrument.sendBankSelectAndProgramChange (1, 3, 9);

    EXPECT_TRUE (settleAndTake().empty());

    for (const auto& [index, value] : host.take())
    {
        EXPECT_GE (value, 0.0f) << index;
        EXPECT_LE (value, 1.0f) << index;
    }

    for (int index = 0; index < VeltroAudioProcessor::numHostParameters; ++index)
    {
        const auto value = plugin().getParameter (index);
        EXPECT_TRUE (value >= 0.0f && value <= 1.0f) << index;
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
