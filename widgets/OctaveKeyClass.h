#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** The octave selector of the keyboard strip: a miniature keyboard of all 128
    notes (25 px per octave at scale 1) with the range of the on-screen piano's 65
    keys left clear and the rest shaded. Clicking or dragging picks the piano's
    start octave and writes it to the model's keyboard octave.

    Thread: message thread only.
*/
class OctaveKeyClass : public juce::Component,
                       public juce::ChangeBroadcaster
{
public:
    static constexpr int maxStartNote = 72;

    explicit OctaveKeyClass (MidiCntrState& model);

    /** Stores the note rounded down to a whole octave, 0 to 72, and repaints. */
    void setStartNote (int note);
    void setScale (float newScale) noexcept { scale = newScale; }

    int getStartNote() const noexcept { return startNote; }
    int getShownKeys() const noexcept { return shownKeys; }
    float getScale() const noexcept { return scale; }

    /** The white note under x (unscaled px) of the miniature keyboard. */
    static int octaveKeyNoteAtX (float x);
    /** Left edge (unscaled px) of a white note of the miniature keyboard. */
    static int octaveKeyXForNote (int note);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    static constexpr const char* keyboardFile = "mini_keyboard.png";

private:
    void pickAt (int x);

    MidiCntrState& model;
    float scale = 1.0f;
    int startNote = 0;
    int shownKeys = 65;
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OctaveKeyClass)
};
