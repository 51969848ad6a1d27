/*
 * Turns key presses into note and command events on the model, and mouse events into listener
 * calls. keyPressed sorts keys into swallowed arrows, F7 to F9 commands, letters and space for
 * handleCharacter, and digits by mode. playNote starts a note and records it in the key's slot and
 * in noteOn. stopKeyNote undoes both and is called from keyStateChanged, focusLost and the
 * destructor. showMessage and the timer show a message line that clears itself.
 */
#include "widgets/KeyPlayClass.h"

#include "synth/MidiCntrState.h"
#include "synth/SynthEvent.h"
#include "widgets/QuillonLookAndFeel.h"

namespace
{
    // Key commands posted to the model: n of SynthEvent::keyCommand.
    constexpr int commandF9 = 623;
    constexpr int commandF7 = 624;
    constexpr int commandF8 = 625;
    // Digit d posts commandFirstDigit + d, so '3' posts 729, and only in strip mode.
    constexpr int commandFirstDigit = 726;

    // The letter at index i plays semitone i; the order matches noteKeys in the header.
    constexpr const char* noteLetters = "zsxdcvgbhnjm";
}

KeyPlayClass::KeyPlayClass (MidiCntrState& modelToUse, int modeToUse)
    : model (modelToUse), mode (modeToUse)
{
    setWantsKeyboardFocus (true);
    setSize (10, 10);
}

KeyPlayClass::~KeyPlayClass()
{
    // The editor closes: no note may be left sounding on the instrument.
    releaseAllNotes();
    stopTimer();
}

void KeyPlayClass::setColours (juce::Colour background, juce::Colour text)
{
    backgroundColour = background;
    textColour = text;
    repaint();
}

void KeyPlayClass::setFontHeight (float height)
{
    fontHeight = height;
    repaint();
}

juce::String KeyPlayClass::getNoteName (int note)
{
    static const char* const names[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    // The double modulo keeps the name index in 0..11 for negative notes; the octave is note / 12
    // with no offset, so note 61 gives C#5.
    return juce::String (names[((note % 12) + 12) % 12]) + juce::String (note / 12);
}

//==============================================================================
bool KeyPlayClass::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();

    // Arrow keys are consumed and do nothing, so they never reach other components.
    if (code == juce::KeyPress::leftKey || code == juce::KeyPress::upKey
        || code == juce::KeyPress::rightKey || code == juce::KeyPress::downKey)
        return true;

    if (code == juce::KeyPress::F7Key || code == juce::KeyPress::F8Key || code == juce::KeyPress::F9Key)
    {
        const auto n = code == juce::KeyPress::F7Key ? commandF7 : code == juce::KeyPress::F8Key ? commandF8 : commandF9;
        model.postStateEvent (SynthEvent::keyCommand (n));
        return true;
    }

    // Codes outside 0..255 are left unhandled for the parent.
    if (code < 0 || code > 255)
        return false;

    // Letter keys come as upper-case codes on some systems and as the typed
    // character on others; Shift and Caps Lock play no part.
    auto character = (juce::juce_wchar) code;

    if (character >= 'A' && character <= 'Z')
        character = character - 'A' + 'a';

    // A letter that handleCharacter does not know falls through and, not being a digit, ends in
    // false.
    if (((character >= 'a' && character <= 'z') || character == ' ') && handleCharacter (character))
        return true;

    if (character >= '0' && character <= '9')
    {
        if (mode == stripMode)
        {
            model.postStateEvent (SynthEvent::keyCommand (commandFirstDigit + (int) (character - '0')));
            return true;
        }

        // In any other mode digits are left unhandled.
        return mode == librarianMode || mode == quietMode;
    }

    return false;
}

bool KeyPlayClass::handleCharacter (juce::juce_wchar character)
{
    for (int semitone = 0; semitone < numNoteKeys; ++semitone)
    {
        if (character == (juce::juce_wchar) noteLetters[semitone])
        {
            playNote (semitone);
            return true;
        }
    }

    switch (character)
    {
        case ' ':
        {
            // Held flags stay set, so a key still down plays nothing until it is released and
            // pressed again.
            const auto channel = model.getMidiChannel();

            // A note started on another channel before the channel changed is stopped there.
            for (auto& key : keys)
                if (key.note >= 0 && key.channel != channel)
                    model.sendNoteOff (key.channel, key.note);

            for (auto& key : keys)
                key.note = -1;

            noteOn.fill (0);

            // Note off goes to all 128 notes on the current channel, not only to those this player
            // started.
            for (int note = 0; note < noteOnSize; ++note)
                model.sendNoteOff (channel, note);

            showMessage ("All Notes OFF");
            return true;
        }

        case 'i':
            // Starting at 100, steps of 5 keep the velocity within 0..125 here and in the 'u' case
            // below.
            if (velocity < 122)
                velocity += 5;

            showMessage ("Note Velocity: " + juce::String (velocity));
            return true;

        case 'u':
            if (velocity > 4)
                velocity -= 5;

            showMessage ("Note Velocity: " + juce::String (velocity));
            return true;

        case 'o':
            // From 36, steps of 12 keep the base note within 0..120; the shown octave is base / 12
            // - 2, so 36 shows Octave 1.
            if (baseNote > 0)
                baseNote -= 12;

            showMessage ("Octave " + juce::String (baseNote / 12 - 2));
            return true;

        case 'p':
            if (baseNote < 115)
                baseNote += 12;

            showMessage ("Octave " + juce::String (baseNote / 12 - 2));
            return true;

        default:
            return false;
    }
}

void KeyPlayClass::playNote (int semitone)
{
    if (! juce::isPositiveAndBelow (semitone, numNoteKeys))
        return;

    auto& key = keys[(size_t) semitone];

    // The keyboard repeats a held key: it plays its note once.
    if (key.held)
        return;

    // Set before the checks below, so a key whose note is out of range, or already sounding from
    // another key after an octave change, ignores its repeats and stops nothing on release.
    key.held = true;
    const auto note = baseNote + semitone;

    // The top keys of the highest octave name notes past 127: no such note.
    if (note >= noteOnSize || noteOn[(size_t) note] != 0)
        return;

    const auto channel = model.getMidiChannel();
    noteOn[(size_t) note] = 1;
    key.note = note;
    // The channel is kept so that the later note off goes to the channel the note started on.
    key.channel = channel;
    model.sendNoteOn (channel, note, velocity);
    showMessage ("Play Chn: " + juce::String (channel) + " Key: " + getNoteName (note) + " Vel: " + juce::String (velocity));
}

bool KeyPlayClass::keyStateChanged (bool)
{
    // Every key seen released stops the note it started, even if the octave or
    // the channel changed while it was held.
    bool released = false;

    for (size_t k = 0; k < keys.size(); ++k)
    {
        auto& key = keys[k];

        // noteKeys[k] is the key code for semitone k, the same index as keys.
        if (key.held && ! isKeyCurrentlyDown (noteKeys[k]))
        {
            key.held = false;

            if (key.note >= 0)
            {
                stopKeyNote (key);
                released = true;
            }
        }
    }

    // Returns true only when a note was stopped, so other key-state changes go on to other
    // components.
    return released;
}

bool KeyPlayClass::isKeyCurrentlyDown (int keyCode) const
{
    return juce::KeyPress::isKeyCurrentlyDown (keyCode);
}

void KeyPlayClass::focusLost (FocusChangeType)
{
    // The releases of keys held now would go to another component.
    releaseAllNotes();
}

void KeyPlayClass::releaseAllNotes()
{
    for (auto& key : keys)
    {
        stopKeyNote (key);
        // Held flags are cleared too, so a key still down plays again on its next press or repeat.
        key.held = false;
    }
}

void KeyPlayClass::stopKeyNote (NoteKey& key)
{
    if (key.note < 0)
        return;

    // Clearing the slot lets the same note be played again.
    noteOn[(size_t) key.note] = 0;
    model.sendNoteOff (key.channel, key.note);
    key.note = -1;
}

//==============================================================================
void KeyPlayClass::showMessage (const juce::String& text)
{
    message = text;
    repaint();
    startTimer (messageTimeMs);
}

void KeyPlayClass::timerCallback()
{
    // One shot: the timer stops at its first tick.
    stopTimer();
    message.clear();
    repaint();
}

void KeyPlayClass::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (textColour);
    g.setFont (QuillonLookAndFeel::getArialFont (fontHeight));
    // The text box does not follow the component's width; what lies outside is clipped.
    g.drawText (message, juce::Rectangle<int> (0, 0, 400, getHeight()), juce::Justification::centredLeft, true);
}

//==============================================================================
template <typename Call>
void KeyPlayClass::notifyListeners (const juce::MouseEvent& e, Call&& call)
{
    // Positions are turned into the parent's coordinates, which the strip's own mouse handlers
    // also use.
    const auto x = getX() + e.x;
    const auto y = getY() + e.y;
    listeners.callBackwards (*this, [&] (KeyPlayListener& listener) { call (listener, x, y); });
}

void KeyPlayClass::mouseDown (const juce::MouseEvent& e)
{
    notifyListeners (e, [] (KeyPlayListener& l, int x, int y) { l.keyPlayMouseDown (x, y); });
}

void KeyPlayClass::mouseDrag (const juce::MouseEvent& e)
{
    notifyListeners (e, [] (KeyPlayListener& l, int x, int y) { l.keyPlayMouseDrag (x, y); });
}

void KeyPlayClass::mouseUp (const juce::MouseEvent& e)
{
    notifyListeners (e, [] (KeyPlayListener& l, int x, int y) { l.keyPlayMouseUp (x, y); });
}
