/*
 * Runs the library page: it owns the list, the category panel, the page's buttons, a status line
 * and one reusable message box. It turns button presses into dialogs and list edits. Destructive
 * steps go through a chain of yes/no/cancel prompts, whose request code and type come back to
 * textMsgOk, textMsgNo or textMsgCancel. Every logged change of the list's records schedules a
 * write of the default library file through libraryWriter, and the destructor makes the last
 * write. Any list notice refreshes the counters and buttons and applies the selected program to
 * the processor.
 */
#include "librarian/LibClass.h"

#include "librarian/OnTopSuspender.h"
#include "plugin/VeltroAudioProcessor.h"
#include "storage/DataPaths.h"
#include "storage/FileData.h"
#include "storage/FileMan.h"
#include "synth/ParDes.h"

namespace
{
    // resized places the buttons by their index in this table, so the two must stay in the same
    // order.
    constexpr LibBut::Spec buttonSpecs[] = {
        { "LOAD",        LibBut::loadLibraryId, "Load Library or Bank Files" },
        { "SAVE",        LibBut::saveId,        "Save Library File" },
        { "CLEAR ALL",   LibBut::clearAllId,    "Remove all items from Library" },
        { "APPLY",       LibBut::applyId,       "Apply selected program and set as the current program" },
        { "RENAME",      LibBut::renameId,      "Rename selected program in the Library" },
        { "DELETE",      LibBut::deleteId,      "Delete selected program from the Library" },
        { "ADD CURRENT", LibBut::addCurrentId,  "Add the current program to the Library" },
        { "DONE",        LibBut::doneId,        "" },
    };

    const char* const tooLargeNotice = "This library file is over 64 MiB (65,535 programs): not loaded, and left unchanged.";
}

LibClass::LibClass (VeltroAudioProcessor* processorToUse)
    : processor (processorToUse)
{
    // The list's notices arrive in kyrFileChanged.
    list = std::make_unique<KyrFile>();
    addChildComponent (*list);
    list->addListener (this);
    list->setDefaultMetrics();
    list->setDefaultColours();
    list->setVisible (true);

    categoryTitle = std::make_unique<SimpleLabel> (16.0f, background, juce::Font::bold, juce::Justification::left);
    addChildComponent (*categoryTitle);

    LibBut::addButtons (*this, *this, buttonSpecs, buttons);

    // APPLY is created but never shown; updateButtons hides it too, and a selection applies the
    // program instead.
    buttons[applyButton]->setVisible (false);

    categories = std::make_unique<CatContainer>();
    addChildComponent (*categories);
    categories->addListener (this);
    categories->layoutButtons();
    categories->setBounds (400, 140, 440, 380);
    categoryTitle->setBounds (400, 16, 200, 20);
    categoryTitle->setVisible (true);
    categories->setVisible (true);

    // Every child that resized() places exists before the first layout; the
    // status line comes last so the category panel never covers it.
    statusLabel = std::make_unique<juce::Label>();
    statusLabel->setFont (juce::Font (15.0f));
    statusLabel->setJustificationType (juce::Justification::centredLeft);
    statusLabel->setEditable (false);
    statusLabel->setColour (juce::Label::textColourId, juce::Colour (0xffcebdbd));
    statusLabel->setSize (400, 24);
    addAndMakeVisible (*statusLabel);

    setSize (500, 600);
    updateButtons();

    // A scheduled write waits only briefly for the file lock; a busy or failed result asks the
    // scheduler to try again later.
    libraryWriter = std::make_unique<DataFileWriteScheduler> ([this] { saveDefaultLibrary (DataFileLock::Wait::brief); });
    // From here on, every logged change of the records ends in libraryChanged.
    list->onRecordsChanged = [this] { libraryChanged(); };
}

LibClass::~LibClass()
{
    // The last write: nothing tries again after it, so it may wait longer for the lock.
    list->onRecordsChanged = nullptr;
    // The callback is cleared first so nothing schedules a new write during destruction.
    saveDefaultLibrary (DataFileLock::Wait::atUnload);
}

//==============================================================================
void LibClass::setVisibleIfChanged (juce::Component& component, bool shouldBeVisible)
{
    // setVisible is called only when the visibility really changes.
    if (component.isVisible() != shouldBeVisible)
        component.setVisible (shouldBeVisible);
}

void LibClass::updateButtons()
{
    // SAVE and CLEAR ALL need rows in the current list, while RENAME and DELETE need a valid
    // selection; LOAD, ADD CURRENT and DONE always show. Because rows follow the filter, a
    // category with no match hides SAVE even when the library holds records.
    const auto hasRows = list->getRowCount() > 0;
    const auto hasSelection = list->hasValidSelection();

    setVisibleIfChanged (*buttons[loadButton], true);
    setVisibleIfChanged (*buttons[addCurrentButton], true);
    setVisibleIfChanged (*buttons[doneButton], true);
    setVisibleIfChanged (*buttons[saveButton], hasRows);
    setVisibleIfChanged (*buttons[clearAllButton], hasRows);
    setVisibleIfChanged (*buttons[renameButton], hasSelection);
    setVisibleIfChanged (*buttons[deleteButton], hasSelection);
    setVisibleIfChanged (*buttons[applyButton], false);
}

juce::String LibClass::selectedName() const
{
    // Without the blanks that pad it to 16 characters: they would stand in the
    // middle of a prompt and block typing at the end of the name field.
    return LibraryFile::getLibProgramName (list->getLibrary(), list->getSelectedRecord()).trimEnd();
}

void LibClass::dismissBox()
{
    if (messageBox != nullptr)
        messageBox->dismiss();
}

//==============================================================================
void LibClass::loadDefaultLibrary()
{
    // Runs at most once per page, even when the file is missing or refused.
    if (defaultLibraryLoaded)
        return;

    defaultLibraryLoaded = true;
    const auto file = DataPaths::getDefaultLibraryFile();

    if (! FileData::isExistingFile (file))
        return;

    // Only its beginning could be read: such a library is neither shown nor ever
    // written back, or the programs past the limit would be gone from the file.
    if (FileData::isLargerThan (file))
    {
        defaultLibraryRefused = true;
        showMessageBox (tooLargeNotice, {}, {}, "OK", noticeRequest, 0);
        return;
    }

    // A file with no whole record leaves the library empty but still rebuilds the list.
    list->loadFileImage (FileData::readFileData (file));
    updateButtons();
}

void LibClass::libraryChanged()
{
    // Nothing of a refused library is ever written, so nothing is kept for it.
    if (defaultLibraryRefused)
        list->getChangeLog().clear();
    else
        libraryWriter->requestWrite();
}

bool LibClass::saveDefaultLibrary (DataFileLock::Wait wait)
{
    // Written now: a write still scheduled would find nothing left to do.
    libraryWriter->cancel();
    auto& changes = list->getChangeLog();

    if (defaultLibraryRefused)
    {
        changes.clear();
        // A refused library reports success without writing, so callers treat it as saved.
        return true;
    }

    using Result = LibraryChangeLog::WriteResult;
    const auto result = changes.writeTo (DataPaths::getDefaultLibraryFile(), wait);

    // At close nothing is left to try again. Over the read limit, or emptied, the
    // file is not written, and the changes wait for the next one.
    if (wait == DataFileLock::Wait::brief && (result == Result::busy || result == Result::failed))
        libraryWriter->retryLater (result == Result::busy ? DataFileWriteScheduler::busyRetryMs
                                                          : DataFileWriteScheduler::retryIntervalMs);

    // Only written and nothingToWrite count as success; every other result returns false.
    return result == Result::written || result == Result::nothingToWrite;
}

bool LibClass::importLibraryFile()
{
    FileMan fileMan;
    const SafePointer<LibClass> alive (this);
    bool chosen = false;

    {
        const OnTopSuspender suspender (this);
        chosen = fileMan.browse (FileMan::openMode, FileMan::loadLibraryKind, {});
    }

    // The dialog can run while the page is deleted; nothing is touched then.
    if (alive == nullptr)
        return false;

    // A cancelled dialog empties the import buffer, so no earlier import is left behind to merge.
    if (! chosen)
    {
        list->clearImport();
        return false;
    }

    const juce::File chosenFile (fileMan.getChosenPath());

    // The size is checked before reading, with the same notice as for the default file, and the
    // import is emptied.
    if (FileData::isLargerThan (chosenFile))
    {
        list->clearImport();
        showMessageBox (tooLargeNotice, {}, {}, "OK", noticeRequest, 0);
        return false;
    }

    list->importFile (chosenFile);
    // True means a file was read, not that it held records; mergeImport ignores an empty import.
    return true;
}

void LibClass::applySelectedProgram()
{
    if (processor == nullptr || ! list->hasValidSelection())
        return;

    const auto record = LibraryFile::getLibProgram (list->getLibrary(), list->getSelectedRecord());
    juce::MemoryBlock chunk;
    // The record is wrapped into a program chunk and handed to the processor as its current
    // program.
    MidiCntrState::makeProgramChunk (record.data(), record.size(), chunk);
    processor->setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize());
    updateButtons();
}

//==============================================================================
void LibClass::showLoadMenu()
{
    juce::PopupMenu menu;
    menu.addItem (fromLibraryFile, "From Library File");
    menu.addItem (fromProgramBankFile, "From Program Bank File");
    menu.addSeparator();

    if (processor != nullptr)
    {
        auto& state = processor->getSynthState();

        for (int bank = 0; bank < MidiCntrState::numBanks; ++bank)
        {
            // A separator sets the first four banks apart from the rest.
            if (bank == 4)
                menu.addSeparator();

            // Bank n gets item id firstSynthBank + n, which handleLoadChoice maps back to the bank
            // index.
            menu.addItem (firstSynthBank + bank, state.getBank (bank).getName());
        }
    }

    menu.addSeparator();
    menu.addItem (fromPresetBank, "Import from FX Preset Bank");

    // look is held until the menu has closed, since the menu keeps only a pointer to it.
    const auto look = ParDes::getMenuLookAndFeel();
    menu.setLookAndFeel (look.get());
    const SafePointer<LibClass> alive (this);
    // showAt runs the menu modally and returns the chosen id, or 0 when dismissed; the page may be
    // gone by then.
    const auto choice = menu.showAt (buttons[loadButton].get());

    if (alive != nullptr)
        handleLoadChoice (choice);
}

void LibClass::handleLoadChoice (int choice)
{
    const SafePointer<LibClass> alive (this);
    bool merge = false;

    // The range check keeps the bank index within 0..numBanks-1. The lock is held only while the
    // bank's bytes are copied into the import buffer.
    if (choice >= firstSynthBank && choice < firstSynthBank + MidiCntrState::numBanks && processor != nullptr)
    {
        auto& state = processor->getSynthState();
        const juce::ScopedLock sl (state.getLock());
        list->importBank (state.getBank (choice - firstSynthBank), Bank_Program::numSlots);
        merge = true;
    }
    else if (choice == fromLibraryFile)
    {
        merge = importLibraryFile();
    }
    else if (choice == fromProgramBankFile)
    {
        merge = list->importSysExBankFile();
    }
    else if (choice == fromPresetBank && processor != nullptr)
    {
        // The preset bank's 99 slots; its list's further rows hold no program.
        auto& state = processor->getSynthState();
        const juce::ScopedLock sl (state.getLock());
        list->importBank (state.getProgramBank(), Bank_Program::numSlots);
        merge = true;
    }

    // Both file dialogs can run while the page is deleted.
    if (alive == nullptr)
        return;

    // A dismissed menu (id 0) matches no branch and only refreshes the buttons.
    updateButtons();

    if (merge)
        mergeStep();
}

void LibClass::mergeStep()
{
    // Into an empty library the import goes in without a question.
    if (list->getNumRecords() == 0)
    {
        list->mergeImport (false);
        updateButtons();
        return;
    }

    // YES appends the import, and NO leads to the save question in textMsgNo. CANCEL drops the
    // merge but leaves the import buffer filled.
    showMessageBox ("Append Programs?", "CANCEL", "YES", "NO", appendOrSaveRequest, appendType);
}

void LibClass::showMessageBox (const juce::String& text, const juce::String& cancelCaption, const juce::String& okCaption,
                               const juce::String& noCaption, int requestCode, int requestType)
{
    // The box is created on first use and reused for every later prompt.
    if (messageBox == nullptr)
    {
        messageBox = std::make_unique<TextInputCont>();
        addChildComponent (*messageBox);
        messageBox->addListener (this);
    }

    messageBox->showEditor (false);
    // The box is laid over the whole page and brought to the front without taking focus.
    messageBox->setBounds (getLocalBounds());
    messageBox->setVisible (true);
    messageBox->toFront (false);
    messageBox->setup (text.trimEnd(), {}, cancelCaption, okCaption, noCaption, -1, requestCode, requestType);
}

void LibClass::showNameDialog (const juce::String& prompt, const juce::String& name, int category,
                               const juce::String& cancelCaption, const juce::String& okCaption, int requestCode)
{
    if (messageBox == nullptr)
    {
        messageBox = std::make_unique<TextInputCont>();
        addChildComponent (*messageBox);
        messageBox->addListener (this);
    }

    messageBox->showEditor (true);
    messageBox->setBounds (getLocalBounds());
    messageBox->setVisible (true);
    messageBox->toFront (false);
    messageBox->setup (prompt.trimEnd(), name, cancelCaption, okCaption, {}, category, requestCode, 0);

    // Keyboard focus can only go to a component on screen, so this step is skipped while the page
    // is not showing.
    if (messageBox->isShowing())
    {
        messageBox->getEditor().grabKeyboardFocus();
        // The name is selected so that typing replaces it.
        messageBox->getEditor().selectAll();
    }
}

//==============================================================================
void LibClass::libButClicked (LibBut* button, int buttonId)
{
    // Only the page's own buttons: the box's buttons answer through textmsgListener.
    if (std::none_of (buttons.begin(), buttons.end(), [button] (const auto& b) { return b.get() == button; }))
        return;

    // DONE and any other id fall to the default and do nothing here.
    switch (buttonId)
    {
        case LibBut::loadLibraryId:
            showLoadMenu();
            break;

        case LibBut::saveId:
            // The outcome of the save is not used; the buttons are refreshed either way.
            list->saveAs();
            updateButtons();
            break;

        case LibBut::clearAllId:
            // A non-empty library first asks whether to save: YES saves and then clears, NO
            // clears, CANCEL keeps everything. An empty library is cleared at once, which is still
            // logged.
            if (list->getNumRecords() > 0)
                showMessageBox ("Save Current Library?", "CANCEL", "YES", "NO", clearRequest, saveType);
            else
                list->clearLibrary();

            updateButtons();
            break;

        case LibBut::renameId:
            // The prompt and the field use the name without its padding blanks, and the dialog
            // starts on the record's category.
            if (list->hasValidSelection())
                showNameDialog ("Rename " + selectedName() + ":", selectedName(),
                                LibraryFile::getLibProgramCategory (list->getLibrary(), list->getSelectedRecord()),
                                "CANCEL", "OK", renameRequest);
            break;

        case LibBut::deleteId:
            if (list->hasValidSelection())
                showMessageBox ("Delete " + selectedName() + " ?", "CANCEL", "OK", {}, deleteRequest, 0);

            updateButtons();
            break;

        case LibBut::addCurrentId:
            askAddCurrentProgram();
            break;

        case LibBut::applyId:
            applySelectedProgram();
            break;

        default:
            break;
    }
}

void LibClass::libButEntered (LibBut* button, int)
{
    // The status line shows the tip of the button under the mouse.
    if (button != nullptr)
        statusLabel->setText (button->tooltip, juce::dontSendNotification);
}

void LibClass::libButExited (LibBut*, int)
{
    // Leaving any button clears the status line.
    statusLabel->setText ({}, juce::dontSendNotification);
}

//==============================================================================
void LibClass::textMsgOk (int requestCode, int requestType)
{
    // The add request reads the box before dismissing it and returns early.
    if (requestCode == addRequest)
    {
        addCurrentProgram (messageBox->getEditorText(), messageBox->getCategory());
        dismissBox();
        return;
    }

    // Text and category are read before the box is dismissed; the rename branch uses them.
    const auto text = messageBox != nullptr ? messageBox->getEditorText() : juce::String();
    const auto category = messageBox != nullptr ? messageBox->getCategory() : 0;
    dismissBox();
    // saveAs below runs a file dialog, after which the page may be gone.
    const SafePointer<LibClass> alive (this);

    if (requestCode == appendOrSaveRequest && requestType == appendType)
    {
        list->mergeImport (true);
        updateButtons();
    }
    else if ((requestCode == appendOrSaveRequest || requestCode == clearRequest) && requestType == saveType)
    {
        // The library is replaced or cleared only once it has been saved:
        // a cancelled or failed save changes nothing.
        const auto saved = list->saveAs();

        if (alive == nullptr)
            return;

        updateButtons();

        if (! saved)
            return;

        // After a successful save, a clear request empties the library and an append-or-save
        // request replaces it with the import.
        if (requestCode == clearRequest)
            list->clearLibrary();
        else
            list->mergeImport (false);

        updateButtons();
    }
    else if (requestCode == deleteRequest)
    {
        list->deleteSelected();
        updateButtons();
    }
    else if (requestCode == renameRequest)
    {
        renameSelectedProgram (text, category);
    }
}

void LibClass::textMsgNo (int requestCode, int requestType)
{
    dismissBox();

    // NO to "Append Programs?" moves on to the save question, now with saveType.
    if (requestCode == appendOrSaveRequest && requestType == appendType)
    {
        showMessageBox ("Save the Current Library?", "CANCEL", "YES", "NO", appendOrSaveRequest, saveType);
    }
    else if (requestCode == appendOrSaveRequest && requestType == saveType)
    {
        // NO to saving replaces the library with the import, unsaved.
        list->mergeImport (false);
        updateButtons();
    }
    else if (requestCode == clearRequest && requestType == saveType)
    {
        // NO to saving before a clear empties the library, unsaved.
        list->clearLibrary();
        updateButtons();
    }
}

void LibClass::textMsgCancel (int, int)
{
    // CANCEL anywhere in the chain leaves the library and the import buffer as they are.
    dismissBox();
}

void LibClass::renameSelectedProgram (const juce::String& text, int category)
{
    // An empty name cancels the rename. A category of -1 from the box becomes 0 below.
    if (text.isEmpty() || ! list->hasValidSelection())
        return;

    list->renameRecord (list->getSelectedRecord(), text, juce::jmax (0, category));

    // renameRecord does not rebuild the rows, so the current filter is applied again here. A
    // record whose category changed leaves a filtered list, and the selection is cleared.
    categoryChosen (list->getFilterCategory());
    list->repaint();
    updateButtons();
}

void LibClass::askAddCurrentProgram()
{
    if (processor == nullptr)
        return;

    // The edit buffer and its name are copied under the synth state's lock and used outside it.
    Bank_Program::Record record;
    juce::String name;

    {
        auto& state = processor->getSynthState();
        const juce::ScopedLock sl (state.getLock());
        record = state.getProgramBank().getEditBuffer();
        name = state.getProgramBank().getEditBufferName();
    }

    // A byte-equal program already in the library gets a notice instead of the name dialog.
    if (LibraryFile::libContainsProgram (list->getLibrary(), record.data()))
    {
        showMessageBox (name.trimEnd() + " Program already exists in the library.", {}, {}, "OK", noticeRequest, 0);
        return;
    }

    // The name dialog starts on the edit buffer's category byte.
    showNameDialog ("Program name:", name.trimEnd(), record[(size_t) Bank_Program::categoryOffset], "CANCEL", "OK", addRequest);
}

void LibClass::addCurrentProgram (const juce::String& text, int category)
{
    if (processor == nullptr)
        return;

    Bank_Program::Record record;

    {
        auto& state = processor->getSynthState();
        const juce::ScopedLock sl (state.getLock());
        // The edit buffer is read again when OK is pressed, so what gets added is the buffer as it
        // is then.
        record = state.getProgramBank().getEditBuffer();
    }

    // The chosen category overwrites the category byte; -1 becomes 0.
    record[(size_t) Bank_Program::categoryOffset] = (uint8_t) juce::jmax (0, category);
    // An empty name becomes "Untitled".
    list->addProgram (text.isEmpty() ? juce::String ("Untitled") : text, record.data(), record.size());
    updateButtons();
}

//==============================================================================
void LibClass::kyrFileChanged (int code, int value)
{
    if (code == KyrFile::countsChanged)
    {
        if (value == KyrFile::allCounters)
        {
            // With 100, every category counter is refreshed; with a single category, only that
            // one.
            for (int c = 0; c < ParDes::numCategories; ++c)
                categories->getCountLabel (c).setCount (list->getCategoryCount (c));
        }
        else if (juce::isPositiveAndBelow (value, ParDes::numCategories))
        {
            categories->getCountLabel (value).setCount (list->getCategoryCount (value));
        }

        // The LIST ALL counter shows the number of records in the whole library, not the number of
        // rows.
        categories->getCountLabel (CatContainer::listAllIndex).setText ("Size: " + juce::String (list->getNumRecords()));
        categories->repaint();
    }

    // Every notice, 201 and 202 alike, ends here. The buttons are refreshed and the selected
    // program, if any, is applied, so a row press sets the current program.
    updateButtons();
    applySelectedProgram();
}

void LibClass::kyrFileDoubleClicked (int, int)
{
    // A double click acts as a press of DONE and reaches DONE's listeners.
    buttons[doneButton]->notifyClicked();
}

void LibClass::categoryChosen (int index)
{
    // LIST ALL keeps the stored filter category and only switches the list to mode 0.
    if (index == CatContainer::listAllIndex)
    {
        categoryTitle->setText ({});
        list->rebuildRows (0);
    }
    else
    {
        categoryTitle->setText (ParDes::getCategoryName (index));
        list->setFilterCategory (index);
        list->rebuildRows (1);
    }

    updateButtons();
}

//==============================================================================
void LibClass::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    list->listWidth = LibListView::defaultListWidth;
    // The list is 15 rows tall.
    list->setBounds (20, 10, 334, 15 * LibListView::defaultRowHeight);

    // The i-th place is for the i-th row of buttonSpecs. LOAD, SAVE and CLEAR ALL run down from
    // the top in 40-pixel steps; RENAME, DELETE and ADD CURRENT run upwards from 130 above the
    // bottom; DONE sits 40 above the bottom.
    const juce::Point<int> places[] = { { w - 120, 10 }, { w - 120, 50 }, { w - 120, 90 }, { 120 - w, h - 90 },
                                        { w - 120, h - 130 }, { w - 120, h - 170 }, { w - 120, h - 210 }, { w - 120, h - 40 } };

    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setTopLeft (places[i].x, places[i].y);

    updateButtons();
    statusLabel->setBounds (400, h - 30, 400, 24);

    // An open box is kept covering the whole page.
    if (messageBox != nullptr && messageBox->isVisible())
        messageBox->setBounds (getLocalBounds());
}

void LibClass::paint (juce::Graphics& g)
{
    g.fillAll (background);
    g.setColour (juce::Colour (0xff0a0a0a));
    // A 2-pixel dark rule runs across the top at y 4.
    g.fillRect (0, 4, getWidth(), 2);
}

void LibClass::mouseDown (const juce::MouseEvent&)
{
    // A press beside the list shows the current filter afresh, with nothing selected.
    if (list->getFilterMode() == 1)
        categoryChosen (list->getFilterCategory());
    else
        categoryChosen (CatContainer::listAllIndex);
}
