/*
 * Turns drags on an X/Y pad into the two slider values and draws a crosshair from the model. setXY
 * clamps both values, sends only what differs from the pad's own last-sent values, and then
 * remembers them. paint reads the model instead, so the crosshair moves only once the model holds
 * the new values.
 */
#include "widgets/P_Pad.h"

#include "synth/KyrResor.h"
#include "synth/MidiCntrState.h"

namespace
{
    constexpr float valuesPerPixel = 1.4545455f;   // 128 / 88
    constexpr double pixelsPerValue = 0.6875;      // 88 / 128
}

P_Pad::P_Pad (MidiCntrState& modelToUse) : model (modelToUse)
{
    image = KyrResor::loadPicture (padFile);
    setSize (padSize, padSize);
}

void P_Pad::setScale (float newScale)
{
    scale = newScale;
    repaint();
}

void P_Pad::setXY (int slider1, int slider2)
{
    slider1 = juce::jlimit (0, 127, slider1);
    slider2 = juce::jlimit (0, 127, slider2);

    // When nothing changed it returns early and does not repaint.
    if (slider1 == slider1Value && slider2 == slider2Value)
        return;

    if (slider1 != slider1Value)
        model.callCableListeners (MidiCntrState::slider1Id, slider1, false);

    if (slider2 != slider2Value)
        model.callCableListeners (MidiCntrState::slider2Id, slider2, false);

    slider1Value = slider1;
    slider2Value = slider2;
    repaint();
}

void P_Pad::mouseDrag (const juce::MouseEvent& e)
{
    // 88 px span 0..127, with y counted from the bottom: y 0 gives 128, which is held at 127, and
    // y 44 gives 64.
    const auto up = (float) (88 - (int) ((float) e.y / scale)) * valuesPerPixel;
    const auto right = (float) (int) ((float) e.x / scale) * valuesPerPixel;
    setXY ((int) juce::jlimit (0.0f, 127.0f, up), (int) juce::jlimit (0.0f, 127.0f, right));
}

void P_Pad::mouseUp (const juce::MouseEvent&)
{
    // These are two separate calls, so the second one passes the slider 1 value that the first may
    // have just set to 0.
    if (model.getSliderValue (MidiCntrState::sliderLatch1Id) < 1)
        setXY (0, slider2Value);

    if (model.getSliderValue (MidiCntrState::sliderLatch2Id) < 1)
        setXY (slider1Value, 0);
}

void P_Pad::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    const auto side = (int) ((float) padSize * scale);
    g.drawImage (image, 0, 0, side, side, 0, 0, image.getWidth(), image.getHeight());

    g.setColour (juce::Colour (0xffc8c8c8));
    const auto a = model.getSliderValue (MidiCntrState::slider1Id);
    const auto b = model.getSliderValue (MidiCntrState::slider2Id);

    if (a > 0)
    {
        // A slider at 127 gives 89 - 87.3, which truncates to 1; at 64 the line sits at 45; a
        // value of 0 draws no line.
        const auto lineY = (float) juce::jmax (1, (int) (89.0 - a * pixelsPerValue)) * scale;
        g.drawHorizontalLine ((int) lineY, scale, 89.0f * scale);
    }

    if (b > 0)
    {
        const auto lineX = (float) (int) (b * pixelsPerValue + 1.0) * scale;
        g.drawVerticalLine ((int) lineX, scale, 89.0f * scale);
    }
}
