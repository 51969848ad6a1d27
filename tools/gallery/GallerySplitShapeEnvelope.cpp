// The split displays, the oscillator wave icons and the envelope graph, at the
// sizes the section pages give them.

#include "Gallery.h"

#include "widgets/Envel.h"
#include "widgets/QuillonLookAndFeel.h"
#include "widgets/ShapeClass.h"
#include "widgets/ZoneKeyClass.h"
#include "widgets/ZoneKeyClassB.h"

namespace
{
    // There are 20 names. A row's index is the shape number passed to setShape, so row n carries
    // name n.
    const juce::String shapeNames[] { "Off", "Sawtooth", "Pulse", "Triangle", "Sine", "Tines", "Mellow",
                                      "Church", "Muted", "Nasal", "Boing", "Gothic", "Ahhh", "Shrill",
                                      "Ohhhh", "Buzzzz", "Meh", "Red Noise", "White Noise", "Violet Noise" };

    void addSplitDisplays (Gallery& gallery)
    {
        // The section always gives the compact strip the scale 0.8 (215 × 14).
        for (int note : { 36, 60 })
        {
            // The strip is painted at 1.0 because setScale already applied 0.8.
            ZoneKeyClass strip;
            strip.setScale (0.8f);
            strip.setSplitNote (note);
            gallery.add ("ZoneKeyClass as placed, split " + juce::String (note), galleryPaintComponent (strip, 1.0f, true));
        }

        for (int note : { 0, 60, 120 })
        {
            gallery.addWidget ("ZoneKeyClass split " + juce::String (note), [note] (float scale)
            {
                auto strip = std::make_unique<ZoneKeyClass>();
                strip->setScale (scale);
                strip->setSplitNote (note);
                return std::unique_ptr<juce::Component> (std::move (strip));
            }, true);
        }

        for (int note : { 0, 60, 127 })
        {
            gallery.addWidget ("ZoneKeyClassB split " + juce::String (note), [note] (float scale)
            {
                auto keyboard = std::make_unique<ZoneKeyClassB>();
                keyboard->setScale (scale);
                keyboard->setSplitNote (note);
                return std::unique_ptr<juce::Component> (std::move (keyboard));
            }, true);
        }
    }

    /** Every shape at three amounts, painted by the icons themselves at one scale. */
    juce::Image shapeTable (float scale)
    {
        // At scale 1 the table is 90 + 3 x 44 = 222 wide and 16 + 20 x 25 = 516 high. At 1.5 it is
        // 135 + 3 x 62 = 321 wide and 24 + 20 x 35 = 724 high, since 21 x 1.5 truncates to 31.
        const int amounts[] { 0, 64, 127 };
        const auto nameWidth = (int) (90 * scale);
        const auto cellWidth = (int) (36 * scale) + 8, cellHeight = (int) (21 * scale) + 4;
        const auto headerHeight = (int) (16 * scale);
        const auto rows = (int) std::size (shapeNames);

        return galleryPaintWith (nameWidth + 3 * cellWidth, headerHeight + rows * cellHeight, [&] (juce::Graphics& g)
        {
            g.fillAll (juce::Colour (0xff1a1b1e));
            g.setFont (QuillonLookAndFeel::getArialFont (11.0f * scale));
            g.setColour (juce::Colour (0xffd0d0d0));

            for (int column = 0; column < 3; ++column)
                g.drawText ("mod " + juce::String (amounts[column]), nameWidth + column * cellWidth, 0, cellWidth,
                            headerHeight, juce::Justification::centredLeft);

            for (int shape = 0; shape < rows; ++shape)
            {
                const auto top = headerHeight + shape * cellHeight;
                g.setColour (juce::Colour (0xffd0d0d0));
                g.drawText (juce::String (shape) + " " + shapeNames[shape], 0, top, nameWidth - 4, cellHeight,
                            juce::Justification::centredLeft);

                for (int column = 0; column < 3; ++column)
                {
                    // A new icon is made for every cell, so each one paints with only its own
                    // shape and amount set.
                    ShapeClass icon (30);
                    icon.setScale (scale);
                    icon.setShape (shape);
                    icon.setAmount (amounts[column]);

                    // The saved state is restored at the end of each cell, so setOrigin is
                    // measured from the table's corner each time instead of piling up.
                    juce::Graphics::ScopedSaveState state (g);
                    // The icon is placed 2 pixels down, centring it in the cell's 4 extra pixels
                    // of height.
                    g.setOrigin (nameWidth + column * cellWidth, top + 2);
                    icon.paintEntireComponent (g, true);
                }
            }
        });
    }

    void addShapeIcons (Gallery& gallery)
    {
        for (auto scale : GalleryStyle::scales)
            gallery.add ("ShapeClass, every shape x" + juce::String (scale, 1), shapeTable (scale));
    }

    void addEnvelopes (Gallery& gallery)
    {
        struct Shown { const char* caption; int attack, decay, sustain, release; };
        const Shown shown[] { { "defaults", 30, 30, 30, 30 }, { "pluck", 0, 40, 0, 20 },
                              { "pad", 90, 60, 100, 110 }, { "all 127", 127, 127, 127, 127 },
                              { "all 0", 0, 0, 0, 0 } };

        for (const auto& s : shown)
        {
            // s is captured by value because the factory may run after this loop iteration ends,
            // while gallery outlives every factory.
            gallery.addWidget (juce::String ("Envel ") + s.caption, [&gallery, s] (float scale)
            {
                auto graph = std::make_unique<Envel> (&gallery.processor);
                graph->setScale (scale);
                // The graph is 226 x 82 at scale 1, about 339 x 123 at 1.5.
                graph->setBounds (0, 0, (int) (226 * scale), (int) (82 * scale));
                graph->setValues (s.attack, s.decay, s.sustain, s.release);
                return std::unique_ptr<juce::Component> (std::move (graph));
            }, true);
        }
    }

    // This page is registered on the sheet "performance-2" with order 520.
    const GalleryPage splitShapeEnvelopePage ("performance-2", 520, [] (Gallery& gallery)
    {
        addSplitDisplays (gallery);
        addShapeIcons (gallery);
        addEnvelopes (gallery);
    });
}
