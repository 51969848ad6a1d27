/*
 * Tests that QuillonLookAndFeel maps the face name "Arial" to one that is installed, falling back
 * to Liberation Sans where Arial is absent, and that fonts built from it actually draw ink.
 * ScopedDefault makes the look the default for its lifetime. A nested scope ending early does not
 * remove it. The popup menu look from ParDes takes its face from that default.
 */
#include "synth/ParDes.h"
#include "widgets/QuillonLookAndFeel.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace WidgetTestSupport;

namespace
{
    bool installed (const juce::String& face)
    {
        // The match ignores case.
        return juce::Font::findAllTypefaceNames().contains (face, true);
    }

    juce::String faceOf (juce::Font font)
    {
        // A font without a typeface yields an empty name.
        auto typeface = font.getTypefacePtr();
        return typeface != nullptr ? typeface->getName() : juce::String();
    }

    // Draws sample text in white on a transparent 120x30 image and counts pixels with alpha above
    // 128. A face that renders nothing gives 0.
    int inkedPixels (const juce::Font& font)
    {
        juce::Image image (juce::Image::ARGB, 120, 30, true);
        juce::Graphics g (image);
        g.setFont (font);
        g.setColour (juce::Colours::white);
        g.drawText ("Cutoff 127", image.getBounds(), juce::Justification::centred, false);

        int count = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;

        return count;
    }
}

TEST (QuillonLookAndFeelTest, ArialIsDrawnInAnInstalledFace)
{
    const auto mapped = QuillonLookAndFeel::getMappedTypefaceName ("Arial");

    if (! installed ("Arial"))
    {
        ASSERT_TRUE (installed ("Liberation Sans")) << "the install step brings fonts-liberation2";
        EXPECT_EQ (mapped, "Liberation Sans");
    }
    else
    {
        EXPECT_EQ (mapped, "Arial");
    }

    // Faces other than Arial pass through unmapped.
    EXPECT_EQ (QuillonLookAndFeel::getMappedTypefaceName ("Courier New"), "Courier New");
    EXPECT_EQ (faceOf (QuillonLookAndFeel::getArialFont (12.0f)), mapped);
    EXPECT_EQ (faceOf (QuillonLookAndFeel::getArialFont (12.0f, juce::Font::bold)), mapped);
    EXPECT_GT (inkedPixels (QuillonLookAndFeel::getArialFont (14.0f)), 40);
}

TEST (QuillonLookAndFeelTest, AsTheDefaultLookItMapsTheFrameworksTextsAndThePopups)
{
    const auto mapped = QuillonLookAndFeel::getMappedTypefaceName ("Arial");

    {
        const QuillonLookAndFeel::ScopedDefault look;
        EXPECT_NE (dynamic_cast<QuillonLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);

        // A font named "Arial" anywhere, a label's included.
        EXPECT_EQ (faceOf (juce::Font ("Arial", 14.0f, juce::Font::plain)), mapped);
        EXPECT_GT (inkedPixels (juce::Font ("Arial", 14.0f, juce::Font::plain)), 40);

        // The value and category popups, whose look takes its faces from the default look.
        auto menuLook = ParDes::getMenuLookAndFeel();
        EXPECT_EQ (faceOf (menuLook->getPopupMenuFont()), mapped);

        {
            // Only this inner scope ends here. The outer one still holds the default.
            const QuillonLookAndFeel::ScopedDefault second;
        }

        // The editor that is still open keeps the look.
        EXPECT_NE (dynamic_cast<QuillonLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    }

    // Once the outer scope ends, the default look is no longer Quillon's.
    EXPECT_EQ (dynamic_cast<QuillonLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}
