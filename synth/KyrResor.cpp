/*
 * Loads the shared widget pictures from the embedded resource data and draws knobs and keys from
 * them at a given scale. The constructor loads the keyboard pictures at once. The knob strip and
 * plates stay null images until loadKnobImages runs. Without the generated resource header, every
 * lookup yields a null image and the picture list is empty.
 */
#include "synth/KyrResor.h"

#if __has_include("BinaryData.h")
 #include "BinaryData.h"
 #define QUILLON_HAS_PICTURES 1
#else
 #define QUILLON_HAS_PICTURES 0
#endif

namespace
{
    // Every scaled coordinate and size is cut to an integer, as the artwork was laid out.
    int scaled (int value, float s) noexcept
    {
        // Truncates toward zero, so a 25-pixel key at scale 1.5 becomes 37 pixels, not 38.
        return (int) ((float) value * s);
    }

    void drawWhole (juce::Graphics& g, const juce::Image& image, int width, int height, float s)
    {
        g.drawImage (image, 0, 0, scaled (width, s), scaled (height, s), 0, 0, image.getWidth(), image.getHeight());
    }

    struct Plate
    {
        int sourceX, sourceY, width, height;
    };

    // Source rectangle inside each plate picture, indexed by style 0..2.
    constexpr std::array<Plate, KyrResor::numKnobStyles> plates { Plate { 16, 14, 50, 50 },
                                                                  Plate { 16, 14, 50, 48 },
                                                                  Plate { 6, 14, 70, 60 } };
}

KyrResor::KyrResor()
{
    keyboardBackground = loadPicture (keyboardBackgroundFile);
    whiteKeyUp = loadPicture (whiteKeyUpFile);
    whiteKeyDown = loadPicture (whiteKeyDownFile);
    blackKeyUp = loadPicture (blackKeyUpFile);
    blackKeyDown = loadPicture (blackKeyDownFile);
}

KyrResor::~KyrResor() = default;

void KyrResor::loadKnobImages()
{
    knobStrip = loadPicture (knobStripFile);

    for (size_t style = 0; style < knobBackground.size(); ++style)
        knobBackground[style] = loadPicture (knobBackgroundFiles[style]);
}

juce::Image KyrResor::loadPicture (const char* fileName)
{
#if QUILLON_HAS_PICTURES
    // Linear search by original file name; a matching name whose resource data is missing is
    // skipped, and the search goes on.
    for (int i = 0; i < QuillonData::namedResourceListSize; ++i)
    {
        if (juce::String (QuillonData::originalFilenames[i]) != fileName)
            continue;

        int size = 0;

        if (const auto* data = QuillonData::getNamedResource (QuillonData::namedResourceList[i], size))
            return juce::ImageCache::getFromMemory (data, size);
    }
#else
    juce::ignoreUnused (fileName);
#endif

    return {};
}

juce::StringArray KyrResor::getPictureFileNames()
{
    juce::StringArray names;

#if QUILLON_HAS_PICTURES
    for (int i = 0; i < QuillonData::namedResourceListSize; ++i)
        if (juce::String (QuillonData::originalFilenames[i]).endsWithIgnoreCase (".png"))
            names.add (QuillonData::originalFilenames[i]);
#endif

    return names;
}

const juce::Image& KyrResor::getKnobBackground (int style) const noexcept
{
    // The style is clamped, so -1 gives plate 0 and 7 gives plate 2.
    return knobBackground[(size_t) juce::jlimit (0, numKnobStyles - 1, style)];
}

int KyrResor::getFrameSourceX (int frame) noexcept
{
    const auto d = juce::jlimit (0, numKnobFrames - 1, frame);
    // Worked: frame 20 gives 1200 minus 2 (past frames 6 and 18) = 1198; frame 60 gives 3600 - 5 =
    // 3595.
    auto sourceX = 60 * d;

    for (auto shrinksAfter : { 6, 18, 30, 42, 54 })
        if (d > shrinksAfter)
            --sourceX;

    return sourceX;
}

void KyrResor::drawKnob (juce::Graphics& g, int w, int frame, int style, float s) const
{
    // The plate is drawn at the colour's opacity, 0xBB of 0xFF.
    g.setColour (juce::Colour (0xbb000000));

    // Unlike getKnobBackground, an out-of-range style here draws no plate at all.
    if (juce::isPositiveAndBelow (style, numKnobStyles))
    {
        const auto& plate = plates[(size_t) style];
        // The plate is centred in the control: w 60 with plate width 50 puts it at x 5 unscaled.
        g.drawImage (knobBackground[(size_t) style],
                     scaled ((w - plate.width) / 2, s), 0, scaled (plate.width, s), scaled (plate.height, s),
                     plate.sourceX, plate.sourceY, plate.width, plate.height);
    }

    // Centres the 38-pixel knob: w 60 gives x0 11, so the shadow circle spans x 18..48 unscaled.
    const auto x0 = (w - 38) / 2;
    g.setColour (juce::Colour (0x88000000));
    g.fillEllipse ((float) (x0 + 7) * s, 15.0f * s, 30.0f * s, 30.0f * s);

    // The source square is one row taller than the 55-pixel strip; the image
    // clips it and keeps the frame's scale.
    g.setColour (juce::Colour (0xff000000));
    g.drawImage (knobStrip,
                 scaled (x0, s), scaled (8, s), scaled (knobFrameSize, s), scaled (knobFrameSize, s),
                 getFrameSourceX (frame), 0, knobFrameSize, knobFrameSize);
}

void KyrResor::drawWhiteKey (juce::Graphics& g, float s, bool pressed) const
{
    drawWhole (g, getWhiteKey (pressed), 25, 152, s);
}

void KyrResor::drawBlackKey (juce::Graphics& g, float s, bool pressed) const
{
    drawWhole (g, getBlackKey (pressed), 16, 100, s);
}
