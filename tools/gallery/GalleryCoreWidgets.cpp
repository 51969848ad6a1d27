// The core widgets and every embedded picture, on the main sheet.

#include "Gallery.h"

#include "synth/KyrResor.h"
#include "widgets/AppSetBarBut.h"
#include "widgets/Check_But.h"
#include "widgets/CorButton.h"
#include "widgets/HorScrollClass.h"
#include "widgets/KyrBut.h"
#include "widgets/KyrCont.h"
#include "widgets/KyrLabel.h"
#include "widgets/LCD_Comp.h"
#include "widgets/ProgBar.h"
#include "widgets/RenameCnt.h"
#include "widgets/StBut.h"
#include "widgets/SwitchLED.h"
#include "widgets/WinMovCan.h"

namespace
{
    // Builds a control that is already drawn at scale, which is why every addWidget call in
    // addControls passes scaledByItself as true; setScale comes last, after the range, style and
    // value are set.
    std::unique_ptr<KyrCont> makeControl (VeltroAudioProcessor& processor, float scale, int type, const juce::String& label,
                                          int width, int height, int maxValue, int value, const juce::String& text,
                                          int knobStyle = 0)
    {
        auto control = std::make_unique<KyrCont> (&processor, 0);
        control->setup (10, label, 0, 16, width, height, 0, maxValue, type, 0);
        control->setKnobStyle (knobStyle);
        control->forgetShownValue();
        control->setValue (value, text);
        control->setScale (scale);
        return control;
    }

    void addControls (Gallery& gallery)
    {
        auto& processor = gallery.processor;
        // Returns a makeWidget function rather than a widget: it copies every argument and holds
        // processor by reference, so addWidget can build a fresh control for each scale.
        const auto control = [&processor] (int type, juce::String label, int width, int height, int maxValue, int value,
                                           juce::String text, int knobStyle = 0)
        {
            return [=, &processor] (float scale) -> std::unique_ptr<juce::Component>
            {
                return makeControl (processor, scale, type, label, width, height, maxValue, value, text, knobStyle);
            };
        };

        // Each of these captions yields two exhibits, x1.0 and x1.5, painted at the control's own
        // size.
        gallery.addWidget ("value box", control (KyrCont::valueBox, "LFO 1 Shape", 100, 36, 7, 0, "Triangle"), true);
        gallery.addWidget ("toggle off", control (KyrCont::toggle, "Key Sync", 90, 20, 1, 0, "OFF"), true);
        gallery.addWidget ("toggle on", control (KyrCont::toggle, "Key Sync", 90, 20, 1, 1, "ON"), true);

        // Four styles by three values make twelve captions, which is 24 exhibits over both scales;
        // style 2 gets a 70 wide control and the others get 56.
        for (int style = 0; style <= 3; ++style)
            for (auto [value, text] : { std::pair { 0, "0" }, std::pair { 64, "64" }, std::pair { 127, "127" } })
                gallery.addWidget ("knob style " + juce::String (style) + " at " + text,
                                   control (KyrCont::knob, "Cutoff", style == 2 ? 70 : 56, 60, 127, value, text, style), true);

        // maxValue 2 gives the switch three positions, each drawn once per scale.
        for (int value = 0; value <= 2; ++value)
            gallery.addWidget ("A/B switch " + juce::String (value), control (KyrCont::abSwitch, "", 64, 20, 2, value, ""), true);

        gallery.addWidget ("centred toggle off", control (KyrCont::centredToggle, "4 Pole", 50, 30, 1, 0, ""), true);
        gallery.addWidget ("centred toggle on", control (KyrCont::centredToggle, "4 Pole", 50, 30, 1, 1, ""), true);
    }

    void addButtons (Gallery& gallery)
    {
        for (auto [style, text] : { std::pair { KyrBut::panelStyle, "RECEIVE" }, std::pair { KyrBut::tabStyle, "OSC" },
                                    std::pair { KyrBut::dialogStyle, "CANCEL" } })
        {
            // Init-captures copy style and text because C++17 lambdas cannot capture structured
            // bindings.
            gallery.addWidget ("KyrBut " + juce::String (style), [style = style, text = text] (float)
            {
                auto button = std::make_unique<KyrBut> (text, 1, style);
                button->setBoundsAndStyle (0, 0, 80, 22, true);
                return std::unique_ptr<juce::Component> (std::move (button));
            });
        }

        for (auto state : { 0, 1, 2 })
        {
            // Indexed by state, so the caption matches the mouse calls below.
            const juce::String names[] { "StBut", "StBut hover", "StBut pressed" };
            gallery.addWidget (names[state], [state] (float)
            {
                auto button = std::make_unique<StBut> ("Bright Lead", 5);
                button->applyStyle();

                // Hover needs a mouseEnter; pressed sends mouseEnter then mouseDown, both at (10,
                // 9) in the button's coordinates, reaching the state in the same order a pointer
                // would.
                if (state >= 1)
                    button->mouseEnter (galleryMouseAt (*button, 10, 9));

                if (state == 2)
                    button->mouseDown (galleryMouseAt (*button, 10, 9));

                return std::unique_ptr<juce::Component> (std::move (button));
            });
        }

        gallery.addWidget ("AppSetBarBut", [] (float) { return std::make_unique<AppSetBarBut> (nullptr); });
        gallery.addWidget ("CorButton", [] (float)
        {
            auto handle = std::make_unique<CorButton>();
            handle->setPercent (150);
            return std::unique_ptr<juce::Component> (std::move (handle));
        });

        for (auto ticked : { false, true })
        {
            gallery.addWidget (ticked ? "Check_But ticked" : "Check_But", [ticked] (float)
            {
                auto box = std::make_unique<Check_But>();
                box->setSize (140, 16);
                box->setText ("Send on load", true);
                box->setTextColour (juce::Colour (0xffe0e0e0));
                box->setState (ticked);
                return std::unique_ptr<juce::Component> (std::move (box));
            });
        }

        // Built without setSize or setText, so this exhibit passes the check in add only if the
        // box's own defaults draw something once pressed.
        gallery.addWidget ("Check_But pressed", [] (float)
        {
            auto box = std::make_unique<Check_But>();
            box->mouseDown (galleryMouseAt (*box, 5, 5));
            return std::unique_ptr<juce::Component> (std::move (box));
        });

        for (auto on : { false, true })
        {
            gallery.addWidget (on ? "SwitchLED on" : "SwitchLED off", [on] (float)
            {
                auto led = std::make_unique<SwitchLED> ("MIDI Thru", 12.0f);
                led->setOn (on);
                return std::unique_ptr<juce::Component> (std::move (led));
            });
        }
    }

    void addTextWidgets (Gallery& gallery)
    {
        // The display takes the scale itself through setYAndScale, so this widget, outside
        // addControls, also passes scaledByItself.
        gallery.addWidget ("LCD_Comp", [] (float scale)
        {
            auto display = std::make_unique<LCD_Comp>();
            display->setDisplay (5, 41, 24, "Glass Cathedral", "Pads", "A + B", "(A)");
            display->setYAndScale (0, scale);
            return std::unique_ptr<juce::Component> (std::move (display));
        }, true);

        gallery.addWidget ("KyrLabel", [] (float)
        {
            auto label = std::make_unique<KyrLabel>();
            label->setBounds (0, 0, 200, 20);
            label->setTextAndFont ("DSI:  PROPHET 12 KBD ON-LINE", "Arial", 13.0f);
            return std::unique_ptr<juce::Component> (std::move (label));
        });

        gallery.addWidget ("KyrLabel boxed", [] (float)
        {
            auto label = std::make_unique<KyrLabel>();
            label->setBounds (0, 0, 120, 20);
            label->setTextAndFont ("MIDI CH 1", "Arial", 13.0f);
            label->setBoxStyle();
            return std::unique_ptr<juce::Component> (std::move (label));
        });

        gallery.addWidget ("ProgBar", [] (float)
        {
            auto bar = std::make_unique<ProgBar> (440, 120);
            bar->setProgress (80, "Bank U2");
            return std::unique_ptr<juce::Component> (std::move (bar));
        });

        gallery.addWidget ("RenameCnt", [] (float) { return std::make_unique<RenameCnt> (0, 0, "Glass Cathedral"); });
    }

    void addWindowTools (Gallery& gallery)
    {
        gallery.addWidget ("WinMovCan", [] (float) { return std::make_unique<WinMovCan> (true, true); });

        // One exhibit per hover position, 5, 27 and 45 pixels along the strip at y 5, each on a
        // fresh widget so earlier moves leave no trace.
        for (auto x : { 5, 27, 45 })
        {
            gallery.addWidget ("WinMovCan over " + juce::String (x), [x] (float)
            {
                auto tools = std::make_unique<WinMovCan> (true, true);
                tools->mouseMove (galleryMouseAt (*tools, x, 5));
                return std::unique_ptr<juce::Component> (std::move (tools));
            });
        }

        gallery.addWidget ("WinMovCan close only", [] (float) { return std::make_unique<WinMovCan> (false, false); });

        // Three stored positions on a bar of one fixed size, each on a fresh scroller.
        for (auto position : { 0, 4, 11 })
        {
            gallery.addWidget ("HorScrollClass at " + juce::String (position), [position] (float)
            {
                auto scroller = std::make_unique<HorScrollClass>();
                scroller->setSize (300, 14);
                scroller->storePosition (position);
                return std::unique_ptr<juce::Component> (std::move (scroller));
            });
        }
    }

    void addSharedPictures (Gallery& gallery)
    {
        // Held by reference; the drawing lambdas below run inside galleryPaintWith before it
        // returns.
        const auto& images = gallery.processor.getSynthState().getImages();

        // These pictures are drawn by hand rather than through addWidget, so the scale loop and
        // the caption suffix are repeated here.
        for (auto scale : GalleryStyle::scales)
        {
            const auto suffix = " x" + juce::String (scale, 1);

            // At 1.5 the canvas is 105 x 228. setOrigin moves relative to the current origin, so
            // the pressed white key lands at 26 * scale and the black key at 52 * scale, which is
            // 78 at 1.5.
            gallery.add ("keys" + suffix, galleryPaintWith ((int) (70.0f * scale), (int) (152.0f * scale), [&] (juce::Graphics& g)
            {
                images.drawWhiteKey (g, scale, false);
                g.setOrigin ((int) (26.0f * scale), 0);
                images.drawWhiteKey (g, scale, true);
                g.setOrigin ((int) (26.0f * scale), 0);
                images.drawBlackKey (g, scale, false);
            }));

            // At 1.5 the black key canvas is 24 x 150.
            gallery.add ("black key pressed" + suffix, galleryPaintWith ((int) (16.0f * scale), (int) (100.0f * scale),
                                                                 [&] (juce::Graphics& g) { images.drawBlackKey (g, scale, true); }));
        }

        // Every embedded picture as it is, checked to decode.
        for (const auto& name : KyrResor::getPictureFileNames())
        {
            // loadPicture takes a C string, so each name is passed as its UTF-8 bytes.
            const auto picture = KyrResor::loadPicture (name.toRawUTF8());

            // A picture that fails to decode is reported and gets no exhibit.
            if (! picture.isValid())
            {
                gallery.fail (name + ": does not decode");
                continue;
            }

            // The long strips are shown in part, at most the sheet's width.
            const auto shown = picture.getClippedImage ({ 0, 0, juce::jmin (picture.getWidth(), GalleryStyle::sheetWidth - 2 * GalleryStyle::cellGap),
                                                          picture.getHeight() });
            // createCopy gives the exhibit pixels of its own rather than a view into picture,
            // which is destroyed at the end of this iteration.
            gallery.add (name + " " + juce::String (picture.getWidth()) + " x " + juce::String (picture.getHeight()),
                         shown.createCopy());
        }
    }

    // Reports every listed picture that does not decode, one failure per name, and keeps checking
    // after a miss instead of stopping at the first.
    bool checkWidgetPictures (Gallery& gallery)
    {
        const char* required[] { KyrCont::boxFile, KyrCont::arrowFile, KyrCont::overlayFile, KyrCont::ledStripFile,
                                 StBut::faceFile, CorButton::faceFile, Check_But::emptyBoxFile, Check_But::tickedBoxFile,
                                 Check_But::pressedBoxFile, SwitchLED::ledStripFile, LCD_Comp::backgroundFile,
                                 WinMovCan::stripFile, HorScrollClass::stripFile, KyrResor::keyboardBackgroundFile,
                                 KyrResor::whiteKeyUpFile, KyrResor::whiteKeyDownFile, KyrResor::blackKeyUpFile,
                                 KyrResor::blackKeyDownFile, KyrResor::knobStripFile };
        bool allThere = true;

        for (auto* name : required)
        {
            if (! KyrResor::loadPicture (name).isValid())
            {
                gallery.fail (juce::String (name) + ": missing from the embedded pictures");
                allThere = false;
            }
        }

        // The knob backgrounds come as a list of their own and are checked the same way.
        for (auto* name : KyrResor::knobBackgroundFiles)
        {
            if (! KyrResor::loadPicture (name).isValid())
            {
                gallery.fail (juce::String (name) + ": missing from the embedded pictures");
                allThere = false;
            }
        }

        return allThere;
    }

    // The main sheet, order 100, so it runs before every other page shown here; the picture check
    // runs first, so missing-picture messages come before any drew-nothing failures from the
    // widgets that use those pictures.
    const GalleryPage corePage ("widgets", 100, [] (Gallery& gallery)
    {
        checkWidgetPictures (gallery);
        addControls (gallery);
        addButtons (gallery);
        addTextWidgets (gallery);
        addWindowTools (gallery);
        addSharedPictures (gallery);
    });
}
