/*
 * Paints the fixed panel pictures: screw heads, the display glass, two text logos, the about box
 * and a small front view of the instrument. textPath turns text into a path, so the logos can be
 * filled with gradients measured from the glyphs' own bounds and shadowed by refilling the same
 * path at an offset. Each picture is built back to front from ArtKit's shadow, glow and bevel
 * helpers, so the order of calls decides what covers what. KnobArt::drawKnob is reused at other
 * sizes for the knobs in the about box and the front view.
 */
#include "PanelArt.h"

#include "ArtKit.h"
#include "KnobArt.h"

using juce::Colour;

juce::Path PanelArt::textPath (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                               juce::Justification justification)
{
    juce::GlyphArrangement glyphs;
    // The text is limited to one line with a minimum horizontal scale of 1.0, so the glyphs are
    // never squeezed sideways. The path comes back in the same coordinates as area.
    glyphs.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification, 1, 1.0f);
    juce::Path path;
    glyphs.createPath (path);
    return path;
}

void PanelArt::drawScrew (juce::Graphics& g, juce::Point<float> c, float r, float slotAngle)
{
    juce::Path head;
    head.addEllipse (c.x - r, c.y - r, r * 2.0f, r * 2.0f);
    // The shadow falls straight down by a quarter of the radius.
    ArtKit::softShadow (g, head, Colour (0x90000000), r * 0.4f, { 0.0f, r * 0.25f });
    g.setGradientFill (juce::ColourGradient (Colour (0xff8a8e95), c.x - r, c.y - r, Colour (0xff2c2e32), c.x + r, c.y + r, false));
    g.fillPath (head);
    g.setColour (Colour (0xff141518));
    // The slot runs through the centre, 0.75r to each side, turned by slotAngle.
    g.drawLine ({ ArtKit::polar (c, r * 0.75f, slotAngle), ArtKit::polar (c, r * 0.75f, slotAngle + 180.0f) }, r * 0.32f);
    ArtKit::bevelStroke (g, head, head.getBounds(), r * 0.12f, Colour (0x80ffffff), Colour (0xa0000000));
}

void PanelArt::drawLcdBackground (juce::Graphics& g)
{
    juce::Path bezel;
    // Starting at 0.5 px puts the 1 px bevel on pixel centres; the bezel covers 240 x 62.
    bezel.addRoundedRectangle (0.5f, 0.5f, 239.0f, 61.0f, 6.0f);
    g.setColour (Colour (0xff040505));
    g.fillPath (bezel);
    ArtKit::bevelStroke (g, bezel, bezel.getBounds(), 1.0f, Colour (0xd0000000), Colour (0x48ffffff));

    juce::Path glass;
    // The glass is inset 3 px inside the bezel, leaving it visible as a frame.
    glass.addRoundedRectangle (3.0f, 3.0f, 234.0f, 56.0f, 4.0f);
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff0d1b21), 3.0f, Colour (0xff060d10), 59.0f));
    g.fillPath (glass);

    juce::Graphics::ScopedSaveState state (g);
    // From here until the state is restored at return, every layer is clipped to the glass, so the
    // glow, rule, reflection and inner shadow cannot spill onto the bezel.
    g.reduceClipRegion (glass);

    // Backlight, brighter towards the middle.
    ArtKit::glow (g, { 110.0f, 30.0f }, 150.0f, 42.0f, Colour (0x203fb0cc));

    // The rule between the position line and the name line.
    juce::ColourGradient rule (Colour (0x008fd8ea), 8.0f, 0.0f, Colour (0x008fd8ea), 232.0f, 0.0f, false);
    // The two stops make the rule transparent at both ends and even in the middle 60 %, so it
    // fades out towards the sides.
    rule.addColour (0.2, Colour (0x2a8fd8ea));
    rule.addColour (0.8, Colour (0x2a8fd8ea));
    g.setGradientFill (rule);
    // y 29.2 puts the rule just above the glass's midline at 31.
    g.fillRect (8.0f, 29.2f, 224.0f, 0.8f);

    // Reflection across the glass.
    juce::Path reflection;
    // The reflection is a slanted quadrilateral: it spans x 3 to 160 along the top and narrows to
    // x 3 to 110 at the bottom.
    reflection.startNewSubPath (3.0f, 3.0f);
    reflection.lineTo (160.0f, 3.0f);
    reflection.lineTo (110.0f, 59.0f);
    reflection.lineTo (3.0f, 59.0f);
    reflection.closeSubPath();
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0x12ffffff), 3.0f, Colour (0x02ffffff), 59.0f));
    g.fillPath (reflection);

    // A shallow shadow under the bezel: the position line sits near the glass's
    // top edge, so a deep one would put the text on a dark band.
    ArtKit::innerShadow (g, glass, Colour (0x90000000), 1.5f, { 0.0f, 0.5f });
}

void PanelArt::drawNameLogo (juce::Graphics& g)
{
    auto font = ArtKit::font (40.0f, true);
    font.setExtraKerningFactor (0.14f);
    auto letters = textPath ("PROPHET", font, { 2.0f, 1.0f, 271.0f, 40.0f }, juce::Justification::centred);

    g.setColour (Colour (0x90000000));
    // The dark copy is filled first, offset by (1.2, 1.6), so the letters sit above their own
    // shadow.
    g.fillPath (letters, juce::AffineTransform::translation (1.2f, 1.6f));

    auto bounds = letters.getBounds();
    // The gradient is taken from the letters' bounds, not from the layout box, so it spans exactly
    // the glyph height.
    juce::ColourGradient silver (Colour (0xfffbfbfb), 0.0f, bounds.getY(), Colour (0xffa9adb4), 0.0f, bounds.getBottom(), false);
    // The close stops at 0.48 and 0.52 make a sharp step halfway down, read as a polished horizon
    // line.
    silver.addColour (0.48, Colour (0xffe2e4e7));
    silver.addColour (0.52, Colour (0xffc6c9ce));
    g.setGradientFill (silver);
    g.fillPath (letters);
}

void PanelArt::drawNumberLogo (juce::Graphics& g)
{
    auto font = ArtKit::font (64.0f, true);
    font.setExtraKerningFactor (0.02f);
    auto digits = textPath ("12", font, { 2.0f, 0.0f, 109.0f, 56.0f }, juce::Justification::centred);
    auto bounds = digits.getBounds();

    // With a zero offset the soft shadow spreads evenly around the digits and acts as a glow.
    ArtKit::softShadow (g, digits, Colour (0x50ff2a1a), 3.0f, {});
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xffff5b47), bounds.getY(), Colour (0xffb3150e), bounds.getBottom()));
    g.fillPath (digits);
    g.setColour (Colour (0x60ffffff));
    // The light outline is shifted 0.6 px down and the dark outline is drawn over it unshifted, so
    // only a thin light edge shows under each stroke.
    g.strokePath (digits, juce::PathStrokeType (0.8f), juce::AffineTransform::translation (0.0f, 0.6f));
    g.setColour (Colour (0xff5a0a06));
    g.strokePath (digits, juce::PathStrokeType (0.8f));
}

void PanelArt::drawAboutBox (juce::Graphics& g)
{
    // Drawn in display coordinates so that nothing looks squeezed once the widget scales it.
    g.addTransform (juce::AffineTransform::scale (467.0f / 460.0f, 300.0f / 260.0f));

    juce::Path box;
    box.addRoundedRectangle (1.0f, 1.0f, 458.0f, 258.0f, 12.0f);
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff2d3035), 1.0f, Colour (0xff131417), 259.0f));
    g.fillPath (box);
    g.setColour (Colour (0x30ffffff));
    // A light stroke 1 px lower and then a heavier dark stroke on the true edge leave a highlight
    // only along the bottom of the box.
    g.strokePath (box, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (Colour (0xff000000));
    g.strokePath (box, juce::PathStrokeType (1.6f));

    for (auto corner : { juce::Point<float> (16.0f, 16.0f), juce::Point<float> (444.0f, 16.0f),
                         juce::Point<float> (16.0f, 244.0f), juce::Point<float> (444.0f, 244.0f) })
        drawScrew (g, corner, 4.5f, 30.0f + corner.x * 0.1f);

    // Red accent line with its glow.
    ArtKit::glow (g, { 86.0f, 24.0f }, 60.0f, 4.0f, Colour (0x80ff2a1a));
    g.setColour (Colour (ArtKit::ledRed));
    g.fillRect (36.0f, 23.0f, 100.0f, 2.0f);

    auto title = ArtKit::font (52.0f, true);
    title.setExtraKerningFactor (0.06f);
    // The title is converted to a path so that its gradient can use the glyph bounds and its
    // shadow can reuse the same outline.
    auto titlePath = textPath ("QUILLON", title, { 34.0f, 28.0f, 300.0f, 54.0f }, juce::Justification::centredLeft);
    g.setColour (Colour (0xa0000000));
    g.fillPath (titlePath, juce::AffineTransform::translation (1.5f, 2.0f));
    auto tb = titlePath.getBounds();
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xfff7f7f7), tb.getY(), Colour (0xffb4b8be), tb.getBottom()));
    g.fillPath (titlePath);

    auto subtitle = ArtKit::font (11.5f, false);
    subtitle.setExtraKerningFactor (0.18f);
    g.setFont (subtitle);
    g.setColour (Colour (ArtKit::legend).withAlpha (0.75f));
    g.drawText (juce::String::fromUTF8 ("EDITOR  \xc2\xb7  LIBRARIAN  \xc2\xb7  REMOTE"), juce::Rectangle<float> (37.0f, 82.0f, 300.0f, 14.0f),
                juce::Justification::centredLeft, false);

    // (The version line is drawn by the panel at 36, 100.)
    g.setFont (ArtKit::font (13.0f, false));
    g.setColour (Colour (ArtKit::legend).withAlpha (0.6f));
    g.drawText ("for the Prophet 12 keyboard synthesizer", juce::Rectangle<float> (37.0f, 132.0f, 280.0f, 18.0f),
                juce::Justification::centredLeft, false);

    // A big knob on its scale at the right.
    const juce::Point<float> knob (362.0f, 104.0f);
    {
        juce::Path collar;
        collar.addEllipse (knob.x - 56.0f, knob.y - 56.0f, 112.0f, 112.0f);
        g.setGradientFill (juce::ColourGradient (Colour (0xff060607), knob.x - 30.0f, knob.y - 40.0f,
                                                 Colour (0xff25272b), knob.x + 30.0f, knob.y + 45.0f, false));
        g.fillPath (collar);
        // The bevel is dark at one edge and light at the other, so the collar reads as sunk into
        // the box.
        ArtKit::bevelStroke (g, collar, collar.getBounds(), 1.5f, Colour (0xb0000000), Colour (0x50ffffff));

        // 31 ticks every 10 degrees from -150 to +150; every fifth tick (every 50 degrees) is
        // long, bright and thick.
        for (int i = 0; i <= 30; ++i)
        {
            auto angle = -150.0f + 10.0f * (float) i;
            auto major = i % 5 == 0;
            g.setColour (Colour (ArtKit::legend).withAlpha (major ? 0.9f : 0.45f));
            g.drawLine ({ ArtKit::polar (knob, 60.0f, angle), ArtKit::polar (knob, major ? 70.0f : 66.0f, angle) }, major ? 2.0f : 1.1f);
        }

        // Lit arc up to the pointer.
        juce::Path arc;
        // The arc ends at 60 degrees, the same angle the knob below is drawn at, so the light
        // stops at the pointer.
        arc.addCentredArc (knob.x, knob.y, 53.0f, 53.0f, 0.0f, juce::degreesToRadians (-150.0f), juce::degreesToRadians (60.0f), true);
        g.setColour (Colour (ArtKit::accentCyan).withAlpha (0.25f));
        // A wide faint stroke under a thin bright one gives the arc a glow.
        g.strokePath (arc, juce::PathStrokeType (5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (Colour (ArtKit::accentCyan));
        g.strokePath (arc, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        // The knob is drawn last so it covers the collar's centre; radius 46 leaves a 10 px ring
        // of collar visible inside the ticks at 60.
        KnobArt::drawKnob (g, knob, 46.0f, 60.0f);
    }

    // Bottom rule and maker line.
    g.setColour (Colour (0x60000000));
    // A dark line with a light line directly under it reads as a groove cut into the box.
    g.fillRect (30.0f, 196.0f, 400.0f, 1.0f);
    g.setColour (Colour (0x18ffffff));
    g.fillRect (30.0f, 197.0f, 400.0f, 1.0f);

    g.setFont (ArtKit::font (14.0f, true));
    g.setColour (Colour (ArtKit::legend).withAlpha (0.85f));
    g.drawText ("CALVOREX", juce::Rectangle<float> (36.0f, 210.0f, 200.0f, 20.0f), juce::Justification::centredLeft, false);

    auto small = ArtKit::font (11.0f, false);
    small.setExtraKerningFactor (0.12f);
    g.setFont (small);
    g.setColour (Colour (ArtKit::legend).withAlpha (0.55f));
    g.drawText (juce::String::fromUTF8 ("VST3  \xc2\xb7  MIDI  \xc2\xb7  SYSEX"), juce::Rectangle<float> (224.0f, 210.0f, 200.0f, 20.0f),
                juce::Justification::centredRight, false);

    // Three status LEDs beside the maker's name.
    for (int i = 0; i < 3; ++i)
    {
        // The LEDs sit 14 px apart at x 136, 150 and 164; only the first is lit.
        juce::Point<float> led (136.0f + 14.0f * (float) i, 220.0f);
        auto lit = i == 0;
        if (lit)
            ArtKit::glow (g, led, 9.0f, 9.0f, Colour (0x90ff2a1a));
        g.setColour (Colour (0xff050505));
        g.fillEllipse (juce::Rectangle<float> (7.0f, 7.0f).withCentre (led));
        g.setColour (Colour (lit ? ArtKit::ledRed : ArtKit::ledRedDim));
        g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre (led));
        g.setColour (Colour (lit ? 0x90ffffff : 0x30ffffff));
        // A small highlight nudged up and to the left gives each lens a glint from the same light
        // as the rest of the art.
        g.fillEllipse (juce::Rectangle<float> (2.0f, 1.4f).withCentre (led.translated (-0.4f, -1.0f)));
    }
}

void PanelArt::drawAboutPicture (juce::Graphics& g)
{
    // The instrument seen from the front: wooden cheeks, a knob panel and five octaves of keys.
    const juce::Rectangle<float> body (20.0f, 16.0f, 349.0f, 134.0f);

    {
        juce::Path outline;
        // The outline covers cheeks and body together (x 4 to 385, y 12 to 152), so one shadow
        // falls under the whole instrument.
        outline.addRoundedRectangle (4.0f, 12.0f, 381.0f, 140.0f, 6.0f);
        ArtKit::softShadow (g, outline, Colour (0xa0000000), 8.0f, { 0.0f, 4.0f });
    }

    // Cheeks with a little grain.
    for (auto x : { 4.0f, 369.0f })
    {
        // The cheeks span x 4 to 20 and 369 to 385, so they close the body at x 20 to 369 exactly.
        const juce::Rectangle<float> cheek (x, 12.0f, 16.0f, 140.0f);
        g.setGradientFill (juce::ColourGradient::horizontal (Colour (0xff6a4029), cheek.getX(), Colour (0xff2e1a0e), cheek.getRight()));
        g.fillRoundedRectangle (cheek, 4.0f);

        juce::Graphics::ScopedSaveState state (g);
        // The clip keeps the grain lines inside the cheek; the saved state restores it at the end
        // of each loop pass, before the next cheek.
        g.reduceClipRegion (cheek.toNearestInt());
        for (int i = 0; i < 9; ++i)
        {
            juce::Path grain;
            auto gx = cheek.getX() + 1.5f + 1.6f * (float) i;
            grain.startNewSubPath (gx, cheek.getY());
            for (int step = 1; step <= 14; ++step)
            {
                auto y = cheek.getY() + 10.0f * (float) step;
                // Fourteen 10 px steps cover the cheek's 140 px height. Each step wobbles by up to
                // 0.6 px, and the i * 1.7 phase keeps neighbouring lines out of step.
                grain.lineTo (gx + 0.6f * std::sin ((float) step * 0.9f + (float) i * 1.7f), y);
            }
            g.setColour (Colour (i % 2 == 0 ? 0x22000000 : 0x14ffd0a0));
            g.strokePath (grain, juce::PathStrokeType (0.6f));
        }
        g.setColour (Colour (0x50000000));
        g.drawRoundedRectangle (cheek, 4.0f, 1.0f);
    }

    // Panel.
    const juce::Rectangle<float> panel (body.getX(), body.getY(), body.getWidth(), 76.0f);
    // The panel takes the body's top 76 px (y 16 to 92); the keybed fills the rest.
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff33363c), panel.getY(), Colour (0xff17181b), panel.getBottom()));
    g.fillRect (panel);
    g.setColour (Colour (0x40ffffff));
    g.fillRect (panel.withHeight (1.0f));

    // Display.
    const juce::Rectangle<float> display (162.0f, 26.0f, 66.0f, 22.0f);
    g.setColour (Colour (0xff040505));
    g.fillRoundedRectangle (display.expanded (1.5f), 2.5f);
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff0f2229), display.getY(), Colour (0xff07100f), display.getBottom()));
    g.fillRoundedRectangle (display, 2.0f);
    g.setColour (Colour (0xb0b6fffd));
    g.fillRect (display.getX() + 5.0f, display.getY() + 5.0f, 30.0f, 2.0f);
    // Two bright bars stand in for the display's two lines of text.
    g.fillRect (display.getX() + 5.0f, display.getY() + 12.0f, 46.0f, 3.0f);

    // Rows of knobs either side of the display, with a few lit buttons.
    auto knobAt = [&g] (float x, float y, float angle)
    {
        KnobArt::drawKnob (g, { x, y }, 6.2f, angle);
    };

    int n = 0;
    for (int row = 0; row < 2; ++row)
    {
        // Rows sit at y 36 and 66, with knobs at x 36, 57, 78 and so on up to 351.
        auto y = 36.0f + 30.0f * (float) row;
        for (float x = 36.0f; x < 360.0f; x += 21.0f)
        {
            // Row 0 skips x 162, 183, 204 and 225, the knobs that would land on the display at x
            // 162 to 228.
            if (row == 0 && x > 150.0f && x < 240.0f)
                continue;
            // Multiplying by 97 modulo 300 scatters the angles over -150 to 149. Worked values: n
            // = 0 gives -150, n = 1 gives -53, n = 2 gives 44 and n = 3 gives 141. The same n
            // always gives the same picture.
            knobAt (x, y, -150.0f + (float) ((n * 97) % 300));
            ++n;
        }
    }

    for (int i = 0; i < 4; ++i)
    {
        // Four LEDs 14 px apart under the display, at x 174 to 216; the middle two are lit.
        const juce::Point<float> led (174.0f + 14.0f * (float) i, 58.0f);
        auto lit = i == 1 || i == 2;
        if (lit)
            ArtKit::glow (g, led, 6.0f, 6.0f, Colour (0x90ff2a1a));
        g.setColour (Colour (lit ? ArtKit::ledRed : ArtKit::ledRedDim));
        g.fillRoundedRectangle (juce::Rectangle<float> (7.0f, 3.0f).withCentre (led), 1.2f);
    }

    // Felt and keybed.
    const juce::Rectangle<float> bed (body.getX(), panel.getBottom(), body.getWidth(), body.getBottom() - panel.getBottom());
    g.setColour (Colour (0xff0b0b0c));
    g.fillRect (bed);
    g.setColour (Colour (0xff4a1210));
    // A 3 px strip along the top of the bed is the felt behind the keys, which start 3 px lower.
    g.fillRect (bed.getX(), bed.getY(), bed.getWidth(), 3.0f);

    // Pitch and modulation wheels.
    for (int i = 0; i < 2; ++i)
    {
        // The wheels sit side by side at x 26 and 39, left of the keys, which start at x 58.
        const juce::Rectangle<float> wheel (26.0f + 13.0f * (float) i, bed.getY() + 12.0f, 8.0f, 38.0f);
        g.setColour (Colour (0xff030303));
        g.fillRoundedRectangle (wheel.expanded (1.5f), 2.0f);
        juce::ColourGradient rim (Colour (0xff0a0a0b), 0.0f, wheel.getY(), Colour (0xff0a0a0b), 0.0f, wheel.getBottom(), false);
        // The light stop at the middle and dark ends make each wheel look round.
        rim.addColour (0.5, Colour (0xff45484e));
        g.setGradientFill (rim);
        g.fillRect (wheel);
        g.setColour (Colour (0xffe8e8e4));
        // The marker sits just above centre on the first wheel and 8 px below on the second, so
        // the two wheels read as set to different positions.
        g.fillRect (wheel.getX(), wheel.getCentreY() + (i == 0 ? -1.0f : 8.0f), wheel.getWidth(), 1.4f);
    }

    // 61 keys: 36 white.
    const juce::Rectangle<float> keys (58.0f, bed.getY() + 3.0f, 306.0f, bed.getHeight() - 5.0f);
    // 306 / 36 = 8.5 px per white key. 36 white keys make five octaves plus a top key, and with 25
    // black keys that gives 61.
    const auto whiteWidth = keys.getWidth() / 36.0f;
    for (int i = 0; i < 36; ++i)
    {
        // 0.4 px is trimmed from each side, so neighbouring white keys show a 0.8 px gap.
        const juce::Rectangle<float> key (keys.getX() + whiteWidth * (float) i + 0.4f, keys.getY(), whiteWidth - 0.8f, keys.getHeight());
        g.setGradientFill (juce::ColourGradient::vertical (Colour (0xffd7d3ca), key.getY(), Colour (0xfff2efe8), key.getBottom() - 4.0f));
        g.fillRoundedRectangle (key, 1.0f);
        g.setColour (Colour (0xffb8b2a6));
        // The darker 3 px at the bottom is the front lip of each key.
        g.fillRect (key.withTop (key.getBottom() - 3.0f));
    }

    // These are the white-key boundaries within an octave that carry a black key: none between the
    // third and fourth keys or after the seventh, which gives the two-and-three grouping.
    static const float blackAt[5] = { 1.0f, 2.0f, 4.0f, 5.0f, 6.0f };
    for (int octave = 0; octave < 5; ++octave)
        for (auto b : blackAt)
        {
            // Each black key is centred on its boundary: the first one is at 58 + 8.5 * 1 - 2.6 =
            // 63.9.
            auto x = keys.getX() + whiteWidth * (7.0f * (float) octave + b) - 2.6f;
            const juce::Rectangle<float> key (x, keys.getY(), 5.2f, keys.getHeight() * 0.6f);
            g.setGradientFill (juce::ColourGradient::horizontal (Colour (0xff3a3b3f), key.getX(), Colour (0xff0a0a0b), key.getRight()));
            g.fillRect (key);
            g.setColour (Colour (0xff1d1e21));
            // The flat top is inset 1 px at the sides and stops 3 px short of the bottom, leaving
            // the gradient showing as the key's sides and front.
            g.fillRect (key.reduced (1.0f, 0.0f).withBottom (key.getBottom() - 3.0f));
        }

    g.setGradientFill (juce::ColourGradient::vertical (Colour (0x90000000), keys.getY(), Colour (0x00000000), keys.getY() + 6.0f));
    // A 6 px fade at the top of the keys is the shadow cast by the felt and panel.
    g.fillRect (keys.withHeight (6.0f));

    // Sheen over the panel.
    ArtKit::glow (g, { 120.0f, 20.0f }, 180.0f, 40.0f, Colour (0x10ffffff));
}
