#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Drawing helpers shared by the artwork painters: the palette, deterministic
    noise, soft shadows and glows, and the supersampling reduction.
    Thread: the generator's main thread only. */
class ArtKit
{
public:
    // The panel palette: dark anodised metal with a red LED and a cyan display accent.
    static constexpr juce::uint32 panelBlack = 0xff0b0c0d;
    static constexpr juce::uint32 panelDark = 0xff17181b;
    static constexpr juce::uint32 panelMid = 0xff24262a;
    static constexpr juce::uint32 panelLight = 0xff383b41;
    static constexpr juce::uint32 metalHighlight = 0xff62666e;
    static constexpr juce::uint32 displayGlass = 0xff0a1114;
    static constexpr juce::uint32 accentCyan = 0xff62d6f2;
    static constexpr juce::uint32 ledRed = 0xffff3a2c;
    static constexpr juce::uint32 ledRedDim = 0xff3c100d;
    static constexpr juce::uint32 legend = 0xffd8d9dc;

    /** Hash noise in -1..1; the same (x, y, seed) always gives the same value. */
    static float noise (int x, int y, juce::uint32 seed);

    /** Horizontal brushed-metal streaks: scales the colour of every pixel in the
        area by 1 + amount * streak, keeping alpha. */
    static void brushPixels (juce::Image& image, juce::Rectangle<int> area, float amount, juce::uint32 seed);

    /** Fine grain, as on bead-blasted or rubber surfaces. */
    static void grainPixels (juce::Image& image, juce::Rectangle<int> area, float amount, juce::uint32 seed);

    /** Averages factor x factor blocks of a premultiplied ARGB image. */
    static juce::Image downsample (const juce::Image& big, int factor);

    /** A soft shadow under a shape: the path grown by up to radius, offset, fading outwards. */
    static void softShadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, float radius,
                            juce::Point<float> offset);

    /** Shadow on the inside of a recessed shape, thrown from its upper edge. */
    static void innerShadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, float depth,
                             juce::Point<float> offset);

    /** A radial glow that fades to nothing at the radius. */
    static void glow (juce::Graphics& g, juce::Point<float> centre, float radiusX, float radiusY, juce::Colour colour);

    /** A bevelled edge: light on the upper left, dark on the lower right. */
    static void bevelStroke (juce::Graphics& g, const juce::Path& shape, juce::Rectangle<float> bounds, float thickness,
                             juce::Colour light, juce::Colour dark);

    /** A point at a distance from the centre, the angle in degrees clockwise from 12 o'clock. */
    static juce::Point<float> polar (juce::Point<float> centre, float radius, float angleDegrees);

    /** "Liberation Sans" (fonts-liberation2) at the given height; the generator refuses to run without it. */
    static juce::Font font (float height, bool bold);
    static bool hasLiberationSans();

    /** Drops the loaded typefaces; called before JUCE shuts down. */
    static void releaseFonts();
};
