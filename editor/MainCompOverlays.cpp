#include "editor/MainComp.h"

#include "editor/EditorPanel.h"
#include "editor/MidiSetupCommand.h"
#include "synth/MidiCntrState.h"

namespace
{
    // The room the dialogs' fixed layouts take, with a margin: the set-up's boxes
    // with the global page open, the write dialog's grid of two rows beside the
    // bank buttons, and the connection check's box with three lines of advice.
    constexpr int midiSetupWidth = 800;
    constexpr int midiSetupHeight = 645;
    constexpr int writeDialogWidth = 672;
    constexpr int writeDialogHeight = 216;
    constexpr int connectionCheckTallestBox = 3 * 20 + 50;
    constexpr int margin = 10;
}

//==============================================================================
// The overlays over the window: MIDI set-up and connection check, about panel,
// write dialog and message box.
void MainComp::showMidiSetup (bool show)
{
    if (! show)
    {
        model->loadOrSavePortSettings (1);
        midiSetup.close();
        return;
    }

    auto& setup = midiSetup.open (std::make_unique<MIDI_Setup> (model), false);
    setup.addChangeListener (this);
    setup.readPorts();
    setup.setStatusText (statusText);
    layoutOverlays();
    model->requestGlobalDump();
}

void MainComp::showMidiScan (bool show)
{
    model->setScanActive (show);

    if (! show)
    {
        connectionCheck.close();
        return;
    }

    auto& check = connectionCheck.open (std::make_unique<MIDI_scan> (model), false);
    check.addChangeListener (this);
    // Below the set-up's boxes: in a small window the layer scrolls down to it.
    overlayLayer.scrollToShow (check.getBounds().withHeight (connectionCheckTallestBox));
    check.startScan();
}

void MainComp::handleMidiSetupCommand (int code, int value)
{
    auto* setup = midiSetup.get();

    if (setup == nullptr)
        return;

    switch (MidiSetupCommand::perform (*model, *setup, code, value))
    {
        case MidiSetupCommand::Result::closeSetup:
            midiSetup.close();
            break;

        case MidiSetupCommand::Result::reopenConnectionCheck:
            showMidiScan (false);
            showMidiScan (true);
            break;

        case MidiSetupCommand::Result::done:
            break;
    }
}

void MainComp::showAboutPanel (bool show, int closeDelayMs)
{
    if (! show)
    {
        if (model->isScanActive())
            showMidiScan (false);

        if (auto* panel = aboutPanel.get())
            panel->close();

        aboutPanel.close();
        return;
    }

    auto& panel = aboutPanel.open (std::make_unique<AboutPanel> (getWidth(), closeDelayMs), true);
    panel.addChangeListener (this);
    layoutChildren();
}

void MainComp::showWriteDialog (bool show)
{
    if (! show)
    {
        writeDialog.close();
        return;
    }

    juce::String name;
    int category = 0;
    {
        const juce::ScopedLock sl (model->getLock());
        const auto& programBank = model->getProgramBank();
        name = programBank.getEditBufferName();
        category = programBank.getEditBufferByte (Bank_Program::categoryOffset);
    }

    auto& dialog = writeDialog.open (std::make_unique<WriteSnd> (model, model->getCurrentBank(), model->getCurrentProgram(),
                                                                 name, category),
                                     false);
    dialog.getWriteButton().addListener (this);
    dialog.getCancelButton().addListener (this);
    dialog.getLcd().addChangeListener (this);
    layoutOverlays();
    // Once the list has its height: it opens on the destination the display shows.
    dialog.getGrid().setSelectedRow (dialog.getDestinationProgram());
    dialog.setVisible (true);
}

void MainComp::writeProgramFromDialog()
{
    auto* dialog = writeDialog.get();

    if (dialog == nullptr)
        return;

    setCurrentBankProgram (dialog->getDestinationBank(), dialog->getDestinationProgram());
    dialog->writeToInstrument();
    refillGrid();

    // The dialog's own WRITE button is calling: the slot defers the deletion.
    showWriteDialog (false);
}

void MainComp::showMessage (const juce::String& text)
{
    auto& box = messageBox.open (std::make_unique<MsgCont> (text, getWidth(), getHeight()), true);
    box.getOkButton().addListener (this);
    box.getCancelButton().addListener (this);
}

void MainComp::closeMessageBox()
{
    messageBox.close();
}

void MainComp::showPanel (int code, bool show, int arg)
{
    // While the write dialog is open only the dialog itself can be toggled.
    if (writeDialog.isOpen() && code != writePanel)
        return;

    switch (code)
    {
        case writePanel:     showWriteDialog (show); break;
        case aboutPanelCode: showAboutPanel (show, arg); break;
        case bankPanel:      showBankPanel (show); break;
        case midiSetupPanel: showMidiSetup (show); break;
        default: break;
    }
}

//==============================================================================
void MainComp::layoutOverlays()
{
    const auto room = overlayLayer.layOut (getLocalBounds(), overlayRoomNeeded());

    if (auto* dialog = writeDialog.get())
        dialog->layoutControls (topBarHeight, room.x, room.y - topBarHeight);

    if (auto* setup = midiSetup.get())
        setup->layoutControls (room.x, room.y);
}

juce::Point<int> MainComp::overlayRoomNeeded() const
{
    juce::Point<int> room;
    const auto include = [&room] (int width, int height) { room = { juce::jmax (room.x, width), juce::jmax (room.y, height) }; };

    if (midiSetup.isOpen())
        include (midiSetupWidth, midiSetupHeight);

    if (writeDialog.isOpen())
        include (writeDialogWidth, topBarHeight + writeDialogHeight);

    if (auto* check = connectionCheck.get())
        include (check->getRight() + margin, check->getY() + connectionCheckTallestBox + margin);

    return room;
}
