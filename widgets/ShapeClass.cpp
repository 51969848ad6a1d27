/*
 * Renders an oscillator's wave icon into a 32 × 17 picture and paints it over a frame picture,
 * both sized by the last setScale. Only setAmount re-renders, so a new shape appears only after
 * the amount is set again. renderIcon picks a drawing by shape: fixed outlines for 0 to 3, one
 * shared curve for 4 to 16, a filled slope for 17 to 19, and black for anything else.
 */
#include "widgets/ShapeClass.h"

#include "synth/KyrResor.h"

#include <array>

namespace
{
    const juce::Colour waveColour (0xffe1e1e1);
    constexpr float lineThickness = 2.0f;

    // Column heights of the one curve that stands for every sampled wave.
    constexpr std::array<int, ShapeClass::pictureWidth> curveHeights {
        9, 8, 7, 7, 8, 8, 9, 9, 8, 7, 6, 5, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13, 12, 11, 10, 9, 9, 10, 10, 11, 11, 10
    };

    void line (juce::Graphics& g, float x1, float y1, float x2, float y2)
    {
        g.drawLine (x1, y1, x2, y2, lineThickness);
    }
}

ShapeClass::ShapeClass (int yPosition)
    : y (yPosition),
      picture (juce::Image::ARGB, pictureWidth, pictureHeight, true)
{
    frameImage = KyrResor::loadPicture (frameFile);
    // The picture starts black, so a paint before the first setAmount shows an empty icon.
    picture.clear (picture.getBounds(), juce::Colours::black);

    // Only shows: clicks go through to the section frame beneath. Placed where
    // scale 1 puts it, so it stands beside its oscillator before the first setScale.
    setInterceptsMouseClicks (false, false);
    setBounds (x, y, 36, 21);
}

ShapeClass::~ShapeClass() = default;

void ShapeClass::setShape (int newShape)
{
    shape = newShape;
}

void ShapeClass::setAmount (int newAmount)
{
    amount = newAmount;
    renderIcon();
    repaint();
}

void ShapeClass::setScale (float newScale)
{
    scale = newScale;
    // Example: at scale 1.5 the default x of 214 becomes 321, the width 54, and the height 31,
    // since 31.5 is truncated.
    setBounds ((int) ((float) x * scale), (int) ((float) y * scale), (int) (36.0f * scale), (int) (21.0f * scale));
}

void ShapeClass::renderIcon()
{
    juce::Graphics g (picture);
    g.fillAll (juce::Colours::black);
    g.setColour (waveColour);

    const auto a = (float) amount;
    // Amount 127 gives about 32 px; amount 64 gives about 16.1 px.
    const auto w = a * 0.2519685f; // the amount as a width of 0 to 32 px

    switch (shape)
    {
        case 0:
            line (g, 0, 8, 32, 8);
            break;

        case 1:
        {
            // c is the amount over 8, so the first ramp peaks at 15.875 px at most; a second ramp
            // then climbs from c to the right edge.
            const auto c = a * 0.125f;
            line (g, 0, 17, c, 0);
            line (g, c, 0, c, 17);
            line (g, c, 17, 32, 0);
            line (g, 32, 0, 32, 17);
            break;
        }

        case 2:
            line (g, 0, 0, 0, 8);
            line (g, 0, 0, w, 0);
            line (g, w, 0, w, 17);
            line (g, w, 17, 32, 17);
            line (g, 32, 8, 32, 17);
            break;

        case 3:
        {
            const auto h = w * 0.5f;
            // d is the midpoint between w and 32, truncated: amount 64 gives w ≈ 16.13, h ≈ 8.06
            // and d = 24.
            const auto d = (float) (int) ((32.0f - w) * 0.5f + w);
            line (g, 0, 8, h, 0);
            line (g, h, 0, w, 8);
            line (g, w, 8, d, 17);
            line (g, d, 17, 32, 8);
            break;
        }

        default:
            if (shape >= 4 && shape <= 16)
                drawSampledCurve (g);
            else if (shape >= 17 && shape <= 19)
                drawNoiseSlope (g);

            // Any other shape leaves the picture black.
            break;
    }
}

void ShapeClass::drawSampledCurve (juce::Graphics& g) const
{
    // The amount lifts the first half and lowers the second, by whole pixels.
    const double m = amount * 0.01;

    for (int i = 0; i < pictureWidth; ++i)
    {
        // Truncation toward zero picks the pixel. Amount 50 moves column 0 from 9 − 0.5 to 8, but
        // column 16 stays at 9 because 9.5 truncates to 9. The second half therefore drops only
        // from amount 100 on; for example, 127 puts column 16 at 10.
        const auto height = (int) (i < 16 ? curveHeights[(size_t) i] - m : curveHeights[(size_t) i] + m);
        g.fillRect (i, height, 1, 1);
        g.fillRect (i, height + 1, 1, 1);
    }
}

void ShapeClass::drawNoiseSlope (juce::Graphics& g) const
{
    const auto b = (float) amount;
    float left, right;

    // Amount 0 gives a flat edge at 9 px, 64 spreads the ends to 5 and 13, and 127 reverses them
    // to 12.875 and 5.125.
    if (b > 64.0f)
    {
        left = 5.0f + (b - 64.0f) * 0.125f;
        right = 13.0f - (b - 64.0f) * 0.125f;
    }
    else
    {
        left = 9.0f - b * 0.0625f;
        right = 9.0f + b * 0.0625f;
    }

    juce::Path slope;
    slope.startNewSubPath (0.0f, 16.0f);
    slope.lineTo (0.0f, left);
    slope.lineTo (31.0f, right);
    slope.lineTo (31.0f, 16.0f);
    slope.closeSubPath();
    g.fillPath (slope);
}

void ShapeClass::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);

    if (frameImage.isValid())
        g.drawImage (frameImage, 0, 0, (int) (36.0f * scale), (int) (21.0f * scale),
                     0, 0, frameImage.getWidth(), frameImage.getHeight());

    // The picture's offset of 2 px stays unscaled.
    g.drawImage (picture, 2, 2, (int) (32.0f * scale), (int) (17.0f * scale), 0, 0, pictureWidth, pictureHeight);
}
