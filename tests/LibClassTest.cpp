/*
 * Drives a LibClass library page against a real VeltroAudioProcessor, with a scripted file dialog
 * and a temporary data folder, by pressing its buttons, clicking its list and answering its
 * message box. Libraries are built as file images from records whose name and category bytes are
 * set by hand, written to the default library file or a named file, and read back after the page
 * is destroyed to see what it wrote. The tests cover reading the default library once, writing
 * only changes onto the file as another instance left it, the questions asked before appending,
 * clearing, renaming and deleting, and the category filter with its counts and buttons.
 */
#include "ScriptedFileDialog.h"
#include "TempDataFolder.h"
#include "TestRecords.h"
#include "WidgetTestSupport.h"

#include "librarian/LibClass.h"
#include "plugin/VeltroAudioProcessor.h"
#include "storage/DataPaths.h"
#include "storage/FileData.h"

#include <gtest/gtest.h>

using namespace WidgetTestSupport;

namespace
{
    // Starts from the seeded pattern and overwrites the category byte at 426 and the 16 name bytes
    // from 402, space-padded, so "Slow Pad" reads back followed by eight spaces.
    Bank_Program::Record namedRecord (unsigned seed, int category, const juce::String& name)
    {
        auto record = patternRecord (seed);
        record[426] = (uint8_t) category;
        const auto padded = name.paddedRight (' ', 16);

        for (int i = 0; i < 16; ++i)
            record[(size_t) (402 + i)] = (uint8_t) padded[i];

        return record;
    }

    // Concatenates the records in order into one block and wraps it with buildImage, giving the
    // bytes a library file holds; files are compared against it byte for byte.
    std::vector<uint8_t> libraryImage (const std::vector<Bank_Program::Record>& records)
    {
        LibraryFile::Block block;

        for (const auto& r : records)
            block.insert (block.end(), r.begin(), r.end());

        return LibraryFile::buildImage (block);
    }

    // Keeps the id of every click from the buttons it listens to; entering and leaving are
    // ignored.
    struct DoneRecorder : LibButListener
    {
        void libButClicked (LibBut*, int id) override { clicked.push_back (id); }
        void libButEntered (LibBut*, int) override {}
        void libButExited (LibBut*, int) override {}
        std::vector<int> clicked;
    };

    struct LibraryPageTest : ::testing::Test
    {
        // Sized up front so its children are laid out and the mouse positions used below land on
        // them.
        LibraryPageTest()
        {
            page = std::make_unique<LibClass> (&processor);
            page->setSize (1000, 528);
        }

        void writeDefaultLibrary (const std::vector<Bank_Program::Record>& records)
        {
            // A failed ASSERT in a void helper returns only from the helper; the test itself goes
            // on.
            ASSERT_TRUE (FileData::writeFileData (DataPaths::getDefaultLibraryFile(), libraryImage (records)));
        }

        void openWith (const std::vector<Bank_Program::Record>& records)
        {
            writeDefaultLibrary (records);
            // loadDefaultLibrary reads the file only on its first call for a page, so the file
            // must be written before it.
            page->loadDefaultLibrary();
        }

        juce::File libraryFile (const juce::String& name, const std::vector<Bank_Program::Record>& records)
        {
            const auto file = folder.get().getChildFile (name);
            EXPECT_TRUE (FileData::writeFileData (file, libraryImage (records)));
            return file;
        }

        // Buttons act on the press, so a mouseDown at (5, 5) alone triggers them.
        void press (int buttonIndex) { page->getButton (buttonIndex).mouseDown (mouseAt (page->getButton (buttonIndex), 5, 5)); }

        TextInputCont& box()
        {
            auto* messageBox = page->getMessageBox();
            EXPECT_NE (messageBox, nullptr);
            return *messageBox;
        }

        // The pointer is checked first, since no message box need exist until a question has been
        // asked.
        bool boxShown() { return page->getMessageBox() != nullptr && page->getMessageBox()->isVisible(); }
        void answer (LibBut& button) { button.mouseDown (mouseAt (button, 5, 5)); }

        int records() { return page->getList().getNumRecords(); }
        Bank_Program::Record editBuffer() { return processor.getSynthState().getProgramBank().getEditBuffer(); }

        // Declared before page, so destroyed after it: the page writes its library while being
        // destroyed, while these still exist.
        TempDataFolder folder;
        ScriptedFileDialog dialog;
        VeltroAudioProcessor processor;
        std::unique_ptr<LibClass> page;
    };

    // Two programs share category 24, which the count and filter checks rely on.
    const std::vector<Bank_Program::Record> threePrograms {
        namedRecord (1, 1, "Grand Keys"), namedRecord (2, 24, "Slow Pad"), namedRecord (3, 24, "Glass Pad")
    };
}

TEST_F (LibraryPageTest, DefaultLibraryIsReadOnceAndItsChangesWrittenUnlessEmptied)
{
    const auto file = DataPaths::getDefaultLibraryFile();
    openWith (threePrograms);

    EXPECT_EQ (records(), 3);
    // Label 26 shows the size of the whole library, 24 its two pads, and category 2, with no
    // programs, an empty text.
    EXPECT_EQ (page->getCategories().getCountLabel (26).getText(), "Size: 3");
    EXPECT_EQ (page->getCategories().getCountLabel (24).getText(), "2");
    EXPECT_EQ (page->getCategories().getCountLabel (2).getText(), "");

    // A second call (the tab chosen again) does not read the file again.
    const auto elsewhere = namedRecord (9, 5, "Added Elsewhere");
    writeDefaultLibrary ({ threePrograms[0], threePrograms[1], threePrograms[2], elsewhere });
    page->loadDefaultLibrary();
    EXPECT_EQ (records(), 3);

    // The deletion goes into the file as it is: what another instance added stays.
    page->getList().selectRow (0);
    page->getList().deleteSelected();
    page.reset();
    // Only the deletion is replayed: the first record goes, and the record written behind the
    // page's back stays.
    EXPECT_EQ (FileData::readFileData (file), libraryImage ({ threePrograms[1], threePrograms[2], elsewhere }));

    // Emptied: the previous file stays, and the next page reads it again.
    page = std::make_unique<LibClass> (&processor);
    page->loadDefaultLibrary();
    page->getList().clearLibrary();
    page.reset();
    // The expected size is that of the three-record file, not of an empty one.
    EXPECT_EQ (file.getSize(), 26 + 3 * 1024);

    page = std::make_unique<LibClass> (&processor);
    page->loadDefaultLibrary();
    // A new page reads the file afresh on its first load, so the three records come back.
    EXPECT_EQ (records(), 3);
}

TEST_F (LibraryPageTest, APageThatChangedNothingDoesNotWriteOverAnotherInstancesLibrary)
{
    const auto file = DataPaths::getDefaultLibraryFile();
    openWith (threePrograms);

    // A second plug-in instance in the same host reads the same file and adds a program.
    VeltroAudioProcessor otherProcessor;
    auto other = std::make_unique<LibClass> (&otherProcessor);
    other->loadDefaultLibrary();
    const auto added = namedRecord (9, 5, "Added Elsewhere");
    // The other page writes on reset, so the file holds a fourth record before this page closes.
    other->getList().addProgram ("Added Elsewhere", added.data(), added.size());
    other.reset();
    const auto withAddition = libraryImage ({ threePrograms[0], threePrograms[1], threePrograms[2], added });
    ASSERT_EQ (FileData::readFileData (file), withAddition);

    // This page only browsed: closing it keeps the other instance's addition.
    page->getList().selectRow (1);
    // Selecting a row and choosing a category change only what is shown, so the reset below leaves
    // the file alone.
    page->categoryChosen (24);
    page.reset();
    EXPECT_EQ (FileData::readFileData (file), withAddition);

    // A page that did change its library still writes it.
    page = std::make_unique<LibClass> (&processor);
    page->loadDefaultLibrary();
    page->getList().selectRow (0);
    page->getList().renameRecord (0, "Renamed", 2);
    page.reset();
    // Names are stored padded to 16 characters, hence the trailing spaces.
    EXPECT_EQ (LibraryFile::getLibProgramName (LibraryFile::readRecords (FileData::readFileData (file)), 0), "Renamed         ");
}

TEST_F (LibraryPageTest, PressingARowMakesItTheCurrentProgram)
{
    openWith (threePrograms);
    // Slot 7 is made current so the clicked row is written into it as well as into the edit
    // buffer.
    processor.setCurrentProgram (7);
    auto& list = page->getList();

    // y 44 (34 plus 10) falls on the second row, hence the second program is expected.
    list.mouseDown (mouseAt (list, 100, 34 + 10));
    list.mouseUp (mouseAt (list, 100, 34 + 10));

    EXPECT_EQ (editBuffer(), threePrograms[1]);
    EXPECT_EQ (processor.getSynthState().getProgramBank().getSlot (7), threePrograms[1]);
    // Selecting a row shows RENAME and DELETE, while APPLY stays hidden.
    EXPECT_TRUE (page->getButton (LibClass::renameButton).isVisible());
    EXPECT_TRUE (page->getButton (LibClass::deleteButton).isVisible());
    EXPECT_FALSE (page->getButton (LibClass::applyButton).isVisible());

    // A double click also closes the window, through DONE's listeners.
    DoneRecorder window;
    page->getButton (LibClass::doneButton).addListener (&window);
    // y 10 is in the first row; the double click reports a click on DONE, which the recorder sees
    // as id 1201.
    list.mouseDoubleClick (mouseAt (list, 100, 10));
    EXPECT_EQ (window.clicked, std::vector<int> { 1201 });
}

TEST_F (LibraryPageTest, LoadingIntoAnEmptyLibraryAsksNothing)
{
    page->loadDefaultLibrary();
    dialog.answer = libraryFile ("two.p12l", { threePrograms[0], threePrograms[1] });

    // An empty library has nothing to lose, so the chosen file loads without a question.
    page->handleLoadChoice (LibClass::fromLibraryFile);
    EXPECT_FALSE (boxShown());
    EXPECT_EQ (records(), 2);
    // The dialog records each call as mode, title and patterns joined by bars.
    EXPECT_EQ (dialog.calls[0], "open|Load Program 12 Library|*.p12l;*.p12b");
    EXPECT_TRUE (page->getButton (LibClass::saveButton).isVisible());
    EXPECT_TRUE (page->getButton (LibClass::clearAllButton).isVisible());
}

TEST_F (LibraryPageTest, AppendQuestionAndItsAnswers)
{
    // The imported file holds Glass Pad and Imported, so a replace leaves two records with
    // Imported second, and an append gives four.
    const auto imported = libraryFile ("import.p12l", { threePrograms[2], namedRecord (9, 3, "Imported") });
    const auto saved = folder.get().getChildFile ("saved.p12l");

    struct Case
    {
        const char* what;
        std::vector<int> answers;   // 1201 YES, 1200 NO, 1202 CANCEL, in order
        bool saveCancelled;
        int expectedRecords;
        bool expectSaved;
    };

    // NO leads to a second question whose YES saves first; the saved file must hold the two
    // records from before the replace.
    const Case cases[] = {
        { "cancel",                         { 1202 },       false, 2, false },
        { "yes appends",                    { 1201 },       false, 4, false },
        { "no, no replaces",                { 1200, 1200 }, false, 2, false },
        { "no, yes saves then replaces",    { 1200, 1201 }, false, 2, true },
        { "no, yes, save cancelled: as is", { 1200, 1201 }, true,  2, false },
        { "no, cancel",                     { 1200, 1202 }, false, 2, false },
    };

    for (const auto& c : cases)
    {
        // Each case starts from a fresh page holding Grand Keys and Slow Pad, with the save target
        // removed and the dialog reset.
        page = std::make_unique<LibClass> (&processor);
        page->setSize (1000, 528);
        page->getList().loadFileImage (libraryImage ({ threePrograms[0], threePrograms[1] }));
        saved.deleteFile();
        dialog.cancel = false;
        dialog.answer = imported;

        page->handleLoadChoice (LibClass::fromLibraryFile);
        ASSERT_TRUE (boxShown()) << c.what;
        EXPECT_EQ (box().getMessage(), "Append Programs?");
        EXPECT_TRUE (box().getNoButton().isVisible());

        for (auto id : c.answers)
        {
            // Before every answer the dialog is scripted for a possible save: it returns the saved
            // file or cancels.
            dialog.answer = saved;
            dialog.cancel = c.saveCancelled;
            answer (id == 1201 ? box().getOkButton() : id == 1200 ? box().getNoButton() : box().getCancelButton());
        }

        EXPECT_FALSE (boxShown()) << c.what;
        EXPECT_EQ (records(), c.expectedRecords) << c.what;
        EXPECT_EQ (saved.existsAsFile(), c.expectSaved) << c.what;

        if (c.expectSaved)
        {
            EXPECT_EQ (FileData::readFileData (saved), libraryImage ({ threePrograms[0], threePrograms[1] })) << c.what;
        }

        // Replaced only after NO then NO, or NO then YES with the save completed; a single answer
        // never replaces.
        const auto replaced = c.answers.size() == 2 && ! c.saveCancelled && c.answers[1] != 1202;
        EXPECT_EQ (LibraryFile::getLibProgramName (page->getList().getLibrary(), 1), replaced ? "Imported        " : "Slow Pad        ") << c.what;
    }
}

TEST_F (LibraryPageTest, ClearAllAsksOnlyWhenThereIsSomethingToLose)
{
    page->loadDefaultLibrary();
    // An empty library has nothing to save, so CLEAR ALL asks nothing.
    press (LibClass::clearAllButton);
    EXPECT_FALSE (boxShown());

    page->getList().loadFileImage (libraryImage (threePrograms));
    press (LibClass::clearAllButton);
    ASSERT_TRUE (boxShown());
    EXPECT_EQ (box().getMessage(), "Save Current Library?");

    // YES, then the save dialog cancelled: nothing is cleared.
    dialog.cancel = true;
    // The save that YES starts is cancelled, so the library stays as it was.
    answer (box().getOkButton());
    EXPECT_EQ (records(), 3);

    press (LibClass::clearAllButton);
    answer (box().getNoButton());
    // Once cleared, SAVE and CLEAR ALL hide while LOAD and ADD CURRENT stay.
    EXPECT_EQ (records(), 0);
    EXPECT_FALSE (page->getButton (LibClass::saveButton).isVisible());
    EXPECT_FALSE (page->getButton (LibClass::clearAllButton).isVisible());
    EXPECT_TRUE (page->getButton (LibClass::loadButton).isVisible());
    EXPECT_TRUE (page->getButton (LibClass::addCurrentButton).isVisible());
}

TEST_F (LibraryPageTest, FilterCountsAndButtons)
{
    openWith (threePrograms);

    // Category 24 holds the two pads and titles the list "Pads".
    page->categoryChosen (24);
    EXPECT_EQ (page->getList().getRowCount(), 2);
    EXPECT_EQ (page->getCategoryTitle().getText(), "Pads");

    // A category with no programs hides SAVE and CLEAR ALL although the library is not empty.
    page->categoryChosen (5);
    EXPECT_EQ (page->getList().getRowCount(), 0);
    EXPECT_FALSE (page->getButton (LibClass::saveButton).isVisible());
    EXPECT_FALSE (page->getButton (LibClass::clearAllButton).isVisible());
    EXPECT_EQ (page->getCategories().getCountLabel (26).getText(), "Size: 3");

    // Category 26 shows every program and clears the title.
    page->categoryChosen (26);
    EXPECT_EQ (page->getList().getRowCount(), 3);
    EXPECT_EQ (page->getCategoryTitle().getText(), "");

    // The category buttons report through their change messages.
    auto& button = page->getCategories().getCategoryButton (1);
    click (button, 5, 5);
    // The click only posts a change message; the filter runs once pending messages are handled.
    ASSERT_TRUE (WidgetTestSupport::handlePendingMessages());
    EXPECT_EQ (page->getList().getRowCount(), 1);
    EXPECT_EQ (page->getCategoryTitle().getText(), "Keys");
}

TEST_F (LibraryPageTest, RenameAndDeleteTheSelectedProgram)
{
    openWith (threePrograms);
    EXPECT_FALSE (page->getButton (LibClass::renameButton).isVisible());

    // RENAME shows only once a row is selected.
    page->getList().selectRow (0);
    press (LibClass::renameButton);
    ASSERT_TRUE (boxShown());
    EXPECT_EQ (box().getMessage(), "Rename Grand Keys:");
    EXPECT_EQ (box().getEditorText(), "Grand Keys");
    // The rename box also offers the category, starting at KEYS for category 1, and has no NO
    // button.
    EXPECT_TRUE (box().isCategoryShown());
    EXPECT_EQ (box().getCategoryName(), "KEYS");
    EXPECT_FALSE (box().getNoButton().isVisible());

    box().getEditor().setText ("Electric Keys");
    box().setCategory (24);
    // OK stores the new name padded to 16 characters and the category chosen in the box.
    answer (box().getOkButton());

    EXPECT_EQ (LibraryFile::getLibProgramName (page->getList().getLibrary(), 0), "Electric Keys   ");
    EXPECT_EQ (LibraryFile::getLibProgramCategory (page->getList().getLibrary(), 0), 24);
    // Renaming while all were shown filters by the list's category (0 before any was chosen).
    EXPECT_EQ (page->getList().getFilterMode(), 1);
    EXPECT_EQ (page->getCategoryTitle().getText(), "- Not Assigned -");

    // An emptied name changes nothing.
    page->categoryChosen (24);
    page->getList().selectRow (0);
    press (LibClass::renameButton);
    // An emptied name leaves name and category as they were, although another category was chosen.
    box().getEditor().setText ("");
    box().setCategory (3);
    answer (box().getOkButton());
    EXPECT_EQ (LibraryFile::getLibProgramCategory (page->getList().getLibrary(), 0), 24);

    page->getList().selectRow (1);
    press (LibClass::deleteButton);
    // With category 24 shown, row 1 is Slow Pad, second of the three records now in that category.
    EXPECT_EQ (box().getMessage(), "Delete Slow Pad ?");
    // CANCEL keeps the library whole; OK below deletes, clears the selection and hides DELETE.
    answer (box().getCancelButton());
    EXPECT_EQ (records(), 3);

    press (LibClass::deleteButton);
    answer (box().getOkButton());
    EXPECT_EQ (records(), 2);
    EXPECT_EQ (page->getList().getSelectedRow(), -1);
    EXPECT_FALSE (page->getButton (LibClass::deleteButton).isVisible());
}

TEST_F (LibraryPageTest, AddCurrentNamesNewProgramsAndNoticesKnownOnes)
{
    openWith (threePrograms);
    auto& state = processor.getSynthState();
    const auto current = namedRecord (40, 12, "Horn Stack");
    // An edit buffer with category 12 and a name the library does not hold.
    state.getProgramBank().setEditBuffer (current.data(), current.size());

    press (LibClass::addCurrentButton);
    ASSERT_TRUE (boxShown());
    EXPECT_EQ (box().getMessage(), "Program name:");
    EXPECT_EQ (box().getEditorText(), "Horn Stack");
    // Category 12 shows as BRASS.
    EXPECT_EQ (box().getCategoryName(), "BRASS");

    box().getEditor().setText ("");
    // An empty name is stored as Untitled; the new record becomes selected and is applied to the
    // edit buffer.
    answer (box().getOkButton());
    EXPECT_FALSE (boxShown());
    ASSERT_EQ (records(), 4);
    EXPECT_EQ (LibraryFile::getLibProgramName (page->getList().getLibrary(), 3), "Untitled        ");
    EXPECT_EQ (page->getList().getSelectedRecord(), 3);
    // The new record is applied: the edit buffer now carries the library's copy.
    EXPECT_EQ (editBuffer(), LibraryFile::getLibProgram (page->getList().getLibrary(), 3));

    // The unchanged current program is in the library now: only the notice, nothing added.
    press (LibClass::addCurrentButton);
    // The edit buffer now equals record 3, so this press only tells so; the notice's one button is
    // NO, captioned OK.
    ASSERT_TRUE (boxShown());
    EXPECT_EQ (box().getMessage(), "Untitled Program already exists in the library.");
    EXPECT_FALSE (box().getOkButton().isVisible());
    EXPECT_FALSE (box().getCancelButton().isVisible());
    ASSERT_TRUE (box().getNoButton().isVisible());
    EXPECT_EQ (box().getNoButton().getCaption(), "OK");
    answer (box().getNoButton());
    EXPECT_FALSE (boxShown());
    EXPECT_EQ (records(), 4);
}

TEST_F (LibraryPageTest, BanksImportTheirNinetyNineSlots)
{
    page->loadDefaultLibrary();
    auto& state = processor.getSynthState();

    // firstSynthBank + 4 picks a built-in synth bank, whose program count is only bounded, from 1
    // to 99.
    page->handleLoadChoice (LibClass::firstSynthBank + 4);
    const auto factoryCount = records();
    EXPECT_GT (factoryCount, 0);
    EXPECT_LE (factoryCount, 99);

    // The preset bank: its 99 slots, never an extra all-zero record.
    page->getList().clearLibrary();
    // Each slot gets a distinct named record, so a record of all zeros could only come from an
    // extra record.
    for (int slot = 0; slot < 99; ++slot)
    {
        const auto record = namedRecord ((unsigned) (300 + slot), slot % 26, "Preset " + juce::String (slot));
        state.getProgramBank().setSlot (slot, record.data(), record.size());
    }

    page->handleLoadChoice (LibClass::fromPresetBank);
    ASSERT_EQ (records(), 99);
    Bank_Program::Record zero {};
    EXPECT_FALSE (LibraryFile::libContainsProgram (page->getList().getLibrary(), zero.data()));

    // Nothing chosen: nothing happens.
    page->handleLoadChoice (0);
    EXPECT_FALSE (boxShown());
    EXPECT_EQ (records(), 99);
}

TEST_F (LibraryPageTest, ButtonTipsShowInTheStatusLine)
{
    auto& add = page->getButton (LibClass::addCurrentButton);
    add.mouseEnter (mouseAt (add, 5, 5));
    // Entering a button writes its tip; leaving clears the line.
    EXPECT_EQ (page->getStatusLabel().getText(), "Add the current program to the Library");
    // The category panel reaches down to the status line: the line stands in front.
    EXPECT_TRUE (page->getCategories().getBounds().intersects (page->getStatusLabel().getBounds()));
    // A higher child index puts the status line in front of the overlapping category panel.
    EXPECT_GT (page->getIndexOfChildComponent (&page->getStatusLabel()), page->getIndexOfChildComponent (&page->getCategories()));
    add.mouseExit (mouseAt (add, 5, 5));
    EXPECT_EQ (page->getStatusLabel().getText(), "");
}
