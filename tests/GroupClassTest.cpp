/*
 * Tests the editor's section frame, which builds one section's controls from a section id and a
 * layer, scales and places them, and passes shown values on to the extra widgets (envelope graph,
 * wave icons, split strip and keyboard, touch sliders and pad). Requests for an enlarged view
 * leave the frame as change broadcasts carrying a reason. Every test builds frames through the
 * fixture, which owns a processor and a temporary data folder. Edits made in a frame become
 * parameter-changed events on the processor's synth state, and sentChanges reads them back as
 * id/value pairs. Synthesized mouse events are followed by dispatchPendingMessages, so
 * asynchronous change messages arrive before the checks.
 */
#include "editor/GroupClass.h"
#include "plugin/VeltroAudioProcessor.h"
#include "synth/ParDes.h"
#include "widgets/Envel.h"
#include "widgets/P_Pad.h"
#include "widgets/P_Slider.h"
#include "widgets/ShapeClass.h"
#include "widgets/ZoneKeyClass.h"
#include "widgets/ZoneKeyClassB.h"

#include "SentParameterChanges.h"
#include "TempDataFolder.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace WidgetTestSupport;

namespace
{
    // Fixture shared by every test in this file. Each test builds its frames from the one
    // processor it holds.
    struct GroupClassTest : ::testing::Test
    {
        // Builds a frame for one section and layer (0 for A, 1 for B) against the fixture's
        // processor.
        std::unique_ptr<GroupClass> makeFrame (int sectionId, int layer = 0)
        {
            auto frame = std::make_unique<GroupClass> (&processor, sectionId, layer);
            // Drains whatever building the frame left in the synth state's event queue, so the
            // next sentChanges reports only events the test itself causes.
            processor.getSynthState().takeEvents();
            return frame;
        }

        /** Parameter ids and values of the parameter-changed events posted since the last call. */
        std::vector<std::pair<int, int>> sentChanges() { return takeSentParameterChanges (processor.getSynthState()); }

        // Looks up the control for a parameter id and shows a value through it, the way a value
        // coming from the synth would arrive. The ASSERT ends only this helper, not the calling
        // test.
        static void show (GroupClass& frame, int paramIndex, int value)
        {
            auto* control = frame.findControl (paramIndex);
            ASSERT_NE (control, nullptr) << paramIndex;
            frame.showControlValue (control, value);
        }

        // Calls only the frame's own paint into a transparent ARGB image, so child controls are
        // left out and the pixel checks see just the frame's background and title bar.
        static juce::Image paintFrameAlone (GroupClass& frame)
        {
            juce::Image image (juce::Image::ARGB, frame.getWidth(), frame.getHeight(), true);
            juce::Graphics g (image);
            frame.paint (g);
            return image;
        }

        // Declared before processor, so the folder is constructed first and destroyed last.
        TempDataFolder dataFolder;
        VeltroAudioProcessor processor;
    };
}

// A few rows as the layout gives them, one or two per section and family order.
TEST_F (GroupClassTest, ControlsStandWhereTheLayoutPutsThem)
{
    // Expected state of one control: its section, its index in that frame's controls, its
    // parameter id, label, bounds, type and knob style.
    struct Row { int section; int index; int paramIndex; const char* label; int x, y, w, h; int type; int style; };

    const Row rows[] {
        { 0,  1,  1029, "Latch",          70,  22,  40,  32, KyrCont::centredToggle, 0 },
        { 1,  3,  3,    "Pitch",          0,   236, 65,  72, KyrCont::knob,          3 },
        { 1,  17, 29,   "Shape Mod",      274, 92,  65,  72, KyrCont::knob,          0 },
        { 1,  55, 63,   "Note Reset",     752, 288, 95,  20, KyrCont::toggle,        0 },
        { 1,  60, 75,   "P. B. Range Dn", 852, 248, 90,  36, KyrCont::valueBox,      0 },
        { 3,  4,  168,  "Env. Amount",    72,  90,  65,  72, KyrCont::knob,          1 },
        { 5,  9,  93,   "Voice Volume",   42,  18,  65,  72, KyrCont::knob,          0 },
        { 7,  10, 101,  "Time Sync",      273, 164, 80,  36, KyrCont::valueBox,      0 },
        { 7,  27, 99,   "Time",           623, 18,  65,  72, KyrCont::knob,          3 },
        { 8,  19, 147,  "Destination",    550, 280, 118, 34, KyrCont::valueBox,      0 },
        { 10, 7,  197,  "Destination",    140, 32,  120, 36, KyrCont::valueBox,      0 },
        { 11, 25, 231,  "Amount",         147, 248, 65,  72, KyrCont::knob,          1 },
        { 11, 47, 253,  "Destination",    837, 212, 108, 34, KyrCont::valueBox,      0 },
        { 13, 3,  260,  "Key Assign",     18,  188, 80,  36, KyrCont::valueBox,      0 },
        { 14, 0,  256,  "BPM",            26,  20,  70,  72, KyrCont::knob,          3 },
    };

    // Each row gets a fresh frame; the trace names the section and index of a failing row.
    for (const auto& row : rows)
    {
        SCOPED_TRACE ("section " + std::to_string (row.section) + " #" + std::to_string (row.index));
        auto frame = makeFrame (row.section);
        auto* control = frame->controls[row.index];
        ASSERT_NE (control, nullptr);
        EXPECT_EQ (control->getParamIndex(), row.paramIndex);
        EXPECT_EQ (control->getLabel(), juce::String (row.label));
        EXPECT_EQ (control->getBounds(), juce::Rectangle<int> (row.x, row.y, row.w, row.h));
        EXPECT_EQ (control->getType(), row.type);
        EXPECT_EQ (control->getKnobStyle(), row.style);
        EXPECT_TRUE (control->isVisible());
    }
}

TEST_F (GroupClassTest, SectionCountsTitlesAndExtraWidgets)
{
    // Expected control counts for section ids 0 to 15 in order; for example, the oscillators
    // section holds 61, as the layer-B test below also asserts.
    const int counts[] { 2, 61, 5, 12, 3, 10, 2, 36, 36, 9, 9, 48, 1, 4, 8, 2 };

    for (int id = 0; id < 16; ++id)
    {
        auto frame = makeFrame (id);
        EXPECT_EQ (frame->controls.size(), counts[id]) << id;
        // Only sections 3, 5, 9 and 10 get an envelope graph; each graph must report the section
        // it belongs to.
        EXPECT_EQ (frame->envelopeGraph != nullptr, id == 3 || id == 5 || id == 9 || id == 10) << id;
        EXPECT_EQ (frame->shapeIcons[0] != nullptr, id == 1) << id;
        EXPECT_EQ (frame->splitStrip != nullptr && frame->splitKeyboard != nullptr, id == 15) << id;
        EXPECT_EQ (frame->slider1 != nullptr && frame->slider2 != nullptr && frame->pad != nullptr, id == 0) << id;

        if (frame->envelopeGraph != nullptr)
        {
            EXPECT_EQ (frame->envelopeGraph->getSectionId(), id);
        }
    }

    EXPECT_EQ (GroupClass::getSectionTitle (5), "VOLTAGE CONTROLLED AMPLIFIER");
    EXPECT_EQ (GroupClass::getSectionTitle (15), "AB MODE");

    // Ids outside 0 to 15 give an empty title and a frame with no controls, and the frame can
    // still be built.
    for (int id : { -1, 16, 19 })
    {
        EXPECT_EQ (GroupClass::getSectionTitle (id), "");
        EXPECT_EQ (makeFrame (id)->controls.size(), 0);
    }
}

// A layer-B frame keeps the layer-A ids in its controls (0 and 75 here) but adds 512 when it
// sends, so setting control 0 to 60 posts the pair 512, 60.
TEST_F (GroupClassTest, LayerBFrameSendsIdsPlus512)
{
    auto frame = makeFrame (GroupClass::oscillators, 1);
    ASSERT_EQ (frame->controls.size(), 61);
    EXPECT_EQ (frame->controls[0]->getParamIndex(), 0);
    EXPECT_EQ (frame->controls[60]->getParamIndex(), 75);

    frame->controls[0]->setParamValue (60, false);
    EXPECT_EQ (sentChanges(), (std::vector<std::pair<int, int>> { { 512, 60 } }));
}

TEST_F (GroupClassTest, ScalingPlacesFrameControlsAndWidgets)
{
    // Truncates toward zero as an int cast does; at a scale of 1.25 a width of 65 gives 81.25 and
    // so 81.
    const auto t = [] (float v) { return (int) v; };

    for (float s : { 1.0f, 1.25f, 1.5f })
    {
        SCOPED_TRACE (s);
        auto lpf = makeFrame (GroupClass::lowPassFilter);
        lpf->setSectionBounds (1204, 160, 700, 160);
        lpf->setScale (s);

        // Section bounds are given at scale 1; every value is scaled except the 54 added to y, so
        // at 1.5 the y is 160 × 1.5 + 54 = 294.
        EXPECT_EQ (lpf->getBounds(), juce::Rectangle<int> (t (1204 * s), t (160 * s + 54), t (700 * s), t (160 * s)));
        EXPECT_EQ (lpf->controls[7]->getBounds(), juce::Rectangle<int> (t (140 * s), t (90 * s), t (65 * s), t (72 * s)));
        EXPECT_EQ (lpf->envelopeGraph->getBounds(), juce::Rectangle<int> (t (426 * s), t (46 * s), t (226 * s), t (82 * s)));
        // The graph takes the same scale as its frame.
        EXPECT_FLOAT_EQ (lpf->envelopeGraph->getScale(), s);

        auto oscillators = makeFrame (GroupClass::oscillators);
        oscillators->setScale (s);
        // The icon of oscillator 2 scales from its base rectangle at 214, 102, 36 × 21.
        EXPECT_EQ (oscillators->shapeIcons[1]->getBounds(), juce::Rectangle<int> (t (214 * s), t (102 * s), t (36 * s), t (21 * s)));

        auto sliders = makeFrame (GroupClass::sliders);
        sliders->setScale (s);
        EXPECT_EQ (sliders->slider2->getBounds(), juce::Rectangle<int> (t (72 * s), t (60 * s), t (36 * s), t (130 * s)));
        EXPECT_EQ (sliders->pad->getBounds(), juce::Rectangle<int> (t (18 * s), t (210 * s), t (90 * s), t (90 * s)));
        EXPECT_FLOAT_EQ (sliders->pad->getScale(), s);

        // The compact split strip keeps its own 0.8, whatever the frame's scale.
        auto ab = makeFrame (GroupClass::abMode);
        // Neither the strip's scale nor its bounds change, whatever scale the frame gets.
        ab->setScale (s);
        EXPECT_FLOAT_EQ (ab->splitStrip->getScale(), 0.8f);
        EXPECT_EQ (ab->splitStrip->getBounds(), juce::Rectangle<int> (0, 0, 215, 14));
    }
}

// Parameters 13 and 29 ("Shape" and "Shape Mod" of oscillator 2) drive shapeIcons[1]. Showing the
// amount first and the shape second checks that a new shape keeps the amount already shown.
TEST_F (GroupClassTest, ShapeAndShapeModKeepTheWaveIconInStep)
{
    auto frame = makeFrame (GroupClass::oscillators);
    show (*frame, 29, 90);   // "Shape Mod" of oscillator 2
    show (*frame, 13, 5);    // "Shape" of oscillator 2

    EXPECT_EQ (frame->shapeIcons[1]->getShape(), 5);
    EXPECT_EQ (frame->shapeIcons[1]->getAmount(), 90);
    // The control shows value 5 as "Tines".
    EXPECT_EQ (frame->controls[13]->getValueText(), "Tines");

    // Parameter 31 moves only shapeIcons[3]; the amount of 90 on shapeIcons[1] stays.
    show (*frame, 31, 40);
    EXPECT_EQ (frame->shapeIcons[3]->getAmount(), 40);
    EXPECT_EQ (frame->shapeIcons[1]->getAmount(), 90);
}

// In this section the ids 180, 184, 188 and 192 (a step of 4) drive attack, decay, sustain and
// release of the graph.
TEST_F (GroupClassTest, EnvelopeValuesReachTheGraphAndGraphEditsSendOnlyWhatChanged)
{
    auto frame = makeFrame (GroupClass::lowPassFilter);
    auto& graph = *frame->envelopeGraph;

    for (auto [id, value] : { std::pair { 180, 20 }, { 184, 40 }, { 188, 60 }, { 192, 80 } })
        show (*frame, id, value);

    EXPECT_EQ (graph.getAttack(), 20);
    EXPECT_EQ (graph.getDecay(), 40);
    EXPECT_EQ (graph.getSustain(), 60);
    EXPECT_EQ (graph.getRelease(), 80);
    // Drops the events posted so far, so only the drag's result is compared below.
    sentChanges();

    // Drag the release end 3 px to the right: release + 2.
    const auto end = graph.getCorner (4);
    // Corner 4 is the end of the release; a 3 px move to the right is expected to turn release 80
    // into 82.
    drag (graph, (int) end.x, (int) end.y, (int) end.x + 3, (int) end.y);
    // The graph reports its edit asynchronously; without this dispatch nothing would reach the
    // event queue.
    graph.dispatchPendingMessages();

    // Only release changed, so only release is sent; attack, decay and sustain are not sent again.
    EXPECT_EQ (sentChanges(), (std::vector<std::pair<int, int>> { { 192, 82 } }));

    // The other envelope sections use controls 3 to 6.
    auto env4 = makeFrame (GroupClass::envelope4, 1);
    // Envelope 4 uses the ids 183, 187, 191 and 195, again a step of 4.
    show (*env4, 183, 10);
    show (*env4, 187, 10);
    show (*env4, 191, 10);
    show (*env4, 195, 10);
    sentChanges();
    // Corner 1 is the peak; moving it 3 px right turns attack 10 into 12, sent with layer B's 512
    // added to 183.
    const auto peak = env4->envelopeGraph->getCorner (1);
    drag (*env4->envelopeGraph, (int) peak.x, (int) peak.y, (int) peak.x + 3, (int) peak.y);
    env4->envelopeGraph->dispatchPendingMessages();
    EXPECT_EQ (sentChanges(), (std::vector<std::pair<int, int>> { { 512 + 183, 12 } }));
}

TEST_F (GroupClassTest, RightClicksAndSmallClicksAskForEnlargement)
{
    auto frame = makeFrame (GroupClass::amplifier);
    // Records the frame's reason at each broadcast, so every request leaves one value.
    ChangeRecorder recorder ([&frame] { return frame->reason; });
    frame->addChangeListener (&recorder);

    // A right click on the graph: the frame asks with the graph's section.
    frame->envelopeGraph->mouseDown (mouseAt (*frame->envelopeGraph, 30, 30, rightButton()));
    // The graph posts to the frame first, and the frame then broadcasts; both dispatches are
    // needed before the recorder sees anything.
    frame->envelopeGraph->dispatchPendingMessages();
    frame->dispatchPendingMessages();
    ASSERT_EQ (recorder.values.size(), 1u);
    // The recorded reason for this section's graph is 105.
    EXPECT_EQ (recorder.values.back(), 105);

    // A right click on a control: reason = its parameter id + 100.
    frame->controls[0]->mouseDown (mouseAt (*frame->controls[0], 5, 5, rightButton()));
    frame->dispatchPendingMessages();
    // Control 0 of this section carries parameter 169, so the reason is 269.
    EXPECT_EQ (recorder.values.back(), 169 + 100);

    // A left click on the frame asks only when it is shown below the editing scale.
    frame->mouseDown (mouseAt (*frame, 5, 5));
    frame->dispatchPendingMessages();
    // At the default scale a left click on the frame sends nothing, so the count stays at 2.
    EXPECT_EQ (recorder.values.size(), 2u);

    frame->setScale (0.5f);
    frame->envelopeGraph->mouseDown (mouseAt (*frame->envelopeGraph, 30, 30));
    frame->envelopeGraph->dispatchPendingMessages();
    frame->dispatchPendingMessages();
    // At half scale a plain left click on the graph also asks.
    EXPECT_EQ (recorder.values.size(), 3u);

    frame->mouseDown (mouseAt (*frame, 5, 5));
    frame->dispatchPendingMessages();
    EXPECT_EQ (recorder.values.size(), 4u);

    frame->removeChangeListener (&recorder);
}

// Below the editing scale every click on a frame asks for the enlarged view, also
// one on the touch sliders or the pad, which would otherwise send controller values
// from a section too small to edit.
TEST_F (GroupClassTest, SlidersAndPadLeaveSmallClicksToTheFrame)
{
    auto frame = makeFrame (GroupClass::sliders);
    // The frame must be visible and marked shown so that getComponentAt can hit it and its
    // children.
    frame->setVisible (true);
    frame->shown = true;
    frame->setSectionBounds (0, 0, 130, 319);

    struct Case { float scale; bool widgetsTakeClicks; };
    // The limit lies between 0.59 and 0.6: from 0.6 up the sliders and pad take clicks, and below
    // that the frame takes them.
    const Case cases[] { { 1.0f, true }, { 0.5f, false }, { 0.6f, true }, { 0.59f, false }, { 1.3f, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.scale);
        frame->setScale (c.scale);

        for (juce::Component* widget : { (juce::Component*) frame->slider1.get(), (juce::Component*) frame->slider2.get(),
                                          (juce::Component*) frame->pad.get() })
        {
            // The centre of each widget, in frame coordinates, must hit either the widget itself
            // or the frame.
            const auto hit = frame->getComponentAt (widget->getBounds().getCentre());
            EXPECT_EQ (hit, c.widgetsTakeClicks ? widget : frame.get());
        }
    }

    ChangeRecorder recorder;
    frame->addChangeListener (&recorder);
    frame->setScale (0.5f);
    const auto centre = frame->pad->getBounds().getCentre();
    // A press on the frame at the pad's centre, at half scale, gives one request and posts no
    // parameter change.
    frame->mouseDown (mouseAt (*frame, centre.x, centre.y));
    frame->dispatchPendingMessages();
    EXPECT_EQ (recorder.values.size(), 1u);
    EXPECT_TRUE (sentChanges().empty());
    frame->removeChangeListener (&recorder);
}

TEST_F (GroupClassTest, AbModeCompactAndExpanded)
{
    auto frame = makeFrame (GroupClass::abMode);
    frame->shown = true;
    frame->setScale (1.0f);
    // At scale 1 the compact bar is 260 × 18 at 667, 2, with the split-point box at x 216, right
    // of the 215 px strip.
    frame->setABModeExpanded (false);

    EXPECT_EQ (frame->getBounds(), juce::Rectangle<int> (667, 2, 260, 18));
    EXPECT_TRUE (frame->splitStrip->isVisible());
    EXPECT_FALSE (frame->splitKeyboard->isVisible());
    EXPECT_EQ (frame->controls[0]->getBounds().getPosition(), juce::Point<int> (216, 0));
    EXPECT_GE (frame->controls[1]->getY(), 18);   // the A/B switch lies below the strip

    auto compact = paintFrameAlone (*frame);
    // Both pixels show the same dark body colour, including the spot where the title would stand.
    EXPECT_EQ (compact.getPixelAt (100, 10).getARGB(), 0xff18191du);
    EXPECT_EQ (compact.getPixelAt (130, 8).getARGB(), 0xff18191du);   // no title bar, no title

    // Parameter 424 is the split point; the compact strip shows it, and the large keyboard picks
    // it up once the frame expands.
    show (*frame, 424, 60);
    EXPECT_EQ (frame->splitStrip->getShownNote(), 60);

    frame->setABModeExpanded (true);
    // Expanding keeps the origin and grows the frame to 600 × 100; the strip is hidden and the
    // keyboard shown.
    EXPECT_EQ (frame->getBounds(), juce::Rectangle<int> (667, 2, 600, 100));
    EXPECT_FALSE (frame->splitStrip->isVisible());
    EXPECT_TRUE (frame->splitKeyboard->isVisible());
    EXPECT_EQ (frame->splitKeyboard->getShownNote(), 60);
    EXPECT_EQ (frame->controls[0]->getBounds().getPosition(), juce::Point<int> (537, 39));
    EXPECT_EQ (frame->controls[1]->getBounds().getPosition(), juce::Point<int> (24, 64));

    auto expanded = paintFrameAlone (*frame);
    // Expanded, the frame draws the same title-bar colour as the empty frame below.
    EXPECT_EQ (expanded.getPixelAt (5, 5).getARGB(), 0xff700010u);    // title bar
    EXPECT_EQ (expanded.getPixelAt (300, 90).getARGB(), 0xff1a1b1eu); // frame

    // While expanded a new split point reaches the large keyboard too.
    show (*frame, 424, 48);
    // The keyboard also follows values shown after it became visible.
    EXPECT_EQ (frame->splitKeyboard->getShownNote(), 48);
}

// In the top bar the strip, drawn at 0.8, must neither shade the split-point box
// beside it nor take its clicks.
TEST_F (GroupClassTest, CompactStripLeavesTheSplitPointBoxFree)
{
    auto frame = makeFrame (GroupClass::abMode);
    frame->shown = true;
    frame->setVisible (true);
    frame->setScale (1.0f);
    // Expanding and collapsing again puts the frame back through the compact layout, after which
    // the strip sits at y 3.
    frame->setABModeExpanded (true);
    frame->setABModeExpanded (false);
    // Note 0 shades the most of the strip, which makes any overlap with the box easiest to see.
    show (*frame, 424, 0); // everything right of note 0 is shaded

    auto& strip = *frame->splitStrip;
    auto& splitPoint = *frame->controls[0];
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 3, 215, 14));
    // Three points inside the box (centre, near the top left, near the bottom right) must all hit
    // the box, not the strip.
    EXPECT_FALSE (strip.getBounds().intersects (splitPoint.getBounds()));

    for (auto point : { splitPoint.getBounds().getCentre(), splitPoint.getBounds().getTopLeft().translated (2, 6),
                        splitPoint.getBounds().getBottomRight().translated (-3, -3) })
        EXPECT_EQ (frame->getComponentAt (point), &splitPoint) << point.toString();

    // The box looks the same with the strip beside it as without it.
    const auto box = splitPoint.getBounds().getIntersection (frame->getLocalBounds());
    const auto withStrip = render (*frame);
    strip.setVisible (false);
    const auto withoutStrip = render (*frame);
    // A difference of zero means the strip draws nothing over the box.
    EXPECT_EQ (maxDifference (withoutStrip, box, withStrip, box.getPosition()), 0);
}

TEST_F (GroupClassTest, SplitPointDraggedOnTheLargeKeyboardIsSentOnRelease)
{
    auto frame = makeFrame (GroupClass::abMode);
    frame->setABModeExpanded (true);
    // The value is stored in the synth state as well, so a release on the same note has nothing to
    // send.
    processor.getSynthState().setParameterValue (424, 60);
    show (*frame, 424, 60);
    sentChanges();

    auto& keyboard = *frame->splitKeyboard;
    // Scans from the left and returns the first x at which the keyboard reports the note, or -1 if
    // no x does.
    const auto xOf = [&keyboard] (int note)
    {
        for (int x = 0; x < keyboard.getWidth(); ++x)
            if (keyboard.noteAt (x) == note)
                return x;

        return -1;
    };

    const auto from = xOf (60), to = xOf (64);
    ASSERT_GE (from, 0);
    ASSERT_GE (to, 0);

    keyboard.mouseDown (mouseAt (keyboard, from, 10));
    keyboard.dispatchPendingMessages();
    keyboard.mouseDrag (mouseAt (keyboard, to, 10, leftButton(), from, 10));
    keyboard.dispatchPendingMessages();

    // Dragging only shows the note.
    EXPECT_TRUE (sentChanges().empty());
    // While the drag goes on, the control's value and text follow the note under the pointer, but
    // nothing is sent.
    EXPECT_EQ (frame->controls[0]->getValue(), 64);
    EXPECT_EQ (frame->controls[0]->getValueText(), ParDes::getValueText (18, 64));

    keyboard.mouseUp (mouseAt (keyboard, to, 10, leftButton(), from, 10));
    keyboard.dispatchPendingMessages();
    // The release sends the new note once, and the synth state then holds 64.
    EXPECT_EQ (sentChanges(), (std::vector<std::pair<int, int>> { { 424, 64 } }));
    EXPECT_EQ (processor.getSynthState().getParameterValue (424), 64);

    // Press and release on the stored note: nothing to send.
    keyboard.mouseDown (mouseAt (keyboard, to, 10));
    keyboard.mouseUp (mouseAt (keyboard, to, 10));
    keyboard.dispatchPendingMessages();
    EXPECT_TRUE (sentChanges().empty());

    // A drag past the right edge clamps to the split point's range.
    keyboard.mouseDown (mouseAt (keyboard, to, 10));
    keyboard.mouseDrag (mouseAt (keyboard, keyboard.getWidth() + 60, 10, leftButton(), to, 10));
    keyboard.mouseUp (mouseAt (keyboard, keyboard.getWidth() + 60, 10, leftButton(), to, 10));
    keyboard.dispatchPendingMessages();
    // Past the right edge the note stops at 120, the top of the split point's range.
    EXPECT_EQ (sentChanges(), (std::vector<std::pair<int, int>> { { 424, 120 } }));
}

// Past the split point's range the keyboard shows the note the control holds and
// sends, not the note under the pointer, also when nothing needs sending.
TEST_F (GroupClassTest, SplitKeyboardShowsTheNoteTheSplitPointHolds)
{
    auto frame = makeFrame (GroupClass::abMode);
    frame->setABModeExpanded (true);
    processor.getSynthState().setParameterValue (424, 120);
    show (*frame, 424, 120);
    sentChanges();

    auto& keyboard = *frame->splitKeyboard;
    auto& splitPoint = *frame->controls[0];
    const auto right = keyboard.getWidth() - 2;
    // The keyboard draws keys above 120, so this press lands outside the control's range.
    ASSERT_GT (keyboard.noteAt (right), 120);

    // A click on a key above the range: 120 is stored already, so nothing is sent,
    // and the keyboard agrees with the control.
    keyboard.mouseDown (mouseAt (keyboard, right, 10));
    keyboard.dispatchPendingMessages();
    EXPECT_EQ (keyboard.getShownNote(), 120);
    keyboard.mouseUp (mouseAt (keyboard, right, 10));
    keyboard.dispatchPendingMessages();
    EXPECT_TRUE (sentChanges().empty());
    EXPECT_EQ (keyboard.getShownNote(), 120);
    EXPECT_EQ (splitPoint.getValue(), 120);

    // A drag in and out of the range.
    const auto start = keyboard.getWidth() - 40;
    // 40 px left of the right edge lies note 116, inside the range.
    ASSERT_EQ (keyboard.noteAt (start), 116);

    struct Step { int x; int shown; };
    // Each step gives the pointer's x and the note both the control and the keyboard must show;
    // above the range both stay at 120.
    const Step steps[] { { keyboard.getWidth() - 10, 120 }, { keyboard.getWidth() + 60, 120 }, { start, 116 }, { right, 120 } };

    keyboard.mouseDown (mouseAt (keyboard, start, 10));
    keyboard.dispatchPendingMessages();

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.x);
        keyboard.mouseDrag (mouseAt (keyboard, step.x, 10, leftButton(), start, 10));
        keyboard.dispatchPendingMessages();
        EXPECT_EQ (splitPoint.getValue(), step.shown);
        EXPECT_EQ (keyboard.getShownNote(), step.shown);
    }

    keyboard.mouseUp (mouseAt (keyboard, right, 10, leftButton(), start, 10));
    keyboard.dispatchPendingMessages();
    // The release is expected to post two changes, 116 and then 120.
    EXPECT_EQ (sentChanges(), (std::vector<std::pair<int, int>> { { 424, 116 }, { 424, 120 } }));
    EXPECT_EQ (keyboard.getShownNote(), 120);

    // A press left of the keyboard's first key picks note 0.
    keyboard.mouseDown (mouseAt (keyboard, -30, 10));
    keyboard.mouseUp (mouseAt (keyboard, -30, 10));
    keyboard.dispatchPendingMessages();
    EXPECT_EQ (sentChanges(), (std::vector<std::pair<int, int>> { { 424, 0 } }));
    EXPECT_EQ (keyboard.getShownNote(), 0);
}

TEST_F (GroupClassTest, CompactStripClickAsksForExpansion)
{
    auto frame = makeFrame (GroupClass::abMode);
    frame->setABModeExpanded (false);
    ChangeRecorder recorder;
    frame->addChangeListener (&recorder);

    // A click on the compact strip asks once for the expanded view.
    click (*frame->splitStrip, 20, 5);
    frame->splitStrip->dispatchPendingMessages();
    frame->dispatchPendingMessages();
    EXPECT_EQ (recorder.values.size(), 1u);
    frame->removeChangeListener (&recorder);
}

TEST_F (GroupClassTest, EmptyFrameDrawsItsTitleBarWithoutText)
{
    // Section -1 on layer B: a frame with no controls and an empty title.
    auto frame = makeFrame (-1, 1);
    frame->setSectionBounds (0, 320, 130, 319);
    frame->shown = true;
    auto image = paintFrameAlone (*frame);

    // The whole top 16 rows across the 130 px width carry the title-bar colour, so no title text
    // is drawn on them.
    for (int x = 0; x < 130; ++x)
        for (int y = 0; y < 16; ++y)
            ASSERT_EQ (image.getPixelAt (x, y).getARGB(), 0xff700010u) << x << "," << y;

    EXPECT_EQ (image.getPixelAt (60, 100).getARGB(), 0xff1a1b1eu);

    // A hidden frame paints nothing at all.
    frame->shown = false;
    // When shown is false, paint leaves every pixel transparent.
    EXPECT_TRUE (opaqueBounds (paintFrameAlone (*frame)).isEmpty());
}

// A value shown through a frame that lacks the matching extra widget, or for no
// control at all, changes only what exists.
TEST_F (GroupClassTest, FramesWithoutExtraWidgetsIgnoreTheirValues)
{
    auto oscillators = makeFrame (GroupClass::oscillators);
    auto character = makeFrame (GroupClass::character);
    auto empty = makeFrame (-1, 1);

    for (auto* frame : { character.get(), empty.get() })
    {
        // Ids belonging to oscillator shapes, envelopes and the split point. An id the oscillators
        // frame lacks falls back to its control 0, so a real control is always passed.
        for (int index : { 12, 15, 28, 31, 180, 195, 424 })
        {
            auto* control = oscillators->findControl (index);

            if (control == nullptr)
                control = oscillators->controls[0];

            frame->showControlValue (control, 5);
        }

        // A null control, an expansion request, a control click and a broadcast from an unrelated
        // frame must all leave these frames as they were; in particular neither of them turns
        // expanded.
        frame->showControlValue (nullptr, 5);
        frame->setABModeExpanded (true);
        frame->controlClicked (3);
        frame->changeListenerCallback (oscillators.get());
        EXPECT_FALSE (frame->isABModeExpanded());
    }

    // A frame with no controls finds none.
    EXPECT_EQ (empty->findControl (0), nullptr);
}
