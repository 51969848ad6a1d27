#pragma once

#include "widgets/KyrBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The dimming box shown over the whole window while a bank transfer runs:
    a progress bar (0..127), a caption and a "CANCEL" button whose listener
    the owner registers.

    Thread: message thread only.
*/
class ProgBar : public juce::Component
{
public:
    static constexpr int maxProgress = 127;
    static constexpr int cancelButtonId = 999;

    ProgBar (int parentWidth, int parentHeight);
    ~ProgBar() override;

    /** Value clamped to 0..127; the bar is three pixels per step. */
    void setProgress (int newValue, const juce::String& newCaption);

    int getValue() const noexcept { return value; }
    const juce::String& getCaption() const noexcept { return caption; }
    KyrBut& getCancelButton() noexcept { return *cancelButton; }
    juce::Rectangle<int> getBarBounds() const { return bar->getBounds(); }
    juce::Rectangle<int> getBoxBounds() const noexcept { return { boxX, boxY, boxWidth, boxHeight }; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int boxWidth = 400;
    static constexpr int boxHeight = 40;
    static constexpr int trackWidth = 384;
    static constexpr int trackHeight = 24;

private:
    int value = 0;
    juce::String caption;
    int boxX = 0, boxY = 0;
    std::unique_ptr<juce::TextButton> track;
    std::unique_ptr<juce::TextButton> bar;
    std::unique_ptr<juce::Label> captionLabel;
    std::unique_ptr<KyrBut> cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgBar)
};
