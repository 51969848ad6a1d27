#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** The pitch wheel or the modulation wheel of the keyboard strip, drawn from a
    35-frame film strip. A drag moves it one step per pixel, the mouse wheel one
    step per notch. The pitch wheel sends pitch bend (value × 128) and springs
    back to 64 on release (also when the editor closes while it is held); the modulation wheel sends controller 1 and moves the
    host parameter of controller 1 (host index 625) without touching the edit
    buffer. setValue without sending follows what the instrument sends.

    Thread: message thread only.
*/
class WheelCnt : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    static constexpr int modWheelHostIndex = 625;
    static constexpr int pitchRestValue = 64;
    static constexpr int numFrames = 35;
    static constexpr int framePitch = 54;
    static constexpr int frameWidth = 55;
    static constexpr int frameHeight = 200;

    WheelCnt (MidiCntrState& model, int initialValue, bool isPitchWheel);
    ~WheelCnt() override;

    /** Clamps to 0..127; an unchanged value does nothing; sends only when asked. */
    void setValue (int newValue, bool send);
    /** The unscaled bounds in the strip, placed at the strip's scale. */
    void setGeometry (float x, float y, float width, float height);
    void setScale (float newScale);

    int getValue() const noexcept { return (int) value; }
    int getFrame() const noexcept { return frame; }
    float getScale() const noexcept { return scale; }
    bool isPitch() const noexcept { return isPitchWheel; }

    /** Film-strip frame of a value: trunc (value × 34 / 127) in float, as drawn. */
    static int frameForValue (int value) noexcept;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

    static constexpr const char* stripFile = "wheel_strip.png";

private:
    MidiCntrState& model;
    float scale = 1.0f;
    float value = -1.0f;
    static constexpr float frameFactor = 0.26771653f;   // 34 / 127
    int frame = 0;
    float minValue = 0.0f, maxValue = 127.0f;
    bool isPitchWheel = false;
    float x = 0.0f, y = 0.0f, width = 31.0f, height = 112.0f;
    juce::Image image;
    int dragStartY = 0;
    int dragStartValue = 0;
    bool held = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WheelCnt)
};
