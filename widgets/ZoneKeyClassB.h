#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The expanded split-point keyboard of the "AB MODE" section: the keys below the
    split note are darkened; pressing and dragging picks a new note. Before each
    change message it stores a reason: 65 the note is chosen (press and release),
    68 the pointer moved (every drag). The listener reads getReason and getShownNote.

    Thread: message thread only.
*/
class ZoneKeyClassB : public juce::Component,
                      public juce::ChangeBroadcaster
{
public:
    enum ZoneKeyReason
    {
        noteChosen = 65,
        noteMoved = 68
    };

    ZoneKeyClassB();
    ~ZoneKeyClassB() override;

    /** Shows a note picked elsewhere; repaints only when it differs from the last one. */
    void setSplitNote (int note);

    /** Stores the scale and sets the bounds (20, 24, 505 × scale, 34 × scale). */
    void setScale (float newScale);

    int getReason() const noexcept { return reason; }
    int getShownNote() const noexcept { return shownNote; }
    int getLastNote() const noexcept { return lastNote; }
    float getScale() const noexcept { return scale; }
    bool isPressed() const noexcept { return pressed; }

    /** The note under a pointer x: neither clamped nor bounded, so a drag past an
        edge gives a negative note or one above 127. */
    int noteAt (int pointerX) const;

    /** Unscaled x of a note's left edge at 49 px per octave; -1 for a negative note,
        which has no key. */
    static int keyPosition (int note);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

    static constexpr int unscaledWidth = 505;
    static constexpr int unscaledHeight = 34;
    static constexpr const char* imageFile = "split_keyboard.png";

private:
    void showPointerNote (int pointerX);

    bool pressed = false;
    float scale = 1.0f;
    int reason = noteChosen;
    int noteCount = 127;
    int shownNote = 0;
    int lastNote = 0;
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoneKeyClassB)
};
