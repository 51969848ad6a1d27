/*
 * Shows and edits one synthesizer parameter as one of five control kinds. setup stores the
 * unscaled layout and loads the pictures that the kind needs. The mouse and wheel handlers turn
 * gestures into setParamValue calls, and setParamValue passes the change to the processor. The
 * shown value changes only through setValue, which also works out the knob frame. setScale
 * multiplies every stored unscaled position, and the hit tests and paint use the same scale. Right
 * clicks, and clicks while the control is shown too small, go to listeners through notifyClicked.
 */
#include "widgets/KyrCont.h"

#include "plugin/VeltroAudioProcessor.h"
#include "synth/KyrResor.h"
#include "synth/ParDes.h"
#include "widgets/QuillonLookAndFeel.h"

namespace
{
    constexpr juce::uint32 valueTextColour = 0xffb6fffd;
    constexpr juce::uint32 captionColour = 0xffffffff;
    constexpr juce::uint32 litGlowColour = 0x33814141;

    // Size of one LED cell in the strip picture, in unscaled pixels; the unlit cell starts at x 0
    // and the lit cell at x 20.
    constexpr int ledWidth = 20;
    constexpr int ledHeight = 12;
    constexpr int boxRowHeight = 18;
    constexpr int arrowWidthUnscaled = 14;
}

KyrCont::KyrCont (VeltroAudioProcessor* processorToUse, int layerToUse)
    : processor (processorToUse), layer (layerToUse)
{
}

KyrCont::~KyrCont() = default;

void KyrCont::setup (int newParamIndex, const juce::String& newLabel, int x, int y, int newWidth, int newHeight,
                     int newMinValue, int newMaxValue, int newType, int newValueTable)
{
    paramIndex = newParamIndex;
    label = newLabel;
    // Unscaled geometry is kept so that setScale and setPosition can recompute the bounds; the
    // setBounds below ignores any scale already set.
    unscaledX = (float) x;
    unscaledTop = (float) (y - 16);
    unscaledWidth = (float) newWidth;
    unscaledHeight = (float) newHeight;
    width = newWidth;
    height = newHeight;
    minValue = newMinValue;
    maxValue = newMaxValue;
    type = newType;
    valueTable = newValueTable;
    // Because value becomes 0 here, a setValue(0, text) right after setup is dropped as unchanged
    // unless forgetShownValue is called first.
    value = 0;

    // The control's top lies 16 pixels above the y the builders give.
    setBounds (x, y - 16, newWidth, newHeight);

    switch (type)
    {
        case valueBox:
            boxImage = KyrResor::loadPicture (boxFile);
            arrowImage = KyrResor::loadPicture (arrowFile);
            overlayImage = KyrResor::loadPicture (overlayFile);
            break;

        case toggle:
        case abSwitch:
        case centredToggle:
            ledStrip = KyrResor::loadPicture (ledStripFile);
            break;

        // Knobs load no picture here; paint asks the processor's synth images to draw them.
        case knob:
            knobFrame = 0;
            break;

        default:
            break;
    }
}

// Maps value to 0..60 along a 300-degree sweep in 5-degree frames. For min 0, max 127 and value
// 64: (300 - 63 * 300/127) / 5 = 30.24, which rounds to frame 30. The result is also clamped to
// the last available frame.
int KyrCont::computeKnobFrame (int shownValue, int minimum, int maximum) noexcept
{
    // A knob with no range would divide by zero; it stands at its first frame.
    if (maximum <= minimum)
        return 0;

    const auto degreesPerStep = 300.0 / (double) (maximum - minimum);
    const auto frame = (300.0 - (double) (maximum - shownValue) * degreesPerStep) / 5.0;
    return juce::roundToInt (juce::jlimit (0.0, (double) (KyrResor::numKnobFrames - 1), frame));
}

void KyrCont::setValue (int newValue, const juce::String& newValueText)
{
    // Out-of-range values are shown at the nearest bound, so 200 with max 127 is shown as 127.
    newValue = juce::jmax (minValue, juce::jmin (maxValue, newValue));

    // Returning here also skips storing newValueText, so an unchanged value keeps its old text.
    if (newValue == value)
        return;

    value = newValue;

    if (type == knob)
        knobFrame = computeKnobFrame (value, minValue, maxValue);

    valueText = newValueText;
    repaint();
}

void KyrCont::setParamValue (int newValue, bool endGestureNow)
{
    newValue = juce::jmax (minValue, juce::jmin (maxValue, newValue));

    // Comparing with the shown value means that a drag staying on the same step sends nothing.
    // Without a processor, changes are dropped.
    if (newValue == value || processor == nullptr)
        return;

    // The shown value changes only when the model's change comes back through setValue.
    static_cast<CableListener*> (processor)->parameterChanged (getParameterId(), newValue, endGestureNow, true, true);
}

void KyrCont::setScale (float newScale)
{
    scale = newScale;
    applyBounds();
}

void KyrCont::setPosition (int x, int y)
{
    unscaledX = (float) x;
    unscaledTop = (float) (y - 16);
    applyBounds();
}

void KyrCont::applyBounds()
{
    // Each coordinate is truncated, not rounded: x 101 at scale 0.75 gives 75.75, which becomes
    // 75.
    setBounds ((int) (unscaledX * scale), (int) (unscaledTop * scale),
               (int) (unscaledWidth * scale), (int) (unscaledHeight * scale));
}

void KyrCont::notifyClicked()
{
    const auto id = getParameterId();
    listeners.callBackwards (*this, [id] (KyrContListener& l) { l.controlClicked (id); });
}

// The LED is centred in the control. For width 60, b = 20, and a hit needs 20*scale < x <
// 40*scale, with both ends exclusive.
bool KyrCont::toggleHit (int x) const
{
    const auto b = (width - ledWidth) / 2;
    return (float) b * scale < (float) x && (float) x < (float) (b + ledWidth) * scale;
}

void KyrCont::mouseDown (const juce::MouseEvent& e)
{
    // A right click, or any click on a section shown too small, asks the owner to enlarge it.
    if (e.mods.isRightButtonDown() || scale < minScaleForEditing)
    {
        // Clearing dragging makes any drag that follows this click do nothing.
        dragging = false;
        notifyClicked();
        return;
    }

    mouseDownX = e.x;
    mouseDownY = e.y;
    const auto x = (float) e.x;

    switch (type)
    {
        case valueBox:
            // Only the top box row (18 unscaled pixels) arms the popup; clicks on the label below
            // it do not.
            if ((float) e.y < (float) boxRowHeight * scale)
                boxPressed = true;
            break;

        case toggle:
            // The hit zone covers the left 25 unscaled pixels, around the LED drawn at x 4.
            if (x < 25.0f * scale)
                setParamValue (value == 0 ? 1 : 0, false);
            break;

        case knob:
            // The drag is measured against the value at the press, not added up event by event, so
            // the steps do not drift.
            dragStartValue = value;
            dragging = true;
            break;

        case abSwitch:
            // A click on either LED while one is lit returns the switch to 0.
            if (x < 28.0f * scale)
                setParamValue (value == 0 ? 1 : 0, false);
            else if (x > 35.0f * scale)
                setParamValue (value == 0 ? 2 : 0, false);
            break;

        case centredToggle:
            if (toggleHit (e.x))
                setParamValue (value == 0 ? 1 : 0, false);
            break;

        default:
            break;
    }
}

void KyrCont::mouseDrag (const juce::MouseEvent& e)
{
    // dragging is set only by a knob's mouseDown, so other kinds ignore drags.
    if (scale < minScaleForEditing || ! dragging)
        return;

    // One step per pixel, or per 15 pixels for short ranges; right and up raise the value.
    const auto pixelsPerStep = maxValue < 15 ? 15 : 1;
    // For example, with maxValue 10, dx 32 and dy -10 give 2 - 0 = +2 (integer division
    // truncates); with maxValue 127, dx 5 and dy -3 give +8.
    const auto dx = e.x - mouseDownX;
    const auto dy = e.y - mouseDownY;
    setParamValue (dragStartValue + dx / pixelsPerStep - dy / pixelsPerStep, false);
}

void KyrCont::mouseUp (const juce::MouseEvent& e)
{
    // A right-click release is ignored; the right-click press already cleared dragging.
    if (e.mods.isRightButtonDown())
        return;

    // The popup opens only when both press and release fall in the top row of a value box.
    const auto openPopup = type == valueBox && boxPressed && (float) e.y < (float) boxRowHeight * scale;
    dragging = false;
    boxPressed = false;

    if (! openPopup)
        return;

    // If the nested menu loop deletes this control, the code returns without touching any member.
    const juce::Component::SafePointer<KyrCont> self (this);
    const auto chosen = showValueMenu();

    if (self == nullptr)
        return;

    // A dismissed menu gives -1 and sends nothing; a choice is sent as a finished gesture.
    if (chosen >= 0)
        setParamValue (chosen, true);
}

int KyrCont::showValueMenu()
{
    return ParDes::showValueMenu (this, valueTable, maxValue);
}

void KyrCont::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Each wheel event moves one step whatever its size. Up raises the value, and the wheel works
    // at any scale.
    if (wheel.deltaY > 0.0f)
        setParamValue (value + 1, false);
    else if (wheel.deltaY < 0.0f)
        setParamValue (value - 1, false);
}

void KyrCont::drawLed (juce::Graphics& g, int x, int y, bool lit) const
{
    // The source rectangle picks the 20x12 lit or unlit cell, and the destination scales it.
    g.drawImage (ledStrip, x, y, (int) ((float) ledWidth * scale), (int) ((float) ledHeight * scale),
                 lit ? ledWidth : 0, 0, ledWidth, ledHeight);
}

void KyrCont::paint (juce::Graphics& g)
{
    const auto s = scale;
    const auto sc = [s] (int unscaled) { return (int) ((float) unscaled * s); };
    const auto scaledWidth = sc (width);
    const auto scaledHeight = sc (height);

    switch (type)
    {
        case valueBox:
        {
            g.setColour (juce::Colour (0xff000000));
            // The box picture is drawn 200 unscaled pixels wide whatever the control's width.
            g.drawImage (boxImage, 0, 0, sc (200), sc (boxRowHeight), 0, 0, 200, 18);
            g.drawImage (arrowImage, sc (width - arrowWidthUnscaled), 0, sc (arrowWidthUnscaled), sc (boxRowHeight), 0, 0, 14, 18);
            g.drawImage (overlayImage, 0, 0, scaledWidth, sc (boxRowHeight), 0, 0, 100, 17);

            const auto valueFont = QuillonLookAndFeel::getArialFont (12.0f * s);
            g.setFont (valueFont);
            g.setColour (juce::Colour (valueTextColour));

            // Centred on the whole box while it clears the arrow; a longer text is
            // fitted (squeezed to at most 0.75) into the part left of the arrow.
            const auto arrowLeft = sc (width - arrowWidthUnscaled);

            // Centred text ends at (W + textWidth) / 2, which clears the arrow when textWidth <= 2
            // * arrowLeft - W. For W 100 at scale 1, arrowLeft is 86 and the limit is 72.
            if (valueFont.getStringWidthFloat (valueText) <= (float) (2 * arrowLeft - scaledWidth))
                g.drawText (valueText, 0, 0, scaledWidth, sc (20), juce::Justification::centred, true);
            else
                g.drawFittedText (valueText, sc (2), 0, arrowLeft - sc (2), sc (20), juce::Justification::centred, 1, 0.75f);
            g.setColour (juce::Colour (captionColour));
            g.drawText (label, 0, sc (8), scaledWidth, scaledHeight, juce::Justification::centred, true);
            break;
        }

        case toggle:
        {
            g.setColour (juce::Colour (0xff000000));

            // A value other than 0 or 1 draws no LED, only the label.
            if (value == 0)
            {
                drawLed (g, 4, 4, false);
            }
            else if (value == 1)
            {
                drawLed (g, 4, 4, true);
                g.setColour (juce::Colour (litGlowColour));
                g.fillRect (0, 0, sc (28), sc (20));
            }

            g.setFont (QuillonLookAndFeel::getArialFont (12.0f * s));
            g.setColour (juce::Colour (captionColour));
            g.drawText (label, sc (32), 0, scaledWidth, scaledHeight, juce::Justification::centredLeft, true);
            break;
        }

        case knob:
        {
            // Without a processor, a knob shows only its texts.
            if (processor != nullptr)
                processor->getSynthState().getImages().drawKnob (g, width, knobFrame, knobStyle, s);

            g.setColour (juce::Colour (captionColour));
            g.setFont (QuillonLookAndFeel::getArialFont (11.0f * s));
            g.drawText (valueText, sc (-2), sc (16), scaledWidth, scaledHeight, juce::Justification::centred, true);
            g.setFont (QuillonLookAndFeel::getArialFont (12.0f * s));
            g.drawText (label, 0, sc (26), scaledWidth, scaledHeight, juce::Justification::centred, true);
            break;
        }

        case abSwitch:
        {
            g.setColour (juce::Colour (0xff000000));

            // Any other value draws neither LED; the LEDs sit at x 0 and x 40 scaled.
            if (value == 0 || value == 1 || value == 2)
            {
                drawLed (g, 0, 0, value == 1);
                drawLed (g, sc (40), 0, value == 2);
            }

            g.setColour (juce::Colour (litGlowColour));

            // The 28-pixel glow sits behind the lit LED: from 0 for A, from 36 for B.
            if (value == 1)
                g.fillRect (0, 0, sc (28), sc (20));
            else if (value == 2)
                g.fillRect (sc (36), 0, sc (28), sc (20));

            break;
        }

        case centredToggle:
        {
            const auto b = (width - ledWidth) / 2;
            g.setColour (juce::Colour (0xff000000));

            if (value == 0)
            {
                drawLed (g, sc (b), 0, false);
            }
            else if (value == 1)
            {
                drawLed (g, sc (b), 0, true);
                g.setColour (juce::Colour (litGlowColour));
                // The glow starts 4 pixels left of the 20-pixel LED and is 28 wide, leaving 4
                // pixels on each side.
                g.fillRect (sc (b - 4), 0, sc (28), sc (16));
            }

            g.setFont (QuillonLookAndFeel::getArialFont (12.0f * s));
            g.setColour (juce::Colour (captionColour));
            g.drawText (label, 0, sc (10), scaledWidth, scaledHeight, juce::Justification::centred, true);
            break;
        }

        default:
            break;
    }
}
