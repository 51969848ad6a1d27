#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Painters of the small control pictures: value box, LEDs, check boxes,
    button faces, window tools, scroller, slider panel, pad, icon frame,
    envelope screen, thumbs and the close box. Thread: the generator's main thread only. */
class ControlArt
{
public:
    static void drawValueBox (juce::Graphics& g);
    static void drawValueBoxArrow (juce::Graphics& g);
    static void drawValueBoxOverlay (juce::Graphics& g);

    /** Two 20 x 12 frames: off at x 0, lit at x 20. */
    static void drawLedStrip (juce::Graphics& g);

    /** Two 14 x 9 frames: off at x 0, lit at x 15. */
    static void drawSwitchLedStrip (juce::Graphics& g);

    enum class CheckState { empty, ticked, pressed };
    static void drawCheckBox (juce::Graphics& g, CheckState state);

    /** Rows 0-8 the face, rows 9-17 the darker face; both are stretched to twice their height when drawn. */
    static void drawCategoryButton (juce::Graphics& g);

    static void drawSizeHandle (juce::Graphics& g);
    static void drawWindowTools (juce::Graphics& g);
    static void drawScrollerStrip (juce::Graphics& g);
    static void drawSliderPanel (juce::Graphics& g);
    static void drawTouchPad (juce::Graphics& g);
    static void drawShapeFrame (juce::Graphics& g);
    static void drawEnvelopeBackground (juce::Graphics& g);
    static void drawEnvelopeOverlay (juce::Graphics& g);
    static void drawThumb (juce::Graphics& g, juce::Rectangle<float> bounds, float corner, int grips);
    static void drawCloseBox (juce::Graphics& g);
    static void drawLibButtonFace (juce::Graphics& g);
    static void drawLibButtonCap (juce::Graphics& g);

private:
    static void drawLed (juce::Graphics& g, juce::Rectangle<float> frame, juce::Rectangle<float> lens, bool lit);
    static void fillRecessedField (juce::Graphics& g, const juce::Path& shape);
    static void fillLibButton (juce::Graphics& g, juce::Rectangle<float> body);
};
