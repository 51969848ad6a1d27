/*
 * Tests the KyrCont control against a real VeltroAudioProcessor by sending it synthetic mouse
 * events and reading back what the processor's synth state queued. ScriptedKyrCont swaps the modal
 * value popup for a scripted answer, and ClickRecorder writes listener calls by name into a shared
 * log so their order can be checked. The fixture's makeControl empties the event queue after
 * setup, so sentValues reports only events caused by the test's own input. Most tests loop over
 * case tables, building a fresh control per case, so no state carries from one case to the next.
 */
#include "plugin/VeltroAudioProcessor.h"
#include "synth/KyrResor.h"
#include "synth/SynthEvent.h"
#include "widgets/KyrCont.h"

#include "TempDataFolder.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace WidgetTestSupport;

namespace
{
    /** A control whose value popup answers from the script instead of a nested loop. */
    struct ScriptedKyrCont : KyrCont
    {
        using KyrCont::KyrCont;

        // Counts every popup request and returns the scripted answer, or -1 when no answer is set;
        // the tests use -1 to stand for closing the popup without a choice.
        int showValueMenu() override
        {
            ++popupsShown;
            return menuAnswer ? menuAnswer() : -1;
        }

        // Can run any code, including destroying the control, which lets a test rebuild the
        // section while the popup is open.
        std::function<int()> menuAnswer;
        int popupsShown = 0;
    };

    struct ClickRecorder : KyrContListener
    {
        // Keeps a reference to the caller's log, so the vector must outlive the recorder; several
        // recorders sharing one log record the order in which they were notified.
        ClickRecorder (std::vector<juce::String>& logToUse, juce::String nameToUse)
            : log (logToUse), name (std::move (nameToUse)) {}

        // Logs before running onClick, so a callback that destroys the control still leaves its
        // own entry, as the deletion test expects.
        void controlClicked (int) override
        {
            log.push_back (name);

            if (onClick)
                onClick();
        }

        std::vector<juce::String>& log;
        juce::String name;
        std::function<void()> onClick;
    };

    struct KyrContTest : ::testing::Test
    {
        // forgetShownValue runs before setValue so the value and its text are applied even when
        // setup already holds that value, since setValue keeps the old text for an unchanged
        // value. takeEvents then throws away whatever setup queued. The defaults, layer 0 and
        // index 10, give parameter id 10.
        std::unique_ptr<ScriptedKyrCont> makeControl (int type, int minValue, int maxValue, int shown,
                                                      int width = 60, int height = 40, int layer = 0, int index = 10)
        {
            auto control = std::make_unique<ScriptedKyrCont> (&processor, layer);
            control->setup (index, "Label", 0, 16, width, height, minValue, maxValue, type, 0);
            control->forgetShownValue();
            control->setValue (shown, juce::String (shown));
            processor.getSynthState().takeEvents();
            return control;
        }

        /** The values of the parameter-changed events the processor posted since the last call. */
        std::vector<int> sentValues (int parameterId)
        {
            std::vector<int> values;

            // takeEvents empties the queue, so each call returns only events posted since the last
            // one. A parameter-changed code holds the parameter id above the low 8 bits and the
            // value in the low byte, so parameter 522 set to 1 arrives as parameterChangedBase +
            // 522 x 256 + 1.
            for (auto code : processor.getSynthState().takeEvents())
                if (SynthEvent::isParameterChanged (code) && (int) ((code - SynthEvent::parameterChangedBase) >> 8) == parameterId)
                    values.push_back ((int) (code & 0xFF));

            return values;
        }

        // Maps a parameter id to the host index that the processor's gesture state is keyed by.
        int hostIndexOf (int parameterId) const
        {
            return processor.getSynthState().getTables().getHostIndexOfParam (parameterId);
        }

        // Members are built in declaration order and destroyed in reverse, so the folder also
        // outlives the processor.
        TempDataFolder dataFolder;   // before the processor, which reads and writes its files there
        VeltroAudioProcessor processor;
    };
}

// Layer 1 and index 10 give 1 x 512 + 10 = 522. The click changes the processor's stored value and
// queues one event, but the control's own value stays 0 until setValue feeds the result back.
TEST_F (KyrContTest, ChangeReachesTheProcessorAsLayerTimes512PlusIndex)
{
    auto control = makeControl (KyrCont::toggle, 0, 1, 0, 60, 40, 1, 10);
    click (*control, 5, 5);

    EXPECT_EQ (control->getParameterId(), 522);
    EXPECT_EQ (processor.getSynthState().getParameterValue (522), 1);
    EXPECT_EQ (sentValues (522), std::vector<int> { 1 });
    // The control shows the model's value only when it comes back.
    EXPECT_EQ (control->getValue(), 0);
}

// A toggle sends 1 minus its value, and 0 for any value outside 0 and 1. An A/B switch sends the
// number of the LED clicked while it is at 0, and 0 for either LED once one is lit. Every hit zone
// scales with the control: the toggle zone ends at 25 x scale, and the centred LED starts past 20
// x 1.5 = 30 at scale 1.5. An expectedSent of -1 means no event at all.
TEST_F (KyrContTest, TogglesAndSwitchesFollowTheirHitZones)
{
    struct Case { int type; int width; int maxValue; int shown; float scale; int x; int expectedSent; };

    const Case cases[] {
        { KyrCont::toggle,        60, 1,   0, 1.0f, 24, 1 },
        { KyrCont::toggle,        60, 1,   1, 1.0f, 24, 0 },
        { KyrCont::toggle,        60, 1,   0, 1.0f, 25, -1 },
        { KyrCont::toggle,        60, 1,   0, 1.5f, 37, 1 },   // 25 x 1.5 = 37.5
        { KyrCont::toggle,        60, 1,   0, 1.5f, 38, -1 },
        { KyrCont::toggle,        60, 127, 5, 1.0f, 10, 0 },   // a value outside 0 and 1 is switched off
        { KyrCont::abSwitch,      70, 2,   0, 1.0f, 27, 1 },
        { KyrCont::abSwitch,      70, 2,   0, 1.0f, 36, 2 },
        { KyrCont::abSwitch,      70, 2,   1, 1.0f, 50, 0 },   // either LED while one is lit returns to 0
        { KyrCont::abSwitch,      70, 2,   2, 1.0f, 10, 0 },
        { KyrCont::abSwitch,      70, 2,   0, 1.0f, 28, -1 },
        { KyrCont::abSwitch,      70, 2,   0, 1.0f, 35, -1 },
        { KyrCont::abSwitch,      70, 2,   0, 2.0f, 71, 2 },
        { KyrCont::abSwitch,      70, 2,   0, 2.0f, 70, -1 },
        { KyrCont::centredToggle, 60, 1,   0, 1.0f, 21, 1 },   // LED from b = 20 to 40, exclusive
        { KyrCont::centredToggle, 60, 1,   0, 1.0f, 20, -1 },
        { KyrCont::centredToggle, 60, 1,   1, 1.0f, 39, 0 },
        { KyrCont::centredToggle, 60, 1,   0, 1.0f, 40, -1 },
        { KyrCont::centredToggle, 62, 1,   0, 1.0f, 21, -1 },  // b = 42 / 2 = 21
        { KyrCont::centredToggle, 60, 1,   0, 1.5f, 31, 1 },
        { KyrCont::centredToggle, 60, 1,   0, 1.5f, 30, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("type " + std::to_string (c.type) + " value " + std::to_string (c.shown)
                      + " scale " + std::to_string (c.scale) + " x " + std::to_string (c.x));
        // The control's x, y and height come from makeControl's defaults; only the width varies
        // per case, and it moves the A/B and centred LEDs.
        auto control = makeControl (c.type, 0, c.maxValue, c.shown, c.width);
        control->setScale (c.scale);
        click (*control, c.x, 5);

        const auto sent = sentValues (control->getParameterId());
        EXPECT_EQ (sent, c.expectedSent < 0 ? std::vector<int>() : std::vector<int> { c.expectedSent });
    }
}

// Each step is dx minus dy, so moving right or up raises the value: 60 + 10 + 5 = 75. For ranges
// under 15, a maximum of 14 included and 15 not, dx and -dy are each divided by 15 with
// truncation: 10 / 15 and 5 / 15 are both 0 and nothing is sent, while -45 gives +3, so 7 becomes
// 10. Results are clamped, so 120 + 50 stops at 127 and 3 - 40 at 0.
TEST_F (KyrContTest, KnobDragStepsPerPixelAndPer15PixelsForShortRanges)
{
    struct Case { int maxValue; int start; int dx; int dy; int expectedSent; };

    const Case cases[] {
        { 127, 60, 10, -5, 75 },
        { 127, 60, -10, 5, 45 },
        { 10, 5, 10, -5, -1 },       // both quotients truncate to 0: unchanged, nothing sent
        { 10, 5, 15, 0, 6 },
        { 10, 5, -29, 0, 4 },        // -29 / 15 truncates towards zero to -1
        { 127, 120, 50, 0, 127 },    // clamped to the range
        { 127, 3, 0, 40, 0 },
        { 14, 7, 0, -45, 10 },       // 14 is still a short range
        { 15, 7, 0, -3, 10 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("range 0.." + std::to_string (c.maxValue) + " from " + std::to_string (c.start)
                      + " by " + std::to_string (c.dx) + ", " + std::to_string (c.dy));
        auto control = makeControl (KyrCont::knob, 0, c.maxValue, c.start, 70, 60);
        // The press is at the middle of the 70 by 60 knob, and a single drag event moves to the
        // offset point.
        drag (*control, 30, 30, 30 + c.dx, 30 + c.dy);

        const auto sent = sentValues (control->getParameterId());
        EXPECT_EQ (sent, c.expectedSent < 0 ? std::vector<int>() : std::vector<int> { c.expectedSent });
    }
}

// The drag is measured from the press point and the value held at the press, not from values fed
// back during the drag. Steps of 2, 4 and 6 pixels from 60 give 62, 64 and 66; recomputing from
// each returned value would give 62, 66 and 72 instead.
TEST_F (KyrContTest, KnobDragKeepsItsStartWhileTheValueComesBack)
{
    auto control = makeControl (KyrCont::knob, 0, 127, 60, 70, 60);
    control->mouseDown (mouseAt (*control, 30, 30));

    for (int step = 1; step <= 3; ++step)
    {
        // The last two arguments give the press point, 30, 30, that the drag offset is measured
        // from.
        control->mouseDrag (mouseAt (*control, 30 + 2 * step, 30, leftButton(), 30, 30));
        const auto sent = sentValues (control->getParameterId());
        ASSERT_EQ (sent.size(), 1u);
        // Feeds the sent value back as the processor would, which is the case the start must not
        // be moved by.
        control->setValue (sent.front(), {});
    }

    EXPECT_EQ (control->getValue(), 66);
    EXPECT_TRUE (control->isDragging());
    control->mouseUp (mouseAt (*control, 36, 30));
    EXPECT_FALSE (control->isDragging());

    // A drag that was not started by a press on this control does nothing.
    control->mouseDrag (mouseAt (*control, 60, 30, leftButton(), 30, 30));
    EXPECT_TRUE (sentValues (control->getParameterId()).empty());
}

// On a value box 40 pixels high, the popup opens only when both press and release are at y 17 or
// above; pressing or releasing at 18 or below does nothing. The scripted choice of 7 is the only
// value sent, and the box's pressed state is cleared after every release.
TEST_F (KyrContTest, ValueBoxOpensThePopupOnlyForAPressAndReleaseOnTheBoxRow)
{
    struct Case { int pressY; int releaseY; bool popup; };
    const Case cases[] { { 5, 10, true }, { 17, 17, true }, { 5, 18, false }, { 18, 5, false }, { 25, 25, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("press " + std::to_string (c.pressY) + " release " + std::to_string (c.releaseY));
        auto control = makeControl (KyrCont::valueBox, 0, 20, 3, 100, 40);
        control->menuAnswer = [] { return 7; };
        control->mouseDown (mouseAt (*control, 50, c.pressY));
        control->mouseUp (mouseAt (*control, 50, c.releaseY, leftButton(), 50, c.pressY));

        EXPECT_EQ (control->popupsShown, c.popup ? 1 : 0);
        EXPECT_EQ (sentValues (control->getParameterId()), c.popup ? std::vector<int> { 7 } : std::vector<int>());
        EXPECT_FALSE (control->isBoxPressed());
    }
}

// Picking 3, the value already shown, sends nothing, and neither does closing with -1. Picking 9
// sends 9 and leaves the host gesture for that parameter closed at once. A wheel step, by
// contrast, leaves the gesture open.
TEST_F (KyrContTest, PopupChoiceEndsTheGestureAtOnceAndTheSameOrNoChoiceSendsNothing)
{
    auto control = makeControl (KyrCont::valueBox, 0, 20, 3, 100, 40);
    const auto hostIndex = hostIndexOf (control->getParameterId());

    control->menuAnswer = [] { return 3; };
    click (*control, 50, 5);
    control->menuAnswer = [] { return -1; };
    click (*control, 50, 5);
    EXPECT_TRUE (sentValues (control->getParameterId()).empty());

    control->menuAnswer = [] { return 9; };
    click (*control, 50, 5);
    EXPECT_EQ (sentValues (control->getParameterId()), std::vector<int> { 9 });
    EXPECT_FALSE (processor.isGestureOpen (hostIndex));

    // Toggles, drags and wheel steps leave the gesture to the processor's timer.
    control->mouseWheelMove (mouseAt (*control, 50, 5), wheel (1.0f));
    EXPECT_TRUE (processor.isGestureOpen (hostIndex));
}

// The scripted answer resets the unique_ptr, so the control is destroyed inside its own popup
// call. The parameter id is read beforehand because the object is gone by the time sentValues
// runs, and the test expects no value to have been sent.
TEST_F (KyrContTest, ControlDeletedDuringItsPopupIsNotTouchedAfterwards)
{
    auto control = makeControl (KyrCont::valueBox, 0, 20, 3, 100, 40);
    auto* raw = control.get();
    const auto parameterId = control->getParameterId();

    // The section is rebuilt while the popup is open.
    raw->menuAnswer = [&control] { control.reset(); return 9; };
    raw->mouseDown (mouseAt (*raw, 50, 5));
    raw->mouseUp (mouseAt (*raw, 50, 5));

    EXPECT_EQ (control, nullptr);
    EXPECT_TRUE (sentValues (parameterId).empty());
}

// Recorder a is added twice but logged once, and b, the last distinct listener added, is notified
// first. A right click, or a left click at scale 0.5, only notifies listeners and sends no value,
// while the wheel still sends at that scale. At scale 0.59 a knob does not start a drag.
TEST_F (KyrContTest, RightClickAndSmallScaleNotifyListenersLastAddedFirstAndEditNothing)
{
    std::vector<juce::String> log;
    ClickRecorder a (log, "A"), b (log, "B");

    auto control = makeControl (KyrCont::toggle, 0, 1, 0);
    control->addListener (&a);
    control->addListener (&b);
    control->addListener (&a);

    click (*control, 5, 5, rightButton());
    EXPECT_EQ (log, (std::vector<juce::String> { "B", "A" }));

    log.clear();
    control->setScale (0.5f);
    click (*control, 5, 5);
    EXPECT_EQ (log, (std::vector<juce::String> { "B", "A" }));
    EXPECT_TRUE (sentValues (control->getParameterId()).empty());

    // The wheel still steps the value at any scale.
    control->mouseWheelMove (mouseAt (*control, 5, 5), wheel (0.5f));
    EXPECT_EQ (sentValues (control->getParameterId()), std::vector<int> { 1 });

    // A knob shown small does not start a drag.
    auto knob = makeControl (KyrCont::knob, 0, 127, 60, 70, 60);
    knob->setScale (0.59f);
    drag (*knob, 10, 10, 30, 10);
    EXPECT_FALSE (knob->isDragging());
    EXPECT_TRUE (sentValues (knob->getParameterId()).empty());
}

// b was added last, so it runs first; it destroys the control, and a is never called, so the log
// holds only "B".
TEST_F (KyrContTest, ListenerThatDeletesTheControlStopsTheNotification)
{
    std::vector<juce::String> log;
    ClickRecorder a (log, "A"), b (log, "B");
    auto control = makeControl (KyrCont::toggle, 0, 1, 0);
    control->addListener (&a);
    control->addListener (&b);
    b.onClick = [&control] { control.reset(); };

    auto* raw = control.get();
    raw->mouseDown (mouseAt (*raw, 5, 5, rightButton()));

    EXPECT_EQ (control, nullptr);
    EXPECT_EQ (log, std::vector<juce::String> { "B" });
}

// A wheel move of any size changes the value by one in the direction of its sign, so 0.1 gives 61.
// A delta of zero, or a step past the end of the range, sends nothing.
TEST_F (KyrContTest, WheelStepsByOneAndClamps)
{
    struct Case { int type; int maxValue; int shown; float delta; int expectedSent; };
    const Case cases[] {
        { KyrCont::toggle, 1, 1, 1.0f, -1 },      // clamped to 1, unchanged
        { KyrCont::toggle, 1, 0, 1.0f, 1 },
        { KyrCont::toggle, 1, 0, -1.0f, -1 },
        { KyrCont::knob, 127, 60, 0.1f, 61 },
        { KyrCont::knob, 127, 60, -0.1f, 59 },
        { KyrCont::knob, 127, 60, 0.0f, -1 },
        { KyrCont::valueBox, 20, 20, 1.0f, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("type " + std::to_string (c.type) + " value " + std::to_string (c.shown));
        auto control = makeControl (c.type, 0, c.maxValue, c.shown, 70, 60);
        control->mouseWheelMove (mouseAt (*control, 5, 5), wheel (c.delta));
        EXPECT_EQ (sentValues (control->getParameterId()), c.expectedSent < 0 ? std::vector<int>() : std::vector<int> { c.expectedSent });
    }
}

// A setValue with the value already shown keeps the old text. Out-of-range values are clamped, 99
// to 20 at frame 60 and -4 to 10 at frame 0. After forgetShownValue, even the same value is taken
// along with its new text.
TEST_F (KyrContTest, SetValueClampsAndKeepsTheTextOfAnUnchangedValue)
{
    auto control = makeControl (KyrCont::knob, 10, 20, 15, 70, 60);
    EXPECT_EQ (control->getValueText(), "15");

    control->setValue (15, "other");
    EXPECT_EQ (control->getValueText(), "15");

    control->setValue (99, "max");
    EXPECT_EQ (control->getValue(), 20);
    EXPECT_EQ (control->getKnobFrame(), 60);
    control->setValue (-4, "min");
    EXPECT_EQ (control->getValue(), 10);
    EXPECT_EQ (control->getKnobFrame(), 0);

    control->forgetShownValue();
    control->setValue (10, "forced");
    EXPECT_EQ (control->getValueText(), "forced");
}

// Frames run from 0 to 60 in proportion to the value within the range, with truncation: 64 of 127
// gives 64 x 60 / 127 = 30.2, so 30; -20 in -24..24 gives 4 x 60 / 48 = 5. Values outside the
// range clamp to the end frames, and a range where the minimum is not below the maximum gives
// frame 0. A knob whose range is the single value 64 sends nothing when dragged.
TEST_F (KyrContTest, KnobFrameFollowsTheValueAndSurvivesAnEmptyRange)
{
    struct Case { int value, minValue, maxValue, frame; };
    const Case cases[] {
        { 0, 0, 127, 0 }, { 127, 0, 127, 60 }, { 64, 0, 127, 30 }, { 1, 0, 2, 30 },
        { 5, 0, 10, 30 }, { 1, 0, 10, 6 }, { -20, -24, 24, 5 }, { 200, 0, 127, 60 }, { -3, 0, 127, 0 },
        { 5, 5, 5, 0 },   // no range: first frame instead of a division by zero
        { 5, 9, 1, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (KyrCont::computeKnobFrame (c.value, c.minValue, c.maxValue), c.frame)
            << c.value << " in " << c.minValue << ".." << c.maxValue;

    auto control = makeControl (KyrCont::knob, 64, 64, 64, 70, 60);
    EXPECT_EQ (control->getKnobFrame(), 0);
    drag (*control, 10, 10, 40, 10);
    EXPECT_TRUE (sentValues (control->getParameterId()).empty());
}

TEST_F (KyrContTest, SetupPlacesTheControl16PixelsAboveItsYAndScaleTruncates)
{
    KyrCont control (&processor, 0);
    EXPECT_EQ (control.getValue(), -1);

    control.setup (7, "Cutoff", 33, 50, 70, 61, 0, 127, KyrCont::knob, 0);
    EXPECT_EQ (control.getValue(), 0);
    EXPECT_EQ (control.getBounds(), juce::Rectangle<int> (33, 34, 70, 61));

    control.setScale (1.5f);
    EXPECT_EQ (control.getBounds(), juce::Rectangle<int> (49, 51, 105, 91));

    control.setPosition (11, 17);
    EXPECT_EQ (control.getBounds(), juce::Rectangle<int> (16, 1, 105, 91));
}

// The strip is 40 by 12, and each comparison uses its first 20-pixel-wide region. At value 0, both
// LED spots, at x 0 and x 40, match that region within 1. At value 2, the second spot differs. A
// toggle holding 5 leaves its 28 by 20 corner fully transparent.
TEST_F (KyrContTest, PaintDrawsTheLedFrameOfTheValue)
{
    const auto strip = KyrResor::loadPicture (KyrCont::ledStripFile);
    ASSERT_TRUE (strip.isValid());
    ASSERT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 0, 40, 12));

    auto control = makeControl (KyrCont::abSwitch, 0, 2, 0, 70, 20);

    auto image = render (*control);
    EXPECT_LE (maxDifference (image, { 0, 0, 20, 12 }, strip, { 0, 0 }), 1);
    EXPECT_LE (maxDifference (image, { 40, 0, 20, 12 }, strip, { 0, 0 }), 1);

    control->setValue (2, {});
    image = render (*control);
    EXPECT_LE (maxDifference (image, { 0, 0, 20, 12 }, strip, { 0, 0 }), 1);
    EXPECT_GT (maxDifference (image, { 40, 0, 20, 12 }, strip, { 0, 0 }), 1);  // lit, under the glow

    // A toggle with a value outside 0 and 1 draws no LED.
    auto toggleControl = makeControl (KyrCont::toggle, 0, 127, 5, 70, 20);
    image = render (*toggleControl);
    EXPECT_EQ (maxDifference (image, { 0, 0, 28, 20 }, juce::Image (juce::Image::ARGB, 28, 20, true), { 0, 0 }), 0);
}

TEST_F (KyrContTest, EveryKindPaintsAtBothScales)
{
    // The knob images are loaded first so the knob type has something to draw.
    processor.getSynthState().getImages().loadKnobImages();

    // For each type at each scale, the test expects some pixels with alpha above 40, and that they
    // lie inside the rendered image.
    for (auto type : { KyrCont::valueBox, KyrCont::toggle, KyrCont::knob, KyrCont::abSwitch, KyrCont::centredToggle })
    {
        for (auto scale : { 1.0f, 1.5f })
        {
            SCOPED_TRACE ("type " + std::to_string (type) + " scale " + std::to_string (scale));
            auto control = makeControl (type, 0, 2, 1, 70, 60);
            control->setScale (scale);
            const auto image = render (*control);
            const auto drawn = opaqueBounds (image, 40);
            EXPECT_FALSE (drawn.isEmpty());
            EXPECT_TRUE (image.getBounds().contains (drawn));
        }
    }
}
