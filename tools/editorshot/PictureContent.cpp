/*
 * Summarises an image by counting every exact ARGB value, taking the most frequent as the dominant
 * colour and counting the pixels further than the tolerance from it. isNearlyUniform weighs that
 * count against a threshold that grows with the image, and haveSamePixels compares two images
 * pixel by pixel.
 */
#include "PictureContent.h"

#include <unordered_map>

PictureContent::Summary PictureContent::summarise (const juce::Image& image, int tolerance)
{
    Summary summary;

    if (! image.isValid())
        return summary;

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    std::unordered_map<juce::uint32, int> counts;
    counts.reserve (256);

    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            ++counts[pixels.getPixelColour (x, y).getARGB()];

    juce::uint32 dominant = 0;
    int most = -1;

    for (const auto& [argb, count] : counts)
    {
        // Strictly greater, so between equally frequent colours the one met first in the map's
        // unspecified order wins.
        if (count > most)
        {
            most = count;
            dominant = argb;
        }
    }

    summary.dominant = juce::Colour (dominant);
    summary.totalPixels = pixels.width * pixels.height;

    // Alpha is ignored and each channel may differ by up to the tolerance: with a black dominant
    // and tolerance 8, red 8 counts as the same colour and red 9 as off.
    const auto near = [tolerance] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= tolerance; };

    for (const auto& [argb, count] : counts)
    {
        const juce::Colour colour (argb);

        if (! (near (colour.getRed(), summary.dominant.getRed()) && near (colour.getGreen(), summary.dominant.getGreen())
               && near (colour.getBlue(), summary.dominant.getBlue())))
            summary.pixelsOffDominant += count;
    }

    return summary;
}

int PictureContent::contentThreshold (int totalPixels)
{
    // At least 16 pixels, or one in 100000 for large images: a 1200 x 882 picture needs 16, a 4000
    // x 3000 one needs 120.
    return juce::jmax (16, totalPixels / 100000);
}

bool PictureContent::isNearlyUniform (const juce::Image& image)
{
    const auto summary = summarise (image);
    return summary.totalPixels == 0 || summary.pixelsOffDominant < contentThreshold (summary.totalPixels);
}

bool PictureContent::haveSamePixels (const juce::Image& a, const juce::Image& b)
{
    if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds())
        return false;

    const juce::Image::BitmapData first (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData second (b, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            if (first.getPixelColour (x, y) != second.getPixelColour (x, y))
                return false;

    return true;
}
