/*
 * Checks KyrResor's pictures: the offset of each frame inside the knob strip, the sizes and
 * caching of loaded pictures, and where drawKnob, drawWhiteKey and drawBlackKey put their pixels.
 * Each test draws into a fresh transparent image and reads it back with opaqueBounds or single
 * pixels, comparing against the source pictures.
 */
#include "synth/KyrResor.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace WidgetTestSupport;

namespace
{
    struct KyrResorTest : ::testing::Test
    {
        // Knob images are loaded before any test body, so the strip and plates hold decoded
        // pictures when drawing starts.
        KyrResorTest() { images.loadKnobImages(); }

        juce::Image drawKnob (int w, int frame, int style, float s, int imageWidth = 140, int imageHeight = 140)
        {
            // The last argument clears the image, so pixels drawKnob leaves alone stay fully
            // transparent and opaqueBounds measures only what was drawn.
            juce::Image image (juce::Image::ARGB, imageWidth, imageHeight, true);
            juce::Graphics g (image);
            images.drawKnob (g, w, frame, style, s);
            return image;
        }

        KyrResor images;
    };
}

TEST_F (KyrResorTest, FrameSourceXShrinksByOnePixelFiveTimes)
{
    // Offsets step by 60 per frame, losing one pixel at some frames: frame 6 gives 6 * 60 = 360,
    // frame 7 gives 420 - 1 = 419, frame 55 gives 3300 - 5 = 3295. Frames below 0 read as 0, those
    // past 60 as 60.
    const std::pair<int, int> cases[] { { 0, 0 }, { 6, 360 }, { 7, 419 }, { 18, 1079 }, { 19, 1138 },
                                        { 43, 2576 }, { 55, 3295 }, { 60, 3595 },
                                        { -5, 0 }, { 61, 3595 }, { 1000, 3595 } };   // clamped to the strip

    for (const auto& [frame, sourceX] : cases)
        EXPECT_EQ (KyrResor::getFrameSourceX (frame), sourceX) << "frame " << frame;

    // Every frame lies inside the strip.
    ASSERT_TRUE (images.getKnobStrip().isValid());
    // In the 3655-pixel strip, the last offset of 3595 plus one frame must not pass the right
    // edge.
    EXPECT_LE (KyrResor::getFrameSourceX (60) + KyrResor::knobFrameSize, images.getKnobStrip().getWidth());
}

TEST_F (KyrResorTest, PicturesHaveTheirSizes)
{
    EXPECT_EQ (images.getKeyboardBackground().getBounds(), juce::Rectangle<int> (0, 0, 1440, 78));
    EXPECT_EQ (images.getWhiteKey (false).getBounds(), juce::Rectangle<int> (0, 0, 25, 152));
    EXPECT_EQ (images.getWhiteKey (true).getBounds(), juce::Rectangle<int> (0, 0, 25, 152));
    EXPECT_EQ (images.getBlackKey (false).getBounds(), juce::Rectangle<int> (0, 0, 16, 100));
    EXPECT_EQ (images.getBlackKey (true).getBounds(), juce::Rectangle<int> (0, 0, 16, 100));
    EXPECT_EQ (images.getKnobStrip().getBounds(), juce::Rectangle<int> (0, 0, 3655, 55));

    for (int style = 0; style < KyrResor::numKnobStyles; ++style)
        EXPECT_EQ (images.getKnobBackground (style).getBounds(), juce::Rectangle<int> (0, 0, 80, 80));

    // Decoded once: a second load hands back the cached picture.
    const auto again = KyrResor::loadPicture (KyrResor::knobStripFile);
    // Equal pixel-data pointers show the picture is shared, not decoded anew; a missing file
    // yields an invalid image.
    EXPECT_EQ (again.getPixelData(), images.getKnobStrip().getPixelData());
    EXPECT_FALSE (KyrResor::loadPicture ("no_such_picture.png").isValid());
}

TEST_F (KyrResorTest, KnobFrameLandsWhereTheWidthAndScalePutIt)
{
    struct Case { int w; float s; juce::Rectangle<int> frameArea; };
    // The cases put x0 at 16, 6 and 0 for widths 70, 51 and 38, then scale x0, the top of 8 and
    // the 56-pixel side by s: w 51, s 2 gives 12, 16 and 112.
    const Case cases[] { { 70, 1.0f, { 16, 8, 56, 56 } },
                         { 51, 2.0f, { 12, 16, 112, 112 } },     // x0 = 6
                         { 38, 1.5f, { 0, 12, 84, 84 } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("w " + std::to_string (c.w) + " s " + std::to_string (c.s));
        const auto image = drawKnob (c.w, 30, 3, c.s);
        const auto drawn = opaqueBounds (image);
        EXPECT_FALSE (drawn.isEmpty());
        // Containment allows drawn bounds smaller than the frame area where its edge pixels are
        // transparent.
        EXPECT_TRUE (c.frameArea.contains (drawn)) << drawn.toString() << " outside " << c.frameArea.toString();
    }
}

TEST_F (KyrResorTest, KnobShowsTheFrameOfItsValue)
{
    const auto& strip = images.getKnobStrip();
    ASSERT_TRUE (strip.isValid());

    for (auto frame : { 0, 7, 19, 43, 60 })
    {
        SCOPED_TRACE ("frame " + std::to_string (frame));
        const auto image = drawKnob (70, frame, 3, 1.0f);
        const auto sourceX = KyrResor::getFrameSourceX (frame);
        int opaquePixels = 0;

        // Where the frame is opaque, the shadow under it does not show.
        for (int y = 0; y < 55; ++y)
            for (int x = 0; x < KyrResor::knobFrameSize; ++x)
                if (strip.getPixelAt (sourceX + x, y).getAlpha() == 255)
                {
                    ++opaquePixels;
                    ASSERT_EQ (image.getPixelAt (16 + x, 8 + y).getARGB(), strip.getPixelAt (sourceX + x, y).getARGB())
                        << "at " << x << ", " << y;
                }

        // Over 300 fully opaque strip pixels per frame keeps the comparison from passing on an
        // almost empty frame.
        EXPECT_GT (opaquePixels, 300);
    }
}

TEST_F (KyrResorTest, PlateIsDrawnAtTwoThirdsOpacityFromItsRegion)
{
    // Style 0 at w 70: the plate's (16, 14, 50, 50) lands at x 10; left of x 16 the knob frame does not reach.
    const auto image = drawKnob (70, 0, 0, 1.0f);
    const auto& plate = images.getKnobBackground (0);
    int compared = 0;

    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 6; ++x)
        {
            // Plate alpha scaled by 0xbb / 0xff with integer division: 255 gives 187, 128 gives
            // 93; the tolerance of 2 absorbs blend rounding.
            const auto expected = plate.getPixelAt (16 + x, 14 + y).getAlpha() * 0xbb / 0xff;
            EXPECT_NEAR (image.getPixelAt (10 + x, y).getAlpha(), expected, 2) << x << ", " << y;
            // Counting non-zero expectations makes the check below fail if all six columns fell on
            // transparent plate.
            compared += expected > 0 ? 1 : 0;
        }

    EXPECT_GT (compared, 0);

    // Style 3 has no plate: nothing left of the frame.
    const auto bare = drawKnob (70, 0, 3, 1.0f);
    EXPECT_GE (opaqueBounds (bare).getX(), 16);
}

TEST_F (KyrResorTest, KeysAreDrawnWholeAtTheScale)
{
    juce::Image image (juce::Image::ARGB, 60, 240, true);
    {
        juce::Graphics g (image);
        images.drawWhiteKey (g, 1.5f, false);
    }
    // 25 x 152 at scale 1.5 is 37.5 x 228; the drawn bounds cover 37 columns.
    EXPECT_EQ (opaqueBounds (image), juce::Rectangle<int> (0, 0, 37, 228));

    juce::Image black (juce::Image::ARGB, 60, 240, true);
    {
        juce::Graphics g (black);
        images.drawBlackKey (g, 1.0f, true);
    }
    EXPECT_TRUE (juce::Rectangle<int> (0, 0, 16, 100).contains (opaqueBounds (black)));
    // At scale 1 the black key is copied pixel for pixel, so its centre matches the pressed-key
    // picture.
    EXPECT_EQ (black.getPixelAt (8, 50).getARGB(), images.getBlackKey (true).getPixelAt (8, 50).getARGB());
}
