/*
 * Builds and draws one section frame of the editor strip for one layer. The constructor picks a
 * builder by section id; the builder creates the section's KyrCont controls from SectionLayout
 * rows plus any section-specific widgets: sliders and pad, shape icons, an envelope graph, or the
 * split strip and keyboard. Control clicks and the graph's enlarge request go out as the frame's
 * change message with reason value + 100. Split-strip changes go out unchanged, while graph drags
 * and keyboard picks are written back through the section's own controls. Bounds are stored
 * unscaled and reapplied under the current scale, and showControlValue passes parameter values to
 * the matching control and to the widgets drawn from them.
 */
#include "editor/GroupClass.h"

#include "editor/SectionLayout.h"
#include "plugin/VeltroAudioProcessor.h"
#include "synth/ParDes.h"
#include "widgets/QuillonLookAndFeel.h"

#include "widgets/Envel.h"
#include "widgets/P_Pad.h"
#include "widgets/P_Slider.h"
#include "widgets/ShapeClass.h"
#include "widgets/ZoneKeyClass.h"
#include "widgets/ZoneKeyClassB.h"

namespace
{
    constexpr juce::uint32 frameColour = 0xff1a1b1e;
    constexpr juce::uint32 compactStripColour = 0xff18191d;
    constexpr juce::uint32 titleBarColour = 0xff700010;
    constexpr juce::uint32 titleColour = 0xfff0f0f0;

    // The "AB MODE" frame lives in the top bar, 52 px above the strip's origin.
    constexpr int abModeX = 667;
    constexpr int abModeY = -52;

    constexpr int envelopeGraphX = 426, envelopeGraphY = 46, envelopeGraphWidth = 226, envelopeGraphHeight = 82;

    constexpr std::array<int, 4> shapeIconY { 30, 102, 174, 246 };

    // Scaled positions are truncated toward zero rather than rounded, so at scale 0.75 a 130-pixel
    // height becomes 97.
    int truncated (float v) noexcept { return (int) v; }
}

GroupClass::GroupClass (VeltroAudioProcessor* processorToUse, int sectionIdToUse, int layerToUse)
    : processor (processorToUse), sectionId (sectionIdToUse), layer (layerToUse)
{
    // The frame is opaque and cached as an image, so moving or scrolling it does not repaint its
    // contents.
    setOpaque (true);
    setBufferedToImage (true);
    buildSection();
}

GroupClass::~GroupClass() = default;

juce::String GroupClass::getSectionTitle (int id)
{
    // The table is indexed by section id and has 16 entries; any id outside them gets an empty
    // title.
    static const char* const titles[] { "SLIDERS", "OSCILLATORS", "CHARACTER", "LOW PASS FILTER", "HIGH PASS FILTER",
                                        "VOLTAGE CONTROLLED AMPLIFIER", "FEEDBACK", "DELAY", "LOW FREQUENCY OSCILLATORS",
                                        "ENVELOPE 3", "ENVELOPE 4", "MODULATION", "DISTORTION", "UNISON", "ARPEGGIATOR",
                                        "AB MODE" };

    return juce::isPositiveAndBelow (id, (int) std::size (titles)) ? juce::String (titles[id]) : juce::String();
}

//==============================================================================
void GroupClass::buildSection()
{
    // Each known id builds its own content; ids without a case build nothing, which leaves an
    // empty frame.
    switch (sectionId)
    {
        case sliders:        buildSliders(); break;
        case oscillators:    buildOscillators(); break;
        case character:      buildCharacter(); break;
        case lowPassFilter:  buildLowPassFilter(); break;
        case highPassFilter: buildHighPassFilter(); break;
        case amplifier:      buildVca(); break;
        case feedback:       buildFeedback(); break;
        case delay:          buildDelays(); break;
        case lfos:           buildLfos(); break;
        case envelope3:      buildEnvelope3(); break;
        case envelope4:      buildEnvelope4(); break;
        case modulation:     buildModulation(); break;
        case distortion:     buildDistortion(); break;
        case unison:         buildUnison(); break;
        case arpeggiator:    buildArpeggiator(); break;
        case abMode:         buildAbMode(); break;
        default:             break;   // the empty frames
    }

    // addControls adds controls as hidden children; they are only shown here, once the section is
    // built, and each one reports clicks to this frame.
    for (auto* control : controls)
    {
        control->setVisible (true);
        control->addListener (this);
    }
}

void GroupClass::addControls()
{
    // One control is added per SectionLayout row for this section, in row order. A control's index
    // in controls is therefore its row's position, which setABModeExpanded, envelopeGraph editing
    // and showControlValue rely on.
    for (const auto& row : SectionLayout::getRows (sectionId))
    {
        auto* control = controls.add (new KyrCont (processor, layer));
        addChildComponent (control);
        control->setup (row.paramIndex, row.label, row.x, row.y, row.width, row.height, row.minValue, row.maxValue,
                        row.type, row.valueTable);

        // A knob style of 0 keeps the control's default style.
        if (row.knobStyle != 0)
            control->setKnobStyle (row.knobStyle);
    }
}

void GroupClass::buildSliders()
{
    addControls();

    // Without a processor there is no synth state for the sliders and pad, so the frame holds only
    // its controls.
    if (processor == nullptr)
        return;

    auto& model = processor->getSynthState();
    slider1 = std::make_unique<P_Slider> (model, 1);
    slider2 = std::make_unique<P_Slider> (model, 2);
    pad = std::make_unique<P_Pad> (model);

    // They send no change messages; the frame listens as it does to all its widgets.
    for (auto* slider : { slider1.get(), slider2.get() })
    {
        addAndMakeVisible (*slider);
        slider->addChangeListener (this);
    }

    addAndMakeVisible (*pad);
    pad->addChangeListener (this);

    placeSliders();
}

void GroupClass::placeSliders()
{
    if (slider1 == nullptr || slider2 == nullptr || pad == nullptr)
        return;

    const auto s = scale;
    // For example, at scale 0.5 the first slider lands at (8, 30) with a size of 18 by 65.
    const auto scaled = [s] (int v) { return truncated ((float) v * s); };
    slider1->setScale (s);
    slider1->setBounds (scaled (16), scaled (60), scaled (36), scaled (130));
    slider2->setScale (s);
    slider2->setBounds (scaled (72), scaled (60), scaled (36), scaled (130));
    pad->setScale (s);
    pad->setBounds (scaled (18), scaled (210), scaled (90), scaled (90));

    // Too small to edit, a click anywhere on the frame asks for the enlarged view,
    // as the controls do; the sliders and pad would send controller values instead.
    const auto editable = s >= minScaleForEditing;

    for (juce::Component* widget : { (juce::Component*) slider1.get(), (juce::Component*) slider2.get(), (juce::Component*) pad.get() })
        widget->setInterceptsMouseClicks (editable, false);
}

void GroupClass::buildOscillators()
{
    addControls();

    // The four icons are stacked at the fixed y positions in shapeIconY, one per oscillator, and
    // stay at scale 1 until setScale is called.
    for (size_t k = 0; k < shapeIcons.size(); ++k)
    {
        shapeIcons[k] = std::make_unique<ShapeClass> (shapeIconY[k]);
        addAndMakeVisible (*shapeIcons[k]);
        shapeIcons[k]->setScale (1.0f);
    }
}

void GroupClass::buildCharacter()     { addControls(); }
void GroupClass::buildHighPassFilter() { addControls(); }
void GroupClass::buildFeedback()      { addControls(); }
void GroupClass::buildDelays()        { addControls(); }
void GroupClass::buildLfos()          { addControls(); }
void GroupClass::buildModulation()    { addControls(); }
void GroupClass::buildDistortion()    { addControls(); }
void GroupClass::buildUnison()        { addControls(); }
void GroupClass::buildArpeggiator()   { addControls(); }

void GroupClass::buildLowPassFilter() { addControls(); addEnvelopeGraph(); }
void GroupClass::buildVca()           { addControls(); addEnvelopeGraph(); }
void GroupClass::buildEnvelope3()     { addControls(); addEnvelopeGraph(); }
void GroupClass::buildEnvelope4()     { addControls(); addEnvelopeGraph(); }

void GroupClass::addEnvelopeGraph()
{
    // The frame listens to the graph for enlarge requests and value drags; changeListenerCallback
    // tells the two apart.
    envelopeGraph = std::make_unique<Envel> (processor);
    envelopeGraph->setSectionId (sectionId);
    addAndMakeVisible (*envelopeGraph);
    envelopeGraph->addChangeListener (this);
    envelopeGraph->setBounds (envelopeGraphX, envelopeGraphY, 218, 80);
}

void GroupClass::buildAbMode()
{
    addControls();

    // The compact strip starts at its full unscaled size; setScale and setABModeExpanded resize it
    // later.
    splitStrip = std::make_unique<ZoneKeyClass>();
    addAndMakeVisible (*splitStrip);
    splitStrip->addChangeListener (this);
    splitStrip->setBounds (0, 0, ZoneKeyClass::unscaledWidth, ZoneKeyClass::unscaledHeight);

    // The keyboard starts hidden; setABModeExpanded shows it in place of the strip.
    splitKeyboard = std::make_unique<ZoneKeyClassB>();
    splitKeyboard->setScale (1.0f);
    addChildComponent (*splitKeyboard);
    splitKeyboard->addChangeListener (this);
}

//==============================================================================
void GroupClass::setSectionBounds (int x, int y, int width, int height)
{
    // Bounds are kept unscaled, so every later scale change recomputes them from the same numbers.
    unscaledX = x;
    unscaledY = y;
    unscaledWidth = width;
    unscaledHeight = height;
    applyFrameBounds();
}

void GroupClass::applyFrameBounds()
{
    const auto s = scale;
    // Only the section's own position and size are scaled; the top-bar offset is added unscaled.
    // For example, at scale 0.5 a frame at y 320 lands at 160 plus that offset.
    setBounds (truncated ((float) unscaledX * s), truncated ((float) unscaledY * s + (float) topBarHeight),
               truncated ((float) unscaledWidth * s), truncated ((float) unscaledHeight * s));
}

void GroupClass::setScale (float newScale)
{
    scale = newScale;

    // Each control rescales itself before the frame's own bounds are recomputed at the end.
    for (auto* control : controls)
        control->setScale (newScale);

    switch (sectionId)
    {
        case sliders:
            placeSliders();
            break;

        case oscillators:
            for (auto& icon : shapeIcons)
                if (icon != nullptr)
                    icon->setScale (newScale);
            break;

        case lowPassFilter:
        case amplifier:
        case envelope3:
        case envelope4:
            if (envelopeGraph != nullptr)
            {
                envelopeGraph->setScale (newScale);
                envelopeGraph->setBounds (truncated ((float) envelopeGraphX * newScale),
                                          truncated ((float) envelopeGraphY * newScale),
                                          truncated ((float) envelopeGraphWidth * newScale),
                                          truncated ((float) envelopeGraphHeight * newScale));
            }
            break;

        case abMode:
            // The compact strip is drawn at 0.8, whatever the frame's scale.
            if (splitStrip != nullptr)
            {
                splitStrip->setScale (0.8f);
                splitStrip->setBounds (0, 0, 215, 14);
            }
            break;

        default:
            break;
    }

    // Applied last, so the frame's new size matches its rescaled children.
    applyFrameBounds();
}

void GroupClass::setABModeExpanded (bool expanded)
{
    // Only the AB MODE frame, and only when it holds at least its split point and mode switch, can
    // switch layout; other frames ignore the call.
    if (sectionId != abMode || controls.size() < 2)
        return;

    abModeExpanded = expanded;
    // controls[0] and controls[1] are the first two SectionLayout rows of AB MODE.
    auto* splitPoint = controls[0];
    auto* modeSwitch = controls[1];

    if (expanded)
    {
        if (splitStrip != nullptr)
            splitStrip->setVisible (false);

        // The keyboard takes the note the strip shows (setSplitNote repaints only a new one).
        if (splitStrip != nullptr && splitKeyboard != nullptr)
            splitKeyboard->setSplitNote (splitStrip->getShownNote());

        if (splitKeyboard != nullptr)
            splitKeyboard->setVisible (true);

        // Positions are unscaled. The expanded frame is 600 by 100, with the switch at the lower
        // left and the split point at the right.
        splitPoint->setPosition (537, 55);
        modeSwitch->setPosition (24, 80);
        unscaledWidth = 600;
        unscaledHeight = 100;
    }
    else
    {
        if (splitKeyboard != nullptr)
            splitKeyboard->setVisible (false);

        if (splitStrip != nullptr)
        {
            // Only as wide as the strip draws itself: a wider strip would shade the
            // split-point box beside it and take that box's clicks.
            const auto stripScale = splitStrip->getScale();
            // The size is the strip's unscaled size times its own scale, which setScale fixes at
            // 0.8, truncated.
            splitStrip->setBounds (0, 3, truncated ((float) ZoneKeyClass::unscaledWidth * stripScale),
                                   truncated ((float) ZoneKeyClass::unscaledHeight * stripScale));
            splitStrip->setVisible (true);
        }

        // The A/B switch lies below the 18-pixel strip: only the split point shows.
        splitPoint->setPosition (216, 16);
        modeSwitch->setPosition (0, 60);
        unscaledWidth = 260;
        unscaledHeight = 18;
    }

    // Both layouts sit at the fixed top-bar position, replacing any bounds given by
    // setSectionBounds.
    unscaledX = abModeX;
    unscaledY = abModeY;
    applyFrameBounds();
    // A repaint is needed because the frame's content switches between the plain compact fill and
    // the full frame.
    repaint();
}

//==============================================================================
KyrCont* GroupClass::findControl (int paramIndex) const
{
    // A linear search: the first control with the index wins, and the result is nullptr if the
    // section has none.
    for (auto* control : controls)
        if (control->getParamIndex() == paramIndex)
            return control;

    return nullptr;
}

void GroupClass::showControlValue (KyrCont* control, int value)
{
    if (control == nullptr)
        return;

    // The control shows the value together with its text from the control's value table.
    control->setValue (value, ParDes::getValueText (control->getValueTable(), value));
    const auto index = control->getParamIndex();

    // Some parameters also drive the section's extra widgets. For example, index 186 goes to
    // envelope-graph slot (186 − 180) / 4 = 1.
    if (index >= 12 && index <= 15)
    {
        // The icon is drawn from the shape and its oscillator's "Shape Mod".
        const auto oscillator = index - 12;

        // shapeIcons entries are null outside the oscillators frame, and controls[16 + oscillator]
        // is null when the frame has fewer controls, so other frames skip this step.
        if (auto* icon = shapeIcons[(size_t) oscillator].get())
            if (auto* shapeMod = controls[16 + oscillator])
            {
                icon->setShape (value);
                icon->setAmount (shapeMod->getValue());
            }
    }
    else if (index >= 28 && index <= 31)
    {
        // Indices 28..31 only set the amount of icon 0..3; for example 30 sets icon 2.
        if (auto* icon = shapeIcons[(size_t) (index - 28)].get())
            icon->setAmount (value);
    }
    else if (index >= 180 && index <= 195)
    {
        // Attacks, decays, sustains and releases of the four envelopes, in groups of four.
        if (envelopeGraph != nullptr)
            envelopeGraph->setValue ((index - 180) / 4, value);
    }
    else if (index == 424)
    {
        // The split point moves the compact strip's shown note, and moves the keyboard's note only
        // while the keyboard is visible. A hidden keyboard takes the strip's note when the frame
        // is expanded.
        if (splitStrip != nullptr)
            splitStrip->setShownNote (value);

        if (splitKeyboard != nullptr && splitKeyboard->isVisible())
            splitKeyboard->setSplitNote (value);
    }
}

//==============================================================================
void GroupClass::controlClicked (int value)
{
    // The reason is offset by 100 from the value, so value 3 gives reason 103.
    reason = value + 100;
    sendChangeMessage();
}

void GroupClass::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == nullptr)
        return;

    if (source == envelopeGraph.get())
    {
        const auto graphReason = envelopeGraph->getReason();

        // Other graph reasons are ignored.
        if (graphReason == Envel::enlargeRequested)
            controlClicked (envelopeGraph->getSectionId());
        else if (graphReason == Envel::valuesDragged)
            envelopeEdited();
    }
    else if (source == splitStrip.get())
    {
        // Split-strip changes go out with the frame's current reason unchanged.
        sendChangeMessage();
    }
    else if (source == splitKeyboard.get())
    {
        splitKeyboardChanged();
    }
}

void GroupClass::envelopeEdited()
{
    // The graph's values reach the instrument through the section's own
    // controls, each of which sends only a value that differs from its own.
    const auto first = sectionId == lowPassFilter ? 7 : 3;

    // The frame needs the four envelope controls at positions first to first + 3; if it has fewer
    // controls, or no graph, nothing is written.
    if (controls.size() < first + 4 || envelopeGraph == nullptr)
        return;

    const int values[] { envelopeGraph->getAttack(), envelopeGraph->getDecay(), envelopeGraph->getSustain(),
                         envelopeGraph->getRelease() };

    // Values are matched to controls by position: first gets the attack and first + 3 the release.
    // On the low pass filter that means controls 7 to 10.
    for (int i = 0; i < 4; ++i)
        controls[first + i]->setParamValue (values[i], false);
}

void GroupClass::splitKeyboardChanged()
{
    if (controls.isEmpty() || splitKeyboard == nullptr)
        return;

    auto* splitPoint = controls[0];
    // The note is clamped to the split point's range. With a range of 0 to 96, for example,
    // pointing at 100 gives 96, and the keyboard is moved back to 96 below.
    const auto note = juce::jlimit (splitPoint->getMinValue(), splitPoint->getMaxValue(),
                                    splitKeyboard->getShownNote());
    const auto text = ParDes::getValueText (splitPoint->getValueTable(), note);
    const auto keyboardReason = splitKeyboard->getReason();

    // Past the range the pointer names notes the split point cannot hold: the keyboard
    // shows the one the control shows and sends.
    if (note != splitKeyboard->getShownNote())
        splitKeyboard->setSplitNote (note);

    if (keyboardReason == ZoneKeyClassB::noteMoved)
    {
        // While dragging, the note is only shown on the control; nothing is sent.
        splitPoint->setValue (note, text);
    }
    else if (keyboardReason == ZoneKeyClassB::noteChosen)
    {
        // A drag has already shown the note on the control, so comparing with the
        // shown value would send nothing: compare with what the model holds.
        const auto stored = processor != nullptr ? processor->getSynthState().getParameterValue (splitPoint->getParameterId())
                                                 : splitPoint->getValue();

        if (note != stored)
        {
            // Forgetting the shown value makes setParamValue see a difference, so it sends the
            // note.
            splitPoint->forgetShownValue();
            splitPoint->setParamValue (note, false);
        }

        // The note is shown in both cases, so the control's text matches it even when nothing was
        // sent.
        splitPoint->setValue (note, text);
    }
}

void GroupClass::mouseDown (const juce::MouseEvent& e)
{
    // Below the editing scale any click, and at any scale a right click, goes out as a change
    // message with the current reason. Other clicks on the frame itself do nothing.
    if (scale < minScaleForEditing || e.mods.isRightButtonDown())
        sendChangeMessage();
}

//==============================================================================
void GroupClass::paint (juce::Graphics& g)
{
    // A frame not marked as shown paints nothing.
    if (! shown)
        return;

    // Below 500 pixels wide, the AB MODE frame is the compact top-bar strip: it gets only a plain
    // fill, and its visible children draw the strip and the split point.
    if (sectionId == abMode && getWidth() < 500)
    {
        g.fillAll (juce::Colour (compactStripColour));
        return;
    }

    g.fillAll (juce::Colour (frameColour));

    if (sectionId == abMode)
        paintABMode (g);
    else
        paintFrame (g, getSectionTitle (sectionId), unscaledWidth);
}

void GroupClass::paintFrame (juce::Graphics& g, const juce::String& title, int width)
{
    const auto s = scale;
    g.setFont (QuillonLookAndFeel::getArialFont (12.0f * s, juce::Font::bold));
    g.setColour (juce::Colour (titleBarColour));
    // The title bar spans the unscaled width times the scale, so the bar and its text scale with
    // the frame.
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width * s, (float) titleBarHeight * s));

    g.setColour (juce::Colour (titleColour));
    g.drawText (title, 0, 0, truncated ((float) width * s), truncated ((float) titleBarHeight * s),
                juce::Justification::centred, true);

    switch (sectionId)
    {
        // Only these sections label their layer, with "A" for layer 0 and "B" otherwise, at the
        // left of the title bar.
        case oscillators: case character: case lowPassFilter: case feedback:
        case lfos: case envelope3: case modulation: case arpeggiator:
            g.drawText (layer == 0 ? "A" : "B", truncated (4.0f * s), 0, truncated (200.0f * s),
                        truncated ((float) titleBarHeight * s), juce::Justification::centredLeft, true);
            break;

        default:
            break;
    }
}

void GroupClass::paintABMode (juce::Graphics& g)
{
    paintFrame (g, "AB MODE", unscaledWidth);

    // Captions under the two LEDs of the A/B switch and beside the split point, unscaled.
    g.setColour (juce::Colour (0xffffffff));
    g.setFont (QuillonLookAndFeel::getArialFont (12.0f));
    g.drawText ("A + B", 20, 80, 30, 20, juce::Justification::centred, true);
    g.drawText ("A | B", 60, 80, 30, 20, juce::Justification::centred, true);
    g.drawText ("Split Point", 510, 18, 100, 20, juce::Justification::centred, true);
}
