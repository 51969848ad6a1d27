#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The compact split-point strip of the "AB MODE" section: a miniature keyboard
    with the keys above the split note darkened. A release inside it sends a change
    message (reason 0), which asks the section to expand.

    Thread: message thread only.
*/
class ZoneKeyClass : public juce::Component,
                     public juce::ChangeBroadcaster
{
public:
    ZoneKeyClass();
    ~ZoneKeyClass() override;

    /** Shows a note picked elsewhere; repaints only when it differs from the last one. */
    void setSplitNote (int note);

    /** Shows a note without touching lastNote (the section's direct write). */
    void setShownNote (int note);

    /** Stores the scale and sets the bounds (0, 0, 269, 18) times it. */
    void setScale (float newScale);

    int getReason() const noexcept { return reason; }
    int getShownNote() const noexcept { return shownNote; }
    int getLastNote() const noexcept { return lastNote; }
    float getScale() const noexcept { return scale; }

    /** Unscaled x of a note's left edge at 25 px per octave; -1 for a negative note,
        which has no key. */
    static int keyPosition (int note);

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

    static constexpr int unscaledWidth = 269;
    static constexpr int unscaledHeight = 18;
    static constexpr const char* imageFile = "mini_keyboard.png";

private:
    float scale = 1.0f;
    int reason = 0;
    int shownNote = 0;
    int lastNote = 0;
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoneKeyClass)
};
