/*
 * Paints the small control pictures into a Graphics context from the caller, each at fixed pixel
 * positions from the origin, so each picture's size comes from its constants. The public painters
 * share a few private helpers: the recessed field behind the value box and its arrow, the LED used
 * by both LED strips, and the rounded button body that the face and cap each clip to their own
 * part. Strip painters lay several frames side by side in one picture. Many fills reach past the
 * visible area or keep every column alike, and they depend on the clip or on later stretching to
 * look right.
 */
#include "ControlArt.h"

#include "ArtKit.h"

using juce::Colour;

namespace
{
    // The gradient stays set on g after this returns, so any later fill must set its own colour or
    // gradient first.
    void fillVertical (juce::Graphics& g, juce::Rectangle<float> r, Colour top, Colour bottom)
    {
        g.setGradientFill (juce::ColourGradient::vertical (top, r.getY(), bottom, r.getBottom()));
        g.fillRect (r);
    }

    // Fills with whatever colour or gradient g already holds, so callers set the colour before
    // calling.
    void fillTriangle (juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
    {
        juce::Path p;
        p.addTriangle (a, b, c);
        g.fillPath (p);
    }
}

// The gradient runs from the shape's own top to its bottom, so any shape gets the full
// dark-to-less-dark sweep. The fill comes first, then the shadow and bevel are drawn over it; the
// other order would let the fill cover them.
void ControlArt::fillRecessedField (juce::Graphics& g, const juce::Path& shape)
{
    auto bounds = shape.getBounds();
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff060a0c), bounds.getY(), Colour (0xff0f191d), bounds.getBottom()));
    g.fillPath (shape);
    ArtKit::innerShadow (g, shape, Colour (0xff000000), 2.5f, { 0.0f, 1.2f });
    ArtKit::bevelStroke (g, shape, bounds, 1.0f, Colour (0xff000000), Colour (0x48ffffff));
}

void ControlArt::drawValueBox (juce::Graphics& g)
{
    juce::Path box;
    // Spans 0.5 to 199.5 across and 0.5 to 17.5 down, so a 1-px stroke centred on the outline
    // covers whole pixels from 0 to 200 and from 0 to 18.
    box.addRoundedRectangle (0.5f, 0.5f, 199.0f, 17.0f, 4.0f);
    fillRecessedField (g, box);
}

void ControlArt::drawValueBoxArrow (juce::Graphics& g)
{
    // The right end of the value box: it continues the box on its left edge.
    juce::Path end;
    // Starting at x -10 puts the left corners and left bevel outside the picture, so only the
    // straight run and the rounded right end at -10 + 23.5 = 13.5 show.
    end.addRoundedRectangle (-10.0f, 0.5f, 23.5f, 17.0f, 4.0f);
    fillRecessedField (g, end);

    // A dark column at x 0 with a faint light column beside it cuts a groove from row 2 to row 16
    // between the field and the arrow.
    g.setColour (Colour (0xc0000000));
    g.fillRect (0.0f, 2.0f, 1.0f, 14.0f);
    g.setColour (Colour (0x16ffffff));
    g.fillRect (1.0f, 2.0f, 0.8f, 14.0f);

    // The glow is centred on the triangle's middle column, x 7. The triangle points down: its base
    // runs from 4.2 to 9.8 at y 7.2 and its tip sits at (7, 10.8).
    ArtKit::glow (g, { 7.0f, 9.0f }, 6.0f, 5.0f, Colour (ArtKit::accentCyan).withAlpha (0.25f));
    g.setColour (Colour (0xff9be3f2));
    fillTriangle (g, { 4.2f, 7.2f }, { 9.8f, 7.2f }, { 7.0f, 10.8f });
}

void ControlArt::drawValueBoxOverlay (juce::Graphics& g)
{
    // Glass over the box and its arrow; stretched sideways, so every column is alike.
    juce::ColourGradient glass (Colour (0x30ffffff), 0.0f, 1.0f, Colour (0x00ffffff), 0.0f, 9.0f, false);
    // The extra stop falls at y 1 + 0.3 × 8 = 3.4, so the sheen drops quickly from alpha 0x30 to
    // 0x16 and then fades to nothing by y 9.
    glass.addColour (0.3, Colour (0x16ffffff));
    g.setGradientFill (glass);
    g.fillRect (0.0f, 1.0f, 113.0f, 8.0f);
    g.setColour (Colour (0x22ffffff));
    g.fillRect (0.0f, 1.0f, 113.0f, 0.7f);
}

// Draws in this order: the glow (lit only), the bezel, the lens fill, then the reflection. Each
// later layer covers the one before it.
void ControlArt::drawLed (juce::Graphics& g, juce::Rectangle<float> frame, juce::Rectangle<float> lens, bool lit)
{
    // The saved state restores the clip when the function returns, so one frame's clip never
    // limits the next frame a strip draws.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (frame.toNearestInt());

    // The glow radii are half the frame's width and height, so the halo of a lit LED fills its
    // frame and the clip cuts it off at the frame edges.
    if (lit)
        ArtKit::glow (g, lens.getCentre(), frame.getWidth() * 0.5f, frame.getHeight() * 0.5f, Colour (0xa0ff2a1a));

    juce::Path bezel;
    // The radius is half the lens height plus 1, which keeps the bezel's ends fully round one
    // pixel outside the lens pill.
    bezel.addRoundedRectangle (lens.expanded (1.0f), lens.getHeight() * 0.5f + 1.0f);
    g.setColour (Colour (0xff050505));
    g.fillPath (bezel);
    ArtKit::bevelStroke (g, bezel, bezel.getBounds(), 0.7f, Colour (0xa0000000), Colour (0x50ffffff));

    juce::Path pill;
    pill.addRoundedRectangle (lens, lens.getHeight() * 0.5f);

    if (lit)
    {
        // This is a radial gradient reaching ledRed at 0.55 × lens width from the centre. For a
        // 12-px lens the radius is 6.6, so the lens edge 6 px out sits at about 0.91 of the way
        // and never gets full ledRed.
        juce::ColourGradient core (Colour (0xffffe0d6), lens.getCentre(), Colour (ArtKit::ledRed),
                                   lens.getCentre().translated (lens.getWidth() * 0.55f, 0.0f), true);
        core.addColour (0.4, Colour (0xffff7a62));
        g.setGradientFill (core);
    }
    else
    {
        g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff511612), lens.getY(), Colour (0xff230807), lens.getBottom()));
    }
    g.fillPath (pill);

    // Reflection of the lens.
    g.setColour (Colour (lit ? 0x70ffffff : 0x30ffffff));
    // The reflection is the lens narrowed by 18% of its width on each side, 32% of its height
    // tall, and moved down 10% of the height. For a 12 × 5 lens that gives a 7.68 × 1.6 bar whose
    // top is 0.5 px below the lens top.
    g.fillRoundedRectangle (lens.reduced (lens.getWidth() * 0.18f, 0.0f).withHeight (lens.getHeight() * 0.32f).translated (0.0f, lens.getHeight() * 0.1f),
                            lens.getHeight() * 0.15f);
}

void ControlArt::drawLedStrip (juce::Graphics& g)
{
    for (int frame = 0; frame < 2; ++frame)
    {
        // Frame 1 covers x 20 to 40. Its centre is (30, 6), so the lens spans x 24 to 36 and y 3.5
        // to 8.5.
        const juce::Rectangle<float> area ((float) (20 * frame), 0.0f, 20.0f, 12.0f);
        drawLed (g, area, juce::Rectangle<float> (12.0f, 5.0f).withCentre (area.getCentre()), frame == 1);
    }
}

void ControlArt::drawSwitchLedStrip (juce::Graphics& g)
{
    for (int frame = 0; frame < 2; ++frame)
    {
        // The frames step by 15 but are only 14 wide, which leaves column 14 empty between the off
        // frame and the lit one.
        const juce::Rectangle<float> area ((float) (15 * frame), 0.0f, 14.0f, 9.0f);
        drawLed (g, area, juce::Rectangle<float> (8.0f, 3.6f).withCentre (area.getCentre()), frame == 1);
    }
}

// Every state gets the fill and the inner shadow. Pressed swaps in a lighter gradient and a cyan
// outline in place of the bevel, and only ticked draws the glow and the tick, since a state holds
// just one value.
void ControlArt::drawCheckBox (juce::Graphics& g, CheckState state)
{
    juce::Path box;
    box.addRoundedRectangle (0.5f, 0.5f, 19.0f, 10.0f, 3.0f);

    auto pressed = state == CheckState::pressed;
    // The gradient ends at 0.5 and 10.5, which are the box's own top and bottom edges.
    g.setGradientFill (juce::ColourGradient::vertical (Colour (pressed ? 0xff1d2126 : 0xff08090a), 0.5f,
                                                       Colour (pressed ? 0xff2b3036 : 0xff17191c), 10.5f));
    g.fillPath (box);
    ArtKit::innerShadow (g, box, Colour (0xff000000), 1.8f, { 0.0f, 1.0f });

    if (pressed)
    {
        g.setColour (Colour (ArtKit::accentCyan).withAlpha (0.85f));
        g.strokePath (box, juce::PathStrokeType (1.0f));
    }
    else
    {
        ArtKit::bevelStroke (g, box, box.getBounds(), 1.0f, Colour (0xff000000), Colour (0x60ffffff));
    }

    if (state == CheckState::ticked)
    {
        ArtKit::glow (g, { 10.0f, 5.5f }, 8.0f, 5.0f, Colour (ArtKit::accentCyan).withAlpha (0.35f));
        juce::Path tick;
        // The tick is a short stroke down-right to (9, 7.8), then a long stroke up-right to (13.6,
        // 2.9), with curved joins and round ends.
        tick.startNewSubPath (6.6f, 5.4f);
        tick.lineTo (9.0f, 7.8f);
        tick.lineTo (13.6f, 2.9f);
        g.setColour (Colour (0xffa8ecfa));
        g.strokePath (tick, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

void ControlArt::drawCategoryButton (juce::Graphics& g)
{
    // Pixel-exact: each half is nine rows, drawn at twice its height.
    static const juce::uint32 rows[9] = { 0xff7e8086, 0xffeeeef0, 0xffd7d8db, 0xffcfd0d3, 0xffc6c7cb,
                                          0xffbcbec2, 0xffb2b4b9, 0xff9fa1a6, 0xff55575c };

    // The picture is 100 × 18. Half 1 repeats the nine row colours at 80% brightness below half 0.
    for (int half = 0; half < 2; ++half)
    {
        for (int row = 0; row < 9; ++row)
        {
            auto colour = Colour (rows[row]);
            if (half == 1)
                colour = colour.withMultipliedBrightness (0.8f);

            // Half 1 starts at y 9, so its row 0 lands on y 9 and its row 8 on y 17.
            auto y = (float) (9 * half + row);
            // The first and last rows of each half make the rounded corners. They fill only x 2 to
            // 97 and get half-transparent outline pixels at x 1 and 98, which leaves columns 0 and
            // 99 empty.
            auto corner = row == 0 || row == 8;

            g.setColour (colour);
            // Other rows fill x 1 to 98. Column 98 is then painted over at 92% brightness, and
            // columns 0 and 99 get the opaque outline.
            g.fillRect (corner ? 2.0f : 1.0f, y, corner ? 96.0f : 98.0f, 1.0f);

            if (! corner)
            {
                g.setColour (Colour (0xff5e6065));
                g.fillRect (0.0f, y, 1.0f, 1.0f);
                g.fillRect (99.0f, y, 1.0f, 1.0f);
                g.setColour (colour.withMultipliedBrightness (0.92f));
                g.fillRect (98.0f, y, 1.0f, 1.0f);
            }
            else
            {
                g.setColour (Colour (0x805e6065));
                g.fillRect (1.0f, y, 1.0f, 1.0f);
                g.fillRect (98.0f, y, 1.0f, 1.0f);
            }
        }
    }
}

void ControlArt::drawSizeHandle (juce::Graphics& g)
{
    // Light label for the black percentage text, then the dark grip.
    juce::Path label;
    label.addRoundedRectangle (0.5f, 0.5f, 37.0f, 13.0f, 3.0f);
    // The extra stop sits at y 0.5 + 0.12 × 13 ≈ 2.1, so the label is brightest just under its top
    // edge before it darkens downward.
    juce::ColourGradient face (Colour (0xffd6d7da), 0.0f, 0.5f, Colour (0xffa3a5aa), 0.0f, 13.5f, false);
    face.addColour (0.12, Colour (0xffe6e7e9));
    g.setGradientFill (face);
    g.fillPath (label);
    g.setColour (Colour (0xff3e4044));
    g.strokePath (label, juce::PathStrokeType (1.0f));

    juce::Path grip;
    // The grip spans x 39.5 to 49.5, two pixels right of the label's edge at 37.5, with its middle
    // at 44.5, where both triangles are centred.
    grip.addRoundedRectangle (39.5f, 0.5f, 10.0f, 13.0f, 3.0f);
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff3a3d42), 0.5f, Colour (0xff18191c), 13.5f));
    g.fillPath (grip);
    // This bevel passes the light colour first, the reverse of the order used by the recessed
    // fields.
    ArtKit::bevelStroke (g, grip, grip.getBounds(), 1.0f, Colour (0x60ffffff), Colour (0xff000000));

    g.setColour (Colour (ArtKit::legend));
    // The up triangle's tip is at y 2.2 and its base at 5.4. The down triangle mirrors it from 8.6
    // to 11.8.
    fillTriangle (g, { 44.5f, 2.2f }, { 41.9f, 5.4f }, { 47.1f, 5.4f });
    fillTriangle (g, { 41.9f, 8.6f }, { 47.1f, 8.6f }, { 44.5f, 11.8f });
}

void ControlArt::drawWindowTools (juce::Graphics& g)
{
    // Row 0-14 the tools, rows 16-29 the same tools highlighted.
    auto drawGlyphs = [&g] (float y, Colour colour, Colour closeColour)
    {
        // The glyphs, left to right: a flat bar at x 5.5 to 14.5, a box outline with a 2-px top
        // edge at x 23 to 32, and a cross at x 41.6 to 48.4. All are offset down by y.
        g.setColour (colour);
        g.fillRoundedRectangle (5.5f, y + 9.2f, 9.0f, 1.8f, 0.6f);

        g.drawRect (juce::Rectangle<float> (23.0f, y + 3.4f, 9.0f, 8.0f), 1.2f);
        g.fillRect (23.0f, y + 3.4f, 9.0f, 2.0f);

        g.setColour (closeColour);
        juce::Path cross;
        cross.startNewSubPath (41.6f, y + 4.0f);
        cross.lineTo (48.4f, y + 10.8f);
        cross.startNewSubPath (48.4f, y + 4.0f);
        cross.lineTo (41.6f, y + 10.8f);
        g.strokePath (cross, juce::PathStrokeType (1.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
    };

    // These are the plain tools in grey on rows 0 to 14.
    drawGlyphs (0.0f, Colour (0xffa9acb2), Colour (0xffa9acb2));

    const float top = 16.0f;
    g.setColour (Colour (0x2effffff));
    // The highlight boxes go down before the glyphs so the white glyphs lie on top. The first two
    // are faint white, and the third, behind the cross, gets a red gradient.
    g.fillRoundedRectangle (1.0f, top + 0.6f, 18.0f, 13.0f, 3.0f);
    g.fillRoundedRectangle (20.6f, top + 0.6f, 13.8f, 13.0f, 3.0f);
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xffe0463c), top, Colour (0xffa8231c), top + 14.0f));
    g.fillRoundedRectangle (37.6f, top + 0.6f, 15.6f, 13.0f, 3.0f);

    // With y at 15.5 rather than 16, each glyph sits half a pixel higher inside its highlight box.
    drawGlyphs (top - 0.5f, Colour (0xffffffff), Colour (0xffffffff));
}

void ControlArt::drawScrollerStrip (juce::Graphics& g)
{
    // Pixel rows of gunmetal; only a 2-px column is used, stretched sideways.
    static const juce::uint32 rows[14] = { 0xff6c7077, 0xff52565c, 0xff484b51, 0xff43464c, 0xff3e4146,
                                           0xff393b40, 0xff34363b, 0xff303236, 0xff2c2e32, 0xff292a2e,
                                           0xff26272b, 0xff232427, 0xff1e1f22, 0xff0f1011 };
    // Rows 0 to 13 are opaque, 153 px wide.
    for (int row = 0; row < 14; ++row)
    {
        g.setColour (Colour (rows[row]));
        g.fillRect (0, row, 153, 1);
    }

    // Two translucent black rows at y 14 and 15 add a fading shadow below the metal, which makes
    // the picture 16 rows tall.
    g.setColour (Colour (0x50000000));
    g.fillRect (0, 14, 153, 1);
    g.setColour (Colour (0x20000000));
    g.fillRect (0, 15, 153, 1);
}

void ControlArt::drawSliderPanel (juce::Graphics& g)
{
    juce::Path panel;
    panel.addRoundedRectangle (0.5f, 0.5f, 35.0f, 129.0f, 4.0f);
    // The diagonal gradient runs from the top-left corner to (36, 130), so the panel darkens
    // toward its bottom right.
    g.setGradientFill (juce::ColourGradient (Colour (0xff25272c), 0.0f, 0.0f, Colour (0xff121316), 36.0f, 130.0f, false));
    g.fillPath (panel);
    ArtKit::bevelStroke (g, panel, panel.getBounds(), 1.0f, Colour (0x50ffffff), Colour (0xd0000000));

    // The touch rail between the two columns.
    g.setColour (Colour (0xff050506));
    // The rail spans x 16.3 to 19.5 and y 7 to 123, between the columns at x 6 and x 21. A thin
    // light line at x 19.3 lights its right edge.
    g.fillRoundedRectangle (16.3f, 7.0f, 3.2f, 116.0f, 1.6f);
    g.setColour (Colour (0x30ffffff));
    g.fillRect (19.3f, 8.0f, 0.6f, 114.0f);

    // LED sockets: pressure column at x 6, position column at x 21, cells of 8 x 8 from the bottom up.
    for (int column = 0; column < 2; ++column)
    {
        auto x = column == 0 ? 6.0f : 21.0f;
        // The pressure column's unlit cells are grey, and the position column's are dark red.
        auto unlit = Colour (column == 0 ? 0xff1f2023 : 0xff220a09);

        for (int cell = 0; cell < 9; ++cell)
        {
            // Cells are 13 px apart: cell 0 spans y 9 to 17 and cell 8 spans y 113 to 121, both
            // inside the rail's length.
            const juce::Rectangle<float> led (x, 9.0f + 13.0f * (float) cell, 8.0f, 8.0f);
            g.setColour (Colour (0xff030303));
            // Each cell gets a black socket 1 px larger all round, a faint light lip just under
            // the socket, the cell gradient from 25% brighter to 30% darker, and a faint highlight
            // on its top three rows.
            g.fillRect (led.expanded (1.0f));
            g.setColour (Colour (0x38ffffff));
            g.fillRect (led.getX() - 1.0f, led.getBottom() + 0.4f, 10.0f, 0.6f);
            fillVertical (g, led, unlit.brighter (0.25f), unlit.darker (0.3f));
            g.setColour (Colour (0x14ffffff));
            g.fillRect (led.withHeight (3.0f).reduced (0.8f, 0.5f));
        }
    }
}

void ControlArt::drawTouchPad (juce::Graphics& g)
{
    juce::Path bezel;
    bezel.addRoundedRectangle (0.5f, 0.5f, 89.0f, 89.0f, 6.0f);
    g.setColour (Colour (0xff08090a));
    g.fillPath (bezel);
    ArtKit::bevelStroke (g, bezel, bezel.getBounds(), 1.0f, Colour (0xc0000000), Colour (0x48ffffff));

    juce::Path surface;
    // The surface is inset 1 px from the bezel, with a radius 1 px smaller, so a 1-px dark ring
    // stays visible all round.
    surface.addRoundedRectangle (1.5f, 1.5f, 87.0f, 87.0f, 5.0f);
    g.setGradientFill (juce::ColourGradient (Colour (0xff2a2e34), 0.0f, 0.0f, Colour (0xff14161a), 90.0f, 90.0f, false));
    g.fillPath (surface);

    juce::Graphics::ScopedSaveState state (g);
    // The grid, glow and inner shadow are all clipped to the rounded surface. The saved state
    // undoes the clip at return.
    g.reduceClipRegion (surface);

    // Grid of 8 x 8 cells over the 88-px travel, centre lines stronger.
    for (int i = 1; i < 8; ++i)
    {
        // Lines fall at 12, 23, ... 78. When i = 4, p = 45, which is the middle of the 1 to 89
        // span, and that line is drawn in a stronger cyan tint.
        auto p = 1.0f + 11.0f * (float) i;
        g.setColour (Colour (i == 4 ? 0x2a9fe4f5 : 0x12ffffff));
        g.fillRect (p - 0.35f, 1.0f, 0.7f, 88.0f);
        g.fillRect (1.0f, p - 0.35f, 88.0f, 0.7f);
    }

    ArtKit::glow (g, { 28.0f, 22.0f }, 60.0f, 48.0f, Colour (0x0effffff));
    ArtKit::innerShadow (g, surface, Colour (0xff000000), 4.0f, { 0.8f, 1.6f });
}

void ControlArt::drawShapeFrame (juce::Graphics& g)
{
    juce::Path frame;
    frame.addRoundedRectangle (0.5f, 0.5f, 35.0f, 20.0f, 3.0f);
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff43464c), 0.5f, Colour (0xff1b1c1f), 20.5f));
    g.fillPath (frame);
    ArtKit::bevelStroke (g, frame, frame.getBounds(), 1.0f, Colour (0x70ffffff), Colour (0xd0000000));

    // The window the wave picture covers, rimmed so its edge reads as recessed.
    g.setColour (Colour (0xff000000));
    // The 33 × 18 black window is inset 1.5 px. The light line at y 19.5 underlines its bottom
    // edge.
    g.fillRect (1.5f, 1.5f, 33.0f, 18.0f);
    g.setColour (Colour (0x30ffffff));
    g.fillRect (1.5f, 19.5f, 33.0f, 0.6f);
}

void ControlArt::drawEnvelopeBackground (juce::Graphics& g)
{
    juce::Path bezel;
    bezel.addRoundedRectangle (0.5f, 0.5f, 217.0f, 72.0f, 5.0f);
    g.setColour (Colour (0xff0a0b0c));
    g.fillPath (bezel);
    ArtKit::bevelStroke (g, bezel, bezel.getBounds(), 1.0f, Colour (0xc0000000), Colour (0x40ffffff));

    juce::Path screen;
    // The screen is inset 2 px from the bezel, and its gradient runs from the screen's own top at
    // 2.5 to its bottom at 70.5.
    screen.addRoundedRectangle (2.5f, 2.5f, 213.0f, 68.0f, 3.5f);
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff0b1114), 2.5f, Colour (0xff121b20), 70.5f));
    g.fillPath (screen);

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (screen);

    // The graph's frame in this picture: left edge x 12, peak y 11, floor y 65; 48 px span 127.
    for (int k = 0; 12 + 12 * k < 214; ++k)
    {
        g.setColour (Colour (k % 4 == 0 ? 0x1c8fd8ea : 0x0cffffff));
        g.fillRect (12.0f + 12.0f * (float) k - 0.3f, 4.0f, 0.6f, 64.0f);
    }
    for (int q = 1; q < 4; ++q)
    {
        g.setColour (Colour (0x0cffffff));
        // 13.5 is a quarter of 65 − 11, so the three lines fall at y 24.5, 38 and 51.5, between
        // peak and floor.
        g.fillRect (4.0f, 11.0f + 13.5f * (float) q - 0.3f, 210.0f, 0.6f);
    }
    g.setColour (Colour (0x268fd8ea));
    // The peak line is centred on y 11 and the thicker floor line on y 65.
    g.fillRect (4.0f, 10.7f, 210.0f, 0.6f);
    g.setColour (Colour (0x508fd8ea));
    g.fillRect (4.0f, 64.6f, 210.0f, 0.8f);

    // The inner shadow is drawn last so it darkens the grid near the screen's rim as well.
    ArtKit::innerShadow (g, screen, Colour (0xff000000), 3.0f, { 0.0f, 1.5f });
}

void ControlArt::drawEnvelopeOverlay (juce::Graphics& g)
{
    // Drawn at a fifth of its opacity over the graph: glass sheen and a soft vignette.
    juce::Path sheen;
    sheen.startNewSubPath (3.0f, 3.0f);
    sheen.lineTo (207.0f, 3.0f);
    sheen.lineTo (207.0f, 14.0f);
    // The sheen runs along the top edge, from 3 to 207. It drops to y 14 at the right and curves
    // through the control point (105, 34) down to y 26 at the left, so it is deepest on the left.
    sheen.quadraticTo (105.0f, 34.0f, 3.0f, 26.0f);
    sheen.closeSubPath();
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xa0ffffff), 3.0f, Colour (0x08ffffff), 30.0f));
    g.fillPath (sheen);

    // The radial gradient is centred on (105, 33) with radius √(105² + 33²) ≈ 110. The stop at 0.6
    // keeps the area clear out to about 66 px, and the corners then darken toward alpha 0xc0.
    juce::ColourGradient vignette (Colour (0x00000000), 105.0f, 33.0f, Colour (0xc0000000), 0.0f, 0.0f, true);
    vignette.addColour (0.6, Colour (0x00000000));
    g.setGradientFill (vignette);
    g.fillRect (0.0f, 0.0f, 210.0f, 66.0f);

    g.setColour (Colour (0x90ffffff));
    g.drawRoundedRectangle (1.5f, 1.5f, 207.0f, 63.0f, 3.0f, 0.8f);
}

void ControlArt::drawThumb (juce::Graphics& g, juce::Rectangle<float> bounds, float corner, int grips)
{
    juce::Path body;
    body.addRoundedRectangle (bounds, corner);

    // The metal gradient runs only across, from the left edge to the right, with lighter stops at
    // 0.3 and darker at 0.75. The second fill adds light at the top and shade at the bottom on top
    // of it.
    juce::ColourGradient metal (Colour (0xff80858d), bounds.getX(), 0.0f, Colour (0xff26282c), bounds.getRight(), 0.0f, false);
    metal.addColour (0.3, Colour (0xff5c6068));
    metal.addColour (0.75, Colour (0xff3a3d42));
    g.setGradientFill (metal);
    g.fillPath (body);

    g.setGradientFill (juce::ColourGradient::vertical (Colour (0x30ffffff), bounds.getY(), Colour (0x30000000), bounds.getBottom()));
    g.fillPath (body);
    g.setColour (Colour (0xff0c0d0f));
    g.strokePath (body, juce::PathStrokeType (0.9f));

    auto centreY = bounds.getCentreY();
    for (int i = 0; i < grips; ++i)
    {
        // The grip lines are 3 px apart and centred on the thumb. When grips = 4, the offsets are
        // (i − 1.5) × 3 = −4.5, −1.5, 1.5, 4.5. A grips of zero or less draws none.
        auto y = centreY + 3.0f * ((float) i - (float) (grips - 1) * 0.5f);
        // Each line covers the middle half of the thumb's width, with a dark 0.9-px line and a
        // light 0.7-px line just under it.
        auto line = juce::Rectangle<float> (bounds.getX() + bounds.getWidth() * 0.25f, y - 0.5f, bounds.getWidth() * 0.5f, 0.9f);
        g.setColour (Colour (0xb0000000));
        g.fillRect (line);
        g.setColour (Colour (0x40ffffff));
        g.fillRect (line.translated (0.0f, 0.9f).withHeight (0.7f));
    }
}

void ControlArt::drawCloseBox (juce::Graphics& g)
{
    const juce::Point<float> c (15.0f, 14.6f);
    juce::Path disc;
    disc.addEllipse (c.x - 12.5f, c.y - 12.5f, 25.0f, 25.0f);
    // The shadow is drawn before the disc is filled, so the disc covers it and only the part
    // offset 0.8 px down shows around the edge.
    ArtKit::softShadow (g, disc, Colour (0x80000000), 1.8f, { 0.0f, 0.8f });

    g.setGradientFill (juce::ColourGradient (Colour (0xff3e4249), c.x - 9.0f, c.y - 11.0f, Colour (0xff111214), c.x + 9.0f, c.y + 12.0f, false));
    g.fillPath (disc);
    g.setColour (Colour (0xff4f86a6));
    g.strokePath (disc, juce::PathStrokeType (1.6f));

    juce::Path cross;
    cross.startNewSubPath (c.x - 5.2f, c.y - 5.2f);
    cross.lineTo (c.x + 5.2f, c.y + 5.2f);
    cross.startNewSubPath (c.x + 5.2f, c.y - 5.2f);
    cross.lineTo (c.x - 5.2f, c.y + 5.2f);
    g.setColour (Colour (0xffeaeaea));
    // The cross arms run 5.2 px out from the centre each way. They are drawn last, so they lie
    // over the ring.
    g.strokePath (cross, juce::PathStrokeType (2.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
}

void ControlArt::fillLibButton (juce::Graphics& g, juce::Rectangle<float> body)
{
    // Twice the drawn size: face and cap meet seamlessly, so only vertical gradients here.
    juce::Path shape;
    shape.addRoundedRectangle (body, 10.0f);
    // The gradient runs only vertically, from y 1 to 47, whatever the body's x. So the face and
    // the cap have the same colour on every row and meet without a seam.
    juce::ColourGradient face (Colour (0xff595c64), 0.0f, 1.0f, Colour (0xff222428), 0.0f, 47.0f, false);
    face.addColour (0.5, Colour (0xff33363b));
    g.setGradientFill (face);
    g.fillPath (shape);

    g.setColour (Colour (0x38ffffff));
    // The light outline is moved 1.6 px down and then covered by the 2-px dark outline, so only a
    // thin lower highlight shows.
    g.strokePath (shape, juce::PathStrokeType (1.2f), juce::AffineTransform::translation (0.0f, 1.6f));
    g.setColour (Colour (0xff0b0c0e));
    g.strokePath (shape, juce::PathStrokeType (2.0f));
}

void ControlArt::drawLibButtonFace (juce::Graphics& g)
{
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (0, 0, 200, 48);
    // The 240-wide body runs to x 241, but the clip ends at 200. Only the rounded left end and the
    // straight middle appear.
    fillLibButton (g, { 1.0f, 1.0f, 240.0f, 46.0f });
}

void ControlArt::drawLibButtonCap (juce::Graphics& g)
{
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (0, 0, 10, 48);
    // The body runs from x −40 to −40 + 49 = 9. The clip to x 0 to 10 leaves only the rounded
    // right end, which meets the face's cut edge.
    fillLibButton (g, { -40.0f, 1.0f, 49.0f, 46.0f });
}
