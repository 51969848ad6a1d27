/*
 * Draws the librarian button from two pictures and a caption. It passes presses, enters and exits
 * to its listeners, together with the id it was made with.
 */
#include "librarian/LibBut.h"
#include "widgets/QuillonLookAndFeel.h"

#include "synth/KyrResor.h"

LibBut::LibBut (const juce::String& captionText, int id, float captionFontSize)
    : caption (captionText), buttonId (id), fontSize (captionFontSize)
{
    face = KyrResor::loadPicture ("lib_button_face.png");
    cap = KyrResor::loadPicture ("lib_button_cap.png");
    setSize (60, 40);
}

LibBut::~LibBut() = default;

bool LibBut::notifyClicked()
{
    // The listener loop's result is returned as is, so a caller can stop using the button when a
    // listener has deleted it.
    return listeners.callBackwards (*this, [this] (LibButListener& l) { l.libButClicked (this, buttonId); });
}

void LibBut::setTopLeft (int x, int y)
{
    // Every button takes the fixed 100 by 34 size, whatever size the constructor gave it.
    setBounds (x, y, width, height);
    repaint();
}

void LibBut::setCaption (const juce::String& newCaption)
{
    caption = newCaption;
    repaint();
}

void LibBut::mouseDown (const juce::MouseEvent&)
{
    notifyClicked();
}

void LibBut::mouseEnter (const juce::MouseEvent&)
{
    listeners.callBackwards (*this, [this] (LibButListener& l) { l.libButEntered (this, buttonId); });
}

void LibBut::mouseExit (const juce::MouseEvent&)
{
    listeners.callBackwards (*this, [this] (LibButListener& l) { l.libButExited (this, buttonId); });
}

void LibBut::paint (juce::Graphics& g)
{
    // The face is drawn 24 pixels high and centred vertically; at a height of 34 it starts at y 5.
    // Both pictures are drawn at half their source size, with the cap as the 5 rightmost pixels.
    const auto y = (getHeight() - 24) / 2;
    g.drawImage (face, 0, y, 100, 24, 0, 0, 200, 48);
    g.drawImage (cap, getWidth() - 5, y, 5, 24, 0, 0, 10, 48);

    if (caption.isNotEmpty())
    {
        g.setColour (juce::Colour (0xfff7f7f7));
        g.setFont (QuillonLookAndFeel::getArialFont (fontSize, juce::Font::plain));
        g.drawText (caption, getLocalBounds(), juce::Justification::centred, true);
    }
}
