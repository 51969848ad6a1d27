/*
 * Builds the editor's top bar row. It creates the twelve tabs and seven function buttons from the
 * caption tables and places them in fixed rows. It also records where FILE, EDIT and SEND sit in
 * the button array. The label's x comes from the button row's width, so the button layout must run
 * before the label is placed. Drags do nothing here: each one stores the pointer position, sets
 * the reason and broadcasts, and the listener reads the public fields.
 */
#include "editor/AppBar.h"

namespace
{
    struct Caption
    {
        const char* text;
        int id;
    };

    // Tab ids are scroll targets: "LPF" and "VCA" share a column and so a target.
    constexpr Caption tabCaptions[] { { "OSC", 1 },      { "CHAR", 2 },     { "LPF", 3 },    { "HPF", 4 },
                                      { "VCA", 3 },      { "FEEDBACK", 5 }, { "DELAY", 6 },  { "LFO", 7 },
                                      { "UNISON", 8 },   { "AUX ENV", 9 },  { "MODS", 10 },  { "ARP", 11 } };

    // Each id is an AppBar::Command value, so a listener can tell the buttons apart by id alone.
    constexpr Caption functionCaptions[] { { "BANKS", AppBar::banksCommand }, { "FILE", AppBar::fileCommand },
                                           { "EDIT", AppBar::editCommand },   { "MIDI", AppBar::midiCommand },
                                           { "SEND", AppBar::sendCommand },   { "RECV", AppBar::receiveCommand },
                                           { "WRITE", AppBar::writeCommand } };

    constexpr int tabWidth = 59, tabY = 32, buttonHeight = 16;
    constexpr int functionButtonWidth = 46, functionButtonY = 3;
}

AppBar::AppBar (MidiCntrState* modelToUse) : model (modelToUse)
{
    for (const auto& caption : tabCaptions)
        addChildComponent (tabs.add (new KyrBut (caption.text, caption.id, KyrBut::tabStyle)));

    layoutTabs();

    for (const auto& caption : functionCaptions)
    {
        auto* button = functionButtons.add (new KyrBut (caption.text, caption.id, KyrBut::panelStyle));
        addChildComponent (button);
        // The index is the button's position just after it was added. FILE, EDIT and SEND keep
        // theirs so the main component can pick them out of functionButtons; an index stays -1 if
        // its caption is absent.
        const auto index = functionButtons.size() - 1;

        if (caption.id == fileCommand)
            fileButtonIndex = index;
        else if (caption.id == editCommand)
            editButtonIndex = index;
        else if (caption.id == sendCommand)
            sendButtonIndex = index;
    }

    layoutFunctionButtons();

    channelLabel = std::make_unique<KyrLabel>();
    channelLabel->setTextAndFont ({}, "Arial", 12.0f);
    channelLabel->setBoxStyle();
    addAndMakeVisible (*channelLabel);
    // With seven 46 px buttons functionButtonsWidth is 322, so the label starts at x 330.
    channelLabel->setBounds (functionButtonsWidth + 8, 4, 56, 15);

    windowTools = std::make_unique<WinMovCan> (true, true);
    addChildComponent (*windowTools);

    setSize (1024, 54);
}

AppBar::~AppBar() = default;

void AppBar::layoutTabs()
{
    for (int i = 0; i < tabs.size(); ++i)
    {
        auto* tab = tabs[i];
        tab->setBoundsAndStyle (tabWidth * i, tabY, tabWidth, buttonHeight, true);
        tab->setFontSize (11.0f);
        tab->setVisible (true);
    }
}

void AppBar::layoutFunctionButtons()
{
    for (int i = 0; i < functionButtons.size(); ++i)
    {
        auto* button = functionButtons[i];
        button->setBoundsAndStyle (functionButtonWidth * i, functionButtonY, functionButtonWidth, buttonHeight, true);
        button->setFontSize (11.0f);
        button->setVisible (true);
    }

    functionButtonsWidth = functionButtonWidth * functionButtons.size();
}

void AppBar::resized()
{
    // The tools are a hidden child kept 60 px from the right edge, e.g. at x 964 for the initial
    // width 1024.
    if (windowTools != nullptr)
        windowTools->setBounds (getWidth() - 60, 4, 54, 22);
}

void AppBar::mouseDown (const juce::MouseEvent& e)
{
    pressPosition = e.getPosition();
}

void AppBar::mouseDrag (const juce::MouseEvent& e)
{
    // Change messages arrive later and merged, so the listener sees only the latest dragPosition
    // of a burst of drags.
    dragPosition = e.getPosition();
    reason = dragReason;
    sendChangeMessage();
}
