#pragma once

#include <juce_graphics/juce_graphics.h>

/** Tells a real picture from a failed capture: a window the X server never
    drew into reads back as one flat colour (usually black), and a picture that
    changes between two reads is still being painted.
    Any thread; pure functions of the images. */
class PictureContent
{
public:
    struct Summary
    {
        juce::Colour dominant;
        int pixelsOffDominant = 0;
        int totalPixels = 0;
    };

    /** The most frequent colour and how many pixels differ from it by more than
        the tolerance in any channel. */
    static Summary summarise (const juce::Image& image, int tolerance = 8);

    /** Fewer pixels than this off the dominant colour make a picture nearly
        uniform: a stray pixel or two is not content, a drawn line is. */
    static int contentThreshold (int totalPixels);

    /** True for an empty image, or one whose pixels are all (nearly all) one colour. */
    static bool isNearlyUniform (const juce::Image& image);

    /** True when both images have the same size and the same pixels. */
    static bool haveSamePixels (const juce::Image& a, const juce::Image& b);
};
