/*
 * Renders a value box (KyrCont) twice, once with a value text and once with none, and compares the
 * two pictures region by region to find where the text was drawn.
 */
#include "plugin/VeltroAudioProcessor.h"
#include "synth/ParDes.h"
#include "widgets/KyrCont.h"

#include "TempDataFolder.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace WidgetTestSupport;

namespace
{
    struct ValueBoxTextTest : ::testing::Test
    {
        juce::Image renderBox (int width, const juce::String& text, float scale)
        {
            KyrCont box (&processor, 0);
            box.setup (12, "", 0, 16, width, 36, 0, 127, KyrCont::valueBox, 0);
            box.forgetShownValue();
            box.setValue (1, text);
            box.setScale (scale);
            return render (box);
        }

        // Because it is declared before the processor, the temporary folder exists while the
        // processor is built and is removed only after the processor is destroyed.
        TempDataFolder dataFolder;
        VeltroAudioProcessor processor;
    };
}

// Long value texts stay left of the popup arrow, in the narrowest boxes the pages use.
TEST_F (ValueBoxTextTest, LongValueTextNeverRunsUnderTheArrow)
{
    struct Case { int width; juce::String text; };
    const Case cases[] { { 70, ParDes::getValueText (14, 18) },   // "White Noise" in an oscillator "Shape" box
                         { 108, ParDes::getModDestinationName (104) },
                         { 108, "Osc All Shape Mod" },
                         { 64, "Sawtooth" },
                         { 36, ParDes::getNoteName (61) } };

    for (const auto& c : cases)
        for (float scale : { 1.0f, 1.5f })
        {
            SCOPED_TRACE (c.text.toStdString() + " in " + std::to_string (c.width) + " at " + std::to_string (scale));
            const auto withText = renderBox (c.width, c.text, scale);
            const auto empty = renderBox (c.width, {}, scale);
            // The arrow takes the rightmost 14 units of the box, scaled: width 70 at scale 1.5
            // gives (70 - 14) × 1.5 = 84.
            const auto arrowLeft = (int) ((float) (c.width - 14) * scale);
            const juce::Rectangle<int> arrow (arrowLeft, 0, withText.getWidth() - arrowLeft, (int) (18 * scale));

            // No pixel may differ from arrowLeft rightwards in the top 18 scaled rows, so the text
            // never reaches the arrow.
            EXPECT_EQ (maxDifference (withText, arrow, empty, arrow.getPosition()), 0);
            // ... and the text is drawn at all.
            const juce::Rectangle<int> field (0, 0, arrowLeft, (int) (18 * scale));
            EXPECT_GT (maxDifference (withText, field, empty, field.getPosition()), 64);
        }
}

TEST_F (ValueBoxTextTest, ShortTextStaysCentredOnTheWholeBox)
{
    const auto withText = renderBox (100, "Off", 1.0f);
    const auto empty = renderBox (100, {}, 1.0f);
    int left = -1, right = -1;

    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 18; ++y)
        {
            const auto a = withText.getPixelAt (x, y), b = empty.getPixelAt (x, y);

            // Only the green channel is compared, and a column counts as text where it differs by
            // more than 64.
            if (std::abs ((int) a.getGreen() - (int) b.getGreen()) > 64)
            {
                left = left < 0 ? x : left;
                right = x;
            }
        }

    ASSERT_GE (left, 0);
    // The midpoint of the outermost text columns must lie within 2 pixels of 50, the centre of the
    // whole 100-pixel box.
    EXPECT_NEAR ((left + right) / 2.0, 50.0, 2.0);
}
