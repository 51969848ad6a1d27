#include "widgets/Envel.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace WidgetTestSupport;

namespace
{
    /** A graph at its section size with a listener that records each reason as it arrives. */
    struct EnvelTest : ::testing::Test
    {
        EnvelTest()
        {
            graph.setBounds (0, 0, 226, 82);
            graph.addChangeListener (&recorder);
        }

        ~EnvelTest() override { graph.removeChangeListener (&recorder); }

        // Change messages are asynchronous; deliver each one as the loop would.
        void down (int x, int y, juce::ModifierKeys mods = leftButton())
        {
            graph.mouseDown (mouseAt (graph, x, y, mods));
            graph.dispatchPendingMessages();
            pressX = x;
            pressY = y;
        }

        void dragTo (int x, int y)
        {
            graph.mouseDrag (mouseAt (graph, x, y, leftButton(), pressX, pressY));
            graph.dispatchPendingMessages();
        }

        void up (int x, int y, juce::ModifierKeys mods = leftButton())
        {
            graph.mouseUp (mouseAt (graph, x, y, mods, pressX, pressY));
            graph.dispatchPendingMessages();
        }

        std::array<int, 4> values() const
        {
            return { graph.getAttack(), graph.getDecay(), graph.getSustain(), graph.getRelease() };
        }

        Envel graph { nullptr };
        ChangeRecorder recorder { [this] { return graph.getReason(); } };
        int pressX = 0, pressY = 0;
    };

    using Values = std::array<int, 4>;
}

TEST_F (EnvelTest, CornersFollowTheValues)
{
    struct Case { Values values; float corners[5][2]; };
    const Case cases[] {
        { { 30, 30, 30, 30 }, { { 16, 70 }, { 27.34f, 16 }, { 38.68f, 58.66f }, { 76.47f, 58.66f }, { 87.81f, 70 } } },
        // Sustain 127 puts the plateau six px below the peak; the plateau keeps its 100 units.
        { { 127, 0, 127, 127 }, { { 16, 70 }, { 64, 16 }, { 64, 22 }, { 101.80f, 22 }, { 149.80f, 70 } } },
        { { 0, 0, 0, 0 }, { { 16, 70 }, { 16, 16 }, { 16, 70 }, { 53.80f, 70 }, { 53.80f, 70 } } },
    };

    for (const auto& c : cases)
    {
        graph.setValues (c.values[0], c.values[1], c.values[2], c.values[3]);

        for (int i = 0; i < 5; ++i)
        {
            EXPECT_NEAR (graph.getCorner (i).x, c.corners[i][0], 0.006f) << "corner " << i;
            EXPECT_NEAR (graph.getCorner (i).y, c.corners[i][1], 0.006f) << "corner " << i;
        }
    }

    // One value at a time, as the section stores a change from elsewhere.
    graph.setValues (30, 30, 30, 30);
    graph.setValue (2, 127);
    EXPECT_NEAR (graph.getCorner (2).y, 22.0f, 0.001f);
    graph.setValue (0, 0);
    EXPECT_NEAR (graph.getCorner (1).x, 16.0f, 0.001f);
    EXPECT_EQ (values(), (Values { 0, 30, 127, 30 }));

    // The polygon is in scaled pixels.
    graph.setScale (1.5f);
    const auto bounds = graph.getPath().getBounds();
    EXPECT_NEAR (bounds.getX(), 24.0f, 0.01f);
    EXPECT_NEAR (bounds.getY(), 24.0f, 0.01f);
    EXPECT_NEAR (bounds.getBottom(), 105.0f, 0.01f);
    EXPECT_NEAR (bounds.getRight(), (16.0f + 0.37795275f * 160.0f) * 1.5f, 0.01f);
}

TEST_F (EnvelTest, HandlesAreHitWithinSevenPixels)
{
    struct Case { Values values; float scale; int x; int y; int handle; };
    const Case cases[] {
        // Attack peak at (27.34, 16): 6 px right grabs it, 8 px right misses.
        { { 30, 30, 30, 30 }, 1.0f, 33, 16, Envel::attackPeak },
        { { 30, 30, 30, 30 }, 1.0f, 35, 16, Envel::noHandle },
        { { 30, 30, 30, 30 }, 1.0f, 27, 23, Envel::noHandle },
        { { 30, 30, 30, 30 }, 1.0f, 27, 22, Envel::attackPeak },
        // Plateau from 38.68 to 76.47 at 58.66, widened by 7 on each side.
        { { 30, 30, 30, 30 }, 1.0f, 32, 59, Envel::sustainPlateau },
        { { 30, 30, 30, 30 }, 1.0f, 83, 52, Envel::sustainPlateau },
        { { 30, 30, 30, 30 }, 1.0f, 31, 59, Envel::noHandle },
        { { 30, 30, 30, 30 }, 1.0f, 50, 66, Envel::noHandle },
        // Release end at (87.81, 70).
        { { 30, 30, 30, 30 }, 1.0f, 94, 76, Envel::releaseEnd },
        { { 30, 30, 30, 30 }, 1.0f, 95, 70, Envel::noHandle },
        // The margins grow with the scale: (27.34 ± 7) × 1.5.
        { { 30, 30, 30, 30 }, 1.5f, 51, 24, Envel::attackPeak },
        { { 30, 30, 30, 30 }, 1.5f, 52, 24, Envel::noHandle },
        { { 30, 30, 30, 30 }, 1.5f, 100, 88, Envel::sustainPlateau },
        // Where handles overlap the peak wins, then the release end.
        { { 0, 0, 127, 0 }, 1.0f, 16, 20, Envel::attackPeak },
        { { 0, 0, 0, 0 }, 1.0f, 53, 70, Envel::releaseEnd },
        { { 0, 0, 127, 0 }, 1.0f, 40, 24, Envel::sustainPlateau },
    };

    for (const auto& c : cases)
    {
        graph.setScale (c.scale);
        graph.setValues (c.values[0], c.values[1], c.values[2], c.values[3]);
        EXPECT_EQ (graph.hitTestPoint (c.x, c.y), c.handle) << "(" << c.x << ", " << c.y << ") at scale " << c.scale;
    }
}

TEST_F (EnvelTest, DraggingAHandleMovesItsValues)
{
    // One unit per 1.5 px, rounded; right lengthens a time, up raises the sustain; clamped to 0..127.
    struct Case { int pressX; int pressY; int dx; int dy; Values expected; const char* what; };
    const Case cases[] {
        { 27, 16, 3, 0, { 32, 30, 30, 30 }, "attack 3 px right" },
        { 27, 16, 1, 0, { 31, 30, 30, 30 }, "attack 1 px: 0.67 rounds up" },
        { 27, 16, 2, 0, { 31, 30, 30, 30 }, "attack 2 px: 1.33 rounds down" },
        { 27, 16, -6, 0, { 26, 30, 30, 30 }, "attack 6 px left" },
        { 27, 16, -60, 0, { 0, 30, 30, 30 }, "attack clamped at 0" },
        { 27, 16, 2, 30, { 31, 30, 30, 30 }, "attack ignores y" },
        { 50, 59, 3, -15, { 30, 32, 40, 30 }, "plateau up 15 and right 3" },
        { 50, 59, 0, 60, { 30, 30, 0, 30 }, "sustain clamped at 0" },
        { 50, 59, 0, -200, { 30, 30, 127, 30 }, "sustain clamped at 127" },
        { 88, 70, 300, 0, { 30, 30, 30, 127 }, "release clamped at 127" },
        { 88, 70, 9, -9, { 30, 30, 30, 36 }, "release ignores y" },
    };

    for (const auto& c : cases)
    {
        graph.setValues (30, 30, 30, 30);
        recorder.values.clear();

        down (c.pressX, c.pressY);
        dragTo (c.pressX + c.dx, c.pressY + c.dy);

        EXPECT_EQ (values(), c.expected) << c.what;
        EXPECT_EQ (recorder.values, (std::vector<int> { 67, 1 })) << c.what;
        up (c.pressX + c.dx, c.pressY + c.dy);
    }
}

TEST_F (EnvelTest, DragThatChangesNothingSendsNothing)
{
    down (27, 16);
    dragTo (27, 40);  // attack has no level
    dragTo (28, 40);  // 0.67 px: one unit
    dragTo (28, 10);  // y alone again
    EXPECT_EQ (recorder.values, (std::vector<int> { 67, 1 }));
    EXPECT_EQ (values(), (Values { 31, 30, 30, 30 }));

    // Pointer steps count from the press, not from the last step.
    dragTo (30, 10);
    dragTo (33, 10);
    EXPECT_EQ (graph.getAttack(), 34);
}

TEST_F (EnvelTest, DragNeverWritesOutsideTheRange)
{
    // Values stored by the section arrive as they come; an edit sends all four on, so all four are bounded.
    graph.setValues (150, 200, -5, 30);
    down (72, 16); // the attack peak at 16 + 150 × 0.378
    ASSERT_EQ (graph.getGrabbedPoint(), Envel::attackPeak);
    dragTo (75, 16);

    EXPECT_EQ (values(), (Values { 127, 127, 0, 30 }));
    EXPECT_EQ (recorder.values.back(), 1);
}

TEST_F (EnvelTest, PressAndReleaseReportGrabAndEnd)
{
    down (33, 16);
    EXPECT_TRUE (graph.isDragging());
    EXPECT_EQ (recorder.values, (std::vector<int> { 67 }));

    up (33, 16);
    EXPECT_FALSE (graph.isDragging());
    EXPECT_EQ (graph.getGrabbedPoint(), Envel::noHandle);
    EXPECT_TRUE (graph.isReleaseTimerRunning());
    EXPECT_EQ (recorder.values, (std::vector<int> { 67 })); // the end comes 100 ms later

    graph.timerCallback();
    graph.dispatchPendingMessages();
    EXPECT_FALSE (graph.isReleaseTimerRunning());
    EXPECT_EQ (recorder.values, (std::vector<int> { 67, 66 }));

    // A drag after the release moves nothing.
    dragTo (60, 16);
    EXPECT_EQ (values(), (Values { 30, 30, 30, 30 }));
    EXPECT_EQ (recorder.values, (std::vector<int> { 67, 66 }));
}

TEST_F (EnvelTest, PressAwayFromTheHandlesSendsNothingAndEndsAnEarlierGrab)
{
    down (33, 16);
    dragTo (36, 16);
    recorder.values.clear();

    // The previous release never arrived (the host took the mouse away); a miss still ends the grab.
    down (150, 40);
    EXPECT_FALSE (graph.isDragging());
    EXPECT_EQ (graph.getGrabbedPoint(), Envel::noHandle);
    dragTo (190, 40);

    EXPECT_EQ (values(), (Values { 32, 30, 30, 30 }));
    EXPECT_TRUE (recorder.values.empty());
}

TEST_F (EnvelTest, RightButtonOrSmallScaleAsksForEnlargement)
{
    // Right button on a handle: enlargement only, no drag, and its release starts no timer.
    down (33, 16, rightButton());
    EXPECT_FALSE (graph.isDragging());
    graph.mouseDrag (mouseAt (graph, 60, 16, rightButton(), 33, 16));
    up (60, 16, rightButton());
    EXPECT_FALSE (graph.isReleaseTimerRunning());
    EXPECT_EQ (recorder.values, (std::vector<int> { 100 }));
    EXPECT_EQ (values(), (Values { 30, 30, 30, 30 }));

    // Below the editing scale every press asks, also one on a handle, and starts no drag.
    recorder.values.clear();
    graph.setScale (0.5f);
    down (14, 8);
    dragTo (40, 8);
    down (150, 30);
    EXPECT_EQ (recorder.values, (std::vector<int> { 100, 100 }));
    EXPECT_EQ (values(), (Values { 30, 30, 30, 30 }));
}

TEST_F (EnvelTest, PaintFillsThePolygonOverTheScreen)
{
    graph.setSectionId (5);
    EXPECT_EQ (graph.getSectionId(), 5);
    EXPECT_TRUE (graph.isOpaque());

    for (float scale : { 1.0f, 1.5f })
    {
        graph.setScale (scale);
        graph.setBounds (0, 0, (int) (226 * scale), (int) (82 * scale));
        const auto picture = render (graph);

        const auto inside = picture.getPixelAt ((int) (50 * scale), (int) (66 * scale));
        const auto outside = picture.getPixelAt ((int) (150 * scale), (int) (66 * scale));
        EXPECT_EQ (picture.getPixelAt (1, 1).getAlpha(), 255);
        EXPECT_GT (inside.getBrightness(), outside.getBrightness() + 0.2f) << "scale " << scale;
    }
}

TEST_F (EnvelTest, CursorShowsWhereAHandleCanBeGrabbed)
{
    const juce::MouseCursor crosshair (juce::MouseCursor::CrosshairCursor), arrow (juce::MouseCursor::NormalCursor);

    for (auto [x, y, overHandle] : { std::tuple { 27, 16, true }, std::tuple { 60, 58, true }, std::tuple { 88, 70, true },
                                     std::tuple { 150, 40, false }, std::tuple { 35, 16, false } })
    {
        graph.mouseMove (mouseAt (graph, x, y, juce::ModifierKeys()));
        EXPECT_TRUE (graph.getMouseCursor() == (overHandle ? crosshair : arrow)) << x << ", " << y;
    }
}
