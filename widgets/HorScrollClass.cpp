/*
 * Keeps a scroll position clamped to 0..maxPosition and turns clicks and drags into new positions.
 * setPosition and moveBy notify and repaint only when the clamped value changes; storePosition
 * never notifies. Hit tests count whole pixels per step via getStep, while paint places the thumb
 * with the exact fractional step.
 */
#include "widgets/HorScrollClass.h"

#include "synth/KyrResor.h"

namespace
{
    // Only the strip's 2-pixel column at x 5 is drawn, stretched.
    constexpr int columnX = 5;
    constexpr int columnWidth = 2;
    constexpr int columnHeight = 14;
}

HorScrollClass::HorScrollClass()
{
    strip = KyrResor::loadPicture (stripFile);
    setSize (40, 14);
}

HorScrollClass::~HorScrollClass() = default;

void HorScrollClass::setPosition (int newPosition)
{
    newPosition = juce::jlimit (0, maxPosition, newPosition);

    if (newPosition == position)
        return;

    position = newPosition;
    notifyChanged();
}

void HorScrollClass::storePosition (int newPosition) noexcept
{
    position = juce::jlimit (0, maxPosition, newPosition);
}

void HorScrollClass::moveBy (int delta)
{
    const auto target = juce::jlimit (0, maxPosition, position + delta);

    if (target == position)
        return;

    position = target;
    notifyChanged();
}

void HorScrollClass::notifyChanged()
{
    sendChangeMessage();
    repaint();
}

int HorScrollClass::getStep() const noexcept
{
    // Division truncates toward zero: width 200 gives (200 - 60 - 28) / 11 = 10 px per step, while
    // the default width 40 gives -4 and the floor of 1 applies.
    return juce::jmax (1, (getWidth() - thumbWidth - 2 * endWidth) / maxPosition);
}

int HorScrollClass::getThumbEdge() const noexcept
{
    return (int) (getStep() * position + endWidth);
}

void HorScrollClass::mouseDown (const juce::MouseEvent& e)
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto thumbEdge = getThumbEdge();

    // End areas, as wide as the bar is high, are tested first, so a click there moves one step and
    // never a page; a click on the thumb itself does nothing.
    if (e.x < h)
        moveBy (-1);
    else if (e.x > w - h)
        moveBy (1);
    else if (e.x < thumbEdge)
        moveBy (-pageStep);
    else if (e.x > thumbEdge + thumbWidth)
        moveBy (pageStep);
}

void HorScrollClass::mouseDrag (const juce::MouseEvent& e)
{
    // Halving in integers, the division in floating point, as the hit test counts.
    const auto target = (int) ((double) (e.x - thumbWidth / 2 - endWidth) / (double) getStep());

    // At step 10 a pointer at x 100 gives (100 - 30 - 14) / 10 = 5.6, cut to 5; setPosition clamps
    // anything outside 0..11.
    if (target != position)
        setPosition (target);
}

void HorScrollClass::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto trackWidth = w - 2 * endWidth;

    g.setColour (juce::Colour (0xff000000));
    // The strip column is stretched over the whole width; the track drawn next covers the middle
    // and leaves it showing only at both ends.
    g.drawImage (strip, 0, 0, w, columnHeight, columnX, 0, columnWidth, columnHeight);

    if (trackWidth > 0)
    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (endWidth, 0, trackWidth, columnHeight);
        g.setOrigin (endWidth, 0);

        g.setColour (juce::Colour (0xff808080));
        g.fillRect (0, 0, trackWidth, columnHeight);
        g.setColour (juce::Colour (0xff616161));
        g.drawRect (0, 0, trackWidth, columnHeight, 1);

        // Drawn with the exact step; the hit test uses the whole-pixel one.
        const auto thumbX = (int) ((float) position * (float) (trackWidth - thumbWidth) / (float) maxPosition);
        g.setColour (juce::Colour (0xff000000));
        g.drawImage (strip, thumbX, 0, thumbWidth, columnHeight, columnX, 0, columnWidth, columnHeight);
        g.setColour (juce::Colour (0xff808080));
        g.drawVerticalLine (thumbX, 0.0f, (float) columnHeight);
    }

    g.setColour (juce::Colour (0xff808080));
    g.drawVerticalLine (w, 0.0f, (float) columnHeight);
}
