#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Painters of the larger panel pictures: the program display, the name and
    number pictures of the top bar and the two pictures of the about box.
    Thread: the generator's main thread only. */
class PanelArt
{
public:
    static void drawLcdBackground (juce::Graphics& g);
    static void drawNameLogo (juce::Graphics& g);
    static void drawNumberLogo (juce::Graphics& g);

    /** Drawn in the 460 x 260 box it is shown at, stretched into the 467 x 300 picture. */
    static void drawAboutBox (juce::Graphics& g);
    static void drawAboutPicture (juce::Graphics& g);

private:
    static juce::Path textPath (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                                juce::Justification justification);
    static void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle);
};
