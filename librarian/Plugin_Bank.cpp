/*
 * Builds the preset bank page: a list of the processor's program bank slots, a column of buttons
 * and a status label that shows the tooltip of the hovered button. Clicks go through libButClicked
 * to the LOAD and SAVE popup menus, to the file dialogs, or to the rename and set-current boxes.
 * Those boxes cover the whole page while they are open and report back through the listener
 * callbacks. Each change to the bank is made while holding the synth state's lock, and
 * programBankChanged then repaints the list and tells the host. Menus and file dialogs run modal
 * loops, so a SafePointer is checked after each one before the page is touched again. Closing is
 * signalled by a change message whose reason is closeReason.
 */
#include "librarian/Plugin_Bank.h"

#include "librarian/OnTopSuspender.h"
#include "plugin/VeltroAudioProcessor.h"
#include "storage/FileData.h"
#include "storage/FileMan.h"
#include "synth/DSI_Program.h"
#include "synth/ParDes.h"

#include <cstring>

namespace
{
    // The order matches ButtonIndex, which is how buttons[] is indexed throughout this file: LOAD
    // is 0 and DONE is 5.
    constexpr LibBut::Spec buttonSpecs[] = {
        { "LOAD",        LibBut::loadPresetId, "Load preset or preset bank from files." },
        { "SAVE",        LibBut::saveId,       "Save th current preset or preset bank." },
        { "APPLY",       LibBut::applyId,      "Apply the current preset from the preset bank." },
        { "RENAME",      LibBut::renameId,     "Rename the current preset." },
        { "SET CURRENT", LibBut::setCurrentId, "Import current preset to the preset bank." },
        { "DONE",        LibBut::doneId,       "" },
    };

    // True only when bytes holds at least the tag's length and begins with the tag's characters.
    // The terminating zero is not compared, so "AB" matches bytes starting "ABC".
    bool startsWithTag (const std::vector<uint8_t>& bytes, const char* tag)
    {
        const auto length = std::strlen (tag);
        return bytes.size() >= length && std::memcmp (bytes.data(), tag, length) == 0;
    }
}

Plugin_Bank::Plugin_Bank (VeltroAudioProcessor* processorToUse)
    : processor (processorToUse)
{
    // This page is the list's listener, so row presses and double clicks come back as
    // plugFileChanged and plugFileDoubleClicked.
    list = std::make_unique<Plugin_File> (processor, "Presets");
    list->setColumnWidths ({ 50, 180 });
    list->addListener (this);
    addAndMakeVisible (*list);

    LibBut::addButtons (*this, *this, buttonSpecs, buttons);

    // APPLY is created but hidden, and updateButtons keeps it hidden, because picking a row
    // already applies the preset through plugFileChanged.
    buttons[applyButton]->setVisible (false);

    statusLabel = std::make_unique<juce::Label>();
    statusLabel->setFont (juce::Font (15.0f));
    statusLabel->setJustificationType (juce::Justification::centredLeft);
    statusLabel->setEditable (false);
    statusLabel->setColour (juce::Label::textColourId, juce::Colour (0xffcebdbd));
    addAndMakeVisible (*statusLabel);

    setSize (500, 600);
    // This runs last so that RENAME starts hidden: setColumnWidths has just reset the list's
    // selected slot to -1.
    updateButtons();
}

Plugin_Bank::~Plugin_Bank() = default;

//==============================================================================
void Plugin_Bank::updateButtons()
{
    // Visibility is changed only when it differs, since updateButtons also runs on every resize.
    const auto set = [] (LibBut& button, bool visible)
    {
        if (button.isVisible() != visible)
            button.setVisible (visible);
    };

    set (*buttons[loadButton], true);
    set (*buttons[setCurrentButton], true);
    set (*buttons[doneButton], true);
    set (*buttons[saveButton], true);
    // RENAME is shown only while the list has a selected slot; the list keeps that slot within
    // 0..numSlots-1 or at -1.
    set (*buttons[renameButton], list->getSelectedSlot() >= 0);
    set (*buttons[applyButton], false);
}

void Plugin_Bank::sendCloseMessage()
{
    // The reason is set before broadcasting so a listener can tell a close request apart by
    // reading getChangeReason().
    changeReason = closeReason;
    sendChangeMessage();
}

void Plugin_Bank::applySelectedPreset()
{
    // Does nothing without a processor or while no slot is selected (-1).
    if (processor != nullptr && list->getSelectedSlot() >= 0)
        processor->setCurrentProgram (list->getSelectedSlot());
}

void Plugin_Bank::programBankChanged()
{
    // Repainting makes the list read every name and category again through getRowName and
    // getRowCategory.
    list->repaint();

    // The host shows the preset names as its program names.
    if (processor != nullptr)
        processor->updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withProgramChanged (true));
}

void Plugin_Bank::coverPage (juce::Component& box)
{
    // The box takes the page's whole area and comes to the front without taking focus, covering
    // the list and the buttons.
    box.setBounds (getLocalBounds());
    box.setVisible (true);
    box.toFront (false);
}

void Plugin_Bank::hideBox (juce::Component* box)
{
    // Null is accepted because each box is created only on its first use. Besides being hidden,
    // the box is moved off the page.
    if (box == nullptr)
        return;

    box->setVisible (false);
    box->setBounds (-100, -100, 50, 50);
}

//==============================================================================
void Plugin_Bank::askRenamePreset()
{
    const auto slot = list->getSelectedSlot();

    if (processor == nullptr || ! juce::isPositiveAndBelow (slot, Bank_Program::numSlots))
        return;

    // Name and category are copied while the lock is held, and the lock is released before any
    // dialog work starts.
    juce::String name;
    int category = 0;

    {
        auto& state = processor->getSynthState();
        const juce::ScopedLock sl (state.getLock());
        name = state.getProgramBank().getSlotName (slot);
        category = state.getProgramBank().getSlotCategory (slot);
    }

    // The box is created on the first rename and reused afterwards; this page receives its OK, No
    // and Cancel.
    if (renameBox == nullptr)
    {
        renameBox = std::make_unique<TextInputCont>();
        addChildComponent (*renameBox);
        renameBox->addListener (this);
    }

    renameBox->showEditor (true);
    coverPage (*renameBox);
    // textMsgOk reads the slot back from its requestType, so the slot renamed is the one selected
    // when the box opened. Trailing blanks are trimmed only in the prompt.
    renameBox->setup ("Rename " + name.trimEnd() + ":", name, "CANCEL", "OK", {}, category, renameRequest, slot);

    if (renameBox->isShowing())
        renameBox->getEditor().grabKeyboardFocus();
}

void Plugin_Bank::textMsgOk (int requestCode, int requestType)
{
    // A doneId request closes the page instead; any other request first hides the rename box.
    if (requestCode == LibBut::doneId)
    {
        sendCloseMessage();
        return;
    }

    hideBox (renameBox.get());

    // Nothing is stored for a request other than renameRequest or for a slot outside
    // 0..numSlots-1.
    if (requestCode != renameRequest || processor == nullptr || ! juce::isPositiveAndBelow (requestType, Bank_Program::numSlots))
        return;

    const auto slot = requestType;
    const auto text = renameBox->getEditorText();
    // The category is clamped to one byte; for example, 300 is stored as 255.
    const auto category = juce::jlimit (0, 255, renameBox->getCategory());
    auto& state = processor->getSynthState();
    bool current = false;

    {
        const juce::ScopedLock sl (state.getLock());
        auto& bank = state.getProgramBank();

        // An empty text keeps the old name, but the category is still applied.
        if (text.isNotEmpty())
            bank.setSlotName (slot, text);

        bank.setSlotCategory (slot, category);

        // The current preset's name is also the edit buffer's: rename both, or
        // the next save of the host state would bring the old name back.
        current = state.getCurrentSlot() == slot;

        if (current)
        {
            // The bytes are copied exactly as the bank now stores them, so the edit buffer holds
            // the same name and category bytes as the slot.
            const auto record = bank.getSlot (slot);

            for (int i = 0; i < Bank_Program::nameLength; ++i)
                bank.setEditBufferByte (Bank_Program::nameOffset + i, record[(size_t) (Bank_Program::nameOffset + i)]);

            bank.setEditBufferByte (Bank_Program::categoryOffset, record[(size_t) Bank_Program::categoryOffset]);
        }
    }

    // The event is posted only when the edit buffer was changed, and only after the lock has been
    // released.
    if (current)
        state.postEvent (SynthEvent::editBufferLoaded);

    programBankChanged();
    updateButtons();
}

void Plugin_Bank::textMsgNo (int requestCode, int)
{
    if (requestCode == LibBut::doneId)
    {
        sendCloseMessage();
        return;
    }

    hideBox (renameBox.get());
}

void Plugin_Bank::textMsgCancel (int, int)
{
    // Cancel only hides the box, even for a doneId request, unlike OK and No.
    hideBox (renameBox.get());
}

//==============================================================================
void Plugin_Bank::showSetCurrentDialog()
{
    // The box is created on first use and shares the processor; this page receives
    // textSetCurAccepted and textSetCurCancelled.
    if (setCurrentBox == nullptr)
    {
        setCurrentBox = std::make_unique<TextSetCurCont> (processor);
        addChildComponent (*setCurrentBox);
        setCurrentBox->addListener (this);
    }

    setCurrentBox->getEditor().setVisible (true);
    coverPage (*setCurrentBox);
    setCurrentBox->fillFromCurrentProgram();

    if (setCurrentBox->isShowing())
    {
        setCurrentBox->getEditor().grabKeyboardFocus();
        // All the text is selected so that typing replaces the proposed name at once.
        setCurrentBox->getEditor().selectAll();
    }
}

void Plugin_Bank::textSetCurAccepted (int targetSlot)
{
    // The box is hidden first, so it closes even when the slot is out of range and nothing is
    // stored.
    hideBox (setCurrentBox.get());

    if (processor == nullptr || ! juce::isPositiveAndBelow (targetSlot, Bank_Program::numSlots))
        return;

    auto& state = processor->getSynthState();

    {
        const juce::ScopedLock sl (state.getLock());
        // The edit buffer is passed through DSI_Program only to set the new name; its raw bytes
        // then replace the target slot, all under the lock.
        const auto editBuffer = state.getProgramBank().getEditBuffer();
        DSI_Program program;
        program.setData (editBuffer.data(), editBuffer.size());
        program.setName (setCurrentBox->getNameText());
        state.getProgramBank().setSlotBytes (targetSlot, program.getRawData());
    }

    // setSelectedRow notifies no listener, so plugFileChanged does not apply the same slot a
    // second time.
    processor->setCurrentProgram (targetSlot);
    list->setSelectedRow (targetSlot);
    programBankChanged();
    updateButtons();
}

void Plugin_Bank::textSetCurCancelled()
{
    hideBox (setCurrentBox.get());
}

//==============================================================================
void Plugin_Bank::importSynthBank (int bankIndex)
{
    if (processor == nullptr || ! juce::isPositiveAndBelow (bankIndex, MidiCntrState::numBanks))
        return;

    {
        auto& state = processor->getSynthState();
        const juce::ScopedLock sl (state.getLock());
        // importBankPrograms takes the same lock again. This works because juce::CriticalSection
        // is re-entrant on the same thread.
        list->importBankPrograms (state.getBank (bankIndex), Bank_Program::numSlots);
    }

    programBankChanged();
    updateButtons();
}

void Plugin_Bank::importSysExBankFile()
{
    // The page refreshes and the host is told only when at least one program was taken from the
    // file.
    if (list->importSysExBankFile())
    {
        programBankChanged();
        updateButtons();
    }
}

void Plugin_Bank::clearMenuItems()
{
    menuIds.clear();
    menuTexts.clear();
}

void Plugin_Bank::addMenuItem (int id, const juce::String& text)
{
    // Ids and texts go into two parallel containers, and this is the only place that adds to them,
    // so they always stay the same length.
    menuIds.push_back (id);
    menuTexts.add (text);
}

int Plugin_Bank::showMenu (LibBut& button)
{
    juce::PopupMenu menu;

    for (size_t i = 0; i < menuIds.size(); ++i)
    {
        // An id of 0 or below becomes a separator and its text is ignored; 0 is also what showAt
        // returns when the menu is dismissed.
        if (menuIds[i] <= 0)
            menu.addSeparator();
        else
            menu.addItem (menuIds[i], menuTexts[(int) i]);
    }

    // The look-and-feel is kept in a local until showAt returns, which keeps it alive while the
    // menu is on screen.
    const auto look = ParDes::getMenuLookAndFeel();
    menu.setLookAndFeel (look.get());
    return menu.showAt (&button);
}

void Plugin_Bank::showLoadMenu()
{
    clearMenuItems();
    addMenuItem (loadPresetItem, "Load Single Preset File");
    addMenuItem (loadPresetBankItem, "Load Preset Bank File");
    addMenuItem (0, {});
    addMenuItem (loadSysexBankItem, "Load Program Bank From File");

    if (processor != nullptr)
    {
        for (int bank = 0; bank < MidiCntrState::numBanks; ++bank)
        {
            // Banks are grouped in fours by a separator before every fourth one; with eight banks,
            // separators come before banks 0 and 4.
            if (bank % 4 == 0)
                addMenuItem (0, {});

            // The id is firstSynthBankItem plus the bank index, for example 103 for bank 3, and
            // handleLoadChoice turns it back into the index.
            addMenuItem (firstSynthBankItem + bank, "Load From " + processor->getSynthState().getBank (bank).getName());
        }
    }

    // The choice is acted on only if the page still exists after the menu's modal loop.
    const SafePointer<Plugin_Bank> alive (this);
    const auto choice = showMenu (*buttons[loadButton]);

    if (alive != nullptr)
        handleLoadChoice (choice);
}

void Plugin_Bank::handleLoadChoice (int choice)
{
    const SafePointer<Plugin_Bank> alive (this);

    // Every branch except importSynthBank opens a file dialog, so the page is checked again before
    // list is touched. A choice of 0 only refreshes.
    if (choice == loadPresetItem)
        loadPresetFile();
    else if (choice == loadPresetBankItem)
        loadPresetBankFile();
    else if (choice == loadSysexBankItem)
        importSysExBankFile();
    else if (choice >= firstSynthBankItem && choice < firstSynthBankItem + MidiCntrState::numBanks)
        importSynthBank (choice - firstSynthBankItem);

    if (alive == nullptr)
        return;

    list->repaint();
    updateButtons();
}

juce::String Plugin_Bank::getSavePresetText()
{
    if (processor == nullptr)
        return "Save Preset as";

    auto& state = processor->getSynthState();
    // The slot is looked up before the lock is taken. For a stored name "Pad" followed by blanks,
    // the result is "Save Pad Preset as".
    const auto slot = state.getCurrentSlotForUse();
    const juce::ScopedLock sl (state.getLock());
    return "Save " + state.getProgramBank().getSlotName (slot).trimEnd() + " Preset as";
}

void Plugin_Bank::showSaveMenu()
{
    clearMenuItems();
    addMenuItem (savePresetItem, getSavePresetText());
    addMenuItem (savePresetBankItem, "Save Preset Bank as");

    const SafePointer<Plugin_Bank> alive (this);
    const auto choice = showMenu (*buttons[saveButton]);

    if (alive != nullptr)
        handleSaveChoice (choice);
}

void Plugin_Bank::handleSaveChoice (int choice)
{
    const SafePointer<Plugin_Bank> alive (this);

    if (choice == savePresetItem)
        savePresetFile();
    else if (choice == savePresetBankItem)
        savePresetBankFile();

    if (alive != nullptr)
        updateButtons();
}

//==============================================================================
bool Plugin_Bank::chooseFile (int mode, int kind, const juce::String& defaultName, juce::File& chosen)
{
    FileMan fileMan;
    bool confirmed = false;

    {
        // The suspender's scope ends as soon as the dialog returns, which restores the window
        // flag. chosen is left unchanged on cancel.
        const OnTopSuspender suspender (this);
        confirmed = fileMan.browse (mode, kind, defaultName);
    }

    if (confirmed)
        chosen = juce::File (fileMan.getChosenPath());

    return confirmed;
}

bool Plugin_Bank::loadPresetFile()
{
    const SafePointer<Plugin_Bank> alive (this);
    juce::File file;

    // Returns false on cancel, when the page was deleted during the dialog, or when there is no
    // processor.
    if (! chooseFile (FileMan::openMode, FileMan::loadPresetKind, {}, file) || alive == nullptr || processor == nullptr)
        return false;

    // Only a whole program chunk under its own tag: anything else would put
    // foreign bytes into the current preset.
    const auto bytes = FileData::readFileData (file);

    // A file shorter than programChunkSize, or one without the program chunk tag, is rejected and
    // nothing changes.
    if (bytes.size() < MidiCntrState::programChunkSize || ! startsWithTag (bytes, MidiCntrState::programChunkTag))
        return false;

    // The whole file is handed over, including any bytes past the chunk size.
    processor->setCurrentProgramStateInformation (bytes.data(), (int) bytes.size());
    programBankChanged();
    return true;
}

bool Plugin_Bank::loadPresetBankFile()
{
    const SafePointer<Plugin_Bank> alive (this);
    juce::File file;

    if (! chooseFile (FileMan::openMode, FileMan::loadPresetBankKind, {}, file) || alive == nullptr || processor == nullptr)
        return false;

    const auto bytes = FileData::readFileData (file);

    // A bank file needs at least bankChunkSize bytes and the bank chunk tag. It then replaces the
    // whole plug-in state, not only the current preset.
    if (bytes.size() < MidiCntrState::bankChunkSize || ! startsWithTag (bytes, MidiCntrState::bankChunkTag))
        return false;

    processor->setStateInformation (bytes.data(), (int) bytes.size());
    programBankChanged();
    return true;
}

bool Plugin_Bank::savePresetFile()
{
    if (processor == nullptr)
        return false;

    const SafePointer<Plugin_Bank> alive (this);
    juce::String name;

    {
        auto& state = processor->getSynthState();
        // As in getSavePresetText, the slot is looked up before the lock is taken and the name is
        // read under it.
        const auto slot = state.getCurrentSlotForUse();
        const juce::ScopedLock sl (state.getLock());
        name = state.getProgramBank().getSlotName (slot).trimEnd();
    }

    // A name such as "Lead/Bass" becomes a legal file name in the dialog.
    juce::File file;

    if (! chooseFile (FileMan::saveMode, FileMan::savePresetKind, juce::File::createLegalFileName (name), file) || alive == nullptr)
        return false;

    // The chunk is taken only after the dialog closes, so it holds the current program as it is at
    // the moment the user confirms.
    juce::MemoryBlock chunk;
    processor->getCurrentProgramStateInformation (chunk);
    return FileData::writeBlockToFile (file, chunk);
}

bool Plugin_Bank::savePresetBankFile()
{
    if (processor == nullptr)
        return false;

    const SafePointer<Plugin_Bank> alive (this);
    juce::File file;

    if (! chooseFile (FileMan::saveMode, FileMan::savePresetBankKind, "Prophet 12 Preset Bank", file) || alive == nullptr)
        return false;

    // A preset bank file is the program bank alone: the host state's controllers'
    // block after the fixed layout stays out of it.
    juce::MemoryBlock chunk;
    processor->getStateInformation (chunk);
    chunk.setSize (MidiCntrState::bankChunkSize);
    return FileData::writeBlockToFile (file, chunk);
}

//==============================================================================
void Plugin_Bank::libButClicked (LibBut* button, int buttonId)
{
    // Clicks from buttons this page does not own are ignored.
    if (std::none_of (buttons.begin(), buttons.end(), [button] (const auto& b) { return b.get() == button; }))
        return;

    switch (buttonId)
    {
        case LibBut::doneId:
        // cancelId has no button on this page, but it closes the page just like DONE.
        case LibBut::cancelId:     sendCloseMessage(); break;
        case LibBut::renameId:     askRenamePreset(); break;
        case LibBut::applyId:      applySelectedPreset(); break;
        case LibBut::saveId:       showSaveMenu(); break;
        case LibBut::loadPresetId: showLoadMenu(); break;
        case LibBut::setCurrentId: showSetCurrentDialog(); break;
        default: break;
    }
}

void Plugin_Bank::libButEntered (LibBut* button, int)
{
    // The status label shows the hovered button's tooltip, and libButExited clears it.
    if (button != nullptr)
        statusLabel->setText (button->tooltip, juce::dontSendNotification);
}

void Plugin_Bank::libButExited (LibBut*, int)
{
    statusLabel->setText ({}, juce::dontSendNotification);
}

void Plugin_Bank::plugFileChanged (int, int)
{
    // Every list notification, including the second one sent for a right click, refreshes the
    // buttons and applies the selected preset at once.
    updateButtons();
    applySelectedPreset();
}

void Plugin_Bank::plugFileDoubleClicked (int, int)
{
    // A double click acts as pressing DONE.
    buttons[doneButton]->notifyClicked();
}

//==============================================================================
void Plugin_Bank::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // The list shows 15 rows of the default height.
    list->setListBounds (15 * LibListView::defaultRowHeight);
    buttons[loadButton]->setTopLeft (w - 120, 10);
    buttons[saveButton]->setTopLeft (w - 120, 50);
    // The lower buttons are placed from the bottom edge so they follow the page's height; all the
    // buttons sit 120 pixels from the right edge.
    buttons[setCurrentButton]->setTopLeft (w - 120, h - 170);
    buttons[renameButton]->setTopLeft (w - 120, h - 130);
    buttons[doneButton]->setTopLeft (w - 120, h - 40);
    // Besides being hidden, APPLY is placed at a negative x, off the page.
    buttons[applyButton]->setTopLeft (-(w - 120), h - 90);
    statusLabel->setBounds (400, h - 30, 400, 24);

    // An open box is resized with the page so it keeps covering it; hidden boxes stay off the
    // page.
    for (auto* box : { (juce::Component*) renameBox.get(), (juce::Component*) setCurrentBox.get() })
        if (box != nullptr && box->isVisible())
            box->setBounds (getLocalBounds());

    updateButtons();
}

void Plugin_Bank::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff373535));
    g.setColour (juce::Colour (0xff0a0a0a));
    // A 2-pixel near-black line is drawn 4 pixels below the top.
    g.fillRect (0, 4, getWidth(), 2);
}
