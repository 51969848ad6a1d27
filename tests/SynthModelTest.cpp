/*
 * Exercises MidiCntrState on its own, without a host or editor: fresh defaults, listener order and
 * removal, the program index range, parameter storage, display names, cable listener flags, the
 * SynthEvent bit layout, host MIDI rendering, editor scale limits and the event queue bound.
 * Listeners are small local structs that log their calls into string arrays, so tests can check
 * call order and content. One test posts from a second thread to show that removeListener waits
 * for a call already running.
 */
#include "synth/MidiCntrState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
    // Each instance writes its name into a shared log, so the order of calls across listeners
    // shows up in one array.
    struct CountingListener : MidiCntrStateListener, stateListener
    {
        CountingListener (juce::StringArray& logToUse, juce::String nameToUse) : log (logToUse), name (std::move (nameToUse)) {}

        void midiCntrStateChanged (MidiCntrState*) override { log.add (name); }
        void stateChanged() override { log.add (name + " state"); }
        void stateEvent (int) override {}

        juce::StringArray& log;
        juce::String name;
    };

    struct RecordingCable : CableListener
    {
        void parameterChanged (int id, int value, bool endNow, bool send, bool post) override
        {
            // Records each call as "id=value" followed by whichever of end, send and post were
            // set.
            calls.add (juce::String (id) + "=" + juce::String (value) + (endNow ? " end" : "") + (send ? " send" : "") + (post ? " post" : ""));
        }

        juce::StringArray calls;
    };
}

TEST (SynthModel, FreshModelDefaults)
{
    MidiCntrState state;

    EXPECT_EQ (state.getMidiChannel(), 1);
    EXPECT_EQ (state.getCurrentSlot(), -1);
    EXPECT_EQ (state.getCurrentProgramIndex(), 0);
    EXPECT_EQ (state.getProgramBank().getName(), "Program Bank");
    EXPECT_EQ (state.getBank (0).getName(), "User Bank 1");
    EXPECT_EQ (state.getBank (7).getName(), "Factory Bank 4");
    EXPECT_TRUE (state.takeEvents().empty());
}

TEST (SynthModel, ListenersAreCalledMostRecentFirstWithoutDuplicates)
{
    MidiCntrState state;
    juce::StringArray log;
    CountingListener a (log, "A"), b (log, "B");

    state.addListener (&a);
    state.addListener (&b);
    // Adding a again neither duplicates it nor moves it, so the order stays B (newest) then A.
    state.addListener (&a);
    state.addStateListener (&a);
    state.addStateListener (&b);

    state.postEvent (SynthEvent::editBufferLoaded);
    state.postStateEvent (SynthEvent::keyCommand (623));
    EXPECT_EQ (log, juce::StringArray ({ "B", "A", "B state", "A state" }));
    // takeEvents returns, in posting order, the codes from both postEvent and postStateEvent.
    EXPECT_EQ (state.takeEvents(), (std::vector<uint32_t> { 0x11000000u, 0x21000000u + 623u }));

    log.clear();
    state.removeListener (&b);
    state.postEvent (SynthEvent::globalDumpReceived);
    EXPECT_EQ (log, juce::StringArray ({ "A" }));
    state.removeListener (&a);
    state.removeStateListener (&a);
    state.removeStateListener (&b);
}

TEST (SynthModel, NoListenerCallIsInProgressOnceRemovalHasReturned)
{
    // A window closing on the message thread while the MIDI thread posts: after
    // removeListener returns, the window may be deleted.
    struct SlowListener : MidiCntrStateListener
    {
        void midiCntrStateChanged (MidiCntrState*) override
        {
            entered.signal();
            juce::Thread::sleep (100);
            finished = true;
        }

        juce::WaitableEvent entered;
        std::atomic<bool> finished { false };
    };

    MidiCntrState state;
    SlowListener listener;
    state.addListener (&listener);

    std::thread poster ([&state] { state.postEvent (SynthEvent::editBufferLoaded); });
    ASSERT_TRUE (listener.entered.wait (5000));
    state.removeListener (&listener);
    // removeListener blocked until the running call had slept and set finished.
    EXPECT_TRUE (listener.finished.load());
    poster.join();
}

TEST (SynthModel, ProgramIndexRange)
{
    MidiCntrState state;

    // 791 is bank 7, program 98 (7 * 99 + 98).
    state.setProgramIndex (791);
    EXPECT_EQ (state.getCurrentBank(), 7);
    EXPECT_EQ (state.getCurrentProgram(), 98);

    state.setProgramIndex (792);
    // 792 and -5 are out of range and ignored, so the index stays 791.
    state.setProgramIndex (-5);
    EXPECT_EQ (state.getCurrentProgramIndex(), 791);

    state.setProgramIndex (400);
    // Parameter id 1024 reads back the program index; the other ids tested here read 0.
    EXPECT_EQ (state.getParameterValue (1024), 400);
    EXPECT_EQ (state.getParameterValue (1030), 0);
    EXPECT_EQ (state.getParameterValue (-1), 0);
}

TEST (SynthModel, ParameterValuesLiveInTheEditBufferAndSliders)
{
    MidiCntrState state;

    // Only ids up to 1023 live in the edit buffer; 1027 keeps its value elsewhere, and 2000 isn't
    // stored at all.
    state.setParameterValue (1023, 0x1FF); // low 8 bits
    EXPECT_EQ (state.getParameterValue (1023), 0xFF);
    EXPECT_EQ (state.getProgramBank().getEditBuffer()[1023], 0xFF);

    state.setParameterValue (1027, 55);
    EXPECT_EQ (state.getParameterValue (1027), 55);

    state.setParameterValue (2000, 5); // ignored
    EXPECT_EQ (state.getParameterValue (2000), 0);
}

TEST (SynthModel, LoadingTheCurrentSlotTurnsMinusOneIntoZero)
{
    MidiCntrState state;
    std::array<uint8_t, 1024> program {};
    program[10] = 42;
    state.getProgramBank().setSlot (0, program.data(), program.size());

    // The current slot starts at -1; loading copies slot 0 into the edit buffer and posts exactly
    // one editBufferLoaded.
    state.loadCurrentSlotToEditBuffer();
    EXPECT_EQ (state.getCurrentSlot(), 0);
    EXPECT_EQ (state.getParameterValue (10), 42);
    EXPECT_EQ (state.takeEvents(), std::vector<uint32_t> { SynthEvent::editBufferLoaded });
}

TEST (SynthModel, ProgramDisplayNames)
{
    MidiCntrState state;
    state.getBank (4).setSlotName (4, "Glass Harp");
    state.getBank (1).setSlotName (0, "Warm Pad");

    // 400 is bank 4 (shown as F 1), slot 4 (shown one-based as P 5); 99 is bank 1, slot 0, shown
    // as U 2 and P 1.
    EXPECT_EQ (state.getProgramDisplayName (400), "F 1: P 5 Glass Harp");
    EXPECT_EQ (state.getProgramDisplayName (99), "U 2: P 1 Warm Pad");
    EXPECT_EQ (state.getProgramDisplayName (792), "");
}

TEST (SynthModel, CableListenersGetEveryFlagSetForSend)
{
    MidiCntrState state;
    RecordingCable first, second;
    state.addCableListener (&first);
    state.addCableListener (&second);

    // With send true, every listener gets end, send and post all set.
    state.callCableListeners (1024, 5, true);
    EXPECT_EQ (second.calls, juce::StringArray ({ "1024=5 end send post" }));
    EXPECT_EQ (first.calls, second.calls);
}

TEST (SynthModel, EventCodesMatchTheirLayout)
{
    // Controller 1 on channel 16: status 0xBF in bits 20..27.
    const auto code = SynthEvent::controlChange (16, 1, 100);
    // Channel 16 adds 15 to 0xB0, giving 0xBF; the controller number sits in bits 7 to 13 and the
    // value in bits 0 to 6. channelKind drops the channel again.
    EXPECT_EQ (code >> 20, 0xBFu);
    EXPECT_EQ ((code >> 7) & 0x7F, 1u);
    EXPECT_EQ (code & 0x7F, 100u);
    EXPECT_EQ (SynthEvent::channelKind (code), 0xB0);

    EXPECT_EQ (SynthEvent::noteOn (1, 60, 100), (0x90u << 20) | (60u << 7) | 100u);
    // A note-off carries velocity 0 in the low bits.
    EXPECT_EQ (SynthEvent::noteOff (2, 60), (0x81u << 20) | 60u);
    EXPECT_EQ (SynthEvent::pitchBend (1, 8192), (0xE0u << 20) | 8192u);
    EXPECT_EQ (SynthEvent::programReceived (3, 98), 0x17000000u | (3u << 8) | 98u);
    // The parameter id is multiplied by 256 and the value added below it.
    EXPECT_EQ (SynthEvent::parameterChanged (1023, 255), 0x10000000u + 1023u * 256u + 255u);

    // The program number keeps its id and reaches past 8 bits without colliding with other codes.
    for (int value = 0; value <= 791; ++value)
    {
        const auto programCode = SynthEvent::parameterChanged (1024, value);
        EXPECT_TRUE (SynthEvent::isParameterChanged (programCode));
        EXPECT_EQ (SynthEvent::parameterIdOf (programCode), 1024);
        EXPECT_EQ (SynthEvent::parameterValueOf (programCode), value);
    }
}

TEST (SynthModel, RenderHostMidiEmptiesTheBlock)
{
    MidiCntrState state;
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

    // The block is emptied even though it held a note-on.
    state.renderHostMidi (midi, 512);
    EXPECT_TRUE (midi.isEmpty());
}

TEST (SynthModel, EditorScaleFallsBackOutsideItsRange)
{
    MidiCntrState state;
    EXPECT_FLOAT_EQ (state.getEditorScale(), 1.5f);
    state.setEditorScale (0.8f);
    EXPECT_FLOAT_EQ (state.getEditorScale(), 0.8f);
    state.setEditorScale (2.0f);
    // 2.0 is outside the range, so the scale returns to the 1.5 default rather than keeping 0.8.
    EXPECT_FLOAT_EQ (state.getEditorScale(), 1.5f);
}

TEST (SynthModel, EventQueueStaysBoundedWhileNobodyDrainsIt)
{
    MidiCntrState state;

    // 100000 posts with no takeEvents in between; older events must be dropped.
    for (uint32_t i = 0; i < 100000; ++i)
        state.postEvent (SynthEvent::parameterChanged (8, (int) (i & 0x7F)));

    const auto events = state.takeEvents();
    EXPECT_LE (events.size(), 4096u);
    ASSERT_FALSE (events.empty());
    // The newest event survives.
    EXPECT_EQ (events.back(), SynthEvent::parameterChanged (8, (int) (99999u & 0x7F)));
}
