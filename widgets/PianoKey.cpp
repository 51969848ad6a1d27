/*
 * Plays and stops one on-screen key's note through the model and repaints the key after a short
 * timer delay. press stores the note, channel and velocity it sends, so release stops exactly that
 * note. paint records the drawn state in shownDown, and the timer repaints only when that differs
 * from down.
 */
#include "widgets/PianoKey.h"

#include "synth/MidiCntrState.h"

PianoKey::PianoKey (MidiCntrState& modelToUse, int index, bool black)
    : model (modelToUse), isBlack (black), keyIndex (index)
{
    setOpaque (true);
}

PianoKey::~PianoKey()
{
    // The editor closes with the key held: its note must not hang.
    release();
    // This comes after release, which restarts the timer.
    stopTimer();
}

int PianoKey::velocityFromHeight (bool black, int y)
{
    if (y > 152)
        return -1;

    const auto c = black ? (y <= 100 ? y : 127) : juce::jmax (y - 52, 0);
    // White keys start 52 px down: y 152 gives 127, and y 52 or above gives the minimum 5. Black
    // keys use y directly, so y 50 gives 63, and y 101..152 gives 127.
    return juce::jlimit (5, 127, (int) (c * 1.27));
}

void PianoKey::press (int y)
{
    if (down)
        return;

    auto v = model.getKeyboardVelocity();

    // Below 6 the velocity comes from how far down the key is clicked (raw pixels).
    if (v < 6)
    {
        v = velocityFromHeight (isBlack, y);

        if (v < 0)
            return;
    }

    // Key 64 at octave 6 gives 136, so that press is ignored.
    const auto note = keyIndex + 12 * model.getKeyboardOctave();

    if (note > 127)
        return;

    velocity = v;
    soundingNote = note;
    soundingChannel = model.getMidiChannel();
    model.sendNoteOn (soundingChannel, note, v);
    down = true;
    startTimer (pressPaintDelayMs);
}

void PianoKey::release()
{
    if (! down)
        return;

    velocity = 0;
    model.sendNoteOff (soundingChannel, soundingNote);
    down = false;
    startTimer (releasePaintDelayMs);
}

void PianoKey::timerCallback()
{
    stopTimer();

    if (shownDown != down)
        repaint();
}

void PianoKey::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    const auto& images = model.getImages();

    if (isBlack)
        images.drawBlackKey (g, scale, down);
    else
        images.drawWhiteKey (g, scale, down);

    shownDown = down;
}
