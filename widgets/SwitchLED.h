#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A switch drawn as a small LED with a caption; a press on the LED flips it
    and sends a change message. The owner reads isOn.

    Thread: message thread only.
*/
class SwitchLED : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    SwitchLED (const juce::String& text, float fontSize);
    ~SwitchLED() override;

    bool getOn() const noexcept { return isOn; }
    void setOn (bool on) { isOn = on; repaint(); }
    const juce::String& getText() const noexcept { return text; }

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    static constexpr const char* ledStripFile = "switch_led_strip.png";

private:
    bool isOn = false;
    juce::String text;
    float fontSize = 12.0f;
    juce::Image ledStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwitchLED)
};
