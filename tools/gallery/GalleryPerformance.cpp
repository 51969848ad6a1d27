// The keyboard strip with its parts, the wheels, the touch sliders and the pad,
// at the sizes the strip and the "SLIDERS" section give them.

#include "Gallery.h"

#include "widgets/KeyBrd.h"
#include "widgets/P_Pad.h"
#include "widgets/P_Slider.h"

namespace
{
    using Make = std::function<std::unique_ptr<juce::Component> (float)>;

    // The image is the area's size times the scale. The transform moves the area's corner to the
    // origin and then scales, so only the area is drawn: an area 420 wide at 1.5 gives a 630 pixel
    // image. Passing true clears the image, so it starts transparent.
    juce::Image paintScaled (juce::Component& component, float scale, juce::Rectangle<int> area)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) area.getWidth() * scale),
                           juce::roundToInt ((float) area.getHeight() * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale));
        component.paintEntireComponent (g, true);
        return image;
    }

    // Velocity and octave are written to the shared model before the strip is built from it.
    void addStrip (Gallery& gallery)
    {
        auto& model = gallery.processor.getSynthState();
        model.setKeyboardVelocity (100);
        model.setKeyboardOctave (2);

        KeyBrd strip (model);
        strip.setScaleAndBounds (1.0f, 0, 0, 1190, KeyBrd::defaultHeight);
        strip.setStatusText ("DSI:  PROPHET 12 KBD ON-LINE");
        strip.getPitchWheel().setValue (100, false);
        strip.getModWheel().setValue (40, false);
        strip.getKeyPlayer().showMessage ("Play Chn: 1 Key: C3 Vel: 100");

        // The keys are 12, 16, 19 and 22, that is 0, 4, 7 and 10 above key 12, matching the C E G
        // A# in the caption. Each is pressed with velocity 120.
        for (auto key : { 12, 16, 19, 22 })
            strip.getPiano().getKey (key).press (120);

        gallery.add ("KeyBrd x1.0 (C E G A# held)", galleryPaintComponent (strip, 1.0f, true));

        // The strip takes scales up to 1; its left part as it reads enlarged.
        gallery.add ("KeyBrd left part through x1.5", paintScaled (strip, 1.5f, { 0, 0, 420, KeyBrd::defaultHeight }));

        // The same strip is reused, so the 0.8 exhibit has to come after the two exhibits at scale
        // 1 and x1.5 that it replaces.
        strip.setScaleAndBounds (0.8f, 0, 0, 1190, KeyBrd::defaultHeight);
        gallery.add ("KeyBrd x0.8", galleryPaintComponent (strip, 1.0f, true));
    }

    void addPiano (Gallery& gallery)
    {
        auto& model = gallery.processor.getSynthState();

        for (auto scale : GalleryStyle::scales)
        {
            // A new piano is built for each scale, so the key presses of one scale do not carry
            // over to the next.
            PianoPad piano (model);
            piano.setScale (scale);

            for (auto key : { 0, 1, 30, 63, 64 })
                piano.getKey (key).press (120);

            piano.setTopLeftPosition (0, 0);
            gallery.add ("PianoPad x" + juce::String (scale, 1) + " (keys 0, 1, 30, 63, 64 held)",
                         galleryPaintComponent (piano, scale, true));
        }
    }

    void addStripParts (Gallery& gallery)
    {
        auto& model = gallery.processor.getSynthState();

        // C++17 lambdas cannot capture structured bindings, hence the value = value and pitch =
        // pitch init-captures.
        for (auto [value, pitch] : { std::pair { 0, false }, std::pair { 64, true }, std::pair { 127, false } })
        {
            gallery.addWidget ("WheelCnt " + juce::String (value), [&model, value = value, pitch = pitch] (float scale)
            {
                auto wheel = std::make_unique<WheelCnt> (model, value, pitch);
                wheel->setGeometry (0.0f, 0.0f, 31.0f, 112.0f);
                wheel->setScale (scale);
                return std::unique_ptr<juce::Component> (std::move (wheel));
            }, true);
        }

        for (auto velocity : { 100, 3, 127 })
        {
            gallery.addWidget ("VelIndClass " + juce::String (velocity), [&model, velocity] (float scale)
            {
                auto bar = std::make_unique<VelIndClass> (model);
                bar->setGeometry (0, 0, 70, 120);
                bar->setScale (scale);
                bar->setVelocity (velocity);
                return std::unique_ptr<juce::Component> (std::move (bar));
            }, true);
        }

        // The shared model's keyboard velocity is set to 100 again before the octave selectors.
        model.setKeyboardVelocity (100);

        for (auto start : { 0, 24, 72 })
        {
            gallery.addWidget ("OctaveKeyClass from " + juce::String (start), [&model, start] (float scale)
            {
                auto selector = std::make_unique<OctaveKeyClass> (model);
                // The selector runs at 0.7 of the gallery scale. At 1.5, s is 1.05 and the size is
                // 282 x 16 after truncation.
                const auto s = 0.7f * scale;
                selector->setScale (s);
                selector->setSize ((int) (269.0f * s), (int) (16.0f * s));
                selector->setStartNote (start);
                return std::unique_ptr<juce::Component> (std::move (selector));
            }, true);
        }

        // This factory ignores the scale: every copy is 200 x 12 with a 10 point font.
        gallery.addWidget ("KeyPlayClass message", [&model] (float)
        {
            auto player = std::make_unique<KeyPlayClass> (model, KeyPlayClass::stripMode);
            player->setColours (juce::Colour (0xff111214), juce::Colour (0xffffffff));
            player->setFontHeight (10.0f);
            player->setSize (200, 12);
            player->showMessage ("Play Chn: 16 Key: G#10 Vel: 125");
            return std::unique_ptr<juce::Component> (std::move (player));
        });
    }

    void addSlidersAndPad (Gallery& gallery)
    {
        auto& model = gallery.processor.getSynthState();

        for (auto [position, pressure] : { std::pair { 0, 0 }, std::pair { 64, 20 }, std::pair { 127, 127 } })
        {
            gallery.addWidget ("P_Slider " + juce::String (position) + " / " + juce::String (pressure),
                               [&model, position = position, pressure = pressure] (float scale) -> std::unique_ptr<juce::Component>
            {
                auto slider = std::make_unique<P_Slider> (model, 1);
                slider->setScale (scale);
                slider->setSize ((int) (36.0f * scale), (int) (130.0f * scale));
                slider->showPositionAndPressure (position, pressure);
                return slider;
            }, true);
        }

        for (auto [a, b] : { std::pair { 0, 0 }, std::pair { 64, 64 }, std::pair { 127, 20 } })
        {
            gallery.addWidget ("P_Pad " + juce::String (a) + " / " + juce::String (b),
                               [&model, a = a, b = b] (float scale) -> std::unique_ptr<juce::Component>
            {
                // Both slider parameters are written to the shared model just before each pad is
                // made, and they stay there afterwards.
                model.setParameterValue (MidiCntrState::slider1Id, a);
                model.setParameterValue (MidiCntrState::slider2Id, b);
                auto pad = std::make_unique<P_Pad> (model);
                pad->setScale (scale);
                pad->setSize ((int) (90.0f * scale), (int) (90.0f * scale));
                return pad;
            }, true);
        }
    }

    // Every name is tried, not just up to the first missing one. Each missing picture calls fail,
    // which marks the gallery failed, and main then exits with 1.
    bool checkPictures (Gallery& gallery)
    {
        const char* required[] { WheelCnt::stripFile, P_Slider::panelFile, P_Pad::padFile, VelIndClass::valueBoxFile,
                                 OctaveKeyClass::keyboardFile, KeyBrd::wheelWellFile, KeyBrd::topBarFile };
        bool allThere = true;

        for (auto* name : required)
        {
            if (! KyrResor::loadPicture (name).isValid())
            {
                gallery.fail (juce::String (name) + ": missing from the embedded pictures");
                allThere = false;
            }
        }

        return allThere;
    }

    const GalleryPage performancePage ("performance", 400, [] (Gallery& gallery)
    {
        // The return value is not used; a missing picture is recorded through fail and the page
        // still adds all its exhibits.
        checkPictures (gallery);
        addStrip (gallery);
        addPiano (gallery);
        addStripParts (gallery);
        addSlidersAndPad (gallery);
    });
}
