/*
 * Shows and edits the piano's fixed note velocity, keeping its own copy and writing each change
 * into the model. setGeometry only stores the position; the bounds change when setScale multiplies
 * it. A press in the left 40 scaled px arms dragging, and each drag then sets 127 minus the raw y.
 */
#include "widgets/VelIndClass.h"

#include "synth/KyrResor.h"
#include "synth/MidiCntrState.h"
#include "widgets/QuillonLookAndFeel.h"

VelIndClass::VelIndClass (MidiCntrState& modelToUse) : model (modelToUse)
{
    valueBoxImage = KyrResor::loadPicture (valueBoxFile);
    setSize (70, 118);
}

void VelIndClass::setVelocity (int newVelocity)
{
    // Example: a drag at y 27 gives 100, at y −10 the 137 becomes 127, and at y 200 the −73
    // becomes 0. Once set, the value never returns to −1.
    newVelocity = juce::jlimit (0, 127, newVelocity);

    if (newVelocity == velocity)
        return;

    velocity = newVelocity;
    model.setKeyboardVelocity (newVelocity);
    // Only the bar and value box below the caption are repainted.
    repaint (0, (int) (16.0f * scale), (int) (60.0f * scale), (int) (102.0f * scale));
}

void VelIndClass::setGeometry (int newX, int newY, int newWidth, int newHeight)
{
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
}

void VelIndClass::setScale (float newScale)
{
    scale = newScale;
    setBounds ((int) ((float) x * scale), (int) ((float) y * scale), (int) ((float) width * scale), (int) ((float) height * scale));
}

void VelIndClass::mouseDown (const juce::MouseEvent& e)
{
    dragging = (float) e.x < 40.0f * scale;
}

void VelIndClass::mouseDrag (const juce::MouseEvent& e)
{
    if (dragging)
        setVelocity (127 - e.y);
}

void VelIndClass::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
}

void VelIndClass::paint (juce::Graphics& g)
{
    const auto s = scale;
    const auto h = 103.0f * s;

    g.drawImage (valueBoxImage, juce::Rectangle<float> (26.0f * s, 16.0f * s, 27.0f * s, 13.0f * s),
                 juce::RectanglePlacement::stretchToFit);

    const juce::Rectangle<float> bar (0.0f, 16.0f * s, 15.0f * s, h);
    g.setColour (juce::Colour (0x66374c53));
    g.fillRoundedRectangle (bar, 3.0f * s);

    // The unfilled top part: what the velocity leaves of the bar.
    const auto shown = juce::jmax (0, velocity);
    g.setColour (juce::Colour (0xff101010));
    g.fillRoundedRectangle (bar.withHeight ((float) (127 - shown) * h / 127.0f), 3.0f * s);

    g.setColour (juce::Colour (0xff4d5051));
    g.drawRoundedRectangle (bar, 3.0f * s, 1.6f * s);

    g.setColour (juce::Colour (0xff76bdd2));
    g.setFont (QuillonLookAndFeel::getArialFont (11.0f * s));
    g.drawText (velocity < 0 ? juce::String ("KBD") : juce::String (velocity),
                juce::Rectangle<float> (26.0f * s, 16.0f * s, 25.0f * s, 13.0f * s), juce::Justification::centred, false);

    g.setColour (juce::Colours::white);
    g.setFont (QuillonLookAndFeel::getArialFont (10.0f * s));
    g.drawText ("Note Velocity", juce::Rectangle<float> (0.0f, 0.0f, 80.0f * s, 13.0f * s), juce::Justification::centredLeft, true);
}
