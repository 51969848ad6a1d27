/*
 * Draws a miniature keyboard with the on-screen piano's range left clear and the rest dimmed, and
 * turns clicks and drags into a start octave. pickAt maps the pointer x to a note and setStartNote
 * rounds that note down to a whole octave and repaints. The model's keyboard octave is then
 * written from the stored start note, so the display and the model agree.
 */
#include "widgets/OctaveKeyClass.h"

#include "synth/KyrResor.h"
#include "synth/MidiCntrState.h"

#include <cmath>

OctaveKeyClass::OctaveKeyClass (MidiCntrState& modelToUse) : model (modelToUse)
{
    image = KyrResor::loadPicture (keyboardFile);
    setOpaque (true);
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    setSize (269, 18);
}

void OctaveKeyClass::setStartNote (int note)
{
    // Examples: 5 gives 0, 30 gives 24, and 100 rounds to 96, which is then held at 72.
    startNote = note < 12 ? 0 : juce::jmin (maxStartNote, note - note % 12);
    repaint();
}

int OctaveKeyClass::octaveKeyNoteAtX (float x)
{
    // Semitone of each white key of an octave.
    static constexpr int whiteToSemitone[7] { 0, 1, 2, 2, 3, 4, 5 };
    const auto w = x / 3.573f;
    const auto octave = (int) (w / 7.0f);
    const auto c = juce::jlimit (0, 6, (int) (w - 7.0f * (float) octave));
    // Adds the semitones of the black keys passed within the octave, plus 5 for each earlier
    // octave. For example, x 30 gives w 8.4, octave 1 and c 1, so the result is 9 + 1 + 5 = note
    // 14.
    return (int) (w + (float) whiteToSemitone[c]) + 5 * octave;
}

int OctaveKeyClass::octaveKeyXForNote (int note)
{
    // The white key at or left of the note: 25 px hold seven white keys.
    static constexpr int whiteIndex[12] { 0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6 };
    const auto octave = note / 12;
    // Note 64 gives 25 * 5 + round(2 * 25 / 7) = 125 + 7 = 132.
    return 25 * octave + juce::roundToInt ((float) whiteIndex[note % 12] * 25.0f / 7.0f);
}

void OctaveKeyClass::pickAt (int x)
{
    if (x < 0 || x > getWidth())
        return;

    setStartNote (octaveKeyNoteAtX ((float) x / scale - 25.0f * scale));
    model.setKeyboardOctave (startNote / 12);
}

void OctaveKeyClass::mouseDown (const juce::MouseEvent& e)
{
    pickAt (e.x);
}

void OctaveKeyClass::mouseDrag (const juce::MouseEvent& e)
{
    pickAt (e.x);
}

void OctaveKeyClass::paint (juce::Graphics& g)
{
    const auto s = scale;
    g.fillAll (juce::Colours::black);
    g.drawImage (image, juce::Rectangle<float> (0.0f, 0.0f, 269.0f * s, 18.0f * s), juce::RectanglePlacement::stretchToFit);

    const auto xEnd = octaveKeyXForNote (startNote + shownKeys);
    const auto xStart = octaveKeyXForNote (startNote);
    g.setColour (juce::Colour (0x66000000));
    g.fillRect (juce::jmax (0, (int) ((float) xEnd * s)), 0, juce::roundToInt (270.0f * s), (int) (18.0f * s));
    g.fillRect (0, 0, (int) ((float) xStart * s), (int) (18.0f * s));
}
