#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A plain text label with an optional box, for status and channel lines.
    A press inside sends a change message.

    Thread: message thread only.
*/
class KyrLabel : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    enum BoxStyle
    {
        noBox = 0,
        filledBox = 1,
        borderedBox = 2
    };

    KyrLabel();
    ~KyrLabel() override;

    /** Text, font name and height; white, centred. */
    void setTextAndFont (const juce::String& newText, const juce::String& newFontName, float newHeight);
    /** Repaints only when the text changes. */
    void setText (const juce::String& newText);
    /** Black box with a grey 1-pixel border; the label becomes opaque. */
    void setBoxStyle();

    void setBoxStyle (int style, juce::Colour fill, juce::Colour border);
    void setFontHeight (float newHeight) { fontHeight = newHeight; repaint(); }
    void setFontName (const juce::String& newName) { fontName = newName; repaint(); }
    void setFontStyle (int newStyleFlags) { fontStyle = newStyleFlags; repaint(); }
    void setTextColour (juce::Colour colour) { textColour = colour; repaint(); }
    void setJustification (int newJustification) { justification = newJustification; repaint(); }

    const juce::String& getText() const noexcept { return text; }
    int getBoxStyle() const noexcept { return boxStyle; }

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    int boxStyle = noBox;
    float fontHeight = 12.0f;
    juce::Colour textColour { 0xffffffff };
    juce::String fontName;
    juce::String text;
    int justification = juce::Justification::centred;
    int fontStyle = juce::Font::plain;
    juce::Colour fillColour { 0xff000000 };
    juce::Colour borderColour { 0xff9f9f9f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KyrLabel)
};
