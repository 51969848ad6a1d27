/*
 * Shows one touch slider as two LED columns and turns drags into position and pressure changes. A
 * user's change goes through setPositionAndPressure, which sends only the values that differ from
 * the model and then stores both in the model. showPositionAndPressure stores values coming from
 * the model side without sending anything. paint reads the model and records what it drew, and
 * showPositionAndPressure compares against that record to repaint a lagging display. Pressure is a
 * single model value shared by both sliders.
 */
#include "widgets/P_Slider.h"

#include "synth/KyrResor.h"
#include "synth/MidiCntrState.h"

namespace
{
    // A column lights one cell for each threshold the value exceeds: 0 lights none, 1 lights one,
    // 30 lights three and 127 lights all nine.
    constexpr int thresholds[] { 0, 12, 24, 33, 50, 63, 88, 100, 113 };
    constexpr int cellTops[] { 113, 100, 87, 74, 61, 48, 35, 22, 9 };
}

P_Slider::P_Slider (MidiCntrState& modelToUse, int number)
    : model (modelToUse), sliderNumber (number == 2 ? 2 : 1)
{
    image = KyrResor::loadPicture (panelFile);
    setSize (20, 20);
}

int P_Slider::getPositionId() const noexcept
{
    return sliderNumber == 1 ? MidiCntrState::slider1Id : MidiCntrState::slider2Id;
}

int P_Slider::getLatchId() const noexcept
{
    return sliderNumber == 1 ? MidiCntrState::sliderLatch1Id : MidiCntrState::sliderLatch2Id;
}

void P_Slider::setScale (float newScale)
{
    scale = newScale;
    repaint();
}

void P_Slider::send (int paramId, int value)
{
    model.callCableListeners (paramId, value, false);
}

void P_Slider::setPositionAndPressure (int position, int pressure)
{
    position = juce::jlimit (0, 127, position);
    pressure = juce::jlimit (0, 127, pressure);

    const auto positionId = getPositionId();
    const auto positionChanged = position != model.getSliderValue (positionId);
    const auto pressureChanged = pressure != model.getSliderValue (MidiCntrState::sliderPressureId);

    if (! positionChanged && ! pressureChanged)
        return;

    if (positionChanged)
        send (positionId, position);

    if (pressureChanged)
        send (MidiCntrState::sliderPressureId, pressure);

    // Both values are stored even when only one was sent, so the model matches the pointer.
    model.setParameterValue (positionId, position);
    model.setParameterValue (MidiCntrState::sliderPressureId, pressure);
    repaint();
}

void P_Slider::showPositionAndPressure (int position, int pressure)
{
    position = juce::jlimit (0, 127, position);
    pressure = juce::jlimit (0, 127, pressure);
    const auto positionId = getPositionId();

    // The model may hold the values already (the processor stores them as it sends):
    // then only a display that lags behind is repainted.
    if (position == model.getSliderValue (positionId) && pressure == model.getSliderValue (MidiCntrState::sliderPressureId)
        && position == paintedPosition && pressure == paintedPressure)
        return;

    model.setParameterValue (positionId, position);
    model.setParameterValue (MidiCntrState::sliderPressureId, pressure);
    repaint();
}

void P_Slider::mouseDrag (const juce::MouseEvent& e)
{
    // Height gives the position; the pointer's distance right of the slider the pressure.
    const auto position = juce::jlimit (0, 127, 127 - (int) ((float) e.y / scale));
    // Pressure counts from the panel's right edge: x 36 gives 0, x 100 gives 64, and anything left
    // of that edge is held at 0.
    const auto pressure = juce::jlimit (0, 127, (int) ((float) e.x / scale) - panelWidth);
    setPositionAndPressure (position, pressure);
}

void P_Slider::mouseUp (const juce::MouseEvent&)
{
    // Returning to 0 also clears the shared pressure.
    if (model.getSliderValue (getLatchId()) < 1)
        setPositionAndPressure (0, 0);
}

int P_Slider::litCells (int value) noexcept
{
    int lit = 0;

    for (auto threshold : thresholds)
        lit += value > threshold ? 1 : 0;

    return lit;
}

int P_Slider::cellTop (int k) noexcept
{
    // An out-of-range k is held to 1..9 before indexing.
    return cellTops[juce::jlimit (1, 9, k) - 1];
}

void P_Slider::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    g.drawImage (image, juce::Rectangle<float> (0.0f, 0.0f, (float) panelWidth * scale, (float) panelHeight * scale),
                 juce::RectanglePlacement::stretchToFit);

    const auto drawColumn = [&] (int value, float columnX, juce::Colour colour)
    {
        g.setColour (colour);

        for (int k = 1; k <= litCells (value); ++k)
            g.fillRect (juce::Rectangle<float> (columnX * scale, (float) cellTop (k) * scale, 8.0f * scale, 8.0f * scale));
    };

    // Recorded while painting, so showPositionAndPressure can tell whether the screen shows the
    // model's values; their starting value of -1 makes the first call repaint.
    paintedPosition = model.getSliderValue (getPositionId());
    paintedPressure = model.getSliderValue (MidiCntrState::sliderPressureId);
    drawColumn (paintedPosition, 21.0f, juce::Colour (0xff800000));
    drawColumn (paintedPressure, 6.0f, juce::Colour (0xffa3a3a3));
}
