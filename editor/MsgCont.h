#pragma once

#include "widgets/KyrBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The message box: one line of text in a dark rounded box over the dimmed
    window, with "OK" (and a hidden "CANCEL"), whose listeners the owner registers.

    Thread: message thread only.
*/
class MsgCont : public juce::Component,
                public juce::ChangeBroadcaster
{
public:
    static constexpr int boxWidth = 460;
    static constexpr int boxHeight = 100;
    static constexpr int buttonId = 999;

    MsgCont (const juce::String& text, int parentWidth, int parentHeight);
    ~MsgCont() override;

    KyrBut& getOkButton() noexcept { return *okButton; }
    KyrBut& getCancelButton() noexcept { return *cancelButton; }
    juce::String getText() const { return messageLabel->getText(); }
    juce::Rectangle<int> getBoxBounds() const noexcept { return { boxX, boxY, boxWidth, boxHeight }; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int boxX = 0, boxY = 0;
    std::unique_ptr<juce::Label> messageLabel;
    std::unique_ptr<KyrBut> okButton;
    std::unique_ptr<KyrBut> cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MsgCont)
};
