#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** The note-velocity bar of the keyboard strip: a bar and a number showing the
    piano's fixed velocity, set by dragging up and down on the bar (127 minus the
    pointer's raw y). It writes the model's keyboard velocity, so the value
    outlives the editor; below 6 the piano takes the velocity from the click height.

    Thread: message thread only.
*/
class VelIndClass : public juce::Component
{
public:
    explicit VelIndClass (MidiCntrState& model);

    /** Clamps to 0..127; when changed stores it here and in the model and repaints. */
    void setVelocity (int newVelocity);
    void setGeometry (int x, int y, int width, int height);
    void setScale (float newScale);

    int getVelocity() const noexcept { return velocity; }
    bool isDragging() const noexcept { return dragging; }
    float getScale() const noexcept { return scale; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    static constexpr const char* valueBoxFile = "velocity_box.png";

private:
    MidiCntrState& model;
    int x = 35, y = 38, height = 120, width = 70;
    bool dragging = false;
    float scale = 1.0f;
    int velocity = -1;
    juce::Image valueBoxImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelIndClass)
};
