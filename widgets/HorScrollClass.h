#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The horizontal scroll bar under the section strip of the editor panel: a
    position 0..11, changed by the end areas (one step), the track beside the
    thumb (a page) and dragging; every change sends a change message. The
    wheel is left to the parent.

    Thread: message thread only.
*/
class HorScrollClass : public juce::Component,
                       public juce::ChangeBroadcaster
{
public:
    HorScrollClass();
    ~HorScrollClass() override;

    int getPosition() const noexcept { return position; }
    int getMaxPosition() const noexcept { return maxPosition; }
    int getPageStep() const noexcept { return pageStep; }
    int getThumbWidth() const noexcept { return thumbWidth; }

    /** Clamps, and notifies when the position changes. */
    void setPosition (int newPosition);
    /** Clamps and stores without notifying; the owner calls notifyChanged when it wants. */
    void storePosition (int newPosition) noexcept;
    void moveBy (int delta);
    /** Sends a change message and repaints. */
    void notifyChanged();

    /** Pixels per position step for the hit tests: at least 1, so a scroller
        narrower than 99 pixels still maps a drag without dividing by zero. */
    int getStep() const noexcept;
    /** Left edge of the thumb for the hit tests. */
    int getThumbEdge() const noexcept;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    static constexpr int endWidth = 14;
    static constexpr const char* stripFile = "scroller_strip.png";

private:
    int pageStep = 2;
    int maxPosition = 11;
    int position = 0;
    int thumbWidth = 60;
    juce::Image strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorScrollClass)
};
