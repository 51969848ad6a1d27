#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** The three-bar menu button of the editor panel: on release it stores the
    reason 128 and sends a change message.

    Thread: message thread only.
*/
class AppSetBarBut : public juce::Component,
                     public juce::ChangeBroadcaster
{
public:
    static constexpr int menuReason = 128;

    explicit AppSetBarBut (MidiCntrState* model);
    ~AppSetBarBut() override;

    int getReason() const noexcept { return reason; }

    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    int reason = 0;
    MidiCntrState* model = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppSetBarBut)
};
