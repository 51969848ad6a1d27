/*
 * Tests the ShapeClass icon, which draws the chosen waveform shape for an amount into a 32 by 17
 * picture and paints it inside a frame. Line shapes 0 to 3 and noise shapes 17 to 19 are probed at
 * single pixels. Sampled shapes 4, 10 and 16 are checked pixel by pixel against a table of curve
 * heights. Other tests cover unknown shapes, a shape change that shows only with the next amount,
 * and how scale sets the frame's bounds.
 */
#include "widgets/ShapeClass.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
    std::unique_ptr<ShapeClass> iconFor (int shape, int amount)
    {
        auto icon = std::make_unique<ShapeClass> (30);
        icon->setShape (shape);
        icon->setAmount (amount);
        return icon;
    }

    // Probes look at red only. A pixel with red from 60 to 160, such as one on a smoothed edge, is
    // neither lit nor dark, so a probe placed on it fails either way.
    bool lit (const juce::Image& picture, int x, int y) { return picture.getPixelAt (x, y).getRed() > 160; }
    bool dark (const juce::Image& picture, int x, int y) { return picture.getPixelAt (x, y).getRed() < 60; }

    // Each pixel is compared with opaque black exactly, so even a faint or transparent pixel
    // counts as drawn.
    bool allBlack (const juce::Image& picture)
    {
        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                if (picture.getPixelAt (x, y) != juce::Colours::black)
                    return false;

        return true;
    }

    bool samePicture (const juce::Image& a, const juce::Image& b)
    {
        // Zero means no difference over the whole of a, with b read from its own origin.
        return WidgetTestSupport::maxDifference (a, a.getBounds(), b, {}) == 0;
    }

    // Top row of the two-pixel-thick curve in each of the 32 columns at amount 0. The amount
    // shifts the left and right halves as in the cases below.
    constexpr std::array<int, 32> curveHeights {
        9, 8, 7, 7, 8, 8, 9, 9, 8, 7, 6, 5, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13, 12, 11, 10, 9, 9, 10, 10, 11, 11, 10
    };
}

TEST (ShapeClass, LineShapesFollowTheAmount)
{
    struct Probe { int shape; int amount; int x; int y; bool isLit; const char* what; };

    const Probe probes[] {
        { 0, 0, 16, 7, true, "off: centre line" },        { 0, 0, 16, 8, true, "off: centre line" },
        { 0, 0, 16, 5, false, "off: above the line" },    { 0, 90, 16, 11, false, "off: below the line" },

        { 1, 0, 0, 2, true, "saw at 0: vertical at x 0" }, { 1, 0, 16, 8, true, "saw at 0: one ramp across" },
        { 1, 0, 8, 8, false, "saw at 0: one ramp across" }, { 1, 0, 31, 3, true, "saw: fall at the right edge" },
        { 1, 127, 15, 3, true, "saw at 127: ramps meet at 15.875" }, { 1, 127, 16, 14, true, "saw at 127: ramps meet at 15.875" },
        { 1, 127, 8, 8, true, "saw at 127: first ramp" }, { 1, 127, 0, 2, false, "saw at 127: no fall at x 0" },

        { 2, 127, 16, 0, true, "pulse at 127: high across" }, { 2, 127, 28, 0, true, "pulse at 127: high across" },
        { 2, 127, 16, 16, false, "pulse at 127: no low part" },
        { 2, 0, 16, 0, false, "pulse at 0: no high part" }, { 2, 0, 16, 16, true, "pulse at 0: low across" },
        { 2, 64, 8, 0, true, "pulse at 64: high half" },  { 2, 64, 24, 16, true, "pulse at 64: low half" },
        { 2, 64, 24, 0, false, "pulse at 64: high half only" },

        { 3, 0, 0, 3, true, "triangle at 0: stroke at x 0" }, { 3, 0, 8, 12, true, "triangle at 0: lower half" },
        { 3, 0, 24, 12, true, "triangle at 0: lower half" }, { 3, 0, 8, 4, false, "triangle at 0: no upper half" },
        { 3, 127, 8, 4, true, "triangle at 127: upper half" }, { 3, 127, 24, 4, true, "triangle at 127: upper half" },
        { 3, 127, 8, 12, false, "triangle at 127: no lower half" }, { 3, 127, 31, 14, true, "triangle at 127: stroke at x 32" },
        { 3, 127, 0, 3, false, "triangle at 127: no stroke at x 0" },
    };

    for (const auto& p : probes)
    {
        const auto icon = iconFor (p.shape, p.amount);
        const auto& picture = icon->getPicture();
        EXPECT_TRUE (p.isLit ? lit (picture, p.x, p.y) : dark (picture, p.x, p.y))
            << p.what << " (" << p.x << ", " << p.y << ")";
    }
}

TEST (ShapeClass, SampledCurveMovesByWholePixels)
{
    // Rows by which the first and the second half move: up is negative.
    struct Case { int amount; int firstHalf; int secondHalf; };
    // Example: amount 100 lifts columns 0 to 15 by one row and lowers columns 16 to 31 by one.
    // Column 5 (height 8) then lights rows 7 and 8, and column 20 (height 13) lights rows 14 and
    // 15. From 101 the first half rises by two.
    const Case cases[] { { 0, 0, 0 }, { 1, -1, 0 }, { 50, -1, 0 }, { 99, -1, 0 }, { 100, -1, 1 },
                         { 101, -2, 1 }, { 127, -2, 1 } };

    for (int shape : { 4, 10, 16 })
        for (const auto& c : cases)
        {
            const auto icon = iconFor (shape, c.amount);
            const auto& picture = icon->getPicture();

            for (int column = 0; column < 32; ++column)
            {
                const auto top = curveHeights[(size_t) column] + (column < 16 ? c.firstHalf : c.secondHalf);

                for (int row = 0; row < 17; ++row)
                {
                    // Only the top row and the row below it may have exactly the curve colour;
                    // every other row of the column must differ from it.
                    const bool expectLit = row == top || row == top + 1;
                    EXPECT_EQ (picture.getPixelAt (column, row) == juce::Colour (0xffe1e1e1), expectLit)
                        << "shape " << shape << " amount " << c.amount << " at (" << column << ", " << row << ")";
                }
            }
        }
}

TEST (ShapeClass, NoiseSlopeTiltsWithTheAmount)
{
    struct Probe { int amount; int x; int y; bool isLit; };

    const Probe probes[] {
        { 0, 0, 10, true },  { 0, 0, 8, false },  { 0, 30, 10, true }, { 0, 30, 8, false }, { 0, 16, 16, false },
        { 64, 0, 6, true },  { 64, 0, 4, false }, { 64, 30, 14, true }, { 64, 30, 11, false },
        { 127, 0, 14, true }, { 127, 0, 11, false }, { 127, 30, 7, true }, { 127, 30, 4, false },
        { 127, 31, 10, false },
    };

    for (int shape : { 17, 18, 19 })
        for (const auto& p : probes)
        {
            const auto icon = iconFor (shape, p.amount);
            const auto& picture = icon->getPicture();
            EXPECT_TRUE (p.isLit ? lit (picture, p.x, p.y) : dark (picture, p.x, p.y))
                << "shape " << shape << " amount " << p.amount << " at (" << p.x << ", " << p.y << ")";
        }

    // Level at 0 and again at 96.
    EXPECT_TRUE (samePicture (iconFor (18, 0)->getPicture(), iconFor (18, 96)->getPicture()));
}

TEST (ShapeClass, UnknownShapeLeavesThePictureBlack)
{
    // Shapes -1, 20 and 99 draw nothing.
    for (int shape : { -1, 20, 99 })
        EXPECT_TRUE (allBlack (iconFor (shape, 64)->getPicture())) << shape;

    EXPECT_TRUE (allBlack (ShapeClass (30).getPicture())); // nothing rendered before the first amount
}

TEST (ShapeClass, ShapeShowsOnlyWithTheNextAmount)
{
    auto icon = iconFor (0, 0);
    // createCopy duplicates the pixels. A plain juce::Image copy shares its data and would follow
    // any redraw.
    const auto offPicture = icon->getPicture().createCopy();

    icon->setShape (2);
    // Setting the shape alone does not redraw the picture.
    EXPECT_TRUE (samePicture (icon->getPicture(), offPicture));

    // An amount, even the one already set, redraws with the new shape, and the result matches a
    // fresh pulse icon.
    icon->setAmount (0);
    EXPECT_FALSE (samePicture (icon->getPicture(), offPicture));
    EXPECT_TRUE (samePicture (icon->getPicture(), iconFor (2, 0)->getPicture()));
}

TEST (ShapeClass, ScaleAndPaintPlaceFrameAndPicture)
{
    ShapeClass icon (102);
    // At scale 1 the frame is 36 by 21: the 32 by 17 picture plus 2 pixels on each side.
    EXPECT_EQ (icon.getBounds(), juce::Rectangle<int> (214, 102, 36, 21));
    icon.setScale (0.8f);
    // Scaled values are truncated. 214 × 0.8 = 171.2 gives 171, and 21 × 0.8 = 16.8 gives 16. At
    // 1.5, 21 × 1.5 = 31.5 gives 31.
    EXPECT_EQ (icon.getBounds(), juce::Rectangle<int> (171, 81, 28, 16));

    // It takes no input: a click falls through to the frame, which may ask to be enlarged.
    bool self = true, children = true;
    icon.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    icon.setScale (1.5f);
    EXPECT_EQ (icon.getBounds(), juce::Rectangle<int> (321, 153, 54, 31));

    icon.setScale (1.0f);
    icon.setShape (0);
    icon.setAmount (0);
    // Scale, shape and amount are reset first, so the rendered frame holds the scale-1 picture and
    // can be compared with getPicture pixel for pixel.
    const auto painted = WidgetTestSupport::render (icon);

    // The picture sits at (2, 2) inside the frame.
    EXPECT_EQ (WidgetTestSupport::maxDifference (painted, { 2, 2, 32, 17 }, icon.getPicture(), {}), 0);
    EXPECT_GT (painted.getPixelAt (18, 1).getAlpha(), 0); // the frame around it
}
