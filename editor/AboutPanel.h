#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The product box with the version, dimming the whole window. A click, or the
    close delay running out, sends a change message; the owner then closes it.

    Thread: message thread only; the close timer runs there too.
*/
class AboutPanel : public juce::Component,
                   public juce::ChangeBroadcaster,
                   private juce::Timer
{
public:
    static constexpr int boxWidth = 460;
    static constexpr int boxHeight = 260;
    static constexpr const char* versionText = "2.7.0";
    static constexpr const char* boxImageFile = "about_box.png";
    static constexpr const char* pictureImageFile = "about_picture.png";

    /** A delay of 0 or less keeps the panel open until it is clicked. */
    AboutPanel (int parentWidth, int closeDelayMs);
    ~AboutPanel() override;

    void startCloseTimer (int ms);
    /** Stops the timer, hides the panel and ends its modal state. */
    void close();

    /** Where the box is drawn; the owner moves it when it lays out. */
    void setBoxPosition (int x, int y);
    juce::Rectangle<int> getBoxBounds() const noexcept { return { boxX, boxY, boxWidth, boxHeight }; }
    bool isTimerRunning() const noexcept { return timerRunning; }

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override;

    int boxX = 0;
    int boxY = 150;
    bool timerRunning = false;
    juce::Image boxImage, pictureImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutPanel)
};
