#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Painters of the keyboard strip's pictures: keys, panel, wheels, velocity box
    and the miniature keyboards. Thread: the generator's main thread only. */
class KeyboardArt
{
public:
    static void drawKeyboardBackground (juce::Graphics& g);
    static void drawWhiteKey (juce::Graphics& g, bool pressed);
    static void drawBlackKey (juce::Graphics& g, bool pressed);
    static void drawTopBar (juce::Graphics& g);
    static void drawWheelWell (juce::Graphics& g);
    static void drawWheelStrip (juce::Graphics& g);
    static void drawVelocityBox (juce::Graphics& g);

    /** 128 notes at 25 px per octave, 269 x 18. */
    static void drawMiniKeyboard (juce::Graphics& g);

    /** 49 px per octave (white keys 7 px), 505 x 34. */
    static void drawSplitKeyboard (juce::Graphics& g);

    // The wheel's marker travels over +-68 degrees of a rim of this radius (frame pixels).
    static constexpr float wheelRimRadius = 96.0f;
    static constexpr float wheelDegreesPerFrame = 4.0f;
};
