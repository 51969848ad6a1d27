/*
 * Shows the MIDI set-up overlay, made of two drawn port boxes with LEDs, a SysEx buffer-size label
 * that opens a two-item menu, a status line, a check box, an advice text, and the OK and GLOBALS
 * buttons. readPorts and showPortChoice read the port lists from the model's port object, and each
 * list keeps a leading "NONE" entry, so every selection index is the device index plus one. User
 * choices never act directly: sendCommand stores a code and a value and broadcasts a change
 * message, and the owner reads them back through getCommandCode and getCommandValue. The
 * global-settings page is created and destroyed here, and a close requested from inside it is
 * deferred through the timer.
 */
#include "editor/MIDI_Setup.h"

#include "editor/Global_Container.h"
#include "editor/MidiSetupCommand.h"
#include "editor/ModalMenu.h"
#include "editor/OverlayLayer.h"
#include "synth/MidiCntrState.h"
#include "widgets/QuillonLookAndFeel.h"

namespace
{
    // Shown while the global-settings page is closed, and hidden and restored by
    // toggleGlobalSettings and closeGlobalSettings.
    const char* const adviceText = "Prophet 12 Global Settings should be set manually as follows:\n"
                                   "\n"
                                   "MIDI Channel: All\n"
                                   "MIDI Parameter Send: NRPN\n"
                                   "MIDI Parameter Receive: NRPN\n"
                                   "MIDI Control Enable: ON\n"
                                   "MIDI Sysex Enable: ON\n"
                                   "MIDI Sysex Cable: USB or MIDI (depending on your connection)\n"
                                   "MIDI Out Select: USB or MIDI (depending on your connection)\n";

    // Draws one 290 by 24 port box at x 60 with the port name and a small LED at its right end,
    // red when open. mouseDown's hit ranges (x 61 to 349, and y inside the box) match this
    // geometry, so both must change together.
    void drawPortBox (juce::Graphics& g, int y, const juce::String& name, bool open)
    {
        g.setColour (juce::Colour (0xff282626));
        g.fillRect (60, y, 290, 24);
        g.setColour (juce::Colour (0xfffbffff));
        g.drawRect (60, y, 290, 24, 1);

        g.setFont (QuillonLookAndFeel::getArialFont (14.0f));
        g.setColour (juce::Colours::white);
        g.drawSingleLineText (name, 64, y + 16);

        // The LED sits at x 330, 8 pixels below the box top, inside the box's right edge at 350.
        const juce::Rectangle<float> led (330.0f, (float) (y + 8), 10.0f, 8.0f);
        g.setColour (juce::Colour (open ? 0xffff0000 : 0xff432d24));
        g.fillRect (led);
        g.setColour (juce::Colour (open ? 0xff432d24 : 0xff000000));
        g.drawRoundedRectangle (led, 2.0f, 1.0f);
    }
}

// Builds the child widgets at a compact 400 by 200 geometry, and layoutControls later moves them
// to the shown positions. The model may be null, and each method here that calls into it checks
// for null first.
MIDI_Setup::MIDI_Setup (MidiCntrState* modelToUse)
    : model (modelToUse)
{
    sysExSizeLabel = std::make_unique<KyrLabel>();
    sysExSizeLabel->setTextAndFont ({}, QuillonLookAndFeel::arialName, 12.0f);
    sysExSizeLabel->setBoxStyle (KyrLabel::borderedBox, juce::Colour (0xff000000), juce::Colour (0xff9f9f9f));
    sysExSizeLabel->setBounds (180, 172, 100, 16);
    sysExSizeLabel->addChangeListener (this);
    addAndMakeVisible (*sysExSizeLabel);
    // Runs after the label exists, writing the model's current buffer-size option into it.
    showSysExSizeText();

    okButton = std::make_unique<KyrBut> ("OK", okButtonId, KyrBut::dialogStyle);
    okButton->setBoundsAndStyle (326, 200, 74, 18, false);
    okButton->addListener (this);
    addAndMakeVisible (*okButton);

    globalsButton = std::make_unique<KyrBut> ("GLOBALS", globalsButtonId, KyrBut::dialogStyle);
    globalsButton->setBoundsAndStyle (326, 140, 74, 18, false);
    globalsButton->addListener (this);
    addAndMakeVisible (*globalsButton);

    statusLine = std::make_unique<KyrLabel>();
    statusLine->setTextAndFont ("------", QuillonLookAndFeel::arialName, 13.0f);
    statusLine->setBounds (0, 2, 500, 14);
    addAndMakeVisible (*statusLine);

    checkBox = std::make_unique<Check_But>();
    checkBox->setText ("Control Program Change with Automation", true);
    checkBox->setFontSize (13.0f);
    checkBox->setTextColour (juce::Colour (0xffffffff));
    checkBox->setBounds (20, 195, 300, 15);
    checkBox->addChangeListener (this);
    // Added hidden. paint draws the caption only while the check box is visible.
    addChildComponent (*checkBox);

    adviceLabel = std::make_unique<juce::Label> ("glbLabel", adviceText);
    adviceLabel->setFont (QuillonLookAndFeel::getArialFont (14.0f));
    adviceLabel->setJustificationType (juce::Justification::centredLeft);
    adviceLabel->setEditable (false, false, false);
    adviceLabel->setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    addAndMakeVisible (*adviceLabel);

    setSize (400, 200);
}

MIDI_Setup::~MIDI_Setup()
{
    // Stopped first so that a pending deferred close cannot fire while the set-up is being
    // destroyed.
    stopTimer();

    // Unregistered before the page is destroyed, so the page keeps no pointer to this set-up.
    if (globalPage != nullptr)
        globalPage->removeListener (this);

    globalPage.reset();
}

void MIDI_Setup::setPortLists (const juce::StringArray& inputs, const juce::StringArray& outputs)
{
    // Index 0 of each list is "NONE", so a selection of 0 means no port and device i sits at entry
    // i + 1.
    inputNames = juce::StringArray ("NONE");
    inputNames.addArray (inputs);
    outputNames = juce::StringArray ("NONE");
    outputNames.addArray (outputs);

    // Clamped so that an old selection stays valid when a list shrinks. With only "NONE" left, the
    // selection becomes 0.
    selectedInput = juce::jlimit (0, inputNames.size() - 1, selectedInput);
    selectedOutput = juce::jlimit (0, outputNames.size() - 1, selectedOutput);
    repaint();
}

void MIDI_Setup::readPorts()
{
    if (model == nullptr)
        return;

    auto& ports = model->getPorts();

    // Rebuilding the entries makes the open indices follow the devices that hold them.
    ports.refreshDeviceList (true);
    // Both directions are rebuilt before their names are read, so the lists and the open indices
    // below come from the same refresh.
    ports.refreshDeviceList (false);
    ports.refreshInputNames();
    ports.refreshOutputNames();

    setPortLists (ports.getInputNames(), ports.getOutputNames());

    inputOpen = ports.isInputOpen();
    outputOpen = ports.isOutputOpen();
    // The port object counts devices from 0, while the list has "NONE" first. An open input at
    // index 2 therefore shows as entry 3, and a closed one shows "NONE".
    selectedInput = inputOpen ? juce::jlimit (0, inputNames.size() - 1, ports.getInputIndex() + 1) : 0;
    selectedOutput = outputOpen ? juce::jlimit (0, outputNames.size() - 1, ports.getOutputIndex() + 1) : 0;
    repaint();
}

void MIDI_Setup::showPortChoice (bool isInput, const juce::String& chosenName)
{
    if (model == nullptr)
        return;

    auto& ports = model->getPorts();
    // Only the direction that changed is refreshed.
    ports.refreshDeviceList (isInput);

    if (isInput)
        ports.refreshInputNames();
    else
        ports.refreshOutputNames();

    auto& names = isInput ? inputNames : outputNames;
    names = juce::StringArray ("NONE");
    names.addArray (isInput ? ports.getInputNames() : ports.getOutputNames());

    const auto open = isInput ? ports.isInputOpen() : ports.isOutputOpen();
    const auto openIndex = isInput ? ports.getInputIndex() : ports.getOutputIndex();
    // When the device did not open, the chosen name is looked up in the fresh list. A name no
    // longer present gives -1, which jmax turns into 0, the "NONE" entry.
    const auto selection = open ? openIndex + 1 : juce::jmax (0, names.indexOf (chosenName));

    (isInput ? inputOpen : outputOpen) = open;
    (isInput ? selectedInput : selectedOutput) = juce::jlimit (0, names.size() - 1, selection);
    repaint();

    // With both ports open the user sees at once whether the instrument answers.
    if (inputOpen && outputOpen)
        sendCommand (MidiSetupCommand::openConnectionCheck, 0);
}

// The children get fixed positions for the full-size overlay. The width and height only set this
// component's own bounds.
void MIDI_Setup::layoutControls (int width, int height)
{
    adviceLabel->setBounds (50, 310, 730, 160);
    okButton->setBounds (690, 240, 74, 18);
    globalsButton->setBounds (690, 200, 74, 18);
    statusLine->setBounds (40, 30, 400, 14);
    checkBox->setBounds (390, 60, 300, 18);
    sysExSizeLabel->setBounds (180, 172, 100, 16);

    setBounds (0, 0, width, height);
    setVisible (true);
}

// The code and value are stored before the message goes out. Change messages arrive later and can
// merge, so the owner only ever reads the latest pair.
void MIDI_Setup::sendCommand (int code, int value)
{
    commandCode = code;
    commandValue = value;
    sendChangeMessage();
}

void MIDI_Setup::showPortMenu (int code)
{
    // Only the two port command codes open a menu, and any other code returns with no effect.
    const auto isInput = code == MidiSetupCommand::midiInChosen;

    if (! isInput && code != MidiSetupCommand::midiOutChosen)
        return;

    const auto& names = isInput ? inputNames : outputNames;

    // A list holding only "NONE" has no device to offer.
    if (names.size() <= 1)
        return;

    juce::PopupMenu menu;

    // Item ids start at 1 because a popup result of 0 means nothing was chosen. The id - 1 below
    // turns a result back into a list index.
    for (int i = 0; i < names.size(); ++i)
        menu.addItem (i + 1, names[i]);

    // The set-up can be deleted while the menu is shown. The safe pointer is then null, and the
    // method leaves without touching any member.
    const juce::Component::SafePointer<MIDI_Setup> self (this);
    const auto id = ModalMenu::show (menu, juce::PopupMenu::Options().withMousePosition());

    // Rejects a dismissed menu (0) and any id past the end of the list.
    if (self == nullptr || id <= 0 || id > names.size())
        return;

    (isInput ? selectedInput : selectedOutput) = id - 1;
    repaint();
    // The owner receives the list index, so a value of 0 means "NONE".
    sendCommand (code, id - 1);
}

void MIDI_Setup::showSysExSizeMenu (KyrLabel& label)
{
    // Ids 1 and 2 stand for buffer-size options 0 and 1.
    juce::PopupMenu menu;
    menu.addItem (1, sysExSizeTexts[0]);
    menu.addItem (2, sysExSizeTexts[1]);

    const juce::Component::SafePointer<MIDI_Setup> self (this);
    const auto id = ModalMenu::show (menu, juce::PopupMenu::Options().withTargetComponent (&label));

    if (self == nullptr)
        return;

    // The option is id - 1. A dismissed menu leaves the setting unchanged, but the label is
    // rewritten either way.
    if (id > 0 && model != nullptr)
        model->getPorts().setSysExBufferSize (id - 1);

    showSysExSizeText();
}

void MIDI_Setup::showSysExSizeText()
{
    // Without a model, or for option 0, the first text is shown; any other option shows the
    // second.
    const auto option = model != nullptr ? model->getPorts().getSysExBufferSize() : 0;
    sysExSizeLabel->setText (sysExSizeTexts[option == 0 ? 0 : 1]);
}

void MIDI_Setup::toggleGlobalSettings()
{
    // A close still pending from the page's close box must not hit a page opened since.
    stopTimer();

    // A second press on GLOBALS closes the open page instead of opening another one.
    if (globalPage != nullptr)
    {
        closeGlobalSettings();
        return;
    }

    // Asks the instrument for its global parameters as the page opens.
    if (model != nullptr)
        model->requestGlobalDump();

    // The advice text and the page share the area below the main box, so only one of them is
    // visible at a time.
    globalsOpen = true;
    adviceLabel->setVisible (false);

    globalPage = std::make_unique<Global_Container> (model);
    addAndMakeVisible (*globalPage);
    globalPage->setBounds (38, 285, 750, 350);
    // Registered so that the page's close box reaches globalCommand.
    globalPage->addListener (this);
    globalPage->toFront (false);
    OverlayLayer::bringIntoView (*globalPage);
}

void MIDI_Setup::closeGlobalSettings()
{
    globalsOpen = false;

    if (globalPage != nullptr)
    {
        // The listener is removed before the page is destroyed, as in the destructor.
        globalPage->removeListener (this);
        removeChildComponent (globalPage.get());
        globalPage.reset();
    }

    // Restoring the advice label also brings back its backdrop in paint.
    adviceLabel->setVisible (true);
    repaint();
}

void MIDI_Setup::kyrbutClicked (KyrBut* button)
{
    // Clicks from any other button are ignored.
    if (button == okButton.get())
        sendCommand (MidiSetupCommand::confirm, 0);
    else if (button == globalsButton.get())
        toggleGlobalSettings();
}

void MIDI_Setup::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The size label reports a click through its change message. The check box's state goes to the
    // owner as 1 or 0.
    if (source == sysExSizeLabel.get())
        showSysExSizeMenu (*sysExSizeLabel);
    else if (source == checkBox.get())
        sendCommand (MidiSetupCommand::checkBoxClicked, checkBox->getTicked() ? 1 : 0);
}

void MIDI_Setup::globalCommand (int commandId, int)
{
    // The page's own callback is running: it is closed from the timer, not here.
    if (commandId == Global_Container::GlobalSettingsCloseCode)
        startTimer (globalsCloseDelayMs);
}

void MIDI_Setup::timerCallback()
{
    // The timer runs once: it is stopped before the page is closed, so each close request closes
    // the page once.
    stopTimer();
    closeGlobalSettings();
}

void MIDI_Setup::mouseDown (const juce::MouseEvent& e)
{
    const auto x = e.x;
    const auto y = e.y;

    // Clicks outside the inner width of the port boxes do nothing.
    if (x < 61 || x > 349)
        return;

    // Each range is the inside of a 24-pixel-tall box that paint draws at y 80 and y 130.
    if (y >= 81 && y <= 103)
        showPortMenu (MidiSetupCommand::midiInChosen);
    else if (y >= 131 && y <= 153)
        showPortMenu (MidiSetupCommand::midiOutChosen);
}

void MIDI_Setup::paint (juce::Graphics& g)
{
    // Lays a translucent black wash over whatever lies behind the overlay.
    g.fillAll (juce::Colour (0x88000000));

    const auto drawBox = [&g] (juce::Rectangle<float> box)
    {
        g.setColour (juce::Colour (0xdd15222a));
        g.fillRoundedRectangle (box, 10.0f);
        g.setColour (juce::Colour (0xdd457089));
        g.drawRoundedRectangle (box, 10.0f, 3.0f);
    };

    // The lower box is the advice text's backdrop, so it is left out while the global page
    // replaces the text.
    if (adviceLabel->isVisible())
        drawBox ({ 40.0f, 310.0f, 749.0f, 160.0f });

    drawBox ({ 40.0f, 20.0f, 749.0f, 250.0f });

    g.setFont (QuillonLookAndFeel::getArialFont (14.0f));
    g.setColour (juce::Colour (0xfff3f3f3));
    g.drawSingleLineText ("MIDI In Port", 60, 74);
    g.drawSingleLineText ("MIDI Out Port", 60, 124);
    g.drawSingleLineText ("SysEx Buffer Size:", 60, 184);

    g.setFont (QuillonLookAndFeel::getArialFont (12.0f));
    g.setColour (juce::Colour (0xff888888));
    g.drawSingleLineText ("Change only if receiving causes an error (Receiving SysEx).", 60, 204);

    if (checkBox->isVisible())
    {
        g.setFont (QuillonLookAndFeel::getArialFont (13.0f));
        g.setColour (juce::Colour (0xffffffff));
        // The caption starts 30 pixels to the right of the check box.
        g.drawText ("Control Program Change with Automation", checkBox->getX() + 30, checkBox->getY(), 300, 15,
                    juce::Justification::centredLeft, false);
    }

    // StringArray returns an empty string for an out-of-range index, so a stale selection draws a
    // blank box rather than failing.
    drawPortBox (g, 80, getSelectedInputName(), inputOpen);
    drawPortBox (g, 130, getSelectedOutputName(), outputOpen);
}
