#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A one-line label of the librarian: a filled background and a text, cut with
    an ellipsis when too long.

    Thread: message thread only.
*/
class SimpleLabel : public juce::Component
{
public:
    SimpleLabel (float fontSize, juce::Colour background, int fontStyle, int justification);
    ~SimpleLabel() override;

    void setText (const juce::String& newText);
    /** The decimal number, or nothing for n < 1. */
    void setCount (int n);
    const juce::String& getText() const noexcept { return text; }

    void paint (juce::Graphics& g) override;

    juce::Colour background;
    juce::Colour textColour { 0xffffffff };
    float fontSize = 12.0f;
    int fontStyle = juce::Font::plain;
    int justification = juce::Justification::left;

private:
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleLabel)
};
