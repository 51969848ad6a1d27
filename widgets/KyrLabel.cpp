/*
 * Paints a line of text, with an optional filled and bordered box, and reports presses. The
 * setters store their value and repaint. mouseDown sends a change message through
 * ChangeBroadcaster when the press falls inside the label, so listeners hear about it
 * asynchronously.
 */
#include "widgets/KyrLabel.h"

#include "widgets/QuillonLookAndFeel.h"

KyrLabel::KyrLabel() = default;

KyrLabel::~KyrLabel() = default;

void KyrLabel::setTextAndFont (const juce::String& newText, const juce::String& newFontName, float newHeight)
{
    text = newText;
    fontName = newFontName;
    fontHeight = newHeight;
    // This resets colour and justification, so call it before setTextColour or setJustification,
    // or their settings are lost.
    textColour = juce::Colour (0xffffffff);
    justification = juce::Justification::centred;
    repaint();
}

void KyrLabel::setText (const juce::String& newText)
{
    if (newText == text)
        return;

    text = newText;
    repaint();
}

void KyrLabel::setBoxStyle()
{
    setBoxStyle (borderedBox, juce::Colour (0xff000000), juce::Colour (0xff9f9f9f));
    // Opaque is correct here because the bordered style fills the whole area.
    setOpaque (true);
}

void KyrLabel::setBoxStyle (int style, juce::Colour fill, juce::Colour border)
{
    boxStyle = style;
    fillColour = fill;
    borderColour = border;
    repaint();
}

void KyrLabel::mouseDown (const juce::MouseEvent& e)
{
    // The left column and top row are excluded: on a 100x20 label, a press at x 0 or y 0 sends
    // nothing.
    if (e.x >= 1 && e.x < getWidth() && e.y > 0 && e.y < getHeight())
        sendChangeMessage();
}

void KyrLabel::paint (juce::Graphics& g)
{
    // Styles are ordered, so a bordered box is also filled.
    if (boxStyle >= filledBox)
    {
        g.setColour (fillColour);
        g.fillRect (getLocalBounds());
    }

    if (boxStyle >= borderedBox)
    {
        g.setColour (borderColour);
        g.drawRect (getLocalBounds(), 1);
    }

    // An owner that names no face gets "Arial" like every other text.
    const auto face = fontName.isEmpty() ? juce::String (QuillonLookAndFeel::arialName) : fontName;
    g.setFont (QuillonLookAndFeel::getFont (face, fontHeight, fontStyle));
    g.setColour (textColour);
    // The last argument turns off ellipses, so text that is too long is cut off at the edge.
    g.drawText (text, getLocalBounds(), juce::Justification (justification), false);
}
