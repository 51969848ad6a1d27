#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The category button of the librarian's category list: a face picture with a
    caption, darkened on hover and press. A click (press and release inside)
    sends a change message; owners compare the sender with their buttons.

    Thread: message thread only.
*/
class StBut : public juce::Component,
              public juce::ChangeBroadcaster
{
public:
    StBut (const juce::String& text, int id);
    ~StBut() override;

    /** Size 100 x 18 at (0, 0), the face picture, caption colours and font size. */
    void applyStyle();
    /** Moves the button, keeping its size. */
    void setTopLeft (int x, int y);

    int getId() const noexcept { return id; }
    const juce::String& getText() const noexcept { return text; }
    void setText (const juce::String& newText) { text = newText; repaint(); }
    bool isHovered() const noexcept { return hover; }
    bool isPressed() const noexcept { return pressed; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    static constexpr const char* faceFile = "category_button.png";

private:
    juce::String text;
    int id = 0;
    bool hover = false;
    bool pressed = false;
    juce::Colour normalColour { 0xff000000 };
    juce::Colour pressedColour { 0xffffffff };
    float fontSize = 12.0f;
    juce::Image face;
    juce::Point<int> topLeft;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StBut)
};
