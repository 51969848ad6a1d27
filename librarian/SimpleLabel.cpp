/*
 * Stores a text and repaints on each change, and paint fills the background and draws the text
 * with the stored colour, font size, style and justification, skipping the text when it is empty.
 */
#include "librarian/SimpleLabel.h"
#include "widgets/QuillonLookAndFeel.h"

SimpleLabel::SimpleLabel (float size, juce::Colour backgroundColour, int style, int justificationFlags)
    : background (backgroundColour), fontSize (size), fontStyle (style), justification (justificationFlags)
{
    setSize (100, 20);
}

SimpleLabel::~SimpleLabel() = default;

void SimpleLabel::setText (const juce::String& newText)
{
    text = newText;
    repaint();
}

void SimpleLabel::setCount (int n)
{
    // Zero and negative counts give an empty text, so only the background is drawn; setCount (3)
    // shows "3".
    setText (n < 1 ? juce::String() : juce::String (n));
}

void SimpleLabel::paint (juce::Graphics& g)
{
    g.fillAll (background);

    if (text.isEmpty())
        return;

    g.setColour (textColour);
    g.setFont (QuillonLookAndFeel::getArialFont (fontSize, fontStyle));
    // The text strip is always 20 pixels high from the top, whatever the component's height.
    g.drawText (text, juce::Rectangle<int> (0, 0, getWidth(), 20), juce::Justification (justification), true);
}
