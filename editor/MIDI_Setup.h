#pragma once

#include "editor/Global_Listener.h"
#include "widgets/Check_But.h"
#include "widgets/KyrBut.h"
#include "widgets/KyrLabel.h"
#include "widgets/kyrbutChangeListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;
class Global_Container;

/** The MIDI set-up overlay: the input and output port menus with their LEDs, the
    SysEx buffer-size option, the status line, GLOBALS (the global-settings page)
    and OK. It executes nothing itself: each choice stores a command code and value
    (MidiSetupCommand) and sends a change message, which the owner carries out.

    Thread: message thread only.
*/
class MIDI_Setup : public juce::Component,
                   public juce::Timer,
                   public juce::ChangeListener,
                   public juce::ChangeBroadcaster,
                   public kyrbutChangeListener,
                   public Global_Listener
{
public:
    static constexpr int okButtonId = 1111;
    static constexpr int globalsButtonId = 999;
    static constexpr int globalsCloseDelayMs = 100;
    static constexpr const char* sysExSizeTexts[] { "256", "SySex Size" };

    explicit MIDI_Setup (MidiCntrState* model);
    ~MIDI_Setup() override;

    /** Each list gets "NONE" in front of the device names. */
    void setPortLists (const juce::StringArray& inputs, const juce::StringArray& outputs);
    /** Refreshes the port object's lists and reads its open ports: the lists, the
        selections (from the entries that hold the open devices) and the LEDs. */
    void readPorts();
    /** After a port choice: the fresh list of that direction, its LED from the port
        object and its selection from the entry that holds the open device (the chosen
        name when the device did not open). A choice that leaves both ports open asks
        the owner for the connection check (command 211). */
    void showPortChoice (bool isInput, const juce::String& chosenName);
    /** The shown geometry; the set-up then covers (0, 0, width, height) and is shown. */
    void layoutControls (int width, int height);

    /** 300 the MIDI In menu, 302 the MIDI Out menu; none opens for a list of only "NONE". */
    void showPortMenu (int code);
    void showSysExSizeMenu (KyrLabel& label);
    void toggleGlobalSettings();
    void closeGlobalSettings();

    void setStatusText (const juce::String& text) { statusLine->setText (text); }

    int getCommandCode() const noexcept { return commandCode; }
    int getCommandValue() const noexcept { return commandValue; }

    // Read and set by the owner's command handling.
    int selectedInput = 0;
    int selectedOutput = 0;
    bool inputOpen = false;
    bool outputOpen = false;

    const juce::StringArray& getInputNames() const noexcept { return inputNames; }
    const juce::StringArray& getOutputNames() const noexcept { return outputNames; }
    juce::String getSelectedInputName() const { return inputNames[selectedInput]; }
    juce::String getSelectedOutputName() const { return outputNames[selectedOutput]; }
    MidiCntrState* getModel() const noexcept { return model; }

    bool isGlobalsOpen() const noexcept { return globalsOpen; }
    Global_Container* getGlobalPage() const noexcept { return globalPage.get(); }
    juce::Label& getAdviceLabel() noexcept { return *adviceLabel; }
    KyrLabel& getStatusLine() noexcept { return *statusLine; }
    KyrLabel& getSysExSizeLabel() noexcept { return *sysExSizeLabel; }
    Check_But& getCheckBox() noexcept { return *checkBox; }
    KyrBut& getOkButton() noexcept { return *okButton; }
    KyrBut& getGlobalsButton() noexcept { return *globalsButton; }

    void kyrbutClicked (KyrBut* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void globalCommand (int commandId, int value) override;
    void timerCallback() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    /** The area the owner repaints after a port choice. */
    static juce::Rectangle<int> getMainBoxArea() noexcept { return { 40, 20, 750, 250 }; }

private:
    void sendCommand (int code, int value);
    void showSysExSizeText();

    MidiCntrState* model = nullptr;
    int commandCode = 0;
    int commandValue = 0;
    bool globalsOpen = false;

    juce::StringArray inputNames { "NONE" };
    juce::StringArray outputNames { "NONE" };

    std::unique_ptr<Global_Container> globalPage;
    std::unique_ptr<juce::Label> adviceLabel;
    std::unique_ptr<KyrLabel> statusLine;
    std::unique_ptr<Check_But> checkBox;
    std::unique_ptr<KyrLabel> sysExSizeLabel;
    std::unique_ptr<KyrBut> okButton;
    std::unique_ptr<KyrBut> globalsButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_Setup)
};
