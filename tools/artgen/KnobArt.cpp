/*
 * Paints the rotary knob artwork: one knob painter, the two film strips built from it and the
 * scale plates that sit behind a knob. drawKnob builds the knob back to front, with shadow,
 * knurled skirt, spun cap, pointer and then a specular spot, each layer drawn over the last. Only
 * the skirt ridges and the pointer depend on the angle, so a strip of frames reads as one knob
 * turning under a fixed light. The strip painters clip each frame to its own cell before calling
 * drawKnob, so a knob's shadow cannot spill into the next frame. drawPlate draws its scale around
 * a fixed centre at (40, 40).
 */
#include "KnobArt.h"

#include "ArtKit.h"

void KnobArt::drawKnob (juce::Graphics& g, juce::Point<float> c, float r, float angle)
{
    using juce::Colour;

    // Soft contact shadow, light from the upper left.
    {
        juce::Path disc;
        disc.addEllipse (c.x - r, c.y - r, r * 2.0f, r * 2.0f);
        // The shadow is offset down and to the right, away from the upper-left light; a disc the
        // size of the skirt keeps the shadow the knob's own shape.
        ArtKit::softShadow (g, disc, Colour (0x70000000), r * 0.22f, { r * 0.07f, r * 0.14f });
    }

    // Skirt: dark anodised body with a knurled edge that turns with the knob.
    {
        juce::ColourGradient body (Colour (0xff575b62), c.translated (-r * 0.75f, -r * 0.85f),
                                   Colour (0xff0a0b0c), c.translated (r * 0.7f, r * 0.9f), false);
        body.addColour (0.45, Colour (0xff23252a));
        g.setGradientFill (body);
        g.fillEllipse (c.x - r, c.y - r, r * 2.0f, r * 2.0f);

        // 36 ridges put one every 10 degrees; adding angle to each one makes the knurl turn with
        // the pointer.
        constexpr int ridges = 36;
        for (int i = 0; i < ridges; ++i)
        {
            auto a = angle + 360.0f * (float) i / (float) ridges;
            // Worked value: a ridge at -45 degrees (upper left) gives cos(0) = 1, so light = 0.29.
            // A ridge at 135 degrees faces away, is clamped to 0 and gets the floor of 0.07.
            auto facing = std::cos (juce::degreesToRadians (a + 45.0f));   // 1 towards the light
            auto light = 0.07f + 0.22f * juce::jmax (0.0f, facing);

            g.setColour (Colour (0xffffffff).withAlpha (light));
            g.drawLine ({ ArtKit::polar (c, r * 0.80f, a), ArtKit::polar (c, r - 0.35f, a) }, r * 0.055f);
            g.setColour (Colour (0xff000000).withAlpha (0.45f));
            g.drawLine ({ ArtKit::polar (c, r * 0.80f, a + 5.0f), ArtKit::polar (c, r - 0.35f, a + 5.0f) }, r * 0.05f);
        }

        juce::Path rim;
        rim.addEllipse (c.x - r + 0.3f, c.y - r + 0.3f, r * 2.0f - 0.6f, r * 2.0f - 0.6f);
        // The rim is inset by 0.3 px so the bevel stroke stays inside the skirt's filled edge.
        ArtKit::bevelStroke (g, rim, rim.getBounds(), r * 0.05f, Colour (0x80ffffff), Colour (0xcc000000));
    }

    // Cap: spun metal, its reflections fixed to the light while the knob turns.
    auto rc = r * 0.70f;
    {
        g.setColour (Colour (0xff000000).withAlpha (0.55f));
        // This shadow disc reaches only 0.02r above the cap but 0.16r below it, and 0.06r to each
        // side; for r = 15 that is 0.3 px above and 2.4 px below, so the cap seems to stand on the
        // skirt.
        g.fillEllipse (c.x - rc - r * 0.06f, c.y - rc - r * 0.02f, (rc + r * 0.06f) * 2.0f, (rc + r * 0.09f) * 2.0f);

        juce::ColourGradient cap (Colour (0xff50545b), c.translated (-rc, -rc),
                                  Colour (0xff18191c), c.translated (rc, rc), false);
        g.setGradientFill (cap);
        g.fillEllipse (c.x - rc, c.y - rc, rc * 2.0f, rc * 2.0f);

        // The cap is filled as 120 wedges of 3 degrees, each given its own brightness. No wedge
        // uses angle, so the sheen stays put while the knob turns.
        constexpr int wedges = 120;
        for (int i = 0; i < wedges; ++i)
        {
            auto a0 = 360.0f * (float) i / (float) wedges;
            // Each wedge is 0.2 degrees wider than its pitch, so neighbours overlap and no
            // anti-aliased seams show between them.
            auto a1 = a0 + 360.0f / (float) wedges + 0.2f;
            auto mid = juce::degreesToRadians (a0 + 180.0f / (float) wedges + 45.0f);
            // cos(2 * mid) peaks when the wedge centre lies at -45 or 135 degrees, giving bright
            // lobes at the upper left and lower right; cubing the lobe narrows them. Alpha then
            // runs from 0.03 to 0.23.
            auto lobe = 0.5f + 0.5f * std::cos (2.0f * mid);                     // two bright lobes
            auto shade = std::pow (lobe, 3.0f);

            juce::Path wedge;
            wedge.addPieSegment (c.x - rc, c.y - rc, rc * 2.0f, rc * 2.0f,
                                 juce::degreesToRadians (a0), juce::degreesToRadians (a1), 0.0f);
            g.setColour (Colour (0xffffffff).withAlpha (0.03f + 0.20f * shade));
            g.fillPath (wedge);
        }

        // Fine turning rings.
        for (int i = 1; i < 6; ++i)
        {
            // Rings sit at 1/6 to 5/6 of the cap radius and alternate between two faint colours by
            // parity.
            auto ringR = rc * (float) i / 6.0f;
            g.setColour (Colour (i % 2 == 0 ? 0x0cffffff : 0x10000000));
            g.drawEllipse (c.x - ringR, c.y - ringR, ringR * 2.0f, ringR * 2.0f, r * 0.03f);
        }

        juce::Path capEdge;
        capEdge.addEllipse (c.x - rc, c.y - rc, rc * 2.0f, rc * 2.0f);
        ArtKit::bevelStroke (g, capEdge, capEdge.getBounds(), r * 0.06f, Colour (0x99ffffff), Colour (0xaa000000));
    }

    // Pointer: an engraved white line from the cap to the rim, with a faint halo.
    {
        // The pointer starts at a third of the cap radius, so the cap centre stays clear.
        auto from = ArtKit::polar (c, rc * 0.32f, angle);
        auto to = ArtKit::polar (c, r - 0.9f, angle);

        g.setColour (Colour (0x40000000));
        // Strokes are layered from widest to narrowest: a shadow nudged down and right, a wide
        // faint halo, and then the bright core, which must come last to stay on top.
        g.drawLine ({ from.translated (0.3f, 0.5f), to.translated (0.3f, 0.5f) }, r * 0.17f);
        g.setColour (Colour (0x30ffffff));
        g.drawLine ({ from, to }, r * 0.22f);
        g.setColour (Colour (0xfff4f4f2));
        g.drawLine ({ from, to }, r * 0.12f);

        // The tip glow sits 2.2 px inside the rim, where the pointer meets the knurl.
        auto tip = ArtKit::polar (c, r - 2.2f, angle);
        ArtKit::glow (g, tip, r * 0.22f, r * 0.22f, Colour (0x70ffffff));
    }

    // A soft specular spot on the upper left of the cap.
    ArtKit::glow (g, c.translated (-rc * 0.38f, -rc * 0.46f), rc * 0.75f, rc * 0.55f, Colour (0x30ffffff));
}

int KnobArt::knobStripFrameX (int frame)
{
    // The pitch is 60 px, less 1 px after each listed frame (strictly greater than). Worked
    // values: frame 6 gives 360, frame 7 gives 419, and frame 60 gives 3600 - 5 = 3595.
    auto x = 60 * frame;
    for (auto step : { 6, 18, 30, 42, 54 })
        if (frame > step)
            --x;
    return x;
}

void KnobArt::drawKnobStrip (juce::Graphics& g)
{
    // The loop includes frame 60, so 61 frames run from -150 to +150 degrees in 5-degree steps.
    for (int frame = 0; frame <= 60; ++frame)
    {
        auto x = knobStripFrameX (frame);
        // Saving and restoring the state per frame undoes each frame's clip before the next one,
        // since reduceClipRegion only shrinks the clip.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (x, 0, 56, 55);
        drawKnob (g, { (float) x + frameCentre, frameCentre }, knobRadius, -150.0f + 5.0f * (float) frame);
    }
}

void KnobArt::drawGlobalKnobStrip (juce::Graphics& g)
{
    // 55 frames at a 58 px pitch: the last cell starts at 3132 and reaches -145 + 5.35 * 54 =
    // 143.9 degrees.
    for (int frame = 0; frame < 55; ++frame)
    {
        auto x = 58 * frame;
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (x, 0, 56, 56);
        drawKnob (g, { (float) x + frameCentre, frameCentre }, knobRadius, -145.0f + 5.35f * (float) frame);
    }
}

void KnobArt::drawPlate (juce::Graphics& g, int style)
{
    using juce::Colour;
    const juce::Point<float> c (40.0f, 40.0f);

    // Recessed collar the knob stands in.
    {
        juce::Path collar;
        collar.addEllipse (c.x - 18.0f, c.y - 18.0f, 36.0f, 36.0f);
        juce::ColourGradient well (Colour (0xff050506), c.translated (-10.0f, -12.0f),
                                   Colour (0xff202226), c.translated (10.0f, 14.0f), false);
        g.setGradientFill (well);
        g.fillPath (collar);
        ArtKit::bevelStroke (g, collar, collar.getBounds(), 1.0f, Colour (0xaa000000), Colour (0x50ffffff));
    }

    // The lambda draws a radial tick between two radii along one angle; c is captured by value,
    // the Graphics by reference.
    auto tick = [&g, c] (float angle, float from, float to, float width, Colour colour)
    {
        g.setColour (colour);
        g.drawLine ({ ArtKit::polar (c, from, angle), ArtKit::polar (c, to, angle) }, width);
    };

    const Colour legend (ArtKit::legend);

    // Any style other than 0 or 1, not only 2, falls to the large dotted scale below.
    if (style == 0 || style == 1)
    {
        // Faint track, then minor ticks every 15 degrees and major ticks every 30.
        juce::Path track;
        track.addCentredArc (c.x, c.y, 19.6f, 19.6f, 0.0f, juce::degreesToRadians (-150.0f),
                             juce::degreesToRadians (150.0f), true);
        g.setColour (legend.withAlpha (0.22f));
        g.strokePath (track, juce::PathStrokeType (0.7f));

        // Worked mapping: i = 0 is -150 degrees, i = 10 is 0 (straight up) and i = 20 is +150. The
        // centre test comes first, so in style 1 the 0-degree tick is the accent tick rather than
        // a major one.
        for (int i = 0; i <= 20; ++i)
        {
            auto angle = -150.0f + 15.0f * (float) i;
            auto major = i % 2 == 0;
            auto end = i == 0 || i == 20;
            auto centre = i == 10;

            if (style == 1 && centre)
                tick (angle, 19.0f, 23.6f, 1.6f, Colour (ArtKit::accentCyan));
            else if (end)
                tick (angle, 19.0f, 23.4f, 1.4f, legend);
            else if (major)
                tick (angle, 19.8f, 22.8f, 1.0f, legend.withAlpha (0.85f));
            else
                tick (angle, 20.2f, 21.8f, 0.7f, legend.withAlpha (0.55f));
        }

        if (style == 1)
        {
            // Bipolar: a minus beside the low end, a plus beside the high end, both
            // outside the scale and above the knob's value text, which covers the
            // plate below the knob.
            auto minus = ArtKit::polar (c, 26.0f, -127.5f);
            // The signs sit 22.5 degrees in from each end, at radius 26, beyond the longest tick
            // end of 23.6.
            auto plus = ArtKit::polar (c, 26.0f, 127.5f);
            g.setColour (legend);
            g.fillRect (juce::Rectangle<float> (4.0f, 1.2f).withCentre (minus));
            g.fillRect (juce::Rectangle<float> (4.0f, 1.2f).withCentre (plus));
            // The plus is the same horizontal bar as the minus, crossed by a vertical bar.
            g.fillRect (juce::Rectangle<float> (1.2f, 4.0f).withCentre (plus));
        }
    }
    else
    {
        // Large scale: eleven dots growing clockwise, on a fine arc.
        juce::Path track;
        track.addCentredArc (c.x, c.y, 20.5f, 20.5f, 0.0f, juce::degreesToRadians (-150.0f),
                             juce::degreesToRadians (150.0f), true);
        g.setColour (legend.withAlpha (0.35f));
        g.strokePath (track, juce::PathStrokeType (0.8f));

        // Worked value: dots run from 1.5 px and alpha 0.55 at -150 degrees to 2.7 px and alpha
        // 0.95 at +150.
        for (int i = 0; i <= 10; ++i)
        {
            auto angle = -150.0f + 30.0f * (float) i;
            auto size = 1.5f + 0.12f * (float) i;
            auto p = ArtKit::polar (c, 24.0f, angle);
            g.setColour (legend.withAlpha (0.55f + 0.04f * (float) i));
            g.fillEllipse (juce::Rectangle<float> (size, size).withCentre (p));
            tick (angle, 19.5f, 21.5f, 0.8f, legend.withAlpha (0.7f));
        }

        // Lit start and end marks.
        ArtKit::glow (g, ArtKit::polar (c, 29.5f, -150.0f), 3.0f, 3.0f, Colour (ArtKit::accentCyan).withAlpha (0.6f));
        // The marks at radius 29.5 sit outside the dot ring at 24, one at each end of the travel.
        ArtKit::glow (g, ArtKit::polar (c, 29.5f, 150.0f), 3.0f, 3.0f, Colour (ArtKit::accentCyan).withAlpha (0.6f));
    }
}
