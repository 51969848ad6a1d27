/*
 * Static drawing helpers for the artwork generator. A coordinate hash gives repeatable noise in
 * -1..1, and brushPixels and grainPixels turn it into per-pixel brightness factors on
 * premultiplied ARGB bitmaps. The Graphics helpers layer strokes, clip regions and gradients to
 * build shadows, glows and bevels, and downsample averages supersampled renders down to output
 * size. The two Liberation Sans typefaces are loaded lazily from fixed paths into a static
 * two-slot cache that font and hasLiberationSans share and releaseFonts empties.
 */
#include "ArtKit.h"

float ArtKit::noise (int x, int y, juce::uint32 seed)
{
    auto h = (juce::uint32) x * 374761393u + (juce::uint32) y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 16 bits, 0..65535, are mapped onto -1..1: 0 gives -1 and 65535 gives 1.
    return (float) (h & 0xffffu) / 32767.5f - 1.0f;
}

static juce::PixelARGB scaledPixel (juce::PixelARGB p, float factor)
{
    auto alpha = (float) p.getAlpha();
    auto scale = [alpha, factor] (juce::uint8 c)
    {
        // Pixels are premultiplied, so no colour channel may exceed alpha. Red 220 at alpha 255
        // with factor 1.2 gives 264, which is clamped to 255; at alpha 128, any result above 128
        // is clamped.
        return (juce::uint8) juce::jlimit (0.0f, alpha, std::round ((float) c * factor));
    };
    return juce::PixelARGB (p.getAlpha(), scale (p.getRed()), scale (p.getGreen()), scale (p.getBlue()));
}

void ArtKit::brushPixels (juce::Image& image, juce::Rectangle<int> area, float amount, juce::uint32 seed)
{
    // Clipping the area to the image keeps every pixel pointer inside the bitmap; an empty
    // intersection runs no iterations.
    area = area.getIntersection (image.getBounds());
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        // One tone per row, halved to ±0.5, so that whole rows differ slightly from each other.
        auto rowTone = noise (0, y, seed) * 0.5f;

        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            // Long streaks: noise sampled every 23 px along the row and blended.
            auto cell = x / 23;
            // For x = 30, cell is 1 and t is 7/23 ≈ 0.30, so the streak takes 70% of the noise at
            // cell 1 and 30% at cell 2. Seeds +1 and +2 keep streak and fine grain independent of
            // the row tone.
            auto t = (float) (x % 23) / 23.0f;
            auto streak = noise (cell, y, seed + 1) * (1.0f - t) + noise (cell + 1, y, seed + 1) * t;
            auto fine = noise (x, y, seed + 2);
            // The weights sum to 1 and the row tone stays within ±0.5, so n lies within ±0.825;
            // amount 0.2 keeps the factor between about 0.835 and 1.165.
            auto n = rowTone * 0.35f + streak * 0.45f + fine * 0.2f;

            // The image must be in ARGB format for this cast to match its pixel layout.
            auto* p = reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (x, y));
            *p = scaledPixel (*p, 1.0f + amount * n);
        }
    }
}

void ArtKit::grainPixels (juce::Image& image, juce::Rectangle<int> area, float amount, juce::uint32 seed)
{
    area = area.getIntersection (image.getBounds());
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            auto* p = reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (x, y));
            *p = scaledPixel (*p, 1.0f + amount * noise (x, y, seed));
        }
}

juce::Image ArtKit::downsample (const juce::Image& big, int factor)
{
    // A factor of 1, zero or a negative one returns an unscaled copy.
    if (factor <= 1)
        return big.createCopy();

    // Integer division drops leftover edge pixels: 101 columns at factor 4 give 25 output columns,
    // built from the first 100.
    auto width = big.getWidth() / factor;
    auto height = big.getHeight() / factor;
    juce::Image small (juce::Image::ARGB, width, height, true);

    juce::Image::BitmapData src (big, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData dst (small, juce::Image::BitmapData::writeOnly);
    auto count = (juce::uint32) (factor * factor);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            juce::uint32 sum[4] = {};

            for (int sy = 0; sy < factor; ++sy)
                for (int sx = 0; sx < factor; ++sx)
                {
                    auto p = *reinterpret_cast<const juce::PixelARGB*> (src.getPixelPointer (x * factor + sx, y * factor + sy));
                    sum[0] += p.getAlpha();
                    sum[1] += p.getRed();
                    sum[2] += p.getGreen();
                    sum[3] += p.getBlue();
                }

            // Adding half the count rounds to nearest: at factor 3 the count is 9, so a sum of 13
            // gives (13 + 4) / 9 = 1.
            auto avg = [count] (juce::uint32 s) { return (juce::uint8) ((s + count / 2) / count); };
            *reinterpret_cast<juce::PixelARGB*> (dst.getPixelPointer (x, y))
                = juce::PixelARGB (avg (sum[0]), avg (sum[1]), avg (sum[2]), avg (sum[3]));
        }

    return small;
}

void ArtKit::softShadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, float radius,
                         juce::Point<float> offset)
{
    // Stacked strokes of falling width: a pixel at distance d from the edge is
    // covered by about (1 - d / radius) of them, a linear fall-off.
    constexpr int layers = 12;
    auto moved = shape;
    moved.applyTransform (juce::AffineTransform::translation (offset));
    // Each layer's alpha is chosen so that twelve overlapping layers composite to the colour's own
    // alpha: alpha 0.5 gives 1 - 0.5^(1/12) ≈ 0.056 per layer.
    auto layerAlpha = 1.0f - std::pow (1.0f - colour.getFloatAlpha(), 1.0f / (float) layers);
    g.setColour (colour.withAlpha (layerAlpha));

    for (int i = 0; i < layers; ++i)
    {
        // Widths fall from 2 * radius to 2 * radius / 12. A pixel at distance d outside the path
        // is therefore hit only by layers whose half-width exceeds d. Filling the path on every
        // pass gives the interior all twelve layers.
        auto width = 2.0f * radius * (float) (layers - i) / (float) layers;
        g.strokePath (moved, juce::PathStrokeType (width, juce::PathStrokeType::curved));
        g.fillPath (moved);
    }
}

void ArtKit::innerShadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, float depth,
                          juce::Point<float> offset)
{
    juce::Graphics::ScopedSaveState state (g);
    // The clip keeps the shadow inside the shape, and the saved state restores the clip
    // afterwards.
    g.reduceClipRegion (shape);

    // The inverse of the shape, shifted: a frame whose inner edge throws the shadow.
    juce::Path frame;
    // Expanding the rectangle by 4 * depth + 4 keeps its outer edge, and strokes up to depth wide
    // on either side, well away from the shape. Even-odd winding then turns the shape into a hole.
    frame.addRectangle (shape.getBounds().expanded (depth * 4.0f + 4.0f));
    frame.setUsingNonZeroWinding (false);
    frame.addPath (shape);
    frame.applyTransform (juce::AffineTransform::translation (offset));
    // The offset has already been applied to the frame, so the shadow itself is not moved again.
    softShadow (g, frame, colour, depth, {});
}

void ArtKit::glow (juce::Graphics& g, juce::Point<float> centre, float radiusX, float radiusY, juce::Colour colour)
{
    juce::Graphics::ScopedSaveState state (g);
    // Scaling vertically about the centre turns the circle of radiusX drawn below into an ellipse
    // of radiusX by radiusY; the saved state restores the transform afterwards.
    g.addTransform (juce::AffineTransform::scale (1.0f, radiusY / radiusX, centre.x, centre.y));
    juce::ColourGradient gradient (colour, centre, colour.withAlpha (0.0f), centre.translated (radiusX, 0.0f), true);
    // The stops run from full alpha at the centre to 45% at 0.35 of the radius, 12% at 0.7 and
    // zero at the rim.
    gradient.addColour (0.35, colour.withMultipliedAlpha (0.45f));
    gradient.addColour (0.7, colour.withMultipliedAlpha (0.12f));
    g.setGradientFill (gradient);
    g.fillEllipse (centre.x - radiusX, centre.y - radiusX, radiusX * 2.0f, radiusX * 2.0f);
}

void ArtKit::bevelStroke (juce::Graphics& g, const juce::Path& shape, juce::Rectangle<float> bounds, float thickness,
                          juce::Colour light, juce::Colour dark)
{
    juce::ColourGradient gradient (light, bounds.getTopLeft(), dark, bounds.getBottomRight(), false);
    // The midpoint blends the two colours and dims the result to 30% alpha, so the middle of the
    // diagonal is faint.
    gradient.addColour (0.5, light.interpolatedWith (dark, 0.5f).withMultipliedAlpha (0.3f));
    g.setGradientFill (gradient);
    g.strokePath (shape, juce::PathStrokeType (thickness));
}

juce::Point<float> ArtKit::polar (juce::Point<float> centre, float radius, float angleDegrees)
{
    auto a = juce::degreesToRadians (angleDegrees);
    // x uses sin and y uses minus cos, because y grows downward: 0° points up and 90° points
    // right. Centre (0, 0), radius 10 and 90° give (10, 0).
    return { centre.x + radius * std::sin (a), centre.y - radius * std::cos (a) };
}

// The Liberation Sans files of Debian's fonts-liberation2, loaded by path: with
// several versions installed, picking by family name could differ between machines.
static juce::Typeface::Ptr loadedFaces[2];

static juce::Typeface::Ptr liberationSans (bool bold)
{
    // Slot 0 holds the regular face and slot 1 the bold one.
    auto& face = loadedFaces[bold ? 1 : 0];

    if (face == nullptr)
    {
        juce::File file (juce::String ("/usr/share/fonts/truetype/liberation2/LiberationSans-")
                         + (bold ? "Bold" : "Regular") + ".ttf");
        juce::MemoryBlock data;
        // If the file is missing or unreadable, the slot stays null and the next call tries again.
        if (file.loadFileAsData (data))
            face = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    }

    return face;
}

juce::Font ArtKit::font (float height, bool bold)
{
    juce::Font font (liberationSans (bold));
    font.setHeight (height);
    return font;
}

void ArtKit::releaseFonts()
{
    // Emptying the slots drops the static references; a later font call would load the files
    // again.
    for (auto& face : loadedFaces)
        face = nullptr;
}

bool ArtKit::hasLiberationSans()
{
    for (auto bold : { false, true })
    {
        auto face = liberationSans (bold);
        // Both weights must load and report this family name.
        if (face == nullptr || face->getName() != "Liberation Sans")
            return false;
    }
    return true;
}
