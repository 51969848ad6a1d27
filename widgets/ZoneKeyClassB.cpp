/*
 * Draws the 505×34 keyboard picture over black and darkens the keys left of the shown note. A
 * press maps pointer x to a note and broadcasts noteChosen, drags while pressed broadcast
 * noteMoved, and the release broadcasts noteChosen for the last shown note.
 */
#include "widgets/ZoneKeyClassB.h"

#include "synth/KyrResor.h"

namespace
{
    // Left edge of each semitone within an octave of the 49-px miniature.
    constexpr int semitoneOffsets[12] { 0, 5, 8, 12, 15, 19, 22, 29, 33, 36, 41, 43 };
    const juce::Colour shadeColour (0x66000000);
}

ZoneKeyClassB::ZoneKeyClassB()
{
    setOpaque (true);
    image = KyrResor::loadPicture (imageFile);
    setSize (unscaledWidth, unscaledHeight);
}

ZoneKeyClassB::~ZoneKeyClassB() = default;

int ZoneKeyClassB::keyPosition (int note)
{
    if (note < 0)
        return -1;

    // Note 64 gives 49 × 5 + 15 = 260.
    return 49 * (note / 12) + semitoneOffsets[note % 12];
}

int ZoneKeyClassB::noteAt (int pointerX) const
{
    // Divides by 505 / 127 ≈ 3.976 px per note and truncates; x = 200 gives about 50.3, so note
    // 50.
    return (int) ((float) pointerX / ((float) unscaledWidth / (float) noteCount));
}

void ZoneKeyClassB::setSplitNote (int note)
{
    if (note == lastNote)
        return;

    shownNote = lastNote = note;
    repaint();
}

void ZoneKeyClassB::setScale (float newScale)
{
    scale = newScale;
    setBounds (20, 24, (int) ((float) unscaledWidth * scale), (int) ((float) unscaledHeight * scale));
}

void ZoneKeyClassB::showPointerNote (int pointerX)
{
    setSplitNote (noteAt (pointerX));
}

void ZoneKeyClassB::mouseDown (const juce::MouseEvent& e)
{
    showPointerNote (e.getPosition().x);
    reason = noteChosen;
    // sendChangeMessage delivers later and merges calls made before delivery, so the listener sees
    // whatever reason and note are stored when it runs.
    sendChangeMessage();
    pressed = true;
}

void ZoneKeyClassB::mouseDrag (const juce::MouseEvent& e)
{
    if (! pressed)
        return;

    showPointerNote (e.getPosition().x);
    reason = noteMoved;
    sendChangeMessage();
}

void ZoneKeyClassB::mouseUp (const juce::MouseEvent&)
{
    // The release position is not read; the chosen note is the one the last press or drag showed.
    pressed = false;
    reason = noteChosen;
    sendChangeMessage();
}

void ZoneKeyClassB::paint (juce::Graphics& g)
{
    // Opaque: cover the whole component even where the picture is translucent.
    g.fillAll (juce::Colours::black);

    const auto height = (int) ((float) unscaledHeight * scale);

    if (image.isValid())
        g.drawImage (image, 0, 0, (int) ((float) unscaledWidth * scale), height, 0, 0, image.getWidth(), image.getHeight());

    const auto keyX = keyPosition (shownNote);

    if (keyX < 0)
        return;

    g.setColour (shadeColour);
    // Shades from x 0 up to the key's scaled left edge, leaving the split note itself undarkened.
    g.fillRect (0, 0, (int) ((float) keyX * scale), height);
}
