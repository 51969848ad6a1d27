/*
 * Streams MIDI from a simulated instrument while a host thread automates parameters and runs audio
 * blocks, and a listener drains events on the message thread. Each round of the main loop also
 * opens and closes bank transfers, sends edits and requests, and runs the dispatch loop for about
 * a millisecond. Afterwards the test checks that events reached the window, the audio thread ran,
 * every bank still holds bankSize bytes and a last edit-buffer dump arrives intact.
 */
#include "../MidiLinkFixture.h"

#include <cstdlib>
#include <thread>

// Lets the deprecated setParameter call on the audio thread compile without warnings.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // The window's part: told of events on any thread, drains them on the message thread.
    struct WindowStandIn : MidiCntrStateListener, juce::AsyncUpdater
    {
        explicit WindowStandIn (MidiCntrState& stateToWatch) : state (stateToWatch) { state.addListener (this); }

        // Cancelling the pending update keeps handleAsyncUpdate from running on a destroyed
        // listener.
        ~WindowStandIn() override
        {
            state.removeListener (this);
            cancelPendingUpdate();
        }

        // Called on whichever thread raised the change; triggerAsyncUpdate moves the draining onto
        // the message thread.
        void midiCntrStateChanged (MidiCntrState*) override { triggerAsyncUpdate(); }

        void handleAsyncUpdate() override
        {
            state.takeEvents (drained);

            for (const auto code : drained)
            {
                ++numEvents;

                // What the window reads back on these events.
                if (code == SynthEvent::editBufferLoaded)
                {
                    // The lock is held because the instrument thread may be loading a dump into
                    // the edit buffer at the same time.
                    const juce::ScopedLock sl (state.getLock());
                    nameSeen = state.getProgramBank().getEditBufferName().length();
                }
                else if (code == SynthEvent::globalDumpReceived)
                    globalSeen = state.getGlobalParam (7);
                else if (SynthEvent::isParameterChanged (code))
                    valueSeen = state.getParameterValue (SynthEvent::parameterIdOf (code));
            }
        }

        MidiCntrState& state;
        std::vector<uint32_t> drained;
        size_t numEvents = 0;
        int nameSeen = 0, globalSeen = 0, valueSeen = 0;
    };

    int roundsToRun()
    {
        // A non-numeric or non-positive value gives one round, since atoi returns 0 and jmax
        // raises it to 1.
        if (const auto* text = std::getenv ("QUILLON_STRESS_ROUNDS"))
            return juce::jmax (1, std::atoi (text));

        return 150;
    }

    struct MidiLinkStress : MidiLinkFixture {};
}

TEST_F (MidiLinkStress, InstrumentStreamsWhileTheHostAutomatesAndTheWindowDrains)
{
    auto& plugin = makeConnectedProcessor();
    auto& state = plugin.getSynthState();
    instrument.fillWithPatterns();
    state.getTransmitter().setPacing (1, 0);
    plugin.prepareToPlay (48000.0, 64);

    WindowStandIn window (state);
    std::atomic<bool> stop { false };
    std::atomic<int> automationRounds { 0 };

    // The host's audio thread: automation of every kind of parameter, and blocks.
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;

        for (int i = 0; ! stop.load(); ++i)
        {
            // Cycles through every host parameter with values in steps of 0.01 from 0 to 1: i = 3
            // gives 111 % 101 = 10, so 0.10.
            plugin.setParameter (i % VeltroAudioProcessor::numHostParameters, (float) ((i * 37) % 101) / 100.0f);
            plugin.processBlock (buffer, midi);
            // Holds the latest index, so the later check needs at least two passes of the loop.
            automationRounds = i;

            if ((i & 63) == 0)
                std::this_thread::yield();
        }
    });

    const auto rounds = roundsToRun();

    for (int r = 0; r < rounds; ++r)
    {
        // The instrument, from its own thread.
        instrument.sendNrpn (1, r % 600, r % 256);
        instrument.sendControlChange (1, 38, (r + 1) & 0x7F);
        instrument.sendControlChange (1, 1, r & 0x7F);
        instrument.sendProgramDump (r % 8, r % 99);
        instrument.sendEditBufferDump();
        instrument.sendNoteOn (1 + r % 16, r & 0x7F, 1 + r % 127);
        instrument.sendPitchBend (1, (r * 97) & 0x3FFF);
        instrument.sendGlobalDump();

        if (r % 7 == 0)
            instrument.sendBankSelectAndProgramChange (1, r % 8, (r / 8) % 99);

        // In each block of 50 rounds a one-bank receive runs from round 10 to 40, and a bank
        // transmit from 42 to 49.
        if (r % 50 == 10)
            state.beginTransfer (MidiCntrState::receiveOneBank, r % 8);

        if (r % 50 == 40)
            state.endTransfer();

        // A paced transmit runs on the message thread's timers among all of this.
        if (r % 50 == 42)
            state.beginTransfer (MidiCntrState::transmitCurrentBank, (r / 50) % 8);

        if (r % 50 == 49)
            state.endTransfer();

        // The window and the message thread: edits, program choices, sends, drains.
        plugin.parameterChanged (r % 1024, r & 0xFF, false, true, true);

        // Every 11th round picks a program, spread over all program numbers.
        if (r % 11 == 0)
            state.selectProgram ((r * 13) % MidiCntrState::numPrograms, true, true);

        if (r % 13 == 0)
            state.requestGlobalDump();

        // Lets the window's async updates and the transfer timers run on this thread.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    // Audio keeps running until the instrument has sent everything (up to 30 seconds), so
    // automation overlaps the whole stream.
    ASSERT_TRUE (instrument.waitUntilIdle (30000));
    stop = true;
    audio.join();
    // Closes any transfer still open; the 300 ms of dispatch then lets the last updates drain.
    state.endTransfer();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

    // Each round sends several messages, so the window must have seen more events than rounds.
    EXPECT_GT (window.numEvents, (size_t) rounds);
    EXPECT_GT (automationRounds.load(), 0);

    {
        // Bank sizes are read under the state's lock while late messages may still be applied.
        const juce::ScopedLock sl (state.getLock());

        for (int b = 0; b < MidiCntrState::numBanks; ++b)
            EXPECT_EQ (state.getBank (b).getNumStoredBytes(), Bank_Program::bankSize);
    }

    // The link still works after the storm: a dump arrives whole.
    instrument.sendEditBufferDump();
    ASSERT_TRUE (instrument.waitUntilIdle());
    const juce::ScopedLock sl (state.getLock());
    // The final dump has to match the instrument's edit buffer byte for byte.
    EXPECT_EQ (state.getProgramBank().getEditBuffer(), instrument.getEditBuffer());
}
