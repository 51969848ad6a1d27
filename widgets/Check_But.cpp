/*
 * A check box that loads three box pictures and draws the pressed one while the mouse is down,
 * otherwise the ticked or empty one. The tick flips on mouse down, which broadcasts a change;
 * mouse up only clears the pressed look, and setState changes the tick without any broadcast.
 */
#include "widgets/Check_But.h"

#include "synth/KyrResor.h"
#include "widgets/QuillonLookAndFeel.h"

Check_But::Check_But()
{
    emptyBox = KyrResor::loadPicture (emptyBoxFile);
    tickedBox = KyrResor::loadPicture (tickedBoxFile);
    pressedBox = KyrResor::loadPicture (pressedBoxFile);
    setSize (30, 30);
}

Check_But::~Check_But() = default;

void Check_But::setState (bool ticked)
{
    isTicked = ticked;
    repaint();
}

void Check_But::setText (const juce::String& newText, bool show)
{
    text = newText;
    showText = show;
    repaint();
}

void Check_But::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    // The tick changes on the press itself, so moving off before releasing does not undo it.
    isTicked = ! isTicked;
    repaint();
    sendChangeMessage();
}

void Check_But::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();
}

void Check_But::paint (juce::Graphics& g)
{
    if (showText)
    {
        g.setFont (QuillonLookAndFeel::getArialFont (fontSize));
        g.setColour (textColour);
        // The caption starts at x 30, to the right of the box drawn at x 2.
        g.drawText (text, 30, 0, 300, 15, juce::Justification::centredLeft, true);
    }

    // The pressed picture wins over the tick state while the mouse is down.
    const auto& box = pressed ? pressedBox : (isTicked ? tickedBox : emptyBox);
    g.setColour (juce::Colour (0xff000000));
    g.drawImage (box, 2, 2, 20, 11, 0, 0, box.getWidth(), box.getHeight());
}
