#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** One key of the on-screen piano. Pressing starts its note (key index plus 12 ×
    the model's keyboard octave) on the model's channel with the model's fixed
    velocity, or with a velocity from the click height while that is below 6;
    releasing stops the very note and channel it started, whatever changed
    meanwhile. Notes above 127 do not exist: such a key stays up. The key paints
    itself 20 ms after a press and 30 ms after a release, from its own timer;
    going away it stops a note still sounding.

    Thread: message thread only.
*/
class PianoKey : public juce::Component,
                 public juce::ChangeBroadcaster,
                 private juce::Timer
{
public:
    static constexpr int pressPaintDelayMs = 20;
    static constexpr int releasePaintDelayMs = 30;

    PianoKey (MidiCntrState& model, int keyIndex, bool isBlack);
    ~PianoKey() override;

    /** Starts the note unless the key is down; y is the pointer's y in the piano, unscaled by nothing. */
    void press (int y);
    /** Stops the note it started, if it is down. */
    void release();

    /** Velocity for a press at the raw pointer y while the fixed velocity is below 6; -1 below the keys. */
    static int velocityFromHeight (bool isBlack, int y);

    void setScale (float newScale) noexcept { scale = newScale; }
    void setHitLeft (float x) noexcept { hitLeft = x; }
    float getHitLeft() const noexcept { return hitLeft; }
    int getKeyIndex() const noexcept { return keyIndex; }
    bool isBlackKey() const noexcept { return isBlack; }
    bool isDown() const noexcept { return down; }
    bool isShownDown() const noexcept { return shownDown; }
    int getVelocity() const noexcept { return velocity; }
    /** The note sounding for this key, -1 when it is up. */
    int getSoundingNote() const noexcept { return down ? soundingNote : -1; }

    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override;

    MidiCntrState& model;
    float hitLeft = 0.0f;
    bool shownDown = false;
    bool down = false;
    float scale = 1.0f;
    bool isBlack = false;
    int keyIndex = 0;
    int velocity = 0;
    int soundingNote = -1;
    int soundingChannel = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoKey)
};
