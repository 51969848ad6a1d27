#include "PictureBook.h"

#include "ArtKit.h"
#include "ControlArt.h"
#include "KeyboardArt.h"
#include "KnobArt.h"
#include "PanelArt.h"

namespace
{
    using Picture = PictureBook::Picture;
    using Draw = std::function<void (juce::Graphics&)>;

    Picture make (const char* file, int width, int height, bool alpha, int supersample, Draw draw,
                  const char* layout, const char* drawnBy)
    {
        Picture p;
        p.file = file;
        p.width = width;
        p.height = height;
        p.alpha = alpha;
        p.supersample = supersample;
        p.draw = std::move (draw);
        p.layout = juce::String::fromUTF8 (layout);
        p.drawnBy = juce::String::fromUTF8 (drawnBy);
        return p;
    }
}

std::vector<PictureBook::Picture> PictureBook::all()
{
    std::vector<Picture> list;

    // Shared images held by KyrResor.
    list.push_back (make ("keyboard_background.png", 1440, 78, true, 2, KeyboardArt::drawKeyboardBackground,
                          "Brushed panel, top highlight, red felt strip in rows 71-77.",
                          "`KyrResor::keyboardBackground`"));
    list.back().finish = [] (juce::Image& image) { ArtKit::brushPixels (image, { 0, 2, 1440, 66 }, 0.09f, 11); };

    list.push_back (make ("key_white_up.png", 25, 152, false, 4, [] (juce::Graphics& g) { KeyboardArt::drawWhiteKey (g, false); },
                          "Whole key; the rightmost column is the dark gap to the next key.", "`KyrResor::whiteKeyUp` (`PianoKey`)"));
    list.push_back (make ("key_white_down.png", 25, 152, false, 4, [] (juce::Graphics& g) { KeyboardArt::drawWhiteKey (g, true); },
                          "As the released key, shorter front lip, deeper shadow and a faint cyan light at the front.", "`KyrResor::whiteKeyDown` (`PianoKey`)"));
    list.push_back (make ("key_black_up.png", 16, 100, true, 4, [] (juce::Graphics& g) { KeyboardArt::drawBlackKey (g, false); },
                          "Whole key, opaque to its edges (the key component is opaque).", "`KyrResor::blackKeyUp` (`PianoKey`)"));
    list.push_back (make ("key_black_down.png", 16, 100, true, 4, [] (juce::Graphics& g) { KeyboardArt::drawBlackKey (g, true); },
                          "As the released key, shorter front bevel and a faint cyan light at the front.", "`KyrResor::blackKeyDown` (`PianoKey`)"));

    list.push_back (make ("knob_strip.png", 3655, 55, true, 4, KnobArt::drawKnobStrip,
                          "61 frames side by side, 56 px wide (the strip is 55 high); frame d at x = 60 d, "
                          "less 1 for each of d > 6, d > 18, d > 30, d > 42, d > 54 (frame 60 at x 3595). "
                          "Frame d points at -150 + 5 d degrees (clockwise from 12 o'clock): 300 degrees in all. "
                          "The knob (radius 15) is centred at (18, 18) of its frame; the rest of the frame is its soft shadow "
                          "and transparency.",
                          "`KyrResor::knobStrip` via `KyrResor::drawKnob` (`KyrCont` type 3)"));

    list.push_back (make ("knob_plate_0.png", 80, 80, true, 4, [] (juce::Graphics& g) { KnobArt::drawPlate (g, 0); },
                          "Centred at (40, 40). Scale of 21 ticks over -150 to +150 degrees; used region (16, 14, 50, 50).",
                          "`KyrResor::knobBackground` 0 via `KyrResor::drawKnob`"));
    list.push_back (make ("knob_plate_1.png", 80, 80, true, 4, [] (juce::Graphics& g) { KnobArt::drawPlate (g, 1); },
                          "Centred at (40, 40). Bipolar scale: lit centre tick, minus and plus beside the two ends (above the knob's value text); used region (16, 14, 50, 48).",
                          "`KyrResor::knobBackground` 1 via `KyrResor::drawKnob`"));
    list.push_back (make ("knob_plate_2.png", 80, 80, true, 4, [] (juce::Graphics& g) { KnobArt::drawPlate (g, 2); },
                          "Centred at (40, 40). Large dotted scale with lit end marks; used region (6, 14, 70, 60).",
                          "`KyrResor::knobBackground` 2 via `KyrResor::drawKnob`"));

    list.push_back (make ("global_knob_strip.png", 3188, 56, true, 4, KnobArt::drawGlobalKnobStrip,
                          "55 frames of 56 x 56, frame i at x = 58 i; frame i points at -145 + 5.35 i degrees. "
                          "Knob centred at (18, 18) of its frame, as in knob_strip.png. Frames 55 and 56 (past the end) do not exist.",
                          "`GlbCont` knob rows"));

    // Parameter control and global settings rows.
    list.push_back (make ("value_box.png", 200, 18, true, 4, ControlArt::drawValueBox,
                          "Recessed display field, rounded at both ends; drawn whole and clipped by the control.",
                          "`KyrCont` type 0, `GlbCont` value fields"));
    list.push_back (make ("value_box_arrow.png", 14, 18, true, 4, ControlArt::drawValueBoxArrow,
                          "Right end of the value box with the popup arrow; continues the box at its left edge.",
                          "`KyrCont` type 0, `GlbCont` value fields"));
    list.push_back (make ("value_box_overlay.png", 113, 17, true, 4, ControlArt::drawValueBoxOverlay,
                          "Translucent glass highlight in rows 1-8, the rest transparent; every column alike "
                          "(its left 100 x 17 is stretched over the whole box).",
                          "`KyrCont` type 0, `GlbCont` value fields"));
    list.push_back (make ("led_strip.png", 40, 12, true, 4, ControlArt::drawLedStrip,
                          "Two frames of 20 x 12: off LED at x 0, lit LED (with its glow) at x 20.",
                          "`KyrCont` types 1, 12, 101; `GlbCont` toggles"));

    // Buttons and switches.
    list.push_back (make ("category_button.png", 100, 18, true, 1, ControlArt::drawCategoryButton,
                          "Light key-cap face for black captions. Rows 0-8: the face, drawn from source height 9 "
                          "(half the image) stretched to the button height; rows 9-17: a darker copy of the face. "
                          "Columns 0-1 and 98-99 are the end caps; columns 2-11 are plain face for the stretched middle.",
                          "`StBut`"));
    list.push_back (make ("size_handle.png", 50, 14, true, 4, ControlArt::drawSizeHandle,
                          "Light label at x 0-37 for the black percentage text, dark grip with up/down arrows at x 39-49.",
                          "`CorButton`"));
    list.push_back (make ("check_box_empty.png", 20, 11, true, 4, [] (juce::Graphics& g) { ControlArt::drawCheckBox (g, ControlArt::CheckState::empty); },
                          "Recessed box.", "`Check_But`"));
    list.push_back (make ("check_box_ticked.png", 20, 11, true, 4, [] (juce::Graphics& g) { ControlArt::drawCheckBox (g, ControlArt::CheckState::ticked); },
                          "Recessed box with a lit tick.", "`Check_But`"));
    list.push_back (make ("check_box_pressed.png", 20, 11, true, 4, [] (juce::Graphics& g) { ControlArt::drawCheckBox (g, ControlArt::CheckState::pressed); },
                          "Lighter box with a lit rim, no tick.", "`Check_But`"));
    list.push_back (make ("switch_led_strip.png", 28, 9, true, 4, ControlArt::drawSwitchLedStrip,
                          "Two frames of 14 x 9: off LED at x 0, lit LED at x 15 (column 14 empty).",
                          "`SwitchLED`"));

    // Text widgets.
    list.push_back (make ("lcd_background.png", 240, 62, false, 4, PanelArt::drawLcdBackground,
                          "Bezel and backlit glass; faint rule at y 29 between the two text lines "
                          "(drawn scaled to 217 x 46). Also the faint row background of the program grid.",
                          "`LCD_Comp`, `KyrGrid` rows"));

    // Window tools and scroller.
    list.push_back (make ("window_tools.png", 54, 30, true, 4, ControlArt::drawWindowTools,
                          "Rows 0-14: the tools on transparent ground: minimise x 0-19, full screen x 20-34, close x 37-53 "
                          "(close-only mode uses source (36, 0, 17, 15)). Rows 16-29: the same tools highlighted "
                          "(sources (0, 16, 20, 16), (20, 16, 15, 16), (37, 16, 17, 16), of which rows 16-29 exist). Row 15 empty.",
                          "`WinMovCan`"));
    list.push_back (make ("scroller_strip.png", 153, 16, true, 1, ControlArt::drawScrollerStrip,
                          "Gunmetal rows 0-13, every column alike (only the 2-px column at x 5, rows 0-13, is used, "
                          "stretched for the ends and the thumb); rows 14-15 a faint shadow.",
                          "`HorScrollClass`"));

    // Keyboard strip.
    list.push_back (make ("keyboard_top_bar.png", 100, 20, true, 1, KeyboardArt::drawTopBar,
                          "Every column alike; stretched across the strip's width.", "`KeyBrd`"));
    list.back().finish = [] (juce::Image& image) { ArtKit::brushPixels (image, { 0, 1, 100, 17 }, 0.05f, 23); };
    list.push_back (make ("wheel_well.png", 81, 206, true, 4, KeyboardArt::drawWheelWell,
                          "Housing with the slot at x 2-61, y 3-203 (the wheel, drawn 1 px right and 2 px below the well, "
                          "covers x 2-60, y 4-202 of this picture at the drawn scale) and a scale of nine ticks at x 64-78 "
                          "level with the wheel marker (centre tick lit).",
                          "`KeyBrd` (drawn into 43 x 116 behind each wheel)"));
    list.push_back (make ("wheel_strip.png", 1888, 200, true, 3, KeyboardArt::drawWheelStrip,
                          "35 frames of 55 x 200 at a pitch of 54 px (frame k at x = 54 k; neighbours share one column, "
                          "which is left empty; the last frame is cut 3 px short by the strip's width). Frame k turns the wheel "
                          "to (k - 17) x 4 degrees: marker at the bottom in frame 0, centred in frame 17, at the top in frame 34.",
                          "`WheelCnt`"));
    list.push_back (make ("velocity_box.png", 27, 13, true, 4, KeyboardArt::drawVelocityBox,
                          "Small recessed display for the velocity number.", "`VelIndClass`"));
    list.push_back (make ("mini_keyboard.png", 269, 18, true, 4, KeyboardArt::drawMiniKeyboard,
                          "Notes 0-127 at 25 px per octave (white keys 25/7 px, C of octave o at x 25 o), ending at x 266.7; "
                          "dark beyond. Black keys 11 px long. A dot marks each C (note 60 in cyan).",
                          "`OctaveKeyClass`, `ZoneKeyClass`"));

    // Wheels, sliders and pad.
    list.push_back (make ("slider_panel.png", 36, 130, true, 4, ControlArt::drawSliderPanel,
                          "Panel with two columns of nine unlit 8 x 8 LED cells: pressure at x 6, position at x 21, "
                          "cells at y 9, 22, ... 113 (the widget fills lit cells over them); touch rail between.",
                          "`P_Slider`"));
    list.push_back (make ("touch_pad.png", 90, 90, true, 4, ControlArt::drawTouchPad,
                          "Bezel and surface over 1-89 with an 8 x 8 grid of 11-px cells, centre lines stronger.",
                          "`P_Pad`"));

    // Split displays.
    list.push_back (make ("split_keyboard.png", 505, 34, true, 2, KeyboardArt::drawSplitKeyboard,
                          "49 px per octave: white keys 7 px (C of octave o at x 49 o), black keys 4 px wide and 21 px long; "
                          "keys up to x 504 (note 122 and part of 123), column 504 dark. A dot marks each C (note 60 in cyan).",
                          "`ZoneKeyClassB`"));

    // Oscillator shape icons and envelope graph.
    list.push_back (make ("shape_frame.png", 36, 21, true, 4, ControlArt::drawShapeFrame,
                          "Bevelled frame round a black 32 x 17 window at (2, 2), which the wave picture covers.",
                          "`ShapeClass`"));
    list.push_back (make ("envelope_background.png", 218, 73, true, 4, ControlArt::drawEnvelopeBackground,
                          "Screen with the graph's grid: left edge x 12, peak line y 11, floor line y 65 (the graph's "
                          "16 / 16 / 70 less the picture's offset 4, 5); vertical lines every 12 px (48 px = 127 units).",
                          "`Envel`"));
    list.push_back (make ("envelope_overlay.png", 210, 66, true, 4, ControlArt::drawEnvelopeOverlay,
                          "Glass sheen, rim and vignette; meant to be drawn at 20 % opacity.",
                          "`Envel`"));

    // Editor panel and bank browser.
    list.push_back (make ("logo_name.png", 275, 43, true, 4, PanelArt::drawNameLogo,
                          "\"PROPHET\" in light silver lettering on a transparent ground.",
                          "`EditorPanel`, `BankComp` (`pictureName`)"));
    list.push_back (make ("logo_number.png", 113, 56, true, 4, PanelArt::drawNumberLogo,
                          "\"12\" in red on a transparent ground.",
                          "`EditorPanel`, `BankComp` (`pictureNumber`)"));
    list.push_back (make ("grid_thumb.png", 14, 31, true, 4, [] (juce::Graphics& g) { ControlArt::drawThumb (g, { 1.0f, 0.5f, 12.0f, 30.0f }, 4.0f, 3); },
                          "Vertical scroll-bar thumb (read as region (0, 0, 18, 31), which the picture's 14 columns fill).",
                          "`KyrGrid`"));

    // Global settings page.
    list.push_back (make ("close_box.png", 30, 30, true, 4, ControlArt::drawCloseBox,
                          "Round close button, drawn at half size (15 x 15).", "`Global_Container`"));

    // About panel.
    list.push_back (make ("about_box.png", 467, 300, true, 2, PanelArt::drawAboutBox,
                          "Product box, drawn for its 460 x 260 display size and stretched to the picture, so it shows "
                          "unsqueezed; the space at display (36, 100, 200, 30) is left free for the version line.",
                          "`AboutPanel` (box image)"));
    list.back().finish = [] (juce::Image& image) { ArtKit::brushPixels (image, image.getBounds().reduced (3), 0.06f, 31); };
    list.push_back (make ("about_picture.png", 389, 162, true, 2, PanelArt::drawAboutPicture,
                          "The instrument seen from the front, on a transparent ground with a soft shadow.",
                          "`AboutPanel` (second image)"));

    // Librarian.
    list.push_back (make ("lib_button_face.png", 200, 48, true, 4, ControlArt::drawLibButtonFace,
                          "Dark rounded face at twice the drawn size (drawn into 100 x 24): rounded on the left, open on the right.",
                          "`LibBut`"));
    list.push_back (make ("lib_button_cap.png", 10, 48, true, 4, ControlArt::drawLibButtonCap,
                          "Right end cap of the face (drawn into 5 x 24); matches the face row for row.",
                          "`LibBut`"));
    list.push_back (make ("list_thumb.png", 25, 43, true, 4, [] (juce::Graphics& g) { ControlArt::drawThumb (g, { 1.5f, 1.0f, 22.0f, 41.0f }, 6.0f, 4); },
                          "Vertical scroll-bar thumb at its own size.",
                          "`KyrFile`, `Plugin_File`"));

    return list;
}

juce::Image PictureBook::render (const Picture& picture)
{
    const auto factor = juce::jmax (1, picture.supersample);
    juce::Image big (juce::Image::ARGB, picture.width * factor, picture.height * factor, true);

    {
        juce::Graphics g (big);
        g.addTransform (juce::AffineTransform::scale ((float) factor));
        picture.draw (g);
    }

    auto image = ArtKit::downsample (big, factor);

    if (picture.finish)
        picture.finish (image);

    if (! picture.alpha)
        image = image.convertedToFormat (juce::Image::RGB);

    return image;
}

juce::String PictureBook::describe (const std::vector<Picture>& pictures)
{
    juce::String text;
    text << "# Pictures\n\n"
         << "Every picture the widgets draw from. They are drawn by the generator in tools/artgen and written here by\n"
         << "`quillon_artgen resources` (do not edit them by hand: change the generator and run it again; the output is\n"
         << "deterministic). All of them are embedded through BinaryData: `QuillonData::<name>_png`, for example\n"
         << "`QuillonData::knob_strip_png` with `QuillonData::knob_strip_pngSize`; load them with `juce::ImageCache::getFromMemory`.\n"
         << "`quillon_artgen --preview <folder>` writes contact sheets that put the pictures together the way the widgets\n"
         << "paint them, enlarged, for judging a change to the artwork.\n\n"
         << "Angles are in degrees, clockwise from 12 o'clock. Sizes are width x height in pixels. \"RGB\" pictures have no\n"
         << "alpha channel; \"RGBA\" pictures have one.\n\n"
         << "| file | size | PNG | layout | drawn by |\n"
         << "|---|---|---|---|---|\n";

    for (auto& p : pictures)
        text << "| " << p.file << " | " << p.width << " x " << p.height << " | " << (p.alpha ? "RGBA" : "RGB")
             << " | " << p.layout << " | " << p.drawnBy << " |\n";

    text << "\n## Notes for the widgets\n\n"
         << "- Knobs: `KyrResor::drawKnob` centres everything on the knob: plate centre (40, 40) and frame point (18, 18) both land\n"
         << "  on (w / 2 - 1, 26) of the control (w / 2 truncated), and the widget's shadow ellipse sits 4 px below and right of\n"
         << "  the knob.\n"
         << "- The global settings knob strip is drawn scaled from 56 to 50, which puts the knob at (w / 2 + 1, 16) of the row.\n"
         << "- `mini_keyboard.png` serves both the octave selector and the compact split strip (same size and scale).\n"
         << "- The category button face follows the drawing rule of `StBut`: source height 9 (half the picture), stretched to the\n"
         << "  button's height; the lower half is a darker copy for a pressed look should a widget want one.\n"
         << "- The wheel strip's marker positions and the well's scale ticks agree: tick i (i = -4 .. 4) is at the marker of\n"
         << "  the frame whose angle is 17 i degrees.\n";
    return text;
}

bool PictureBook::writeAll (const juce::File& folder, juce::String& error)
{
    if (! folder.isDirectory() && ! folder.createDirectory())
    {
        error = "cannot create " + folder.getFullPathName();
        return false;
    }

    auto pictures = all();

    for (auto& picture : pictures)
    {
        auto image = render (picture);
        auto file = folder.getChildFile (picture.file);

        juce::MemoryOutputStream png;
        juce::PNGImageFormat format;
        if (! format.writeImageToStream (image, png) || ! file.replaceWithData (png.getData(), png.getDataSize()))
        {
            error = "cannot write " + file.getFullPathName();
            return false;
        }
    }

    if (! folder.getChildFile ("IMAGES.md").replaceWithText (describe (pictures), false, false, "\n"))
    {
        error = "cannot write IMAGES.md";
        return false;
    }

    return true;
}
