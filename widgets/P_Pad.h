#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** An X/Y pad in the "SLIDERS" section that drives both slider positions at
    once: up is slider 1 high, right is slider 2 high, 88 px spanning the range.
    Changes go out through the model's cable listeners as 1025 and 1026, compared
    with the values the pad last sent; on release a slider whose latch is off
    returns to 0. It draws a crosshair at the model's slider positions.

    Its section places it at (18, 210, 90, 90) times its scale; whoever handles
    the slider-changed event repaints it.
    Thread: message thread only.
*/
class P_Pad : public juce::Component,
              public juce::ChangeBroadcaster
{
public:
    static constexpr int padSize = 90;

    explicit P_Pad (MidiCntrState& model);

    /** Sends what differs from the values last sent, then remembers both. */
    void setXY (int slider1, int slider2);
    void setScale (float newScale);

    int getSlider1Value() const noexcept { return slider1Value; }
    int getSlider2Value() const noexcept { return slider2Value; }
    float getScale() const noexcept { return scale; }

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

    static constexpr const char* padFile = "touch_pad.png";

private:
    MidiCntrState& model;
    int slider1Value = 0;
    int slider2Value = 0;
    float scale = 1.0f;
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (P_Pad)
};
