/*
 * Drives the window tool strip and the horizontal scroller with synthetic mouse events and checks
 * the commands, positions and pixels they produce. The strip tests attach ToolRecorder listeners
 * that append each command to one shared log, so the log shows the order in which listeners were
 * told. The scroller tests share a fixture that sizes it to 400 by 14. Its recorder reads the
 * position only when a change message is delivered, which happens when dispatchPendingMessages
 * runs.
 */
#include "widgets/HorScrollClass.h"
#include "widgets/WinMovCan.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace WidgetTestSupport;

namespace
{
    // Several recorders may share one log, each writing its name and the command number, so a
    // single vector shows who was told and in which order.
    struct ToolRecorder : winToolListener
    {
        ToolRecorder (std::vector<juce::String>& logToUse, juce::String nameToUse)
            : log (logToUse), name (std::move (nameToUse)) {}

        void winToolCommand (WinMovCan*, int command) override
        {
            log.push_back (name + " " + juce::String (command));

            // onCommand lets a test act inside the notification, as the deletion test does to
            // destroy the strip while it is still handling the release.
            if (onCommand)
                onCommand();
        }

        std::vector<juce::String>& log;
        juce::String name;
        std::function<void()> onCommand;
    };
}

TEST (WinMovCanTest, ThreeToolsSendTheToolPressedAndReleasedUpon)
{
    // A command is sent only when press and release fall on the same tool: 120 covers x 0 to 19,
    // 121 covers 20 to 37 and 122 starts at 38. A release at x 54 or y 30, one past the 54 by 30
    // bounds, still counts, while 55 or 31 does not. The case {19, 20} crosses a boundary and
    // sends nothing.
    struct Case { int pressX; int releaseX; int releaseY; int sent; };
    const Case cases[] { { 10, 25, 10, 0 }, { 45, 45, 10, 122 }, { 5, -3, 10, 0 }, { 5, 19, 10, 120 },
                         { 20, 37, 10, 121 }, { 38, 54, 30, 122 }, { 38, 55, 10, 0 }, { 38, 40, 31, 0 },
                         { 19, 20, 10, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("press " + std::to_string (c.pressX) + " release " + std::to_string (c.releaseX) + ", " + std::to_string (c.releaseY));
        std::vector<juce::String> log;
        ToolRecorder a (log, "A");
        WinMovCan tools (true, true);
        EXPECT_EQ (tools.getBounds(), juce::Rectangle<int> (0, 0, 54, 30));
        tools.addListener (&a);

        tools.mouseDown (mouseAt (tools, c.pressX, 10));
        tools.mouseUp (mouseAt (tools, c.releaseX, c.releaseY, leftButton(), c.pressX, 10));

        EXPECT_EQ (log, c.sent == 0 ? std::vector<juce::String>() : std::vector<juce::String> { "A " + juce::String (c.sent) });
    }
}

TEST (WinMovCanTest, CloseOnlySendsCloseWhereverReleasedLastListenerFirst)
{
    std::vector<juce::String> log;
    ToolRecorder a (log, "A"), b (log, "B");
    // With both flags false the strip is a single 17-pixel tool, and its release sends 122 even
    // from 300, -40.
    WinMovCan tool (false, false);
    EXPECT_EQ (tool.getBounds(), juce::Rectangle<int> (0, 0, 17, 30));
    tool.addListener (&a);
    tool.addListener (&b);
    // Adding b a second time has no effect: the log below holds one B entry.
    tool.addListener (&b);

    tool.mouseDown (mouseAt (tool, 3, 3));
    tool.mouseUp (mouseAt (tool, 300, -40, leftButton(), 3, 3));

    // Listeners are told in reverse order of adding, so B's entry precedes A's.
    EXPECT_EQ (log, (std::vector<juce::String> { "B 122", "A 122" }));
    EXPECT_EQ (tool.getCommand(), 122);
}

TEST (WinMovCanTest, ClosingListenerDeletesTheToolSafely)
{
    std::vector<juce::String> log;
    ToolRecorder a (log, "A"), b (log, "B");
    auto tools = std::make_unique<WinMovCan> (true, true);
    tools->addListener (&a);
    tools->addListener (&b);
    // B is added last and so is called first. Resetting the pointer in its callback destroys the
    // strip while mouseUp is still running, and A must then never be called.
    b.onCommand = [&tools] { tools.reset(); };

    // The raw pointer keeps the calls possible after tools is reset; nothing uses it once mouseUp
    // returns.
    auto* raw = tools.get();
    raw->mouseDown (mouseAt (*raw, 45, 10));
    raw->mouseUp (mouseAt (*raw, 45, 10));

    EXPECT_EQ (tools, nullptr);
    EXPECT_EQ (log, std::vector<juce::String> { "B 122" });
}

TEST (WinMovCanTest, HoverHighlightsOneToolAtATime)
{
    WinMovCan tools (true, true);
    // Hover boundaries match the click ones: 19 is the last pixel of 120, 20 the first of 121 and
    // 38 the first of 122.
    const std::pair<int, int> moves[] { { 3, 120 }, { 19, 120 }, { 20, 121 }, { 37, 121 }, { 38, 122 } };

    for (const auto& [x, highlighted] : moves)
    {
        tools.mouseMove (mouseAt (tools, x, 5));
        EXPECT_EQ (tools.getHighlightedCommand(), highlighted) << x;
    }

    // Leaving the strip clears the highlight to 0.
    tools.mouseExit (mouseAt (tools, 60, 5));
    EXPECT_EQ (tools.getHighlightedCommand(), 0);

    // The highlighted row replaces the normal one where the tool is.
    tools.mouseMove (mouseAt (tools, 45, 5));
    const auto highlighted = render (tools);
    tools.mouseExit (mouseAt (tools, 60, 5));
    const auto normal = render (tools);
    // Hovering at 45 highlights 122. The 37 left columns of the top 15 rows must therefore match
    // the normal picture, while the 17 columns from x 37 must differ.
    EXPECT_EQ (maxDifference (highlighted, { 0, 0, 37, 15 }, normal, { 0, 0 }), 0);
    EXPECT_GT (maxDifference (highlighted, { 37, 0, 17, 15 }, normal, { 37, 0 }), 0);

    WinMovCan close (false, false);
    close.mouseMove (mouseAt (close, 5, 5));
    EXPECT_EQ (close.getHighlightedCommand(), 122);
    // A lone close tool under hover must still paint something opaque.
    EXPECT_FALSE (opaqueBounds (render (close)).isEmpty());
}

namespace
{
    struct ScrollerTest : ::testing::Test
    {
        ScrollerTest()
        {
            scroller.setSize (400, 14);
            scroller.addChangeListener (&recorder);
        }

        // The listener is removed in the destructor body, before either member is destroyed;
        // recorder, declared after scroller, is destroyed first.
        ~ScrollerTest() override { scroller.removeChangeListener (&recorder); }

        void press (int x)
        {
            scroller.mouseDown (mouseAt (scroller, x, 7));
            // Change notifications travel as messages, so they reach the recorder only when
            // pending messages are dispatched.
            scroller.dispatchPendingMessages();
        }

        HorScrollClass scroller;
        // Each delivered change records the position at delivery time, not the value that caused
        // it.
        ChangeRecorder recorder { [this] { return scroller.getPosition(); } };
    };
}

TEST_F (ScrollerTest, PressesStepPageOrNothing)
{
    // Width 400: step (400 - 60 - 28) / 11 = 28; the thumb at position p starts at 28 p + 14.
    struct Case { int from; int x; int to; };
    // x 13 is the left end and 387 the right end, and each moves the position by one. The track
    // between them pages by two: from 5, a press at 100 (left of the thumb at 154) gives 3 and one
    // at 215 gives 7, while 154 to 214 is the thumb and changes nothing. Results clamp to 0..11,
    // so 10 pages to 11 and 1 to 0.
    const Case cases[] { { 0, 13, 0 },      // left end at 0: no change
                         { 11, 387, 11 },   // right end at 11: no change
                         { 5, 13, 4 },  { 5, 387, 6 }, { 5, 386, 7 },   // thumb 154..214: 386 is still the page beside it
                         { 5, 100, 3 }, { 5, 153, 3 }, { 5, 154, 5 }, { 5, 214, 5 }, { 5, 215, 7 },
                         { 10, 380, 11 },   // a page from 10 ends at 11
                         { 1, 14, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("from " + std::to_string (c.from) + " at " + std::to_string (c.x));
        scroller.storePosition (c.from);
        recorder.values.clear();
        press (c.x);
        EXPECT_EQ (scroller.getPosition(), c.to);
        // Only a real change reaches the listener; an unchanged position leaves the record empty.
        EXPECT_EQ (recorder.values, c.to == c.from ? std::vector<int>() : std::vector<int> { c.to });
    }
}

TEST_F (ScrollerTest, DragMapsTheMouseToAPositionAndClamps)
{
    struct Case { int x; int position; };
    // (x - 30 - 14) / 28, truncated towards zero.
    const Case cases[] { { -500, 0 }, { 10, 0 }, { 71, 0 }, { 72, 1 }, { 100, 2 }, { 200, 5 }, { 351, 10 }, { 352, 11 }, { 5000, 11 } };

    for (const auto& c : cases)
    {
        scroller.mouseDrag (mouseAt (scroller, c.x, 7, leftButton(), 200, 7));
        scroller.dispatchPendingMessages();
        EXPECT_EQ (scroller.getPosition(), c.position) << c.x;
    }

    // -500, 10 and 71 leave the starting 0 and 5000 repeats 11, so none of them notifies.
    EXPECT_EQ (recorder.values, (std::vector<int> { 1, 2, 5, 10, 11 }));
}

TEST_F (ScrollerTest, NarrowScrollerNeitherDividesByZeroNorFailsToPaint)
{
    for (auto width : { 98, 60, 20, 1 })
    {
        SCOPED_TRACE ("width " + std::to_string (width));
        scroller.setSize (width, 14);
        // At width 98, (98 - 60 - 28) / 11 is 0, so the step must be held at 1 or more for the
        // drag mapping not to divide by zero.
        EXPECT_GE (scroller.getStep(), 1);

        scroller.mouseDrag (mouseAt (scroller, width + 500, 7, leftButton(), 0, 7));
        EXPECT_EQ (scroller.getPosition(), 11);
        scroller.mouseDrag (mouseAt (scroller, -500, 7, leftButton(), 0, 7));
        EXPECT_EQ (scroller.getPosition(), 0);

        render (scroller);
    }
}

TEST_F (ScrollerTest, SetPositionClampsAndNotifiesOnlyOnChange)
{
    scroller.setPosition (4);
    scroller.setPosition (4);
    // 40 clamps to 11 and -3 clamps to 0; moveBy(-1) at 0 then stays at 0.
    scroller.setPosition (40);
    scroller.setPosition (-3);
    scroller.moveBy (-1);
    scroller.dispatchPendingMessages();
    EXPECT_EQ (scroller.getPosition(), 0);

    // Messages coalesce: the listener re-reads the latest position.
    EXPECT_EQ (recorder.values, std::vector<int> { 0 });

    // storePosition changes the value without notifying, so nothing is recorded until
    // notifyChanged posts a message.
    scroller.storePosition (7);
    scroller.dispatchPendingMessages();
    EXPECT_EQ (recorder.values.size(), 1u);
    scroller.notifyChanged();
    scroller.dispatchPendingMessages();
    EXPECT_EQ (recorder.values, (std::vector<int> { 0, 7 }));
}

TEST_F (ScrollerTest, ThumbIsDrawnWhereThePositionPutsIt)
{
    // Thumb x within the track = trunc (position * (400 - 28 - 60) / 11); its left edge is a grey line.
    for (auto [position, thumbX] : { std::pair { 0, 0 }, std::pair { 5, 141 }, std::pair { 11, 312 } })
    {
        // Worked: position 5 gives trunc(5 * 312 / 11) = 141, drawn at 14 + 141 = 155 because the
        // track starts after the 14-pixel left end. The pixel 30 further on must not be the grey
        // edge.
        scroller.storePosition (position);
        const auto image = render (scroller);
        EXPECT_EQ (image.getPixelAt (14 + thumbX, 7).getARGB(), 0xff808080u) << position;
        EXPECT_NE (image.getPixelAt (14 + thumbX + 30, 7).getARGB(), 0xff808080u) << position;
    }
}
