/*
 * Opens the processor's real editor and checks that its size stays within the editor's constrainer
 * limits. The main component must fill the editor, and every part of the keyboard strip must lie
 * inside the window. The fixture makes a new processor for each test and deletes the editor on
 * tear-down. Sizes are driven both through the corner button and by direct setSize calls, with the
 * loop pumped until the editor follows. The largest scale the corner offers is checked against
 * display heights, including for a window layout saved at scale 1.5 on a taller display.
 */
#include "MidiLinkFixture.h"

#include "editor/EditorPanel.h"
#include "editor/MainComp.h"
#include "plugin/VeltroAudioProcessorEditor.h"
#include "storage/WindowLayoutFile.h"
#include "widgets/KeyBrd.h"

#include <gtest/gtest.h>

// Every panel scale the window offers fits inside the editor frame's own limits
// with the whole keyboard strip in the window, and the frame never takes a size
// outside those limits.
namespace
{
    struct EditorScaleFit : MidiLinkFixture
    {
        void SetUp() override { processor = std::make_unique<VeltroAudioProcessor>(); }

        void TearDown() override { editor.reset(); }

        VeltroAudioProcessorEditor& openEditor()
        {
            // A second call in the same test replaces the earlier editor, which deletes it.
            editor.reset (processor->createEditor());
            return dynamic_cast<VeltroAudioProcessorEditor&> (*editor);
        }

        static void expectWithinLimits (VeltroAudioProcessorEditor& frame, const juce::String& where)
        {
            auto& limits = frame.getConstrainer();
            EXPECT_GE (frame.getWidth(), limits.getMinimumWidth()) << where;
            EXPECT_LE (frame.getWidth(), limits.getMaximumWidth()) << where;
            EXPECT_GE (frame.getHeight(), limits.getMinimumHeight()) << where;
            EXPECT_LE (frame.getHeight(), limits.getMaximumHeight()) << where;
            // The main component must cover exactly the editor's local bounds, with no margin.
            EXPECT_EQ (frame.getMainComp().getBounds(), frame.getLocalBounds()) << where;
        }

        static void expectWholeStripInside (VeltroAudioProcessorEditor& frame, const juce::String& where)
        {
            auto& strip = *frame.getMainComp().getKeyboardStrip();
            const auto window = frame.getLocalBounds();

            for (auto* part : std::initializer_list<juce::Component*> { &strip, &strip.getPiano(), &strip.getPitchWheel(),
                                                                        &strip.getModWheel(), &strip.getVelocityBar() })
            {
                // The parts are nested, so each part's bounds are converted into the editor's
                // coordinates before the containment check.
                const auto area = frame.getLocalArea (part, part->getLocalBounds());
                EXPECT_TRUE (window.contains (area)) << where << ": " << typeid (*part).name() << " at " << area.toString()
                                                     << " outside the " << window.toString() << " window";
            }
        }

        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };
}

TEST_F (EditorScaleFit, EveryScaleTheCornerOffersFitsTheFrameWithTheWholeStrip)
{
    struct Display
    {
        int height;
        float largestScale;
    };

    // The corner drag's cap follows the display's height.
    for (const auto display : { Display { 900, 1.0f }, Display { 1080, 1.2f }, Display { 1205, 1.2f }, Display { 1440, 1.5f } })
    {
        auto& frame = openEditor();
        auto& main = frame.getMainComp();
        main.getModel().setDisplayArea ({ 0, 0, 2560, display.height });

        // The requests run from well below the allowed range to well above it, and each must end
        // within the limits.
        for (const auto asked : { 200, 454, 710, 838, 1030, 5000 })
        {
            const auto where = "display " + juce::String (display.height) + ", corner at " + juce::String (asked);
            main.cornerButtonChanged (asked);
            // The editor follows the main component's height later, so the loop is pumped until
            // the two heights agree.
            ASSERT_TRUE (pumpUntil ([&] { return frame.getHeight() == main.getHeight(); })) << where;

            expectWithinLimits (frame, where);
            expectWholeStripInside (frame, where);
        }

        // After the 5000 request the percent is the capped largest scale times 100, within one
        // point.
        EXPECT_NEAR (main.getEditorPanel()->cornerButton->getPercent(), display.largestScale * 100.0f, 1.0f);
    }
}

TEST_F (EditorScaleFit, AskedForASizeOutsideItsLimitsTheFrameStopsAtThem)
{
    auto& frame = openEditor();
    auto& main = frame.getMainComp();

    struct Case
    {
        juce::Point<int> asked, taken;
    };

    // An oversized request stops at 4000 x 1202, an undersized one at 454 x 298, and an in-range
    // 1200 x 882 is kept as asked.
    for (const auto& c : { Case { { 5000, 5000 }, { 4000, 1202 } }, Case { { 100, 100 }, { 454, 298 } },
                           Case { { 1200, 882 }, { 1200, 882 } } })
    {
        main.setSize (c.asked.x, c.asked.y);
        // Sent synchronously, so the editor has reacted before the checks run.
        main.sendSynchronousChangeMessage();
        EXPECT_EQ (juce::Point<int> (frame.getWidth(), frame.getHeight()), c.taken) << c.asked.toString();
        EXPECT_EQ (main.getBounds(), frame.getLocalBounds()) << c.asked.toString();
    }
}

TEST_F (EditorScaleFit, TheLargestScaleFollowsTheDisplayAndLeavesRoomForTheStrip)
{
    struct Case
    {
        int displayHeight;
        float largest;
    };

    // 1.0 up to 1000 pixels, 1.2 up to 1200, 1.5 above; a window at a scale must fit
    // the display less 10 with the strip (1.2 needs 1010, 1.5 needs 1202).
    for (const auto c : { Case { 0, 1.5f }, Case { 768, 1.0f }, Case { 1000, 1.0f }, Case { 1010, 1.0f },
                          Case { 1020, 1.2f }, Case { 1200, 1.2f }, Case { 1201, 1.2f }, Case { 1211, 1.2f },
                          Case { 1212, 1.5f }, Case { 1440, 1.5f } })
    {
        // A height of 0 gives 1.5. At 1010 the result is still 1.0, because a 1.2 window needs
        // 1010 + 10.
        EXPECT_FLOAT_EQ (MainComp::largestPanelScaleForDisplay (c.displayHeight), c.largest) << c.displayHeight;
        // A requested 1.5 is cut to the same largest scale for each height.
        EXPECT_FLOAT_EQ (MainComp::usablePanelScale (1.5f, c.displayHeight), c.largest) << c.displayHeight;
    }
}

TEST_F (EditorScaleFit, ALayoutSavedAtScaleOnePointFiveOnATallerDisplayOpensWithTheWholeStrip)
{
    // Saved on a 1440-pixel display, opened on this one (the virtual display is 1080 high).
    auto& model = processor->getSynthState();
    WindowLayoutFile::Layout saved;
    saved.mainBounds = { 0, 0, 1800, 1202 };
    // The keyboard is stacked below a panel sized for 1.5, within the 1202-px main window.
    saved.panelBounds = { 0, 0, 1800, MainComp::panelHeightForScale (1.5f) };
    saved.keyboardBounds = { 0, saved.panelBounds.getBottom(), 1800, MainComp::keyboardHeight };
    saved.panelScale = 1.5f;
    saved.keyboardScale = 1.0f;
    model.setWindowLayout (saved);
    model.saveWindowLayout();
    // Saving and then reloading makes the editor open from the stored copy.
    model.loadWindowLayout();

    auto& frame = openEditor();
    auto& main = frame.getMainComp();
    const auto displayHeight = model.getDisplayArea().getHeight();
    ASSERT_GT (displayHeight, 0);
    // On a display 1212 px or taller, scale 1.5 would be allowed and the cap would not be tested.
    ASSERT_LT (displayHeight, 1212) << "run on a display too short for scale 1.5";

    // The percent is compared against the truncated largest scale allowed for this display.
    EXPECT_LE (main.getEditorPanel()->cornerButton->getPercent(), (int) (MainComp::largestPanelScaleForDisplay (displayHeight) * 100.0f));
    expectWithinLimits (frame, "saved at 1.5");
    expectWholeStripInside (frame, "saved at 1.5");
}
