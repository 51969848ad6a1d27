#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** One of the instrument's two touch sliders, shown as two LED columns (position
    and the shared pressure) on its panel in the "SLIDERS" section. Dragging sets
    the position by height and the pressure by how far the pointer goes right of
    the slider; changes go out through the model's cable listeners (slider 1 as
    1025, slider 2 as 1026, pressure as 1027: controllers 14, 15 and 17). On
    release a slider whose latch is off returns to 0.

    Its section places it at (16, 60, 36, 130) or (72, 60, 36, 130) times its scale.
    Thread: message thread only; it reads the model's slider values, which host
    automation may change from the audio thread (they are atomic).
*/
class P_Slider : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    static constexpr int panelWidth = 36;
    static constexpr int panelHeight = 130;

    P_Slider (MidiCntrState& model, int sliderNumber);

    /** A user's change: sends what differs from the model, then stores both. */
    void setPositionAndPressure (int position, int pressure);
    /** The model's side (the slider-changed event): stores both and repaints when the
        model or the display differs from them; sends nothing. */
    void showPositionAndPressure (int position, int pressure);
    void setScale (float newScale);

    int getSliderNumber() const noexcept { return sliderNumber; }
    float getScale() const noexcept { return scale; }
    int getPositionId() const noexcept;
    int getLatchId() const noexcept;

    /** Lit cells (0..9) of a column showing the value. */
    static int litCells (int value) noexcept;
    /** Top of cell k (1..9) of a column, unscaled; cell 1 is the bottom one. */
    static int cellTop (int k) noexcept;

    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

    static constexpr const char* panelFile = "slider_panel.png";

private:
    void send (int paramId, int value);

    MidiCntrState& model;
    int sliderNumber = 1;
    float scale = 1.0f;
    juce::Image image;
    int paintedPosition = -1, paintedPressure = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (P_Slider)
};
