/*
 * Builds five contact sheets from the generator's pictures, arranged and tinted the way the
 * widgets draw them, and writes them out as PNG files. Every picture comes from picture(), which
 * renders a PictureBook entry on first request and keeps it in a file-name cache shared by all the
 * sheets. writeSheets renders all five sheets first, then clears that cache, then encodes and
 * writes each sheet. Each sheet is drawn at widget scale and then blown up pixel for pixel by
 * enlarged, except sheetZoom, which enlarges each picture by its own factor.
 */
#include "ArtPreview.h"

#include "ArtKit.h"
#include "KnobArt.h"
#include "PictureBook.h"

#include <map>

using juce::Colour;

namespace
{
    // Keyed by picture file name; it lives until writeSheets clears it.
    std::map<juce::String, juce::Image> cache;

    juce::Image picture (const juce::String& file)
    {
        auto found = cache.find (file);
        if (found != cache.end())
            return found->second;

        // The search is linear. An unknown name asserts in debug builds and returns an empty
        // Image.
        for (auto& p : PictureBook::all())
            if (p.file == file)
                return cache[file] = PictureBook::render (p);

        jassertfalse;
        return {};
    }

    void caption (juce::Graphics& g, const juce::String& text, float x, float y, float w, float h, float size,
                  Colour colour, juce::Justification justification = juce::Justification::centred)
    {
        g.setFont (ArtKit::font (size, false));
        g.setColour (colour);
        // The text is clipped to the box and shortened with an ellipsis when it does not fit.
        g.drawText (text, juce::Rectangle<float> (x, y, w, h), justification, true);
    }

    // The knob control of a section page at scale 1 (plate, shadow, frame, value and label).
    void paintKnobControl (juce::Graphics& g, int w, int h, int frame, int style, const juce::String& value,
                           const juce::String& label)
    {
        // The current colour's alpha sets the opacity of each image drawn: the plate at 0xbb, the
        // knob strip fully opaque. Style 3 matches no branch and draws no plate.
        auto strip = picture ("knob_strip.png");
        g.setColour (Colour (0xbb000000));
        if (style == 0)
            g.drawImage (picture ("knob_plate_0.png"), (w - 50) / 2, 0, 50, 50, 16, 14, 50, 50);
        else if (style == 1)
            g.drawImage (picture ("knob_plate_1.png"), (w - 50) / 2, 0, 50, 48, 16, 14, 50, 48);
        else if (style == 2)
            g.drawImage (picture ("knob_plate_2.png"), (w - 70) / 2, 0, 70, 60, 6, 14, 70, 60);

        // The knob strip frames are 56 px square. The shadow ellipse, 30 px across, sits 7 px
        // right of x0 and under the knob face.
        auto x0 = (w - 38) / 2;
        g.setColour (Colour (0x88000000));
        g.fillEllipse ((float) x0 + 7.0f, 15.0f, 30.0f, 30.0f);
        g.setColour (Colour (0xff000000));
        // KnobArt::knobStripFrameX turns the frame index into the frame's column in the strip.
        g.drawImage (strip, x0, 8, 56, 56, KnobArt::knobStripFrameX (frame), 0, 56, 56);

        // Value and label use the whole control box, shifted down by 16 and 26 px, so centred
        // justification places them below the knob.
        caption (g, value, -2.0f, 16.0f, (float) w, (float) h, 11.0f, Colour (0xffffffff));
        caption (g, label, 0.0f, 26.0f, (float) w, (float) h, 12.0f, Colour (0xffffffff));
    }
}

juce::Image ArtPreview::enlarged (const juce::Image& image, int factor)
{
    // Low resampling quality turns each source pixel into a factor-by-factor block instead of
    // blurring it.
    juce::Image big (juce::Image::ARGB, image.getWidth() * factor, image.getHeight() * factor, true);
    juce::Graphics g (big);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (image, juce::AffineTransform::scale ((float) factor));
    return big;
}

juce::Image ArtPreview::sheetKnobs()
{
    // At 520 by 400, the sheet becomes 1560 by 1200 after the threefold enlargement.
    juce::Image sheet (juce::Image::ARGB, 520, 400, true);
    juce::Graphics g (sheet);
    g.fillAll (Colour (0xff1a1b1e));
    g.setColour (Colour (0xff700010));
    g.fillRect (0, 0, 520, 16);
    caption (g, "OSCILLATORS", 0, 0, 520, 16, 12, Colour (0xfff0f0f0));

    const int frames[] = { 0, 15, 30, 45, 60 };
    const char* values[] = { "0", "32", "64", "95", "127" };

    // Four rows of styles and five columns of frames, 0 to 60, on a 72 by 86 pitch. The saved
    // state restores the origin after each cell.
    for (int style = 0; style < 4; ++style)
        for (int i = 0; i < 5; ++i)
        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (10 + 72 * i, 24 + 86 * style);
            paintKnobControl (g, 65, 72, frames[i], style, values[i], juce::String ("Style ") + juce::String (style));
        }

    // The global settings knob: frames drawn scaled to 50 x 50.
    auto global = picture ("global_knob_strip.png");
    for (int i = 0; i < 3; ++i)
    {
        // Frames 0, 27 and 54; the caption frame - 27 shows -27, 0 and 27.
        auto frame = i * 27;
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (380 + 0 * i, 24 + 86 * i);
        g.setColour (Colour (0xff000000));
        g.drawImage (global, 64 / 2 - 15, 0, 50, 50, 58 * frame, 0, 56, 56);
        caption (g, juce::String (frame - 27), 0, 9, 64, 65, 11, Colour (0xffffffff));
        caption (g, "Coarse", 0, 26, 64, 65, 12, Colour (0xffffffff));
    }

    return enlarged (sheet, 3);
}

juce::Image ArtPreview::sheetKeyboard()
{
    juce::Image sheet (juce::Image::ARGB, 620, 420, true);
    juce::Graphics g (sheet);
    g.fillAll (Colour (0xff111214));

    // Keyboard strip: top bar, wheels in their wells, velocity bar, two octaves of keys.
    g.drawImage (picture ("keyboard_top_bar.png"), 0, 0, 620, 20, 0, 0, 100, 20);
    // The caption is drawn over the top bar.
    caption (g, "DSI:  PROPHET 12 KBD ON-LINE", 20, 0, 200, 20, 12, Colour (0xfff0e5e5), juce::Justification::centredLeft);

    auto well = picture ("wheel_well.png");
    auto wheel = picture ("wheel_strip.png");
    g.setColour (Colour (0xff000000));
    for (int i = 0; i < 2; ++i)
    {
        // The wheels sit at x 109 and 169 on frames 17 and 26. The well's 81 by 206 source is
        // squeezed into 43 by 116.
        auto x = i == 0 ? 109 : 169;
        g.drawImage (well, x, 43, 43, 116, 0, 0, 81, 206);
        auto frame = i == 0 ? 17 : 26;
        g.drawImage (wheel, x + 1, 45, 31, 112, 54 * frame, 0, 55, 200);
    }

    g.drawImage (picture ("velocity_box.png"), 26, 16 + 38, 27, 13, 0, 0, 27, 13);
    caption (g, "100", 26, 54, 25, 13, 11, Colour (0xff76bdd2));
    g.setColour (Colour (0x66374c53));
    // The 103 px track is drawn first. The dark part then covers the share above the value: value
    // 100 leaves 27 of 127, and 27 * 103 / 127 ≈ 21.9 px.
    g.fillRoundedRectangle (0.0f, 54.0f, 15.0f, 103.0f, 3.0f);
    g.setColour (Colour (0xff101010));
    g.fillRoundedRectangle (0.0f, 54.0f, 15.0f, 27.0f * 103.0f / 127.0f, 3.0f);
    g.setColour (Colour (0xff4d5051));
    g.drawRoundedRectangle (0.0f, 54.0f, 15.0f, 103.0f, 3.0f, 1.6f);
    caption (g, "Note Velocity", 0, 38, 80, 13, 10, Colour (0xffffffff), juce::Justification::centredLeft);

    g.setColour (Colour (0xff000000));
    // The mini keyboard is drawn at 70%: 269 * 0.7 = 188.3 becomes 188 px, and 16 * 0.7 = 11.2
    // becomes 11 px.
    g.drawImage (picture ("mini_keyboard.png"), 55, 37, (int) (269 * 0.7), (int) (16 * 0.7), 0, 0, 269, 18);

    // Piano: 14 white keys from x 232, a few pressed.
    const int offsets[12] = { 0, 15, 0, 44, 0, 0, 90, 0, 116, 0, 142, 0 };
    const bool black[12] = { false, true, false, true, false, false, true, false, true, false, true, false };
    auto pressed = [] (int i) { return i == 4 || i == 13 || i == 19; };
    int whiteX = 232;
    // The 24 semitones hold 14 white keys of 25 px, running from x 232 to 582. White keys go first
    // so the black ones lie on top. Indices 4 and 19 are pressed white keys, and 13 is a pressed
    // black key.
    for (int i = 0; i < 24; ++i)
        if (! black[i % 12])
        {
            g.drawImage (picture (pressed (i) ? "key_white_down.png" : "key_white_up.png"), whiteX, 20, 25, 152, 0, 0, 25, 152);
            whiteX += 25;
        }
    // A black key's x is 232 + 175 * octave + offset, where 175 is seven white keys of 25 px.
    for (int i = 0; i < 24; ++i)
        if (black[i % 12])
            g.drawImage (picture (pressed (i) ? "key_black_down.png" : "key_black_up.png"),
                         232 + 175 * (i / 12) + offsets[i % 12], 20, 16, 100, 0, 0, 16, 100);

    // Keyboard background picture, a slice.
    g.drawImage (picture ("keyboard_background.png"), 0, 190, 620, 78, 0, 0, 620, 78);

    // Split displays with their shading.
    g.drawImage (picture ("mini_keyboard.png"), 10, 280, 269, 18, 0, 0, 269, 18);
    g.setColour (Colour (0x66000000));
    // The shade darkens the mini keyboard to the right of x 135.
    g.fillRect (125 + 10, 280, 269 - 125, 18);
    g.setColour (Colour (0xff000000));
    g.drawImage (picture ("split_keyboard.png"), 10, 310, 505, 34, 0, 0, 505, 34);
    g.setColour (Colour (0x66000000));
    // The left 245 px of the split keyboard are shaded.
    g.fillRect (10, 310, 245, 34);

    // Wheel frames in a row.
    g.setColour (Colour (0xff000000));
    // With integer division, i * 17 / 4 gives frames 0, 4, 8, 12, 17, 21, 25, 29 and 34. Only the
    // top 100 source rows are drawn.
    for (int i = 0; i < 9; ++i)
        g.drawImage (wheel, 10 + 34 * i, 352, 31, 56, 54 * (i * 17 / 4), 0, 55, 100);

    return enlarged (sheet, 2);
}

juce::Image ArtPreview::sheetControls()
{
    juce::Image sheet (juce::Image::ARGB, 400, 330, true);
    juce::Graphics g (sheet);
    g.fillAll (Colour (0xff1a1b1e));

    // Value boxes of two widths.
    auto box = picture ("value_box.png");
    auto arrow = picture ("value_box_arrow.png");
    auto glass = picture ("value_box_overlay.png");
    for (int i = 0; i < 2; ++i)
    {
        auto width = i == 0 ? 100 : 150;
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (10, 8 + 40 * i);
        // The clip cuts the 200 px box down to 100 or 150 px, the arrow goes at the clipped right
        // edge, and the glass is stretched from its 100 by 17 source.
        g.reduceClipRegion (0, 0, width, 36);
        g.drawImage (box, 0, 0, 200, 18, 0, 0, 200, 18);
        g.drawImage (arrow, width - 14, 0, 14, 18, 0, 0, 14, 18);
        g.drawImage (glass, 0, 0, width, 18, 0, 0, 100, 17);
        caption (g, i == 0 ? "Sawtooth" : "CHANNEL 1", 0, 0, (float) width, 20, 12, Colour (0xffb6fffd));
        caption (g, "Shape", 0, 8, (float) width, 36, 12, Colour (0xffffffff));
    }

    // LEDs: toggle off and on, A/B switch, switch LED.
    auto led = picture ("led_strip.png");
    for (int i = 0; i < 2; ++i)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (180, 8 + 24 * i);
        g.setColour (Colour (0xff000000));
        // LED frames are 20 px apart: i = 0 is off and i = 1 is on, and the lit one also gets a
        // faint red wash.
        g.drawImage (led, 4, 4, 20, 12, 20 * i, 0, 20, 12);
        if (i == 1)
        {
            g.setColour (Colour (0x33814141));
            g.fillRect (0, 0, 28, 20);
        }
        caption (g, "Sync 2->1", 32, 0, 100, 20, 12, Colour (0xffffffff), juce::Justification::centredLeft);
    }
    auto switchLed = picture ("switch_led_strip.png");
    for (int i = 0; i < 2; ++i)
    {
        // Switch LED frames are 15 px apart.
        g.drawImage (switchLed, 180, 60 + 5 + 16 * i, 14, 9, 15 * i, 0, 14, 9);
        caption (g, "Use Loaded Data", 200, (float) (60 + 16 * i), 140, 18, 10, Colour (0xfffefefe), juce::Justification::centredLeft);
    }

    // Check boxes.
    const char* checks[] = { "check_box_empty.png", "check_box_ticked.png", "check_box_pressed.png" };
    for (int i = 0; i < 3; ++i)
        g.drawImage (picture (checks[i]), 300, 10 + 18 * i, 20, 11, 0, 0, 20, 11);

    // Category buttons on the librarian's background, following the button's own drawing rule.
    g.setColour (Colour (0xff373535));
    g.fillRect (0, 90, 400, 60);
    auto face = picture ("category_button.png");
    for (int i = 0; i < 3; ++i)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (10 + 110 * i, 96);
        g.setColour (Colour (0xff000000));
        // The face's 10 source columns from x 2 are stretched across the button, then the 2 px end
        // caps come from the left and right edges. The 9 source rows are doubled to 18. The second
        // button is darkened by 0x11 and the third by 0x22, with white text.
        g.drawImage (face, 0, 0, 100, 18, 2, 0, 10, 9);
        g.drawImage (face, 0, 0, 2, 18, 0, 0, 2, 9);
        g.drawImage (face, 98, 0, 2, 18, 98, 0, 2, 9);
        if (i == 1)
        {
            g.setColour (Colour (0x11000000));
            g.fillRect (0, 0, 100, 18);
        }
        if (i == 2)
        {
            g.setColour (Colour (0x22000000));
            g.fillRect (0, 0, 100, 18);
        }
        caption (g, i == 0 ? "BASS" : (i == 1 ? "PAD" : "LIST ALL"), 0, 0, 100, 18, 12, Colour (i == 2 ? 0xffffffff : 0xff000000));
    }

    // Librarian button: face and end cap.
    for (int i = 0; i < 2; ++i)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (10 + 110 * i, 120);
        // The 200 by 48 face and the 10 by 48 cap are drawn at half size, with the cap overlapping
        // the face's right end.
        g.drawImage (picture ("lib_button_face.png"), 0, 5, 100, 24, 0, 0, 200, 48);
        g.drawImage (picture ("lib_button_cap.png"), 95, 5, 5, 24, 0, 0, 10, 48);
        caption (g, i == 0 ? "LOAD" : "DONE", 0, 0, 100, 34, 13, Colour (0xfff7f7f7));
    }
    g.drawImage (picture ("list_thumb.png"), 240, 110, 25, 43, 0, 0, 25, 43);
    g.drawImage (picture ("grid_thumb.png"), 280, 110, 14, 31, 0, 0, 14, 31);
    // The close box is drawn at half size and at full size.
    g.drawImage (picture ("close_box.png"), 310, 115, 15, 15, 0, 0, 30, 30);
    g.drawImage (picture ("close_box.png"), 340, 110, 30, 30, 0, 0, 30, 30);

    // Top bar tools: size handle, window tools (normal, then each tool highlighted), scroller.
    g.setColour (Colour (0xff141414));
    g.fillRect (0, 156, 400, 40);
    g.setColour (Colour (0xff000000));
    g.drawImage (picture ("size_handle.png"), 10, 164, 50, 14, 0, 0, 50, 14);
    caption (g, "100%", 10, 164, 38, 14, 12, Colour (0xff000000));
    auto tools = picture ("window_tools.png");
    for (int i = 0; i < 4; ++i)
    {
        auto x = 80 + 64 * i;
        // Row 0 holds the normal tools and the row at y 16 their highlighted forms. Each later
        // example overlays one segment: columns 0–19, 20–34 and 37–53.
        g.drawImage (tools, x, 164, 54, 15, 0, 0, 54, 15);
        if (i == 1) g.drawImage (tools, x, 164, 20, 16, 0, 16, 20, 16);
        if (i == 2) g.drawImage (tools, x + 20, 164, 15, 16, 20, 16, 15, 16);
        if (i == 3) g.drawImage (tools, x + 37, 164, 17, 16, 37, 16, 17, 16);
    }
    g.drawImage (tools, 340, 164, 17, 15, 36, 0, 17, 15);

    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (10, 184);
        auto strip = picture ("scroller_strip.png");
        const int w = 380, thumb = 60;
        // The track is stretched from the 2 px source column at x 5. The thumb sits 4/11 of the
        // way along its travel: 380 - 28 - 60 = 292, and 4 * 292 / 11 ≈ 106.2 becomes 106, so tx
        // is 120.
        g.drawImage (strip, 0, 0, w, 14, 5, 0, 2, 14);
        g.setColour (Colour (0xff808080));
        g.fillRect (14, 0, w - 28, 14);
        g.setColour (Colour (0xff616161));
        g.drawRect (14, 0, w - 28, 14, 1);
        auto tx = 14 + (int) (4.0f * (float) (w - 28 - thumb) / 11.0f);
        g.drawImage (strip, tx, 0, thumb, 14, 5, 0, 2, 14);
        g.setColour (Colour (0xff808080));
        g.drawVerticalLine (tx, 0.0f, 14.0f);
    }

    // Sliders with lit cells, pad with crosshair.
    const int thresholds[9] = { 0, 12, 24, 33, 50, 63, 88, 100, 113 };
    const int cellY[9] = { 113, 100, 87, 74, 61, 48, 35, 22, 9 };
    for (int s = 0; s < 2; ++s)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (10 + 56 * s, 200);
        g.drawImage (picture ("slider_panel.png"), 0, 0, 36, 130, 0, 0, 36, 130);
        auto position = s == 0 ? 70 : 120;
        auto pressure = s == 0 ? 30 : 0;
        for (int k = 0; k < 9; ++k)
        {
            g.setColour (Colour (0xff800000));
            if (position > thresholds[k]) g.fillRect (21, cellY[k], 8, 8);
            g.setColour (Colour (0xffa3a3a3));
            if (pressure > thresholds[k]) g.fillRect (6, cellY[k], 8, 8);
        }
    }
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (130, 210);
        g.drawImage (picture ("touch_pad.png"), 0, 0, 90, 90, 0, 0, 90, 90);
        g.setColour (Colour (0xffc8c8c8));
        // The crosshair lands at y = (int) (89 - 48.125) = 40 and x = (int) (27.5 + 1) = 28.
        g.drawHorizontalLine ((int) (89 - 70 * 0.6875), 1.0f, 89.0f);
        g.drawVerticalLine ((int) (40 * 0.6875 + 1), 1.0f, 89.0f);
    }

    // Shape icon with a sawtooth, envelope graph with defaults.
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (240, 210);
        g.drawImage (picture ("shape_frame.png"), 0, 0, 36, 21, 0, 0, 36, 21);
        // The sawtooth is drawn into its own 32 by 17 image: a short ramp up to x 8, a drop, a
        // long ramp up to x 32 and a final drop.
        juce::Image wave (juce::Image::ARGB, 32, 17, true);
        {
            juce::Graphics w (wave);
            w.fillAll (Colour (0xff000000));
            w.setColour (Colour (0xffe1e1e1));
            w.drawLine (0, 17, 8, 0, 2);
            w.drawLine (8, 0, 8, 17, 2);
            w.drawLine (8, 17, 32, 0, 2);
            w.drawLine (32, 0, 32, 17, 2);
        }
        g.drawImage (wave, 2, 2, 32, 17, 0, 0, 32, 17);
    }
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (170, 240);
        g.setColour (Colour (0xff232323));
        g.fillRect (0, 0, 226, 82);
        g.drawImage (picture ("envelope_background.png"), 4, 5, 218, 73, 0, 0, 218, 73);
        juce::Path env;
        env.startNewSubPath (16.0f, 70.0f);
        env.lineTo (27.34f, 16.0f);
        env.lineTo (38.68f, 58.66f);
        env.lineTo (76.47f, 58.66f);
        env.lineTo (87.81f, 70.0f);
        // Closing the path lets the fill cover the area under the envelope; the mitered stroke
        // keeps sharp corners.
        env.closeSubPath();
        g.setColour (Colour (0x66cdcdcd));
        g.fillPath (env);
        g.setColour (Colour (0xffcccccc));
        g.strokePath (env, juce::PathStrokeType (1.1f, juce::PathStrokeType::mitered));
        g.setColour (Colour (0x33000000));
        // The overlay is drawn at 0x33 opacity.
        g.drawImage (picture ("envelope_overlay.png"), 4, 5, 210, 66, 0, 0, 210, 66);
    }

    return enlarged (sheet, 3);
}

juce::Image ArtPreview::sheetPanels()
{
    juce::Image sheet (juce::Image::ARGB, 700, 700, true);
    juce::Graphics g (sheet);
    g.fillAll (Colour (0xff000000));

    // Top bar: LCD, logos.
    g.setColour (Colour (0xff141414));
    g.fillRect (0, 0, 700, 54);
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (44, 2);
        // The LCD's 240 by 62 source is shrunk to 217 by 46.
        g.drawImage (picture ("lcd_background.png"), 0, 0, 217, 46, 0, 0, 240, 62);
        g.setColour (Colour (0xffdddddd));
        caption (g, "U1 P 1", 9, 4, 104, 14, 14, Colour (0xffdddddd), juce::Justification::centredLeft);
        caption (g, "Basic Program", 9, 26, 170, 12, 16, Colour (0xffdddddd), juce::Justification::centredLeft);
        caption (g, "PADS", 76, 5, 131, 13, 12, Colour (0xffdddddd), juce::Justification::centredRight);
        caption (g, "A + B", 156, 26, 30, 12, 12, Colour (0xffffc2a6));
        caption (g, "(A)", 190, 26, 20, 12, 12, Colour (0xffff5e5e));
    }
    g.setOpacity (1.0f);
    g.drawImage (picture ("logo_name.png"), 300, 1, 165, 25, 0, 0, 275, 43);
    // The number logo is drawn at 0x9c / 255 ≈ 0.61 opacity. Opacity is then reset to 1 so later
    // drawing is unaffected.
    g.setOpacity (0x9c / 255.0f);
    g.drawImage (picture ("logo_number.png"), 472, 3, 47, 23, 0, 0, 113, 56);
    g.setOpacity (1.0f);

    // The name and number at full size.
    g.setColour (Colour (0xff141414));
    g.fillRect (0, 60, 700, 70);
    // drawImageAt draws each logo at its natural size.
    g.drawImageAt (picture ("logo_name.png"), 10, 70);
    g.drawImageAt (picture ("logo_number.png"), 300, 66);

    // About panel as it paints itself over a dimmed window.
    g.setColour (Colour (0xff202226));
    g.fillRect (0, 140, 700, 560);
    g.setColour (Colour (0xaa000000));
    // The second, 0xaa black fill dims the background the way the window behind the panel is
    // dimmed.
    g.fillRect (0, 140, 700, 560);
    // x is 120, which centres the 460 px box in the 700 px sheet.
    const int x = (700 - 460) / 2, y = 150;
    g.drawImage (picture ("about_box.png"), x, y, 460, 260, 0, 0, 467, 300);
    caption (g, "Version 2.7.0", (float) x + 36, (float) y + 100, 200, 30, 15, Colour (0xffdcdcdc), juce::Justification::centredLeft);
    // The picture is placed at y + 280 = 430, below the 260 px box.
    g.drawImage (picture ("about_picture.png"), x + 34, y + 280, 389, 162, 0, 0, 389, 162);

    return enlarged (sheet, 2);
}

juce::Image ArtPreview::sheetZoom()
{
    // Small pictures seen pixel by pixel.
    juce::Image sheet (juce::Image::ARGB, 1240, 1300, true);
    juce::Graphics g (sheet);
    g.fillAll (Colour (0xff1a1b1e));

    // Each picture is enlarged by its own factor and then placed, so the sheet itself is never
    // enlarged.
    auto place = [&g] (const juce::Image& image, int x, int y, int factor)
    {
        g.drawImageAt (enlarged (image, factor), x, y);
    };

    juce::Image knob (juce::Image::ARGB, 65, 72, true);
    {
        juce::Graphics k (knob);
        k.fillAll (Colour (0xff1a1b1e));
        // The knob control is rendered on its own at frame 40 and shown at 8 times size, 520 by
        // 576.
        paintKnobControl (k, 65, 72, 40, 0, "85", "Level");
    }
    place (knob, 0, 0, 8);

    auto wheel = picture ("wheel_strip.png");
    // Frames 17 and 30 are clipped out of the strip, which has a 54 px pitch and 55 px wide
    // frames.
    place (wheel.getClippedImage ({ 54 * 17, 0, 55, 200 }), 540, 0, 3);
    place (wheel.getClippedImage ({ 54 * 30, 0, 55, 200 }), 720, 0, 3);
    place (picture ("wheel_well.png"), 900, 0, 3);

    place (picture ("led_strip.png"), 0, 640, 8);
    place (picture ("switch_led_strip.png"), 340, 640, 8);
    place (picture ("check_box_ticked.png"), 580, 640, 8);
    place (picture ("knob_plate_1.png"), 760, 640, 4);
    place (picture ("close_box.png"), 1100, 640, 4);
    place (picture ("key_black_up.png"), 0, 980, 3);
    place (picture ("key_black_down.png"), 60, 980, 3);
    place (picture ("key_white_up.png"), 120, 980, 2);
    place (picture ("key_white_down.png"), 180, 980, 2);
    place (picture ("value_box_arrow.png"), 260, 980, 8);
    place (picture ("size_handle.png"), 400, 980, 6);
    return sheet;
}

bool ArtPreview::writeSheets (const juce::File& folder, juce::String& error)
{
    // The folder is created if missing; failure reports its path in error.
    if (! folder.isDirectory() && ! folder.createDirectory())
    {
        error = "cannot create " + folder.getFullPathName();
        return false;
    }

    // All sheets are rendered while the cache is filled, so each picture is rendered once.
    // Clearing the cache afterwards drops the cached pictures while the sheets keep their own
    // images.
    const std::pair<const char*, juce::Image> sheets[] = {
        { "sheet_knobs.png", sheetKnobs() },
        { "sheet_keyboard.png", sheetKeyboard() },
        { "sheet_controls.png", sheetControls() },
        { "sheet_panels.png", sheetPanels() },
        { "sheet_zoom.png", sheetZoom() },
    };
    cache.clear();

    for (auto& [name, image] : sheets)
    {
        juce::MemoryOutputStream png;
        juce::PNGImageFormat format;
        auto file = folder.getChildFile (name);
        // Each PNG is encoded in memory and then replaces the file whole. The first failure stops
        // the loop, and any sheets already written stay on disk.
        if (! format.writeImageToStream (image, png) || ! file.replaceWithData (png.getData(), png.getDataSize()))
        {
            error = "cannot write " + file.getFullPathName();
            return false;
        }
    }

    return true;
}
