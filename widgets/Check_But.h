#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A check box with an optional caption. The tick flips on the press, which
    sends a change message; the owner reads isTicked.

    Thread: message thread only.
*/
class Check_But : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    Check_But();
    ~Check_But() override;

    void setState (bool ticked);
    bool getTicked() const noexcept { return isTicked; }
    bool isPressed() const noexcept { return pressed; }

    /** The caption, drawn to the right of the box when shown. */
    void setText (const juce::String& newText, bool show);
    void setTextColour (juce::Colour colour) { textColour = colour; repaint(); }
    void setFontSize (float size) { fontSize = size; repaint(); }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    static constexpr const char* emptyBoxFile = "check_box_empty.png";
    static constexpr const char* tickedBoxFile = "check_box_ticked.png";
    static constexpr const char* pressedBoxFile = "check_box_pressed.png";

private:
    bool isTicked = false;
    bool pressed = false;
    juce::Colour textColour { 0xff000000 };
    float fontSize = 14.0f;
    juce::String text;
    bool showText = false;
    juce::Image emptyBox, tickedBox, pressedBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Check_But)
};
