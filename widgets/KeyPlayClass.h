#pragma once

#include "widgets/KeyPlayListener.h"
#include "widgets/WidgetListeners.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class MidiCntrState;

/** Plays the instrument from the computer keyboard while it has keyboard focus:
    Z S X D C V G B H N J M play a chromatic octave from the base note, O and P
    shift the octave, U and I the velocity, space silences every note; F7 to F9
    and (in the strip's mode) the digits post key commands to the model. Notes go
    straight to the instrument on the model's channel. It shows a one-line message
    about what was played, and forwards its mouse events to its listeners so that
    it also serves as a drag handle.

    Each key remembers the note and channel it started, so its release stops
    exactly that note whatever happened to the octave or the channel meanwhile;
    a held key repeated by the keyboard plays nothing more; losing the focus or
    going away stops every note still held.

    Thread: message thread only.
*/
class KeyPlayClass : public juce::Component,
                     private juce::Timer
{
public:
    enum KeyPlayMode
    {
        stripMode = 100,      // digits post key commands
        librarianMode = 101,  // digits are swallowed
        quietMode = 102       // as the librarian's
    };

    static constexpr int noteOnSize = 128;
    static constexpr int numNoteKeys = 12;
    static constexpr int messageTimeMs = 750;

    /** The upper-case key codes of the note keys, semitones 0 to 11. */
    static constexpr std::array<char, numNoteKeys> noteKeys { 'Z', 'S', 'X', 'D', 'C', 'V', 'G', 'B', 'H', 'N', 'J', 'M' };

    KeyPlayClass (MidiCntrState& model, int mode);
    ~KeyPlayClass() override;

    void addListener (KeyPlayListener* listener) { listeners.add (listener); }

    void setColours (juce::Colour background, juce::Colour text);
    void setFontHeight (float height);

    /** The letter and space actions; false for any other character. */
    bool handleCharacter (juce::juce_wchar character);
    /** Note on for the base note plus the semitone, unless that key already holds a note. */
    void playNote (int semitone);
    /** Shows the message until 750 ms after the last call. */
    void showMessage (const juce::String& text);
    /** Note off for every note this player holds. */
    void releaseAllNotes();

    int getMode() const noexcept { return mode; }
    int getVelocity() const noexcept { return velocity; }
    int getBaseNote() const noexcept { return baseNote; }
    const juce::String& getMessage() const noexcept { return message; }
    bool isNoteOn (int note) const noexcept { return juce::isPositiveAndBelow (note, noteOnSize) && noteOn[(size_t) note] != 0; }

    /** "C3" for note 36, "C5" for note 60. */
    static juce::String getNoteName (int note);

    bool keyPressed (const juce::KeyPress& key) override;
    bool keyStateChanged (bool isKeyDown) override;
    void modifierKeysChanged (const juce::ModifierKeys&) override {}
    void focusLost (FocusChangeType cause) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

protected:
    /** Whether the key of that upper-case code is down now (the framework's query; tests script it). */
    virtual bool isKeyCurrentlyDown (int keyCode) const;

private:
    struct NoteKey
    {
        bool held = false;   // pressed and not yet seen released
        int note = -1;       // the note it started, -1 when none sounds
        int channel = 1;
    };

    void timerCallback() override;
    void stopKeyNote (NoteKey& key);
    template <typename Call>
    void notifyListeners (const juce::MouseEvent& e, Call&& call);

    MidiCntrState& model;
    int mode;
    WidgetListeners<KeyPlayListener> listeners;
    juce::Colour backgroundColour { 0x000a0a0a };
    juce::Colour textColour { 0xffffffff };
    int velocity = 100;
    int baseNote = 36;
    float fontHeight = 12.0f;
    juce::String message;
    std::array<uint8_t, noteOnSize> noteOn {};
    std::array<NoteKey, numNoteKeys> keys {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyPlayClass)
};
