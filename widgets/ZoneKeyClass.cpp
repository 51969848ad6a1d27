/*
 * Draws the 269×18 miniature keyboard picture at the current scale and darkens everything from the
 * shown note's key to the right edge. A mouse release inside the bounds stores reason 0 and
 * broadcasts a change.
 */
#include "widgets/ZoneKeyClass.h"

#include "synth/KyrResor.h"

namespace
{
    // Left edge of each semitone within an octave of the 25-px miniature.
    constexpr int semitoneOffsets[12] { 0, 4, 6, 9, 10, 11, 14, 16, 20, 22, 23, 26 };
    const juce::Colour shadeColour (0x66000000);
}

ZoneKeyClass::ZoneKeyClass()
{
    image = KyrResor::loadPicture (imageFile);
    setSize (unscaledWidth, unscaledHeight);
}

ZoneKeyClass::~ZoneKeyClass() = default;

// Whole octaves times 25 plus the semitone's offset; note 61 gives 25 × 5 + 4 = 129.
int ZoneKeyClass::keyPosition (int note)
{
    if (note < 0)
        return -1;

    return 25 * (note / 12) + semitoneOffsets[note % 12];
}

void ZoneKeyClass::setSplitNote (int note)
{
    // Compares with lastNote, not shownNote, so after setShownNote a call repeating lastNote
    // leaves the directly written note on screen.
    if (note == lastNote)
        return;

    shownNote = lastNote = note;
    repaint();
}

void ZoneKeyClass::setShownNote (int note)
{
    shownNote = note;
    repaint();
}

void ZoneKeyClass::setScale (float newScale)
{
    scale = newScale;
    setBounds (0, 0, (int) ((float) unscaledWidth * scale), (int) ((float) unscaledHeight * scale));
}

void ZoneKeyClass::mouseUp (const juce::MouseEvent& e)
{
    const auto position = e.getPosition();

    // Edges at exactly width or height still count as inside.
    if (position.x < 0 || position.x > getWidth() || position.y < 0 || position.y > getHeight())
        return;

    reason = 0;
    sendChangeMessage();
}

void ZoneKeyClass::paint (juce::Graphics& g)
{
    const auto height = (int) ((float) unscaledHeight * scale);

    if (image.isValid())
        g.drawImage (image, 0, 0, (int) ((float) unscaledWidth * scale), height, 0, 0, image.getWidth(), image.getHeight());

    const auto keyX = keyPosition (shownNote);

    if (keyX < 0)
        return;

    const auto x = (int) ((float) keyX * scale);

    // A note past the last key leaves nothing to shade.
    if (x >= getWidth())
        return;

    g.setColour (shadeColour);
    // Shades from the key's scaled left edge to the right edge, covering the split note and every
    // key above it.
    g.fillRect (x, 0, getWidth() - x, height);
}
