/*
 * Builds the editor's popup menus, shows each one synchronously, and turns the chosen item id into
 * calls on the model, the editor panel or the clipboard. Each menu follows the same three steps:
 * buildX creates items with fixed id ranges, showX runs it through showMenuSync anchored to a
 * top-bar button or the mouse, and applyX decodes the id. An id of 0 means the menu was dismissed,
 * so no apply runs. Program-bank reads happen under the model's lock, and file dialogs and posted
 * events happen after the lock is released. The clipboard and clipboardFull are shared by the edit
 * menu and the grid row menu.
 */
#include "editor/MainComp.h"

#include "editor/BankComp.h"
#include "editor/EditorPanel.h"
#include "editor/KyrGrid.h"
#include "editor/ModalMenu.h"
#include "plugin/VeltroAudioProcessor.h"
#include "storage/FileMan.h"
#include "synth/DSI_Program.h"
#include "synth/MidiCntrState.h"
#include "synth/ParDes.h"
#include "synth/SynthEvent.h"

namespace
{
    // One entry of the Voice Parameters submenu: the menu item id and the editor section the panel
    // scrolls to when it is picked.
    struct VoiceItem
    {
        // Menu item id, kept in 101..109 so it cannot clash with the edit menu's ids 1 and 2.
        int id;
        const char* text;
        // Section index for EditorPanel::scrollToSection; it is not always id minus 100, since 108
        // maps to 10.
        int target;
    };

    // Texts as the instrument's owners know them, inner spaces included.
    constexpr VoiceItem voiceItems[] {
        { 101, "OSCILLATORS            [1] ", 1 },
        { 102, "CHARACTER                [2] ", 2 },
        { 103, "VCA / LPF / HPF           [3] ", 3 },
        { 104, "HPF / FEEDBACK           [4] ", 4 },
        { 105, "VCA                           [5] ", 5 },
        { 106, "FEEDBACK  / DELAY      [6] ", 6 },
        { 107, "LFO                            [7] ", 7 },
        { 108, "MODS                        [8] ", 10 },
        { 109, "ARP / SLIDERS            [9] ", 11 },
    };

    // Returns the app bar's function button at index, used as the anchor a menu drops from;
    // callers pass the app bar's own index fields.
    juce::Component* functionButton (EditorPanel& panel, int index)
    {
        return panel.appBar->functionButtons[index];
    }

    juce::String bankMenuName (int bank)
    {
        // Banks 0..3 are user banks and 4 and up are factory banks; bank 2 gives "User Bank 3" and
        // bank 5 gives "Factory Bank 2".
        return bank < 4 ? "User Bank " + juce::String (bank + 1) : "Factory Bank " + juce::String (bank - 3);
    }
}

//==============================================================================
int MainComp::showMenuSync (const juce::PopupMenu& menu, juce::Component* attachTo)
{
    // The menu runs a nested modal loop, which is only valid on the message thread.
    jassert (juce::MessageManager::existsAndIsCurrentThread());

    // The window can be deleted while the nested loop runs; the SafePointer becomes null if that
    // happens.
    const juce::Component::SafePointer<MainComp> self (this);

    auto options = juce::PopupMenu::Options();

    // With an anchor the menu opens beside that component, otherwise at the mouse position.
    if (attachTo != nullptr)
        options = options.withTargetComponent (attachTo);
    else
        options = options.withMousePosition();

    // A nested loop with the shared popup look: the host may close the window meanwhile.
    const auto result = ModalMenu::show (menu, options);

    // If this component was deleted, 0 is returned, the same as a dismissed menu, so callers that
    // check id != 0 never touch a deleted object.
    return self != nullptr ? result : 0;
}

//==============================================================================
// Top bar
void MainComp::appBarCommand (int id)
{
    // Banks, MIDI and About do nothing while the write dialog is open; the write command always
    // toggles, so the dialog can still be closed.
    switch (id)
    {
        case reloadCommand:  reloadEditBuffer(); break;
        case receiveCommand: requestEditBuffer(); break;
        case editCommand:    showEditMenu(); break;
        case fileCommand:    showFileMenu(); break;
        case sendCommand:    showSendMenu(); break;

        case banksCommand:
            if (! writeDialog.isOpen())
                showBankPanel (! bankPanelShown);
            break;

        case midiCommand:
            if (! writeDialog.isOpen())
                showMidiSetup (! midiSetup.isOpen());
            break;

        case aboutCommand:
            if (! writeDialog.isOpen())
                showAboutPanel (! aboutPanel.isOpen(), 0);
            break;

        case writeCommand:
            showWriteDialog (! writeDialog.isOpen());
            break;

        default:
            break;
    }
}

//==============================================================================
// Shared program operations
void MainComp::reloadEditBuffer()
{
    {
        // Lock held for both the read and the write so the buffer cannot change between them.
        const juce::ScopedLock sl (model->getLock());
        auto& programBank = model->getProgramBank();
        // The edit buffer is copied first so setEditBuffer reads from a separate block instead of
        // the buffer it replaces.
        const auto copy = programBank.copyEditBuffer();
        programBank.setEditBuffer (static_cast<const uint8_t*> (copy.getData()), copy.getSize());
    }

    // Posted after the lock scope ends, so listeners that take the lock again are not called while
    // it is held.
    model->postEvent (SynthEvent::editBufferLoaded);
}

// Snapshots the edit buffer into the clipboard, then reloads the edit buffer, which posts
// editBufferLoaded again.
void MainComp::copyEditBuffer()
{
    // Filled under the lock, then used after the lock is released to build the clipboard program.
    Bank_Program::Record record;
    {
        const juce::ScopedLock sl (model->getLock());
        record = model->getProgramBank().getEditBuffer();
    }

    auto copy = std::make_unique<DSI_Program>();
    copy->setRawData (record.data(), record.size());
    clipboard = std::move (copy);
    clipboardFull = true;

    reloadEditBuffer();
}

void MainComp::pasteProgram (bool toBank, int bank, int program)
{
    // An empty clipboard makes paste a no-op.
    if (! clipboardFull || clipboard == nullptr)
        return;

    const auto record = clipboard->getData();
    // With toBank true the record goes into the given bank slot, not the edit buffer.
    model->storeProgram (toBank, bank, program, record.data(), record.size());
}

juce::String MainComp::formatBankSlot (int bank, int program)
{
    // Same bank split as bankMenuName; bank 5, program 0 gives "F2:1", and bank 0, program 9 gives
    // "U1:10".
    const auto prefix = bank < 4 ? "U" + juce::String (bank + 1) : "F" + juce::String (bank - 3);
    return prefix + ":" + juce::String (program + 1);
}

void MainComp::requestEditBuffer()
{
    model->sendRequest (6, 0, 0);
}

bool MainComp::loadBankFile (int bank)
{
    // Bank numbers outside 0..numBanks-1 return false before any dialog opens.
    if (! juce::isPositiveAndBelow (bank, MidiCntrState::numBanks))
        return false;

    // Both on the stack: the window may be closed while the dialog runs, the model
    // outlives it.
    auto* const state = model;
    FileMan files;

    // Returns false if the chooser is cancelled or the file holds no dump.
    if (! files.chooseSysexBankFile() || files.getDumpCount() < 1)
        return false;

    // Succeeds only when the import reports at least one program stored.
    return state->importSysexBank (bank, files.getFileBytes()) > 0;
}

// Replaces the edit buffer under the lock and then notifies listeners, the same as
// reloadEditBuffer but with outside data.
void MainComp::writeEditBuffer (const uint8_t* data, size_t size)
{
    {
        const juce::ScopedLock sl (model->getLock());
        model->getProgramBank().setEditBuffer (data, size);
    }

    model->postEvent (SynthEvent::editBufferLoaded);
}

// Linear search of voiceItems; 108 gives 10, and any id not in the table gives -1, which
// applyEditMenu treats as "not a voice item".
int MainComp::sectionTargetForVoiceItem (int id) noexcept
{
    for (const auto& item : voiceItems)
        if (item.id == id)
            return item.target;

    return -1;
}

//==============================================================================
// EDIT
juce::PopupMenu MainComp::buildEditMenu() const
{
    juce::String editName;
    {
        // The name is read under the lock because the program bank is shared with the model's
        // other users.
        const juce::ScopedLock sl (model->getLock());
        editName = model->getProgramBank().getEditBufferName();
    }

    juce::PopupMenu menu;
    menu.addItem (1, "Copy Program: " + editName);
    // The paste item stays enabled even when the clipboard is empty; applyEditMenu checks the
    // clipboard again before writing.
    menu.addItem (2, clipboardFull && clipboard != nullptr ? "Paste " + clipboard->getName() : juce::String ("Paste "));
    menu.addSeparator();

    juce::PopupMenu voice;
    for (const auto& item : voiceItems)
        voice.addItem (item.id, item.text);

    // Submenu items keep their own ids 101..109, which applyEditMenu resolves through
    // sectionTargetForVoiceItem.
    menu.addSubMenu ("Voice Parameters ", voice);
    return menu;
}

void MainComp::showEditMenu()
{
    const auto id = showMenuSync (buildEditMenu(), functionButton (*editorPanel, editorPanel->appBar->editButtonIndex));

    if (id != 0)
        applyEditMenu (id);
}

void MainComp::applyEditMenu (int id)
{
    // Id 1 copies the edit buffer into the clipboard.
    if (id == 1)
    {
        copyEditBuffer();
    }
    else if (id == 2)
    {
        // Paste from this menu replaces the edit buffer, whereas the grid row menu pastes into a
        // bank slot.
        if (clipboardFull && clipboard != nullptr)
        {
            const auto record = clipboard->getData();
            writeEditBuffer (record.data(), record.size());
        }
    }
    else if (const auto target = sectionTargetForVoiceItem (id); target >= 0)
    {
        editorPanel->scrollToSection (target);
    }
}

//==============================================================================
// FILE
juce::PopupMenu MainComp::buildFileMenu() const
{
    juce::String editName;
    {
        const juce::ScopedLock sl (model->getLock());
        editName = model->getProgramBank().getEditBufferName();
    }

    juce::PopupMenu menu;
    menu.addItem (1, "Load Single Program");
    menu.addItem (2, "Save " + editName);
    menu.addSeparator();
    menu.addItem (3, "About");
    return menu;
}

void MainComp::showFileMenu()
{
    const auto id = showMenuSync (buildFileMenu(), functionButton (*editorPanel, editorPanel->appBar->fileButtonIndex));

    if (id != 0)
        applyFileMenu (id);
}

void MainComp::applyFileMenu (int id)
{
    // The file chooser may run its own loop during which the window can close; the pointer is
    // checked after it returns.
    const juce::Component::SafePointer<MainComp> self (this);

    if (id == 1)
    {
        FileMan files;

        // Nothing is written if the user cancels or the window is gone.
        if (! files.chooseSysexProgramFile() || self == nullptr)
            return;

        // If no program could be read from the file, the edit buffer is left unchanged.
        if (auto* program = files.getProgram())
        {
            const auto record = program->getData();
            writeEditBuffer (record.data(), record.size());
        }
    }
    else if (id == 2)
    {
        // Copied under the lock so the save dialog runs without holding it.
        Bank_Program::Record record;
        {
            const juce::ScopedLock sl (model->getLock());
            record = model->getProgramBank().getEditBuffer();
        }

        FileMan files;
        files.saveSysexProgramFile (record.data(), record.size());
    }
    else if (id == 3)
    {
        // Same guard as the top bar's About command: ignored while the write dialog is open.
        if (! writeDialog.isOpen())
            showAboutPanel (! aboutPanel.isOpen(), 0);
    }
}

//==============================================================================
// SEND: the item's program becomes the edit buffer, which then goes to the instrument.
juce::PopupMenu MainComp::buildSendMenu() const
{
    // The slot is taken before the lock; only the two names are read under it.
    const auto slot = model->getCurrentSlotForUse();
    juce::String editName, slotName;
    {
        const juce::ScopedLock sl (model->getLock());
        editName = model->getProgramBank().getEditBufferName();
        slotName = model->getProgramBank().getSlotName (slot);
    }

    juce::PopupMenu menu;
    menu.addItem (1, "Current Preset: " + editName);
    menu.addItem (2, "FX Bank Preset: " + slotName);
    return menu;
}

void MainComp::showSendMenu()
{
    const auto id = showMenuSync (buildSendMenu(), functionButton (*editorPanel, editorPanel->appBar->sendButtonIndex));

    if (id != 0)
        applySendMenu (id);
}

void MainComp::applySendMenu (int id)
{
    // Id 1 resends the edit buffer as it is, and id 2 first replaces it with the current slot's
    // program; any other id returns without sending.
    if (id == 1)
        reloadEditBuffer();
    else if (id == 2)
        model->loadCurrentSlotToEditBuffer();
    else
        return;

    // The user's own command: a program picked, loaded or received plays on the
    // instrument without being written over a stored one.
    model->sendEditBufferDump();
}

//==============================================================================
// Channel
juce::PopupMenu MainComp::buildChannelMenu()
{
    juce::PopupMenu menu;

    // Item ids equal the channel numbers 1..16.
    for (int n = 1; n <= 16; ++n)
        menu.addItem (n, "Channel " + juce::String (n));

    return menu;
}

void MainComp::showChannelMenu()
{
    const auto id = showMenuSync (buildChannelMenu(), editorPanel->appBar->channelLabel.get());

    if (id != 0)
        applyChannelMenu (id);
}

void MainComp::applyChannelMenu (int id)
{
    // Ids outside 1..16 are ignored; picking channel 7 sets the model to 7 and the label to "Chan:
    // 7".
    if (id < 1 || id > 16)
        return;

    model->setMidiChannel (id);
    editorPanel->appBar->channelLabel->setText ("Chan: " + juce::String (id));
}

//==============================================================================
// Program select (the LCD's position field)
juce::PopupMenu MainComp::buildProgramSelectMenu() const
{
    const auto currentBank = model->getCurrentBank();
    juce::PopupMenu menu;

    // Held for the rest of the function while bank and slot names are read.
    const juce::ScopedLock sl (model->getLock());

    // Only banks 0..3 are listed, with ids 100000..100003 and the current one ticked; program ids
    // start at 1000, so the two ranges stay apart.
    for (int b = 0; b < 4; ++b)
        menu.addItem (100000 + b, model->getBank (b).getName(), true, b == currentBank);

    menu.addSeparator();

    const auto& bank = model->getBank (currentBank);

    for (int p = 0; p < Bank_Program::numSlots; ++p)
        menu.addItem (1000 + p, bank.getSlotName (p));

    return menu;
}

void MainComp::showProgramSelectMenu()
{
    const auto id = showMenuSync (buildProgramSelectMenu(), nullptr);

    if (id != 0)
        applyProgramSelectMenu (id);
}

void MainComp::applyProgramSelectMenu (int id)
{
    auto bank = model->getCurrentBank();
    auto program = model->getCurrentProgram();

    // Id 100002 selects bank 2 and keeps the current program; id 1005 selects program 5 in the
    // current bank.
    if (id >= 100000 && id < 100004)
        bank = id - 100000;
    else if (id >= 1000 && id < 1000 + Bank_Program::numSlots)
        program = id - 1000;
    else
        return;

    setCurrentBankProgram (bank, program);
    // Programs are addressed by one flat index: bank 1, program 5 becomes numSlots + 5.
    model->selectProgram (bank * Bank_Program::numSlots + program, true, true);
}

//==============================================================================
// Category
juce::PopupMenu MainComp::buildCategoryMenu()
{
    return ParDes::buildCategoryMenu();
}

void MainComp::showCategoryMenu (int target, int bank, int program)
{
    const auto id = showMenuSync (buildCategoryMenu(), nullptr);

    if (id != 0)
        applyCategoryMenu (id, target, bank, program);
}

void MainComp::applyCategoryMenu (int id, int target, int bank, int program)
{
    // Item ids are the category plus one because 0 is reserved for a dismissed menu; id 1 gives
    // category 0.
    const auto category = id - 1;

    if (! juce::isPositiveAndBelow (category, ParDes::numCategories))
        return;

    // The caller's target chooses where the category goes: the edit buffer, the grid's list
    // filter, a stored bank slot or the write dialog's display.
    switch (target)
    {
        case categoryOfEditBuffer:
            model->setParameterValue (Bank_Program::categoryOffset, category);
            break;

        case categoryOfGridList:
            if (bankBrowser != nullptr)
                bankBrowser->getGrid()->setList (KyrGrid::categoryList, category);
            break;

        case categoryOfBankSlot:
            model->setBankSlotCategory (bank, program, category);

            // The grid only needs refilling when the bank panel is visible.
            if (bankPanelShown)
                refillGrid();
            break;

        case categoryOfWriteDialog:
            if (auto* dialog = writeDialog.get())
                dialog->getLcd().setCategory (category, ParDes::getCategoryName (category));
            break;

        default:
            break;
    }
}

//==============================================================================
// A grid row's program menu
juce::PopupMenu MainComp::buildProgramMenu (int bank, int program) const
{
    juce::String slotName;
    {
        const juce::ScopedLock sl (model->getLock());
        // The name is read under the lock for the item labels.
        slotName = model->getBank (bank).getSlotName (program);
    }

    juce::PopupMenu menu;
    menu.addItem (1, "Copy Program: " + slotName);
    menu.addItem (2, clipboardFull && clipboard != nullptr ? "Paste " + clipboard->getName() : juce::String ("Paste "));
    menu.addSeparator();
    menu.addItem (3, "Save " + slotName);
    menu.addItem (4, "Load Program ");
    return menu;
}

void MainComp::showProgramMenu (int bank, int program)
{
    const auto id = showMenuSync (buildProgramMenu (bank, program), nullptr);

    if (id != 0)
        applyProgramMenu (id, bank, program);
}

void MainComp::applyProgramMenu (int id, int bank, int program)
{
    // Banks or programs out of range are ignored before any menu action.
    if (! juce::isPositiveAndBelow (bank, MidiCntrState::numBanks)
        || ! juce::isPositiveAndBelow (program, Bank_Program::numSlots))
        return;

    // Checked after the file chooser in case 4, which may outlive this component.
    const juce::Component::SafePointer<MainComp> self (this);

    switch (id)
    {
        case 1:
            copyEditBuffer();
            break;

        case 2:
            // Pastes the clipboard into the clicked slot.
            pasteProgram (true, bank, program);
            break;

        case 3:
        {
            // Slot copied under the lock; the save dialog then runs without holding it.
            Bank_Program::Record record;
            {
                const juce::ScopedLock sl (model->getLock());
                record = model->getBank (bank).getSlot (program);
            }

            FileMan files;
            files.saveSysexProgramFile (record.data(), record.size());
            break;
        }

        case 4:
        {
            FileMan files;

            // Stops if the chooser is cancelled or the window is gone.
            if (! files.chooseSysexProgramFile() || self == nullptr)
                return;

            if (auto* loaded = files.getProgram())
            {
                const auto record = loaded->getData();
                // The loaded program goes into the clicked slot, and the grid is refilled to show
                // it.
                model->storeProgram (true, bank, program, record.data(), record.size());
                refillGrid();
            }
            break;
        }

        default:
            break;
    }
}

//==============================================================================
// The bank browser's PRESETS menu
juce::PopupMenu MainComp::buildPresetsMenu() const
{
    juce::PopupMenu factory;

    // Ids 100..103 stand for User Banks 1..4; n = 1 gives id 100.
    for (int n = 1; n <= 4; ++n)
        factory.addItem (99 + n, "User Bank " + juce::String (n));

    juce::PopupMenu menu;
    menu.addSubMenu ("Load Factory Presets to", factory);

    const auto currentBank = model->getCurrentBank();

    // Initialising is only offered while a user bank (0..3) is current.
    if (currentBank < 4)
    {
        menu.addSeparator();
        menu.addItem (99, "Initialize User Program Bank " + juce::String (currentBank + 1));
    }

    return menu;
}

void MainComp::showPresetsMenu()
{
    const auto id = showMenuSync (buildPresetsMenu(), nullptr);

    if (id != 0)
        applyPresetsMenu (id);
}

void MainComp::applyPresetsMenu (int id)
{
    const auto currentBank = model->getCurrentBank();

    // Id 99 also checks again that the current bank is a user bank; ids 100..103 pass 0..3 as the
    // second argument, with the current bank as the first.
    if (id == 99 && currentBank < 4)
        model->initialiseBank (currentBank);
    else if (id >= 100 && id <= 103)
        model->loadFactoryBankInto (currentBank, id - 100);
    else
        return;

    // Reached only after one of the two actions ran.
    refillGrid();
}

//==============================================================================
// The bank browser's MIDI menu: receive and transmit behind the progress box
juce::PopupMenu MainComp::buildMidiTransferMenu() const
{
    juce::PopupMenu receive, transmit;

    // Receive items use ids 1 + bank and transmit items 100 + bank for every bank; bank 4 gives
    // receive id 5 and transmit id 104.
    for (int b = 0; b < MidiCntrState::numBanks; ++b)
    {
        receive.addItem (1 + b, bankMenuName (b));
        transmit.addItem (100 + b, bankMenuName (b));
    }

    juce::PopupMenu menu;
    menu.addSubMenu ("Receive Program Bank ", receive);
    menu.addItem (200, "Receive All User Banks");
    menu.addItem (250, "Receive All Factory Banks");
    menu.addSeparator();
    // The transmit submenu's title names the current bank; for bank 0 it reads "Transmit Program
    // User Bank 1 to:".
    menu.addSubMenu ("Transmit Program " + bankMenuName (model->getCurrentBank()) + " to:", transmit);
    menu.addItem (300, "Transmit All User Banks");
    menu.addItem (350, "Transmit All Factory Banks");
    return menu;
}

void MainComp::showMidiTransferMenu()
{
    const auto id = showMenuSync (buildMidiTransferMenu(), nullptr);

    if (id != 0)
        applyMidiTransferMenu (id);
}

void MainComp::applyMidiTransferMenu (int id)
{
    // Id 3 receives bank 2, and id 102 transmits the current bank to bank 2; the all-factory
    // transfers start at bank 4, the first factory bank.
    if (id >= 1 && id <= 8)
        startTransfer (MidiCntrState::receiveOneBank, id - 1);
    else if (id == 200)
        startTransfer (MidiCntrState::receiveAllUserBanks, 0);
    else if (id == 250)
        startTransfer (MidiCntrState::receiveAllFactoryBanks, 4);
    else if (id >= 100 && id <= 107)
        startTransfer (MidiCntrState::transmitCurrentBank, id - 100);
    else if (id == 300)
        startTransfer (MidiCntrState::transmitAllUserBanks, 0);
    else if (id == 350)
        startTransfer (MidiCntrState::transmitAllFactoryBanks, 4);
}

//==============================================================================
// The bank browser's FILE menu
juce::PopupMenu MainComp::buildBankFileMenu()
{
    juce::PopupMenu menu;

    // Ids 100..103 load a file into U1..U4, and ids 200..203 save U1..U4.
    for (int b = 0; b < 4; ++b)
        menu.addItem (100 + b, "Load Program Bank To Bank U" + juce::String (b + 1));

    menu.addSeparator();

    for (int b = 0; b < 4; ++b)
        menu.addItem (200 + b, "Save Program Bank U" + juce::String (b + 1));

    return menu;
}

void MainComp::showBankFileMenu()
{
    const auto id = showMenuSync (buildBankFileMenu(), nullptr);

    if (id != 0)
        applyBankFileMenu (id);
}

void MainComp::applyBankFileMenu (int id)
{
    // loadBankFile opens a file chooser, so the component may be gone when it returns.
    const juce::Component::SafePointer<MainComp> self (this);

    if (id >= 100 && id <= 103)
    {
        // The grid is refilled only after a successful import and only if this component still
        // exists.
        if (loadBankFile (id - 100) && self != nullptr)
            refillGrid();
    }
    else if (id >= 200 && id <= 203)
    {
        const auto bankNumber = id - 200;
        // The bank is copied under the lock so the save dialog runs on the copy without holding
        // it.
        std::unique_ptr<Bank_Program> copy;
        {
            const juce::ScopedLock sl (model->getLock());
            copy = std::make_unique<Bank_Program> (model->getBank (bankNumber));
        }

        FileMan files;
        files.saveSysexBankFile (*copy, bankNumber);
    }
}

void MainComp::refillGrid()
{
    // Without the bank browser there is no grid to refill.
    if (bankBrowser == nullptr)
        return;

    // A paste or a received program leaves the user where they were in the list.
    bankBrowser->getGrid()->refill();
}
