/*
 * Draws a category button from a face picture and a caption, and turns a press-and-release into a
 * change message. The constructor only stores the caption and id; applyStyle gives the size, loads
 * the face and sets the caption colours and font. The mouse handlers keep hover and pressed flags,
 * which paint turns into darkening overlays and the caption colour.
 */
#include "widgets/StBut.h"

#include "synth/KyrResor.h"
#include "widgets/QuillonLookAndFeel.h"

namespace
{
    constexpr int faceWidth = 100;
    constexpr int faceHeight = 18;
    constexpr int capWidth = 2;
}

StBut::StBut (const juce::String& captionText, int buttonId)
    : text (captionText), id (buttonId)
{
}

StBut::~StBut() = default;

void StBut::applyStyle()
{
    topLeft = {};
    setBounds (0, 0, faceWidth, faceHeight);
    face = KyrResor::loadPicture (faceFile);
    normalColour = juce::Colour (0xff000000);
    pressedColour = juce::Colour (0xffffffff);
    fontSize = 12.0f;
}

void StBut::setTopLeft (int x, int y)
{
    topLeft = { x, y };
    setTopLeftPosition (x, y);
}

void StBut::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void StBut::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void StBut::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void StBut::mouseUp (const juce::MouseEvent& e)
{
    // A release with no press recorded here sends nothing.
    if (! pressed)
        return;

    pressed = false;

    // Both edges count as inside; a release elsewhere is dropped.
    if (e.x >= 0 && e.x <= getWidth() && e.y >= 0 && e.y <= getHeight())
    {
        repaint();
        sendChangeMessage();
    }
}

void StBut::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    // Centres an 18-px face vertically; this is 0 at the default height.
    const auto top = (h - faceHeight) / 2;
    // The face picture may hold more than one state; the top half is the face.
    const auto sourceHeight = face.getHeight() / 2;

    g.setColour (juce::Colour (0xff000000));

    // At 100 px or wider, a 10-px slice from source x 2 is stretched across the whole width, then
    // 2-px caps are drawn over both ends. Narrower buttons copy the face's leftmost w columns and
    // add only the right cap, taken from the face's last 2 columns.
    if (w >= faceWidth)
    {
        g.drawImage (face, 0, top, w, h, capWidth, 0, 10, sourceHeight);
        g.drawImage (face, 0, top, capWidth, h, 0, 0, capWidth, sourceHeight);
        g.drawImage (face, w - capWidth, top, capWidth, h, faceWidth - capWidth, 0, capWidth, sourceHeight);
    }
    else
    {
        g.drawImage (face, 0, top, w, h, 0, 0, w, sourceHeight);
        g.drawImage (face, w - capWidth, top, capWidth, h, faceWidth - capWidth, 0, capWidth, sourceHeight);
    }

    if (hover)
    {
        g.setColour (juce::Colour (0x11000000));
        g.fillRect (getLocalBounds());
    }

    // Drawn after the hover tint, so a button that is both hovered and pressed gets both layers.
    if (pressed)
    {
        g.setColour (juce::Colour (0x22000000));
        g.fillRect (getLocalBounds());
    }

    g.setFont (QuillonLookAndFeel::getArialFont (fontSize));
    g.setColour (pressed ? pressedColour : normalColour);
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}
