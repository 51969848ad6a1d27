#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Painters of the rotary knob film strips and the knob plates.
    Thread: the generator's main thread only. */
class KnobArt
{
public:
    /** One knob: soft shadow, knurled skirt, spun cap and a pointer at the angle
        (degrees clockwise from 12 o'clock). */
    static void drawKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float angleDegrees);

    /** 61 frames of 56 px at the shrinking pitch (60, less one px after frames 6, 18, 30, 42 and 54), 300 degrees. */
    static void drawKnobStrip (juce::Graphics& g);
    static int knobStripFrameX (int frame);

    /** 55 frames of 56 x 56 at a pitch of 58 px, 5.35 degrees a frame. */
    static void drawGlobalKnobStrip (juce::Graphics& g);

    /** The 80 x 80 plate of a knob style: 0 plain scale, 1 centre-detented scale, 2 large dotted scale. */
    static void drawPlate (juce::Graphics& g, int style);

    // Where the knob sits in a frame: the plates and the widgets' shadow are centred on it.
    static constexpr float frameCentre = 18.0f;
    static constexpr float knobRadius = 15.0f;
};
