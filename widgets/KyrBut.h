#pragma once

#include "widgets/WidgetListeners.h"
#include "widgets/kyrbutChangeListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The text button of every panel and dialog. A child text button of the
    framework draws the face and takes the clicks; the caption is drawn over it.
    Clicks go to the kyrbutChangeListener list, last added first.

    Styles: 130 and 135 panel and tab buttons (light face, black caption),
    140 dialog buttons (dark face, white caption).

    Thread: message thread only.
*/
class KyrBut : public juce::Component,
               private juce::Button::Listener
{
public:
    enum Style
    {
        panelStyle = 130,
        tabStyle = 135,
        dialogStyle = 140
    };

    KyrBut (const juce::String& text, int id, int style);
    ~KyrBut() override;

    void setBoundsAndStyle (int x, int y, int width, int height, bool applyBounds);
    void addListener (kyrbutChangeListener* listener) { listeners.add (listener); }

    int getId() const noexcept { return id; }
    int getStyle() const noexcept { return style; }
    const juce::String& getText() const noexcept { return text; }
    /** Shows on the next repaint. */
    void setText (const juce::String& newText) { text = newText; }
    bool isPressed() const noexcept { return pressed; }
    float getFontSize() const noexcept { return fontSize; }
    void setFontSize (float newSize) { fontSize = newSize; repaint(); }
    juce::Colour getCaptionColour() const noexcept { return captionColour; }
    juce::TextButton* getFaceButton() const noexcept { return button.get(); }
    juce::Rectangle<int> getUnscaledBounds() const noexcept { return unscaledBounds; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;

private:
    void buttonClicked (juce::Button* clicked) override;
    void notifyListeners();
    bool hasOwnPressState() const noexcept { return style != panelStyle && style != tabStyle; }

    WidgetListeners<kyrbutChangeListener> listeners;
    juce::String text;
    int id = 0;
    juce::Colour captionColour { 0xff000000 };
    int style = 0;
    float fontSize = 12.0f;
    std::unique_ptr<juce::TextButton> button;
    bool pressed = false;
    juce::Rectangle<int> unscaledBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KyrBut)
};
