#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The corner handle with which the user drags the height of the editor panel.
    Each step stores a reason (320 started, 321 dragging, 322 ended) and the
    size the owner should apply, then sends a change message. The owner writes
    the panel's current size before every layout and the percentage shown.

    Thread: message thread only.
*/
class CorButton : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    enum Reason
    {
        dragStarted = 320,
        dragMoved = 321,
        dragEnded = 322
    };

    /** Presses left of this x only show the percentage. */
    static constexpr int grabStartX = 39;

    CorButton();
    ~CorButton() override;

    int getReason() const noexcept { return reason; }
    int getNewWidth() const noexcept { return newWidth; }
    int getNewHeight() const noexcept { return newHeight; }
    bool isDragging() const noexcept { return dragging; }
    int getPercent() const noexcept { return percent; }

    void setBaseSize (int width, int height) noexcept { baseWidth = width; baseHeight = height; }
    void setPercent (int newPercent) { percent = newPercent; repaint(); }

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    static constexpr const char* faceFile = "size_handle.png";

private:
    int reason = 0;
    int newWidth = 0, newHeight = 0;
    int baseWidth = 0, baseHeight = 0;
    int pressX = 0, pressY = 0;
    int lastWidth = 0, lastHeight = 0;
    int dx = 0, dy = 0;
    bool dragging = false;
    juce::Image face;
    int percent = 100;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorButton)
};
