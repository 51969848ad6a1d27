#pragma once

#include "editor/KyrGrid.h"
#include "widgets/KyrBut.h"
#include "widgets/SwitchLED.h"
#include "widgets/kyrbutChangeListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MidiCntrState;

/** The bank browser: the program grid of one bank or one category, the eight
    bank buttons, the 26 category filters, FILE, MIDI and PRESETS, the "Use
    Loaded Data" switch and OK. It executes nothing itself: a category button
    refills the grid; every other command is stored as a BankCommand and sent as
    a change message to the main component, which also listens to OK and to the
    grid.

    Thread: message thread only.
*/
class BankComp : public juce::Component,
                 public kyrbutChangeListener,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster
{
public:
    enum BankCommand
    {
        bankPicked = 200,
        presetsMenu = 201,
        useLoadedDataClicked = 206,
        fileMenu = 890,
        midiMenu = 891
    };

    static constexpr int numBankButtons = 8;
    static constexpr int numCategoryButtons = 28;

    explicit BankComp (MidiCntrState* model);
    ~BankComp() override;

    /** Places everything; the main component calls it with (54, window width, window height - 74). */
    void layoutControls (int y, int width, int height);

    int getCommand() const noexcept { return command; }
    KyrGrid* getGrid() const noexcept { return grid.get(); }
    KyrBut* getOkButton() const noexcept { return okButton.get(); }
    SwitchLED* getUseLoadedDataSwitch() const noexcept { return useLoadedDataSwitch.get(); }
    /** The switch's state: the main component sets the model's flag from it rather than
        toggling, since change messages of quick clicks arrive merged. */
    bool isUseLoadedDataOn() const noexcept { return useLoadedDataSwitch->getOn(); }

    KyrBut* getBankButton (int bank) const;
    KyrBut* getCategoryButton (int category) const;
    KyrBut* getFileButton() const noexcept { return fileButton.get(); }
    KyrBut* getMidiButton() const noexcept { return midiButton.get(); }
    KyrBut* getPresetsButton() const noexcept { return presetsButton.get(); }

    void paint (juce::Graphics& g) override;
    void resized() override {}
    bool keyPressed (const juce::KeyPress&) override { return false; }
    void kyrbutClicked (KyrBut* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    static constexpr juce::uint32 backgroundColour = 0xff141414;

private:
    void sendCommand (int code);

    MidiCntrState* model = nullptr;
    std::unique_ptr<KyrBut> okButton;
    std::array<std::unique_ptr<KyrBut>, numBankButtons> bankButtons;
    std::unique_ptr<KyrBut> fileButton, midiButton, presetsButton;
    std::unique_ptr<KyrGrid> grid;
    std::unique_ptr<SwitchLED> useLoadedDataSwitch;
    int command = 0;
    juce::Image pictureNumber, pictureName;
    std::array<std::unique_ptr<KyrBut>, numCategoryButtons> categoryButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BankComp)
};
