#pragma once

#include "widgets/KyrBut.h"
#include "widgets/KyrLabel.h"
#include "widgets/WinMovCan.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

/** The tab and command row of the editor panel's top bar: the twelve section
    tabs (whose ids are scroll targets), the seven function buttons (whose ids
    are the main component's commands), the MIDI channel label and the window
    tools, which are laid out but never shown. Paints nothing itself.

    Thread: message thread only.
*/
class AppBar : public juce::Component,
               public juce::ChangeBroadcaster
{
public:
    enum Command
    {
        banksCommand = 99,
        fileCommand = 75,
        editCommand = 73,
        midiCommand = 77,
        sendCommand = 701,
        receiveCommand = 71,
        writeCommand = 969
    };

    static constexpr int dragReason = 123;
    static constexpr int numTabs = 12;
    static constexpr int numFunctionButtons = 7;

    explicit AppBar (MidiCntrState* model);
    ~AppBar() override;

    void layoutTabs();
    void layoutFunctionButtons();

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

    // Read by the editor panel (tabs) and the main component (buttons, label, tools).
    MidiCntrState* model = nullptr;
    juce::Point<int> dragPosition, pressPosition;
    std::unique_ptr<WinMovCan> windowTools;
    int functionButtonsWidth = 0;
    int reason = 0;
    int sendButtonIndex = -1, fileButtonIndex = -1, editButtonIndex = -1;
    juce::OwnedArray<KyrBut> functionButtons;
    std::unique_ptr<KyrLabel> channelLabel;
    juce::OwnedArray<KyrBut> tabs;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppBar)
};
