/*
 * Paints the keyboard pictures: the background strip, white and black keys up and down, the top
 * bar, the wheel's housing, a 35-frame strip of wheel positions, the velocity field, and two
 * pictures of all 128 notes. Two helpers give each note whether it is black and which white slot
 * it has in its octave, and both keyboard painters use them to place keys. The wheel housing's
 * scale and the strip's marker both place y at 100 − wheelRimRadius × sin of the angle, so the
 * scale and the frames use the same angles. Each picture is drawn at fixed coordinates from the
 * origin.
 */
#include "KeyboardArt.h"

#include "ArtKit.h"

using juce::Colour;

namespace
{
    bool isBlackNote (int note)
    {
        // Semitones are counted from C, so notes 1, 3, 6, 8 and 10 of each octave are black.
        // Callers pass 0 to 127, which keeps note % 12 non-negative.
        switch (note % 12)
        {
            case 1: case 3: case 6: case 8: case 10: return true;
            default: return false;
        }
    }

    int whiteIndexInOctave (int semitone)
    {
        // Maps a semitone from 0 to 11 to the white key at or just below it. For example, E (4)
        // gives 2 and F (5) gives 3. There is no range check, so only values 0 to 11 may be
        // passed.
        static const int index[12] = { 0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6 };
        return index[semitone];
    }

    void fillVertical (juce::Graphics& g, juce::Rectangle<float> r, Colour top, Colour bottom)
    {
        g.setGradientFill (juce::ColourGradient::vertical (top, r.getY(), bottom, r.getBottom()));
        g.fillRect (r);
    }
}

void KeyboardArt::drawKeyboardBackground (juce::Graphics& g)
{
    const juce::Rectangle<float> all (0.0f, 0.0f, 1440.0f, 78.0f);
    // The background is 1440 × 78: a light line on row 0 and a dark line on row 1 under the top
    // edge.
    fillVertical (g, all, Colour (0xff2a2c31), Colour (0xff15161a));

    g.setColour (Colour (0x50ffffff));
    g.fillRect (0.0f, 0.0f, 1440.0f, 1.0f);
    g.setColour (Colour (0x40000000));
    g.fillRect (0.0f, 1.0f, 1440.0f, 1.0f);

    // Felt strip where the keys start, under a shadowed lip.
    fillVertical (g, { 0.0f, 71.0f, 1440.0f, 7.0f }, Colour (0xff4a1210), Colour (0xff2a0908));
    // The lip's shadow fills y 67 to 71 just above the felt at 71 to 78, with a near-black line at
    // 70.5 along the seam.
    fillVertical (g, { 0.0f, 67.0f, 1440.0f, 4.0f }, Colour (0x00000000), Colour (0x90000000));
    g.setColour (Colour (0xff070707));
    g.fillRect (0.0f, 70.5f, 1440.0f, 0.75f);
}

void KeyboardArt::drawWhiteKey (juce::Graphics& g, bool pressed)
{
    g.fillAll (Colour (0xff141414));

    const auto lipHeight = pressed ? 4.0f : 7.0f;
    // The key starts at y −4, so its top corners fall outside the picture and only the bottom
    // corners at y 151.5 look rounded.
    const juce::Rectangle<float> key (0.0f, -4.0f, 24.0f, 156.0f - 0.5f);

    juce::Path body;
    body.addRoundedRectangle (key.getX(), key.getY(), key.getWidth(), key.getHeight(), 2.2f);

    {
        juce::Graphics::ScopedSaveState state (g);
        // Every layer after this is clipped to the key's outline. That is why fills 25 px wide
        // still end at the key's 24-px edge.
        g.reduceClipRegion (body);

        // When pressed, every ivory and lip colour is darkened by 0.16, so the whole key reads as
        // lower.
        auto tone = [pressed] (juce::uint32 argb) { return pressed ? Colour (argb).darker (0.16f) : Colour (argb); };
        juce::ColourGradient ivory (tone (0xffdcd8cf), 0.0f, 0.0f, tone (0xffe6e2d8), 0.0f, 152.0f, false);
        ivory.addColour (0.12, tone (0xfff6f3ec));
        ivory.addColour (0.75, tone (0xfff1ede5));
        g.setGradientFill (ivory);
        g.fillPath (body);

        // Shadow of the panel the key slides under; deeper while the key is down.
        fillVertical (g, { 0.0f, 0.0f, 25.0f, pressed ? 22.0f : 12.0f },
                      Colour (pressed ? 0x90000000 : 0x70000000), Colour (0x00000000));

        // Edges: light on the left, shade before the gap on the right.
        fillVertical (g, { 0.0f, 0.0f, 1.0f, 152.0f }, Colour (0x00ffffff), Colour (0x90ffffff));
        g.setColour (Colour (0x28000000));
        g.fillRect (22.0f, 0.0f, 2.0f, 152.0f);

        // Front lip.
        const auto lipTop = 152.0f - lipHeight - 0.5f;
        fillVertical (g, { 0.0f, lipTop, 25.0f, lipHeight }, tone (0xffd9d4c9), tone (0xffb7b1a4));
        g.setColour (Colour (pressed ? 0x80ffffff : 0xccffffff));
        g.fillRect (0.0f, lipTop - 0.8f, 25.0f, 0.8f);
        g.setColour (Colour (0x30000000));
        g.fillRect (0.0f, lipTop, 25.0f, 0.6f);

        if (pressed)
            ArtKit::glow (g, { 12.0f, 146.0f }, 16.0f, 10.0f, Colour (ArtKit::accentCyan).withAlpha (0.22f));
    }
}

void KeyboardArt::drawBlackKey (juce::Graphics& g, bool pressed)
{
    // Opaque to its edges: the key component is opaque and paints nothing else.
    g.fillAll (Colour (0xff060606));

    // Pressing moves the front edge down 6 px, so the front bevel, which runs from frontTop to y
    // 100, shrinks from 12 px to 6 px.
    const auto frontTop = pressed ? 94.0f : 88.0f;

    juce::Path body;
    // The body spans y −3 to 99.6, which puts its top corners outside the picture. It is filled
    // before the clip so its side edges keep their rounding.
    body.addRoundedRectangle (0.4f, -3.0f, 15.2f, 102.6f, 1.8f);
    g.setGradientFill (juce::ColourGradient::horizontal (Colour (0xff3b3c40), 0.0f, Colour (0xff0e0e10), 16.0f));
    g.fillPath (body);

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (body);

    // Top face, narrower than the base.
    const juce::Rectangle<float> top (2.6f, 0.0f, 10.6f, frontTop);
    juce::ColourGradient face (Colour (pressed ? 0xff0d0d0e : 0xff111113), 0.0f, 0.0f,
                               Colour (pressed ? 0xff161618 : 0xff1d1e21), 0.0f, frontTop, false);
    // This stop lands at 0.55 × 88 ≈ 48 px unpressed, so the face is lightest around its middle.
    face.addColour (0.55, Colour (pressed ? 0xff1a1a1c : 0xff26272b));
    g.setGradientFill (face);
    g.fillRoundedRectangle (top, 1.2f);

    // Gloss along the top face.
    fillVertical (g, { 4.0f, 8.0f, 1.4f, frontTop - 14.0f }, Colour (0x00ffffff), Colour (pressed ? 0x1cffffff : 0x30ffffff));
    g.setColour (Colour (0x14ffffff));
    g.fillRect (top.getX() + 0.3f, 0.0f, top.getWidth() - 0.6f, 0.8f);

    // Shadow of the panel above.
    fillVertical (g, { 0.0f, 0.0f, 16.0f, pressed ? 16.0f : 9.0f }, Colour (0xa0000000), Colour (0x00000000));

    // Front bevel.
    fillVertical (g, { 0.0f, frontTop, 16.0f, 100.0f - frontTop }, Colour (0xff3e3f44), Colour (0xff18181a));
    g.setColour (Colour (0x50ffffff));
    g.fillRect (1.5f, frontTop, 13.0f, 0.7f);

    if (pressed)
        ArtKit::glow (g, { 8.0f, 90.0f }, 10.0f, 8.0f, Colour (ArtKit::accentCyan).withAlpha (0.25f));
}

void KeyboardArt::drawTopBar (juce::Graphics& g)
{
    // Stretched across the whole strip, so every column is alike.
    fillVertical (g, { 0.0f, 0.0f, 100.0f, 20.0f }, Colour (0xff303237), Colour (0xff18191c));
    g.setColour (Colour (0xff4c5057));
    g.fillRect (0.0f, 0.0f, 100.0f, 1.0f);
    g.setColour (Colour (0xff0c0d0e));
    g.fillRect (0.0f, 18.0f, 100.0f, 1.0f);
    g.setColour (Colour (0xff040404));
    g.fillRect (0.0f, 19.0f, 100.0f, 1.0f);
}

void KeyboardArt::drawWheelWell (juce::Graphics& g)
{
    // Housing.
    juce::Path housing;
    housing.addRoundedRectangle (0.5f, 0.5f, 80.0f, 205.0f, 8.0f);
    g.setGradientFill (juce::ColourGradient (Colour (0xff2c2e33), 0.0f, 0.0f, Colour (0xff131417), 81.0f, 206.0f, false));
    g.fillPath (housing);
    ArtKit::bevelStroke (g, housing, housing.getBounds(), 1.2f, Colour (0x60ffffff), Colour (0xc0000000));

    // Slot the wheel turns in (the wheel covers x 2 to 60, y 4 to 202 of this picture).
    juce::Path slot;
    // The slot's inner shadow and bevel are drawn after its near-black fill so they sit over it.
    slot.addRoundedRectangle (2.5f, 3.0f, 59.0f, 200.0f, 6.0f);
    g.setColour (Colour (0xff040405));
    g.fillPath (slot);
    ArtKit::innerShadow (g, slot, Colour (0xff000000), 5.0f, { 0.0f, 2.0f });
    ArtKit::bevelStroke (g, slot, slot.getBounds(), 1.0f, Colour (0xb0000000), Colour (0x40ffffff));

    // Scale beside the slot, at the marker heights of the wheel's frames.
    for (int i = -4; i <= 4; ++i)
    {
        // Ticks step 17° from −68° to +68°. Each angle gives a frame y, which is then scaled into
        // this picture's 206-px height. At i = 0, frameY = 100 and y = (2 + 56) × 206 / 116 = 103.
        auto theta = juce::degreesToRadians ((float) i * 17.0f);
        auto frameY = 100.0f - wheelRimRadius * std::sin (theta);
        auto y = (2.0f + frameY * 112.0f / 200.0f) * 206.0f / 116.0f;
        auto centre = i == 0;
        auto end = std::abs (i) == 4;
        // The centre tick is the longest (64.5 to 78), thicker, and cyan. The end ticks at ±4 are
        // 11 px long, and the others are 7 px.
        auto from = centre ? 64.5f : (end ? 65.5f : 67.5f);
        auto to = centre ? 78.0f : (end ? 76.5f : 74.5f);

        g.setColour (centre ? Colour (ArtKit::accentCyan) : Colour (ArtKit::legend).withAlpha (end ? 0.8f : 0.5f));
        g.fillRect (juce::Rectangle<float> (from, y - 0.9f, to - from, centre ? 2.2f : 1.6f));
    }
}

void KeyboardArt::drawWheelStrip (juce::Graphics& g)
{
    constexpr int frames = 35;
    constexpr float cy = 100.0f;

    for (int frame = 0; frame < frames; ++frame)
    {
        // Frames sit 54 px apart and are 200 px tall, and frame 17 is the one with theta = 0. The
        // clip leaves column 54 × frame empty.
        const auto x0 = (float) (54 * frame);
        juce::Graphics::ScopedSaveState state (g);
        // Frames share their edge columns: keep them empty so neighbours never show.
        g.reduceClipRegion (54 * frame + 1, 0, 53, 200);

        // Side rails of the housing.
        const juce::Rectangle<float> left (x0 + 1.0f, 0.0f, 5.0f, 200.0f);
        // The right rail reaches x0 + 54, the next frame's empty column, and the clip cuts it off
        // there.
        const juce::Rectangle<float> right (x0 + 48.0f, 0.0f, 6.0f, 200.0f);
        g.setGradientFill (juce::ColourGradient::horizontal (Colour (0xff1d1f22), left.getX(), Colour (0xff0a0a0b), left.getRight()));
        g.fillRect (left);
        g.setGradientFill (juce::ColourGradient::horizontal (Colour (0xff060607), right.getX(), Colour (0xff1b1c1f), right.getRight()));
        g.fillRect (right);

        // Rim of the wheel: bright where it faces the player, falling off towards the ends.
        const juce::Rectangle<float> rim (x0 + 6.0f, 2.0f, 42.0f, 196.0f);
        // Both end stops are black. The 23 inner stops at t = i / 24 take φ = asin((100 − y) / 98)
        // and set lit = cos φ × (0.82 + 0.18 sin φ), so the upper half is brighter. At t = 0.5, y
        // = 100, φ = 0, lit = 0.82, and the brightness is 0.82^1.6 ≈ 0.73. The brightness never
        // drops below 0.05.
        juce::ColourGradient shade (Colour (0xff000000), 0.0f, rim.getY(), Colour (0xff000000), 0.0f, rim.getBottom(), false);
        for (int i = 1; i < 24; ++i)
        {
            auto t = (float) i / 24.0f;
            auto phi = std::asin (juce::jlimit (-1.0f, 1.0f, (cy - (rim.getY() + t * rim.getHeight())) / 98.0f));
            auto lit = std::cos (phi) * (0.82f + 0.18f * std::sin (phi));
            shade.addColour (t, Colour (0xff4a4e55).withMultipliedBrightness (juce::jmax (0.05f, std::pow (lit, 1.6f))));
        }
        g.setGradientFill (shade);
        g.fillRect (rim);

        // Grip ridges, moving with the rotation and squeezed towards the ends.
        const auto theta = (float) (frame - 17) * wheelDegreesPerFrame;
        for (int j = -24; j <= 24; ++j)
        {
            auto psi = theta + (float) j * 7.5f;
            if (std::abs (psi) > 86.0f)
                continue;

            auto rad = juce::degreesToRadians (psi);
            auto y = cy - wheelRimRadius * std::sin (rad);
            auto facing = std::cos (rad);
            // Ridge height follows cos ψ down to 0.5 px. The light band covers y − h to y − 0.4h,
            // and the dark band below it covers y − 0.4h to y + 0.4h.
            auto h = juce::jmax (0.5f, 2.8f * facing);

            g.setColour (Colour (0xffffffff).withAlpha (0.05f + 0.12f * facing));
            g.fillRect (rim.getX(), y - h, rim.getWidth(), h * 0.6f);
            g.setColour (Colour (0xff000000).withAlpha (0.55f * facing + 0.1f));
            g.fillRect (rim.getX(), y - h * 0.4f, rim.getWidth(), h * 0.8f);
        }

        // Fixed sheen of the studio light across the rim.
        juce::ColourGradient sheen (Colour (0x00ffffff), 0.0f, 55.0f, Colour (0x00ffffff), 0.0f, 110.0f, false);
        sheen.addColour (0.45, Colour (0x22ffffff));
        g.setGradientFill (sheen);
        // The sheen stays fixed in every frame, so only the ridges and the marker move. It peaks
        // at y 55 + 0.45 × 55 ≈ 79.8.
        g.fillRect (rim.withY (55.0f).withHeight (55.0f));

        // Rounded edges of the rim.
        g.setGradientFill (juce::ColourGradient::horizontal (Colour (0x90000000), rim.getX(), Colour (0x00000000), rim.getX() + 6.0f));
        // The left shade is 6 px and lighter. The right shade is 7 px and darker, at alpha 0xb0.
        g.fillRect (rim.withWidth (6.0f));
        g.setGradientFill (juce::ColourGradient::horizontal (Colour (0x00000000), rim.getRight() - 7.0f, Colour (0xb0000000), rim.getRight()));
        g.fillRect (rim.withX (rim.getRight() - 7.0f).withWidth (7.0f));

        // The marker stripe.
        {
            auto rad = juce::degreesToRadians (theta);
            auto y = cy - wheelRimRadius * std::sin (rad);
            auto facing = std::cos (rad);
            // The marker uses the same sine placement as the ridges. It stays at least 1.5 px tall
            // toward the ends, and its glow is 2.2 times its height.
            auto h = juce::jmax (1.5f, 5.0f * facing);
            ArtKit::glow (g, { rim.getCentreX(), y }, 24.0f, h * 2.2f, Colour (0x40ffffff));
            juce::ColourGradient paint (Colour (0xffc9cac6), rim.getX(), 0.0f, Colour (0xff8c8d8a), rim.getRight(), 0.0f, false);
            paint.addColour (0.35, Colour (0xfff4f4f0));
            g.setGradientFill (paint);
            g.fillRect (rim.getX() + 1.5f, y - h * 0.5f, rim.getWidth() - 3.0f, h);
        }

        // Inner edges of the rails overlap the wheel a little.
        g.setColour (Colour (0x80000000));
        // These dark lines at x0 + 6 and x0 + 47 and the light line at x0 + 5 are drawn after the
        // rim so they overlap it.
        g.fillRect (x0 + 6.0f, 0.0f, 1.0f, 200.0f);
        g.fillRect (x0 + 47.0f, 0.0f, 1.0f, 200.0f);
        g.setColour (Colour (0x30ffffff));
        g.fillRect (x0 + 5.0f, 0.0f, 0.7f, 200.0f);
    }
}

void KeyboardArt::drawVelocityBox (juce::Graphics& g)
{
    juce::Path box;
    box.addRoundedRectangle (0.5f, 0.5f, 26.0f, 12.0f, 2.5f);
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff071013), 0.0f, Colour (0xff0f1b20), 13.0f));
    g.fillPath (box);
    ArtKit::innerShadow (g, box, Colour (0xff000000), 2.0f, { 0.0f, 1.0f });
    // The inner shadow and bevel are drawn after the gradient fill, so they lie over it.
    ArtKit::bevelStroke (g, box, box.getBounds(), 1.0f, Colour (0xff000000), Colour (0x50ffffff));
}

void KeyboardArt::drawMiniKeyboard (juce::Graphics& g)
{
    g.fillAll (Colour (0xff0c0c0d));
    // Each white key is 25 / 7 ≈ 3.57 px. 128 notes make ten whole octaves plus notes 120 to 127,
    // which end at G; that key starts at 250 + 4 × 3.57 ≈ 264.3, inside the 269-px shadow.
    constexpr float octave = 25.0f;
    constexpr float white = octave / 7.0f;

    for (int note = 0; note < 128; ++note)
    {
        if (isBlackNote (note))
            continue;

        auto x = octave * (float) (note / 12) + white * (float) whiteIndexInOctave (note % 12);
        const juce::Rectangle<float> key (x + 0.3f, 0.8f, white - 0.6f, 16.6f);
        g.setGradientFill (juce::ColourGradient::vertical (Colour (0xffe4e2dc), key.getY(), Colour (0xffc4c1b9), key.getBottom()));
        g.fillRect (key);
        g.setColour (Colour (0xff98958d));
        g.fillRect (key.withTop (key.getBottom() - 1.3f));

        if (note % 12 == 0)
        {
            // For example, note 60 is octave 5, so x = 125 and its dot is cyan. Every other C gets
            // a grey dot at y 14.2.
            g.setColour (Colour (note == 60 ? 0xff2f9fbf : 0xff8d8a82));
            g.fillEllipse (juce::Rectangle<float> (1.5f, 1.5f).withCentre ({ key.getCentreX(), 14.2f }));
        }
    }

    // The black keys are placed in white-key units from the octave's start, after the white keys,
    // so they lie on top. For note 61, x = 125 + 3.57 × 0.66 − 1.07 + 0.29 ≈ 126.6.
    static const float blackOffset[12] = { 0, 1.0f - 0.34f, 0, 2.0f - 0.26f, 0, 0, 4.0f - 0.36f, 0, 5.0f - 0.30f, 0, 6.0f - 0.22f, 0 };
    constexpr float blackWidth = white * 0.6f;

    for (int note = 0; note < 128; ++note)
    {
        if (! isBlackNote (note))
            continue;

        auto x = octave * (float) (note / 12) + white * blackOffset[note % 12] - blackWidth * 0.5f + white * 0.08f;
        const juce::Rectangle<float> key (x, 0.0f, blackWidth, 11.0f);
        g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff2a2b2e), 0.0f, Colour (0xff0a0a0b), 11.0f));
        g.fillRect (key);
        g.setColour (Colour (0x40ffffff));
        g.fillRect (key.withTop (9.8f).withHeight (0.8f).reduced (0.3f, 0.0f));
    }

    // Shadow under the top edge.
    fillVertical (g, { 0.0f, 0.0f, 269.0f, 2.5f }, Colour (0xc0000000), Colour (0x00000000));
}

void KeyboardArt::drawSplitKeyboard (juce::Graphics& g)
{
    g.fillAll (Colour (0xff0c0c0d));

    {
        juce::Graphics::ScopedSaveState state (g);
        // Each octave is 49 px and each white key 7 px. The clip stops at x 504, so of octave 10
        // only C (490) and D (497) fit, and later keys are cut.
        g.reduceClipRegion (0, 0, 504, 34);

        for (int note = 0; note < 128; ++note)
        {
            if (isBlackNote (note))
                continue;

            auto x = (float) (49 * (note / 12) + 7 * whiteIndexInOctave (note % 12));
            // Each key is 6.5 px wide, starting half a pixel in, which leaves a gap between keys.
            // Its face runs to y 28, a bright line sits at 28.4, and the front lip fills y 29 to
            // 33.
            const juce::Rectangle<float> key (x + 0.5f, 0.0f, 6.5f, 33.0f);
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xffdedbd3), 0.0f, Colour (0xfff0ede6), 28.0f));
            g.fillRect (key);
            fillVertical (g, key.withTop (29.0f), Colour (0xffcdc8bc), Colour (0xffa9a397));
            g.setColour (Colour (0xe0ffffff));
            g.fillRect (key.withTop (28.4f).withHeight (0.6f));
            g.setColour (Colour (0x60ffffff));
            g.fillRect (key.withWidth (0.6f));

            if (note % 12 == 0)
            {
                g.setColour (Colour (note == 60 ? 0xff2f9fbf : 0xff9d998f));
                g.fillEllipse (juce::Rectangle<float> (2.0f, 2.0f).withCentre ({ key.getCentreX(), 25.0f }));
            }
        }

        // These are whole-pixel offsets of each black key within its octave, such as C♯ at 4 and
        // A♯ at 40. Each black key is 4 × 21 and has a shadow offset 0.8 px down and right.
        static const int blackX[12] = { 0, 4, 0, 12, 0, 0, 25, 0, 33, 0, 40, 0 };

        for (int note = 0; note < 128; ++note)
        {
            if (! isBlackNote (note))
                continue;

            auto x = (float) (49 * (note / 12) + blackX[note % 12]);
            const juce::Rectangle<float> key (x, 0.0f, 4.0f, 21.0f);
            g.setColour (Colour (0x50000000));
            g.fillRect (key.translated (0.8f, 0.8f).withWidth (4.2f));
            g.setGradientFill (juce::ColourGradient::horizontal (Colour (0xff38393d), key.getX(), Colour (0xff0c0c0d), key.getRight()));
            g.fillRect (key);
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff141416), 0.0f, Colour (0xff26272b), 18.0f));
            g.fillRect (key.reduced (0.8f, 0.0f).withBottom (18.0f));
            g.setColour (Colour (0x50ffffff));
            g.fillRect (key.withTop (18.0f).withHeight (0.7f).reduced (0.5f, 0.0f));
        }

        fillVertical (g, { 0.0f, 0.0f, 505.0f, 3.0f }, Colour (0xb0000000), Colour (0x00000000));
    }

    g.setColour (Colour (0xff2a2c30));
    // The closing line at x 504 is drawn after the saved state is restored, so the clip that cut
    // the keys at 504 does not cut it.
    g.fillRect (504.0f, 0.0f, 1.0f, 34.0f);
}
