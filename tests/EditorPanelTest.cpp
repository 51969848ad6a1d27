/*
 * Tests the editor panel against a real processor. Each test builds a TestPanel over the
 * processor's synth state at 1200 x 710 and drives it through the panel's own calls: scrolling,
 * rescaling, opening and closing the enlarged view, showing values and refreshing a program. It
 * then checks frame bounds, visibility, scales and control text. The fixture empties the model's
 * event queue once the panel is built, so a test that reads takeEvents sees only what it caused.
 * Animated moves are run to their end through the message loop before any final bounds are
 * compared.
 */
#include "editor/EditorPanel.h"
#include "plugin/VeltroAudioProcessor.h"
#include "synth/ParDes.h"
#include "synth/SynthEvent.h"
#include "widgets/ShapeClass.h"
#include "widgets/ZoneKeyClass.h"

#include "TempDataFolder.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace WidgetTestSupport;

namespace
{
    /** The panel on a display of a chosen width. */
    struct TestPanel : EditorPanel
    {
        using EditorPanel::EditorPanel;
        // The height stays 1080 and only the width comes from the field, so the enlargement tests
        // pick the scale tier by setting displayWidth before each opening.
        juce::Rectangle<int> getDisplayArea() const override { return { 0, 0, displayWidth, 1080 }; }
        int displayWidth = 1920;
    };

    struct EditorPanelTest : ::testing::Test
    {
        EditorPanelTest()
        {
            // The panel keeps a pointer to the processor, so the processor must stay alive as long
            // as the panel does.
            panel = std::make_unique<TestPanel> (&processor);
            panel->setSize (1200, 710);
            // Discards the events raised while the panel was built and sized, so later checks on
            // the model's events see only what the test itself did.
            processor.getSynthState().takeEvents();
        }

        static void waitForAnimation (EditorPanel& p)
        {
            // Pumps the loop in 20 ms slices while the panel reports an animation, for at most 100
            // rounds. A stuck animation then fails the bounds checks that follow instead of
            // hanging the run.
            for (int i = 0; i < 100 && p.isAnimating(); ++i)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        }

        /** Frames of both layers that are visible, as (section id, layer). */
        std::set<std::pair<int, int>> visibleFrames() const
        {
            std::set<std::pair<int, int>> shown;

            // A frame counts only when it is both visible and marked shown, and it is keyed by its
            // own sectionId, not by the index. That is why ScrollTargets can expect -1 for layer
            // B's frame of section 0.
            for (int i = 0; i < EditorPanel::numStripSections; ++i)
                for (auto* frame : { panel->groupsA[i], panel->groupsB[i] })
                    if (frame->isVisible() && frame->shown)
                        shown.insert ({ frame->sectionId, frame->layer });

            return shown;
        }

        // Members are destroyed in reverse order: the panel, declared last, goes before the
        // processor it points to, and this folder goes last of all.
        TempDataFolder dataFolder;
        VeltroAudioProcessor processor;
        std::unique_ptr<TestPanel> panel;
    };
}

// Every control of both layers against the parameter table, and every parameter
// of the table that has a section against the controls.
TEST_F (EditorPanelTest, EveryParameterHasExactlyOneControlThatMatchesTheTable)
{
    // Each control of both layers is checked against the tables. Its id, section, range, display
    // type and name must agree, and so must its value text at both ends of the range and at the
    // midpoint.
    const auto& tables = processor.getSynthState().getTables();
    std::map<int, int> controlsPerId;
    int controlsInLayer[2] {};

    for (int layer = 0; layer < 2; ++layer)
    {
        for (auto* frame : (layer == 0 ? panel->groupsA : panel->groupsB))
        {
            EXPECT_EQ (frame->layer, layer);

            for (auto* control : frame->controls)
            {
                const auto id = control->getParameterId();
                SCOPED_TRACE ("id " + std::to_string (id) + " " + control->getLabel().toStdString());
                ++controlsPerId[id];
                ++controlsInLayer[layer];

                // Layer B ids are the layer's index plus 512. For example, index 88 in layer B is
                // id 600, which ShowParameterValueFindsTheControlOfEitherLayer relies on.
                EXPECT_EQ (id, control->getParamIndex() + 512 * layer);
                EXPECT_EQ (tables.getSection (id), frame->sectionId);
                EXPECT_EQ (control->getMinValue(), tables.getMin (id));
                EXPECT_EQ (control->getMaxValue(), tables.getMax (id));
                EXPECT_EQ (control->getValueTable(), tables.getDisplayType (id));
                EXPECT_FALSE (tables.getName (id).isEmpty());

                // Value text for the ends and the middle of the range.
                for (auto value : { control->getMinValue(), (control->getMinValue() + control->getMaxValue()) / 2,
                                    control->getMaxValue() })
                {
                    // Cleared before each value, so the text check does not depend on what the
                    // previous value left shown.
                    control->forgetShownValue();
                    frame->showControlValue (control, value);
                    EXPECT_EQ (control->getValue(), value);
                    EXPECT_EQ (control->getValueText(), ParDes::getValueText (tables.getDisplayType (id), value));
                }
            }
        }
    }

    // Exact counts catch a control that was added or dropped without a matching table row.
    EXPECT_EQ (controlsInLayer[0], 248);
    EXPECT_EQ (controlsInLayer[1], 246);   // no "SLIDERS" in layer B

    // Each id may be owned by only one control across both layers. A count of two would mean two
    // controls edit the same parameter.
    for (const auto& [id, count] : controlsPerId)
        EXPECT_EQ (count, 1) << "id " << id << " has " << count << " controls";

    // Every parameter with an editor section has a control; so do the two latches.
    for (int id = 0; id < 1024; ++id)
    {
        // This is the reverse check over all 1024 ids of both layers. Ids whose section is 0 or
        // below do not need a control here.
        if (tables.getSection (id) > 0)
        {
            EXPECT_EQ (controlsPerId.count (id), 1u) << "no control for id " << id << " " << tables.getName (id);
        }
    }

    EXPECT_EQ (controlsPerId.count (MidiCntrState::sliderLatch1Id), 1u);
    EXPECT_EQ (controlsPerId.count (MidiCntrState::sliderLatch2Id), 1u);
}

TEST_F (EditorPanelTest, DestinationsOfferAllHundredAndFiveNames)
{
    // Looks up parameter 238 inside layer A's modulation frame.
    auto* destination = panel->groupsA[GroupClass::modulation]->findControl (238);
    ASSERT_NE (destination, nullptr);
    // The menu is built from the control's own display table and maximum, so it has one item for
    // each value from 0 through the maximum.
    EXPECT_EQ (ParDes::buildValueMenu (destination->getValueTable(), destination->getMaxValue()).getNumItems(), 105);

    // A stored 104 is shown as itself, and a wheel step down sends 103, not 97.
    panel->showParameterValue (238, 104, true);
    EXPECT_EQ (destination->getValue(), 104);
    EXPECT_EQ (destination->getValueText(), ParDes::getModDestinationName (104));
    // A wheel step of -1 moves one entry down from the shown 104.
    destination->mouseWheelMove (mouseAt (*destination, 5, 5), wheel (-1.0f));
    // The wheel writes through to the synth state, so the result is read back from the model, not
    // from the control.
    EXPECT_EQ (processor.getSynthState().getParameterValue (238), 103);
}

TEST_F (EditorPanelTest, SectionPositionTable)
{
    // The fields are the section id, strip x, y in layer A, y in layer B, width and height. Layer
    // B rows lie 320 below layer A.
    struct Row { int id; int x, ya, yb, w, h; };
    // Columns sit 4 px apart: section 2 starts at 954 = 0 + 950 + 4, and 1204 = 954 + 246 + 4.
    // Sections 5 and 3 share x 1204 and stack at y 0 and 160. Section 15 is all zeros, so it has
    // no place in the strip.
    const Row rows[] {
        { 1, 0, 0, 320, 950, 319 },      { 2, 954, 0, 320, 246, 319 },    { 5, 1204, 0, 320, 700, 160 },
        { 3, 1204, 160, 480, 700, 160 }, { 4, 1908, 0, 320, 160, 160 },   { 12, 1908, 160, 480, 160, 160 },
        { 6, 2072, 0, 320, 120, 319 },   { 7, 2196, 0, 320, 830, 319 },   { 8, 3030, 0, 320, 700, 322 },
        { 13, 3734, 0, 320, 120, 319 },  { 9, 3858, 0, 320, 700, 160 },   { 10, 3858, 160, 480, 700, 160 },
        { 11, 4562, 0, 320, 950, 319 },  { 14, 5516, 0, 320, 120, 319 },  { 0, 5640, 0, 320, 130, 319 },
        { 15, 0, 0, 0, 0, 0 },
    };

    for (const auto& row : rows)
    {
        // The row id indexes the panel's per-section arrays directly.
        const auto i = (size_t) row.id;
        EXPECT_EQ (panel->sectionX[i], row.x) << row.id;
        EXPECT_EQ (panel->sectionYA[i], row.ya) << row.id;
        EXPECT_EQ (panel->sectionYB[i], row.yb) << row.id;
        EXPECT_EQ (panel->sectionWidth[i], row.w) << row.id;
        EXPECT_EQ (panel->sectionHeight[i], row.h) << row.id;
    }
}

TEST_F (EditorPanelTest, ScrollTargets)
{
    // Each case gives a panel width, a scroll target, the strip x that should end up at the
    // panel's left edge, and the sections expected on screen in both layers.
    struct Case { int width; int target; int expectedOrigin; std::set<int> shownSections; };

    const Case cases[] {
        { 1200, 1, 0, { 1, 2 } },                  // VCA/LPF at 1204 lie past 1200
        { 1210, 1, 0, { 1, 2, 3, 5 } },            // ... and are shown once they start inside
        { 1200, 3, 1204, { 3, 5, 4, 12, 6, 7 } },  // the "VCA" and "LPF" target
        { 1200, 0, 0, { 1, 2 } },
        { 1200, 8, 3734, { 13, 9, 10, 11 } },
        { 1200, 11, 5516, { 14, 0 } },
        { 1200, 12, 5640, { 0 } },
        { 1200, 13, 5640, { 0 } },
        { 1200, 100, -10000, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("width " + std::to_string (c.width) + " target " + std::to_string (c.target));
        // The size is set before scrolling, so the visible set is worked out for this case's
        // width.
        panel->setSize (c.width, 710);
        panel->scrollToSection (c.target);

        std::set<std::pair<int, int>> expected;

        for (auto section : c.shownSections)
        {
            expected.insert ({ section, 0 });
            // Each section is expected in both layers, except that layer B's frame for section 0
            // reports section id -1.
            expected.insert ({ section == 0 ? -1 : section, 1 });
        }

        EXPECT_EQ (visibleFrames(), expected);
        // groupsA[1] starts at strip x 0, so its panel x is the negated origin. For example,
        // target 3 puts it at -1204.
        EXPECT_EQ (panel->groupsA[1]->getX(), 0 - c.expectedOrigin);
        // Layer B's VCA frame sits at strip x 1204 shifted by the origin. Its y is 374, which is
        // layer B's 320 plus the 54-px top bar.
        EXPECT_EQ (panel->groupsB[5]->getBounds(),
                   juce::Rectangle<int> (1204 - c.expectedOrigin, 320 + 54, 700, 160));
    }

    // Unknown targets change nothing.
    panel->setSize (1200, 710);
    // Scrolls to a known position first, so the targets below have a state they must leave
    // unchanged.
    panel->scrollToSection (3);
    const auto before = visibleFrames();
    const auto vcaBounds = panel->groupsA[5]->getBounds();

    // Unlike the target 100 above, these leave both the visible set and the frame bounds as they
    // were.
    for (int target : { 14, 99, -1, 101 })
    {
        panel->scrollToSection (target);
        EXPECT_EQ (visibleFrames(), before) << target;
        EXPECT_EQ (panel->groupsA[5]->getBounds(), vcaBounds) << target;
    }
}

TEST_F (EditorPanelTest, TabsAndScrollerScrollTheStrip)
{
    // The tabs live in the app bar, separate from the panel's scroller.
    auto& tabs = panel->appBar->tabs;
    ASSERT_EQ (tabs.size(), 12);
    EXPECT_EQ (tabs[4]->getText(), "VCA");
    EXPECT_EQ (tabs[4]->getBounds(), juce::Rectangle<int> (236, 32, 59, 16));

    // A tab scrolls the strip so the VCA frame, groupsA[5], starts at the panel's left edge.
    panel->kyrbutClicked (tabs[4]);
    EXPECT_EQ (panel->groupsA[5]->getX(), 0);
    EXPECT_EQ (panel->scroller->getPosition(), 0);   // a tab does not move the scroller

    // Scroller moves arrive through its pending messages, so those are dispatched before any frame
    // position is read. Position 11 brings groupsA[14] to x 0.
    panel->scroller->setPosition (11);
    panel->scroller->dispatchPendingMessages();
    EXPECT_EQ (panel->groupsA[14]->getX(), 0);

    panel->scroller->setPosition (4);
    panel->scroller->dispatchPendingMessages();
    EXPECT_EQ (panel->groupsA[5]->getX(), 0);   // position 4 is the "VCA" tab: target 3

    // A function button is the main component's: it does not scroll.
    panel->kyrbutClicked (panel->appBar->functionButtons[0]);
    // Still 0: the function button left the strip where the scroller had put it.
    EXPECT_EQ (panel->groupsA[5]->getX(), 0);
}

TEST_F (EditorPanelTest, TopBarLayout)
{
    auto& bar = *panel->appBar;
    // The bar starts at x 267 and fills the rest of the 1200-px width at the 54-px bar height.
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (267, 0, 1200 - 267, 54));

    const char* captions[] { "BANKS", "FILE", "EDIT", "MIDI", "SEND", "RECV", "WRITE" };
    const int ids[] { 99, 75, 73, 77, 701, 71, 969 };

    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ (bar.functionButtons[i]->getText(), captions[i]);
        EXPECT_EQ (bar.functionButtons[i]->getId(), ids[i]);
        // The buttons are 46 px wide with no gap, so button i starts at 46 * i. For example,
        // WRITE, at index 6, starts at 276.
        EXPECT_EQ (bar.functionButtons[i]->getBounds(), juce::Rectangle<int> (46 * i, 3, 46, 16));
    }

    // These indexes into functionButtons match the captions table above: FILE, EDIT and SEND.
    EXPECT_EQ (bar.fileButtonIndex, 1);
    EXPECT_EQ (bar.editButtonIndex, 2);
    EXPECT_EQ (bar.sendButtonIndex, 4);
    EXPECT_EQ (bar.channelLabel->getBounds(), juce::Rectangle<int> (330, 4, 56, 15));
    // The label's number is read from the synth state's MIDI channel.
    EXPECT_EQ (bar.channelLabel->getText(), "Chan: " + juce::String (processor.getSynthState().getMidiChannel()));
    EXPECT_FALSE (bar.windowTools->isVisible());
    EXPECT_EQ (panel->menuButton->getBounds(), juce::Rectangle<int> (6, 4, 36, 36));
    EXPECT_EQ (panel->lcd->getPosition(), juce::Point<int> (44, 2));

    // Layer A's A/B mode frame sits in the top bar; its layer-B twin stays hidden.
    auto* ab = panel->groupsA[GroupClass::abMode];
    EXPECT_TRUE (ab->isVisible());
    EXPECT_EQ (ab->getBounds(), juce::Rectangle<int> (667, 2, 260, 18));
    EXPECT_FALSE (panel->groupsB[GroupClass::abMode]->isVisible());

    // The scroller and size handle go while the panel is shrunk to its bar.
    panel->setSize (1200, 54);
    // At 54 px the panel is exactly the bar's height. One more pixel brings both controls back.
    EXPECT_FALSE (panel->scroller->isVisible());
    EXPECT_FALSE (panel->cornerButton->isVisible());
    panel->setSize (1200, 55);
    EXPECT_TRUE (panel->scroller->isVisible());
    // Both sit on a 14-px row at y 41. The scroller takes the width left of the 52-px corner
    // button: 1200 - 52 = 1148.
    EXPECT_EQ (panel->scroller->getBounds(), juce::Rectangle<int> (0, 41, 1148, 14));
    EXPECT_EQ (panel->cornerButton->getBounds(), juce::Rectangle<int> (1148, 41, 52, 14));
}

TEST_F (EditorPanelTest, EnlargedViewScalesCentresDimsAndCloses)
{
    struct Case { int displayWidth; float scale; };
    // These widths straddle the tier edges. Below 1600 the scale is 1.0, from 1600 through 2000 it
    // is 1.3, and above 2000 it is 1.5.
    const Case cases[] { { 1599, 1.0f }, { 1600, 1.3f }, { 2000, 1.3f }, { 2001, 1.5f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.displayWidth);
        panel->displayWidth = c.displayWidth;
        panel->setScale (0.5f);
        panel->scrollToSection (3);

        auto* vca = panel->groupsA[GroupClass::amplifier];
        const auto stripBounds = vca->getBounds();
        // At panel scale 0.5 the 700 x 160 VCA frame shows as 350 x 80, just below the 54-px bar.
        EXPECT_EQ (stripBounds, juce::Rectangle<int> (0, 54, 350, 80));

        // Seeds a different area, so the check after opening proves the panel wrote its own
        // display area over it.
        processor.getSynthState().setDisplayArea ({ 5, 5, 10, 10 });
        panel->openEnlargedGroup (vca);
        EXPECT_TRUE (panel->isEnlarged());
        EXPECT_FLOAT_EQ (vca->scale, c.scale);
        // Opening stores the display area the scale was chosen from.
        EXPECT_EQ (processor.getSynthState().getDisplayArea(), juce::Rectangle<int> (0, 0, c.displayWidth, 1080));
        // The move starts where the frame stood in the strip.
        EXPECT_EQ (vca->getBounds(), stripBounds);
        // The click catcher covers the frame's strip position while the move starts.
        EXPECT_EQ (panel->clickCatcher->getBounds(), stripBounds);

        waitForAnimation (*panel);
        // The final size is the unscaled frame times the enlarged scale, truncated, then centred.
        // At 1.3 that is 909 x 208, so e = 145 and f = 251.
        const auto fw = (int) (700 * c.scale), fh = (int) (160 * c.scale);
        const auto e = (1200 - fw) / 2, f = (710 - fh) / 2;
        EXPECT_EQ (vca->getBounds(), juce::Rectangle<int> (e, f, fw, fh));
        // The four dim panels tile the rest of the panel. The left and right panels run the full
        // height; the top and bottom panels span only the frame's width.
        EXPECT_EQ (panel->dimPanels[0]->getBounds(), juce::Rectangle<int> (0, 0, e, 710));
        EXPECT_EQ (panel->dimPanels[1]->getBounds(), juce::Rectangle<int> (e + fw, 0, 1200 - e - fw, 710));
        EXPECT_EQ (panel->dimPanels[2]->getBounds(), juce::Rectangle<int> (e, 0, fw, f));
        EXPECT_EQ (panel->dimPanels[3]->getBounds(), juce::Rectangle<int> (e, f + fh, fw, 710 - f - fh));

        // While it is open another frame's request is ignored.
        panel->changeListenerCallback (panel->groupsA[GroupClass::oscillators]);
        // The oscillators frame keeps the panel scale 0.5, which shows that the second request
        // changed nothing.
        EXPECT_FLOAT_EQ (panel->groupsA[GroupClass::oscillators]->scale, 0.5f);

        // A click on the dimmed surround closes it: every frame back at the panel scale and its place.
        panel->changeListenerCallback (panel->dimPanels[1]);
        EXPECT_FALSE (panel->isEnlarged());
        EXPECT_FLOAT_EQ (vca->scale, 0.5f);
        EXPECT_EQ (vca->getBounds(), stripBounds);
        EXPECT_FALSE (panel->dimPanels[0]->isVisible());
        EXPECT_FALSE (panel->clickCatcher->isVisible());
    }
}

TEST_F (EditorPanelTest, EnlargedFrameWiderThanThePanelStartsAtItsLeftEdge)
{
    // An 800-px panel is narrower than the 909-px frame at 1.3. Centring would give a negative x,
    // so the frame starts at 0 and the side dim panels get zero width.
    panel->setSize (800, 640);
    panel->setScale (0.5f);
    panel->scrollToSection (3);
    panel->displayWidth = 1920;

    auto* vca = panel->groupsA[GroupClass::amplifier];
    panel->openEnlargedGroup (vca);
    waitForAnimation (*panel);

    // 700 x 1.3f is 909.99994 in single precision, truncated to 909.
    EXPECT_EQ (vca->getBounds(), juce::Rectangle<int> (0, (640 - 208) / 2, 909, 208));
    EXPECT_EQ (panel->dimPanels[0]->getWidth(), 0);
    EXPECT_EQ (panel->dimPanels[1]->getWidth(), 0);

    // A scale change closes the view, even right after it opened.
    panel->setScale (0.8f);
    // Setting the scale closes the view, and every frame takes the new scale, including the one
    // that was enlarged.
    EXPECT_FALSE (panel->isEnlarged());
    EXPECT_FLOAT_EQ (vca->scale, 0.8f);
}

// A panel shrunk below the editing scale is where the enlarged view is needed most:
// the frame must fit its height, or the lower rows of controls lie out of reach.
TEST_F (EditorPanelTest, EnlargedFrameFitsTheHeightOfASmallPanel)
{
    // The panel height is round(640 * scale) + 70: that is 262 at scale 0.3 and 390 at scale 0.5.
    struct Case { int displayWidth; float panelScale; int section; float expectedScale; };
    const Case cases[] {
        { 1920, 0.3f, GroupClass::oscillators, 262.0f / 319.0f }, // 1.3 would be 414 high in 262
        { 2560, 0.5f, GroupClass::lfos, 390.0f / 322.0f },        // 1.5 would be 483 high in 390
        { 1400, 0.3f, GroupClass::oscillators, 262.0f / 319.0f }, // even 1.0 is too high
        { 1920, 0.3f, GroupClass::amplifier, 1.3f },              // 208 high: fits as it is
        { 1920, 0.5f, GroupClass::character, 1.2225705f },        // 390 / 319
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.section);
        const auto height = juce::roundToInt (640.0f * c.panelScale) + 70;
        panel->setSize (1200, height);
        panel->displayWidth = c.displayWidth;
        panel->setScale (c.panelScale);
        // Picks a scroll target that puts the frame under test on screen; the ASSERT below
        // confirms it.
        panel->scrollToSection (c.section == GroupClass::lfos ? 7 : (c.section == GroupClass::amplifier ? 3 : 1));

        auto* frame = panel->groupsA[c.section];
        ASSERT_TRUE (frame->isVisible());
        panel->openEnlargedGroup (frame);
        waitForAnimation (*panel);

        // Where the display tier would be too tall, the expected scale is the panel height divided
        // by the frame's unscaled height. For example, 262 / 319 ≈ 0.821 for the oscillators.
        EXPECT_NEAR (frame->scale, c.expectedScale, 1.0e-4f);
        // Fitting the height must still keep the frame at or above the scale at which its controls
        // can be edited.
        EXPECT_GE (frame->scale, frame->minScaleForEditing);
        EXPECT_LE (frame->getHeight(), height);
        EXPECT_GE (frame->getY(), 0);
        EXPECT_LE (frame->getBottom(), height);

        panel->changeListenerCallback (panel->dimPanels[0]);
        EXPECT_FALSE (panel->isEnlarged());
    }
}

TEST_F (EditorPanelTest, AbModeExpandsInTheViewAndReturnsCompact)
{
    auto* ab = panel->groupsA[GroupClass::abMode];
    // A change message from the A/B frame itself opens it in the centred view as a 600 x 100 box.
    panel->changeListenerCallback (ab);
    EXPECT_TRUE (ab->isABModeExpanded());
    EXPECT_FLOAT_EQ (ab->scale, 1.0f);
    waitForAnimation (*panel);
    EXPECT_EQ (ab->getBounds(), juce::Rectangle<int> ((1200 - 600) / 2, (710 - 100) / 2, 600, 100));

    panel->changeListenerCallback (panel->dimPanels[0]);
    EXPECT_FALSE (ab->isABModeExpanded());
    // Closing returns it to its top-bar place, not to a strip position.
    EXPECT_EQ (ab->getBounds(), juce::Rectangle<int> (667, 2, 260, 18));

    // The panel scale never reaches the top-bar frame.
    panel->setScale (0.7f);
    EXPECT_FLOAT_EQ (ab->scale, 1.0f);
}

TEST_F (EditorPanelTest, ShowParameterValueFindsTheControlOfEitherLayer)
{
    // Parameter 88 exists in the low-pass filter frame of both layers. Id 600 is 88 + 512, the
    // layer-B copy.
    auto* fourPoleB = panel->groupsB[GroupClass::lowPassFilter]->findControl (88);
    auto* fourPoleA = panel->groupsA[GroupClass::lowPassFilter]->findControl (88);
    ASSERT_NE (fourPoleB, nullptr);

    panel->showParameterValue (600, 1, false);
    EXPECT_EQ (fourPoleB->getValue(), 1);
    // Only layer B's control takes the value; layer A's keeps 0.
    EXPECT_EQ (fourPoleA->getValue(), 0);

    // Force repaints even an unchanged value; without it an unchanged value keeps its text.
    fourPoleB->forgetShownValue();
    // Stores the value together with a made-up text, so the next call can be seen either to keep
    // that text or to rewrite it.
    fourPoleB->setValue (1, "stale");
    panel->showParameterValue (600, 1, false);
    EXPECT_EQ (fourPoleB->getValueText(), "stale");
    panel->showParameterValue (600, 1, true);
    EXPECT_EQ (fourPoleB->getValueText(), ParDes::getValueText (12, 1));

    // Ids without a frame or a control change nothing.
    auto* latch = panel->groupsA[GroupClass::sliders]->controls[0];
    const auto latchValue = latch->getValue();

    // These ids lie beyond both layers, are negative, or have no control, and each must be
    // ignored.
    for (int id : { 1028, 1029, 1024, 306, 202, -1, 5000 })
        panel->showParameterValue (id, 1, true);

    EXPECT_EQ (latch->getValue(), latchValue);
}

TEST_F (EditorPanelTest, RefreshProgramShowsTheWholeEditBuffer)
{
    auto& model = processor.getSynthState();
    // Works on a copy of the edit buffer, which is filled with zeros and then given the bytes this
    // test checks.
    auto record = model.getProgramBank().getEditBuffer();
    record.fill (0);
    const char* name = "Glass Pad 7     ";

    // The name fills 16 bytes from nameOffset and is padded with spaces, so the check only asks
    // that the shown name starts with it.
    for (int i = 0; i < 16; ++i)
        record[(size_t) (Bank_Program::nameOffset + i)] = (uint8_t) name[i];

    record[425] = 2;      // A | B
    record[808] = 1;      // arpeggiator on in layer B
    record[426] = 3;
    record[0] = 36;       // Pitch 1
    record[512 + 13] = 18; // layer-B Shape 2
    record[253] = 104;    // Mod 16 Dest
    record[424] = 60;     // split point

    {
        // The lock is held only while the buffer is replaced; refreshProgram then runs without it.
        const juce::ScopedLock sl (model.getLock());
        model.getProgramBank().setEditBuffer (record.data(), record.size());
    }

    panel->refreshProgram();

    EXPECT_EQ (panel->lcd->getLayerModeText(), "A | B");
    EXPECT_EQ (panel->lcd->getArpText(), "(A)");
    EXPECT_EQ (panel->lcd->getCategory(), 3);
    EXPECT_EQ (panel->lcd->getCategoryText(), ParDes::getCategoryName (3));
    EXPECT_TRUE (panel->lcd->getNameText().startsWith ("Glass Pad 7"));

    // Byte 0 shows in layer A's first control, byte 525 in layer B's control 13 and its second
    // shape icon, byte 253 in control 47 of section 11, and byte 424 as the split strip's note.
    EXPECT_EQ (panel->groupsA[1]->controls[0]->getValueText(), ParDes::getValueText (13, 36));
    EXPECT_EQ (panel->groupsB[1]->controls[13]->getValueText(), "White Noise");
    EXPECT_EQ (panel->groupsB[1]->shapeIcons[1]->getShape(), 18);
    EXPECT_EQ (panel->groupsA[11]->controls[47]->getValue(), 104);
    EXPECT_EQ (panel->groupsA[15]->splitStrip->getShownNote(), 60);

    // Layer mode bytes the display has no text for, and no arpeggiator.
    record[425] = 7;
    // With byte 808 back at 0 and byte 296 still 0, the arpeggiator mark disappears.
    record[808] = 0;
    {
        const juce::ScopedLock sl (model.getLock());
        model.getProgramBank().setEditBuffer (record.data(), record.size());
    }
    panel->refreshProgram();
    EXPECT_EQ (panel->lcd->getLayerModeText(), "");
    EXPECT_EQ (panel->lcd->getArpText(), "");

    // Showing values sends nothing to the instrument.
    for (auto code : model.takeEvents())
        EXPECT_FALSE (SynthEvent::isParameterChanged (code));
}

// The program display's layer text and arpeggiator mark follow a switch changed
// after the program was loaded, not only the next load.
TEST_F (EditorPanelTest, ProgramDisplayFollowsLayerModeAndArpeggiatorChanges)
{
    auto& model = processor.getSynthState();
    auto record = model.getProgramBank().getEditBuffer();
    // Starts from layer mode 0 with bytes 296 and 808 cleared, which the display shows as NOR with
    // no mark.
    record[425] = 0;
    record[296] = 0;
    record[808] = 0;

    {
        const juce::ScopedLock sl (model.getLock());
        model.getProgramBank().setEditBuffer (record.data(), record.size());
    }

    panel->refreshProgram();
    ASSERT_EQ (panel->lcd->getLayerModeText(), "NOR");
    ASSERT_EQ (panel->lcd->getArpText(), "");

    // Each change is stored in the model first and then shown, as the window's event loop does.
    const auto change = [&] (int id, int value)
    {
        // The model is updated first, so when showParameterValue refreshes the display it reads
        // the other switch from the model.
        processor.parameterChanged (id, value, true, false, false);
        panel->showParameterValue (id, value, false);
    };

    struct Case { int id; int value; const char* layerText; const char* arpText; };
    // The mark shows while either 808 or 296 is nonzero and clears only when both are 0. The layer
    // text follows 425 alone.
    const Case cases[] { { 425, 1, "A + B", "" },
                         { 425, 2, "A | B", "" },
                         { 808, 1, "A | B", "(A)" },
                         { 296, 1, "A | B", "(A)" },
                         { 808, 0, "A | B", "(A)" },
                         { 296, 0, "A | B", "" },
                         { 425, 0, "NOR", "" } };

    for (const auto& c : cases)
    {
        change (c.id, c.value);
        EXPECT_EQ (panel->lcd->getLayerModeText(), juce::String (c.layerText)) << c.id << " = " << c.value;
        EXPECT_EQ (panel->lcd->getArpText(), juce::String (c.arpText)) << c.id << " = " << c.value;
    }
}

// The strip keeps its origin when the panel is resized or rescaled, and shows
// the frames that now start inside the width.
TEST_F (EditorPanelTest, ScaleAndWidthChangesShowTheFramesThatNowStartInside)
{
    // Keeps the layer-A sections from the visible set.
    const auto shownInLayerA = [this]
    {
        std::set<int> sections;

        for (const auto& [section, layer] : visibleFrames())
            if (layer == 0)
                sections.insert (section);

        return sections;
    };

    panel->scrollToSection (1);
    EXPECT_EQ (shownInLayerA(), (std::set<int> { 1, 2 }));

    panel->setSize (1210, 710);
    EXPECT_EQ (shownInLayerA(), (std::set<int> { 1, 2, 3, 5 }));

    panel->setScale (0.5f);   // x up to 2420 starts inside
    EXPECT_EQ (shownInLayerA(), (std::set<int> { 1, 2, 3, 5, 4, 12, 6, 7 }));
    // Section 7 sits at 2196 * 0.5 = 1098. Its 830 x 319 size is halved and truncated to 415 x
    // 159.
    EXPECT_EQ (panel->groupsA[7]->getBounds(), juce::Rectangle<int> (1098, 54, 415, 159));
    // The new scale is also written to the synth state.
    EXPECT_FLOAT_EQ (processor.getSynthState().getEditorScale(), 0.5f);

    panel->scrollToSection (6);
    panel->setScale (1.0f);
    // Section 7 stays at the left edge after the scale changes, so the origin is held in strip
    // units, not in pixels.
    EXPECT_EQ (panel->groupsA[7]->getX(), 0);
}
