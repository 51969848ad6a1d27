/*
 * Tests KyrFile, the library list: loading library images, category filters and counters, adding,
 * deleting, importing from files, banks and SysEx dumps, merging, saving, and its mouse-driven
 * view. Records come from patternRecord with byte 426 set to the category and bytes 402 to 417 set
 * to a space-padded 16-character name. libraryImageOf joins the records into one block and wraps
 * it with LibraryFile::buildImage. PageList sets up a list as the library page does and clears the
 * notifications caused by setup, and ScriptedFileDialog answers file dialogs and records each
 * call.
 */
#include "ScriptedFileDialog.h"
#include "TempDataFolder.h"
#include "TestRecords.h"
#include "WidgetTestSupport.h"

#include "librarian/KyrFile.h"
#include "storage/FileData.h"
#include "synth/Bank_Program.h"
#include "synth/ProgramPacking.h"

#include <gtest/gtest.h>

using namespace WidgetTestSupport;

namespace
{
    struct Notifications : KyrFileListener
    {
        // Keeps every code and value pair in order, so tests can check the last one or the whole
        // sequence.
        void kyrFileChanged (int code, int value) override { changes.push_back ({ code, value }); }
        void kyrFileDoubleClicked (int, int) override { ++doubleClicks; }

        std::vector<std::pair<int, int>> changes;
        int doubleClicks = 0;
    };

    // With no name, patternRecord's bytes at the name offsets are left as they are.
    Bank_Program::Record recordWith (unsigned seed, int category, const char* name = nullptr)
    {
        auto record = patternRecord (seed);
        record[426] = (uint8_t) category;

        if (name != nullptr)
            for (int i = 0; i < 16; ++i)
                record[(size_t) (402 + i)] = (uint8_t) juce::String (name).paddedRight (' ', 16)[i];

        return record;
    }

    std::vector<uint8_t> libraryImageOf (const std::vector<Bank_Program::Record>& records)
    {
        LibraryFile::Block block;

        for (const auto& r : records)
            block.insert (block.end(), r.begin(), r.end());

        return LibraryFile::buildImage (block);
    }

    // A list as the library page sets it up: 15 rows of 34 pixels.
    struct PageList
    {
        // Notifications from the initial load are cleared so each test sees only what its own
        // calls cause; 15 rows of 34 pixels make a 510-pixel list.
        explicit PageList (const std::vector<Bank_Program::Record>& records = {})
        {
            list.setDefaultColours();
            list.setDefaultMetrics();
            list.setListBounds (15 * 34);
            list.addListener (&heard);
            list.loadFileImage (libraryImageOf (records));
            heard.changes.clear();
        }

        KyrFile list;
        Notifications heard;
    };

    // Seeds 1000 + i keep the records distinct, so record i equals recordWith (1000 + i,
    // category).
    std::vector<Bank_Program::Record> manyRecords (int count, int category = 1)
    {
        std::vector<Bank_Program::Record> records;

        for (int i = 0; i < count; ++i)
            records.push_back (recordWith ((unsigned) (1000 + i), category));

        return records;
    }
}

// Six records: categories 0, 1, 1 and 3 are counted, while 30 and 200 are not, so the counters add
// up to 4. With filter 1, rebuildRows (1) keeps records 0 and 2 and ends with the notification
// (202, 100). Filter 17 matches nothing. rebuildRows (0) lists all six again but leaves the stored
// filter at 17, so its argument chooses whether the filter is applied.
TEST (KyrFile, FilterRowsAndCategoryCounters)
{
    PageList page ({ recordWith (1, 1), recordWith (2, 3), recordWith (3, 1), recordWith (4, 30), recordWith (5, 0), recordWith (6, 200) });
    auto& list = page.list;

    EXPECT_EQ (list.getRowCount(), 6);
    EXPECT_EQ (list.getCategoryCount (0), 1);
    EXPECT_EQ (list.getCategoryCount (1), 2);
    EXPECT_EQ (list.getCategoryCount (3), 1);
    // Category bytes 30 and above are listed under all but counted nowhere.
    int counted = 0;
    for (int c = 0; c < KyrFile::numCounters; ++c)
        counted += list.getCategoryCount (c);
    EXPECT_EQ (counted, 4);

    list.setFilterCategory (1);
    list.rebuildRows (1);
    EXPECT_EQ (list.getRowCount(), 2);
    EXPECT_EQ (list.getRowRecord (0), 0);
    EXPECT_EQ (list.getRowRecord (1), 2);
    EXPECT_EQ (page.heard.changes.back(), std::make_pair (202, 100));

    list.setFilterCategory (17);
    list.rebuildRows (1);
    EXPECT_EQ (list.getRowCount(), 0);
    list.rebuildRows (0);
    EXPECT_EQ (list.getRowCount(), 6);
    EXPECT_EQ (list.getFilterCategory(), 17);
}

// The first add appends at index 2 under the padded name, selects it and notifies (201, 2). Adding
// the same program under the same name returns false and appends nothing. It still moves the
// selection from row 0 back to the equal record.
TEST (KyrFile, AddingKeepsOneCopyAndSelectsTheProgramThatStandsForIt)
{
    PageList page ({ recordWith (1, 2, "Alpha"), recordWith (2, 5, "Beta") });
    auto& list = page.list;
    const auto current = recordWith (9, 5);

    EXPECT_TRUE (list.addProgram ("Warm Pad", current.data(), current.size()));
    ASSERT_EQ (list.getNumRecords(), 3);
    EXPECT_EQ (LibraryFile::getLibProgramName (list.getLibrary(), 2), "Warm Pad        ");
    EXPECT_EQ (list.getSelectedRecord(), 2);
    EXPECT_EQ (page.heard.changes.back(), std::make_pair (201, 2));

    // The same program under the same name again: nothing appended; the list is
    // rebuilt and the equal record selected (never some other program).
    list.selectRow (0);
    page.heard.changes.clear();
    EXPECT_FALSE (list.addProgram ("Warm Pad", current.data(), current.size()));
    EXPECT_EQ (list.getNumRecords(), 3);
    EXPECT_EQ (list.getSelectedRecord(), 2);
    EXPECT_EQ (page.heard.changes.back(), std::make_pair (201, 2));

    // Equal to the first record, while the filter hides it: nothing is selected, 201 never sent.
    list.setFilterCategory (5);
    list.rebuildRows (1);
    page.heard.changes.clear();
    const auto first = list.getLibrary();
    const auto firstName = LibraryFile::getLibProgramName (first, 0);
    const auto firstRecord = LibraryFile::getLibProgram (first, 0);
    EXPECT_FALSE (list.addProgram (firstName, firstRecord.data(), firstRecord.size()));
    EXPECT_EQ (list.getSelectedRow(), -1);
    for (const auto& change : page.heard.changes)
        EXPECT_NE (change.first, 201);
}

// With no selection, deleteSelected does nothing. Deleting row 22 while scrolled to row 20 clears
// the selection and scrolls back to row 0. The record from seed 1023 moves down into index 22.
TEST (KyrFile, DeleteOnlyWithASelectionAndNothingSelectedAfter)
{
    PageList page (manyRecords (40));
    auto& list = page.list;

    list.deleteSelected();
    EXPECT_EQ (list.getNumRecords(), 40);

    list.scrollTo (20);
    list.selectRow (22);
    list.deleteSelected();
    EXPECT_EQ (list.getNumRecords(), 39);
    EXPECT_EQ (list.getSelectedRow(), -1);
    EXPECT_EQ (list.getFirstVisibleRow(), 0);
    EXPECT_EQ (LibraryFile::getLibProgram (list.getLibrary(), 22), recordWith (1023, 1));
}

// The file holds recordWith (1, 1) twice plus one other record, so 2 are imported. Appending
// ignores the copy already in the library: 1 + 2 = 3, then 5. A replace (false) leaves only the 2
// imported records.
TEST (KyrFile, ImportsPassThroughTheBufferAndMergeAppendsOrReplaces)
{
    TempDataFolder folder;
    PageList page ({ recordWith (1, 1) });
    auto& list = page.list;

    // The same file twice: duplicates inside one import collapse, the library is not consulted.
    const auto file = folder.get().getChildFile ("two.p12l");
    ASSERT_TRUE (FileData::writeFileData (file, libraryImageOf ({ recordWith (1, 1), recordWith (2, 2), recordWith (1, 1) })));
    list.importFile (file);
    EXPECT_EQ (list.getNumImported(), 2);
    list.mergeImport (true);
    EXPECT_EQ (list.getNumRecords(), 3);
    list.importFile (file);
    list.mergeImport (true);
    EXPECT_EQ (list.getNumRecords(), 5);

    list.mergeImport (false);
    EXPECT_EQ (list.getNumRecords(), 2);

    // An empty import changes nothing, not even for a replace.
    for (const auto& bytes : { std::vector<uint8_t> {}, std::vector<uint8_t> (5, 0x22), std::vector<uint8_t> (13 + 1023, 0) })
    {
        list.importFileImage (bytes);
        EXPECT_EQ (list.getNumImported(), 0);
        list.mergeImport (false);
        EXPECT_EQ (list.getNumRecords(), 2);
    }

    list.importFile (folder.get().getChildFile ("missing.p12l"));
    EXPECT_EQ (list.getNumImported(), 0);
}

// Asking for 128 still imports 99, the last being slot 98 with category 98 % 26.
TEST (KyrFile, BankImportsTakeTheNinetyNineSlots)
{
    KyrFile list;
    Bank_Program bank ("Program Bank");

    for (int slot = 0; slot < 99; ++slot)
    {
        const auto record = recordWith ((unsigned) slot, slot % 26);
        bank.setSlot (slot, record.data(), record.size());
    }

    // Asked for more than a bank holds (the preset bank's 128 rows), still 99, and no all-zero record.
    list.importBank (bank, 128);
    ASSERT_EQ (list.getNumImported(), 99);
    EXPECT_EQ (LibraryFile::getLibProgram (list.getImportBuffer(), 98), recordWith (98, 98 % 26));

    // A bank whose slots end early reads zeros past them.
    Bank_Program shortBank ("short");
    // Only 1024 + 10 bytes are given, so slot 1 keeps just its first 10 bytes and reads zeros
    // after them; the expected record is built the same way.
    shortBank.setAllSlots (bank.getSlotBytes().data(), 1024 + 10);
    list.importBank (shortBank, 3);
    ASSERT_EQ (list.getNumImported(), 3);
    auto second = recordWith (1, 1);
    std::fill (second.begin() + 10, second.end(), (uint8_t) 0);
    EXPECT_EQ (LibraryFile::getLibProgram (list.getImportBuffer(), 1), second);
}

TEST (KyrFile, SystemExclusiveBankFilesImportTheirDumps)
{
    TempDataFolder folder;
    ScriptedFileDialog dialog;
    KyrFile list;

    // Each dump packs a distinct record with category 4, and the last argument cycles through 0 to
    // 98 with i % 99.
    const auto dumpsOf = [] (int count)
    {
        std::vector<uint8_t> bytes;

        for (int i = 0; i < count; ++i)
        {
            const auto record = recordWith ((unsigned) (500 + i), 4);
            const auto dump = ProgramPacking::makeProgramDump (record.data(), record.size(), 0x2A, 0, i % 99);
            bytes.insert (bytes.end(), dump.begin(), dump.end());
        }

        return bytes;
    };

    // Through the library file dialog: F0 first and no library header means a bank of dumps.
    list.importFileImage (dumpsOf (3));
    ASSERT_EQ (list.getNumImported(), 3);
    EXPECT_EQ (LibraryFile::getLibProgram (list.getImportBuffer(), 2), recordWith (502, 4));

    // Through the bank file dialog; past 99 dumps nothing more is taken.
    dialog.answer = folder.get().getChildFile ("big.syx");
    // 120 dumps are written, but only 99 are taken. The first dialog call records the open mode,
    // title and patterns.
    ASSERT_TRUE (FileData::writeFileData (dialog.answer, dumpsOf (120)));
    EXPECT_TRUE (list.importSysExBankFile());
    EXPECT_EQ (list.getNumImported(), 99);
    EXPECT_EQ (dialog.calls[0], "open|Load Prophet 12 Program Bank|*.p12b;*.syx");

    // A cancelled dialog returns false and empties the import buffer. A file made only of 0xF0
    // bytes holds no dumps, so the import also returns false.
    dialog.cancel = true;
    EXPECT_FALSE (list.importSysExBankFile());
    EXPECT_EQ (list.getNumImported(), 0);

    dialog.cancel = false;
    dialog.answer = folder.get().getChildFile ("nodumps.syx");
    ASSERT_TRUE (FileData::writeFileData (dialog.answer, std::vector<uint8_t> (3000, 0xF0)));
    EXPECT_FALSE (list.importSysExBankFile());
}

// The dialog answer "mine" is saved as mine.p12l with the extension added. The dialog starts at a
// file named "Untitled", and the written bytes equal buildFileImage, 2074 bytes for two records. A
// cancel returns false.
TEST (KyrFile, SavingWritesWholeFilesAndNeverAnEmptyLibrary)
{
    TempDataFolder folder;
    ScriptedFileDialog dialog;
    PageList page ({ recordWith (1, 1), recordWith (2, 2) });
    auto& list = page.list;

    dialog.answer = folder.get().getChildFile ("mine");
    ASSERT_TRUE (list.saveAs());
    EXPECT_EQ (dialog.calls[0], "save|Save Prophet 12 Program Library|*.p12l");
    EXPECT_EQ (dialog.lastStartFile.getFileName(), "Untitled");
    const auto written = folder.get().getChildFile ("mine.p12l");
    EXPECT_EQ (FileData::readFileData (written), list.buildFileImage());
    EXPECT_EQ (written.getSize(), 2074);

    dialog.cancel = true;
    EXPECT_FALSE (list.saveAs());

    // Emptied: the file keeps what it held.
    list.clearLibrary();
    EXPECT_FALSE (list.saveToFile (written));
    EXPECT_EQ (written.getSize(), 2074);

    // And loading it again gives the two records back; a short file leaves the library alone.
    list.loadFileImage (FileData::readFileData (written));
    EXPECT_EQ (list.getNumRecords(), 2);
    list.loadFileImage (std::vector<uint8_t> (1036, 1));
    EXPECT_EQ (list.getNumRecords(), 2);
}

// A press below the last of 3 rows selects row 2, and every press and release notifies (201, 2)
// again, even when the row is already selected. When all rows fit, x 280, the wheel and drags past
// either edge leave row 0 first, and a double-click reaches the listener once.
TEST (KyrFileView, RowPressesSelectAndNotifyEveryTime)
{
    PageList page (manyRecords (3));
    auto& list = page.list;

    // Below the last row of a short list: the last row.
    list.mouseDown (mouseAt (list, 100, 400));
    list.mouseUp (mouseAt (list, 100, 400));
    EXPECT_EQ (list.getSelectedRow(), 2);
    list.mouseDown (mouseAt (list, 100, 400));
    list.mouseUp (mouseAt (list, 100, 400));

    const std::vector<std::pair<int, int>> expected { { 201, 2 }, { 201, 2 } };
    EXPECT_EQ (page.heard.changes, expected);

    // All rows fit: the scroll-bar side does nothing, the wheel does nothing.
    page.heard.changes.clear();
    list.mouseDown (mouseAt (list, 280, 10));
    list.mouseWheelMove (mouseAt (list, 100, 10), wheel (-1.0f));
    EXPECT_TRUE (page.heard.changes.empty());
    EXPECT_EQ (list.getFirstVisibleRow(), 0);

    list.mouseDoubleClick (mouseAt (list, 100, 10));
    EXPECT_EQ (page.heard.doubleClicks, 1);

    // Dragging past an edge of a list that fits moves nothing, above or below.
    drag (list, 100, 10, 100, 600);
    list.mouseDrag (mouseAt (list, 100, -20, leftButton(), 100, 10));
    EXPECT_EQ (list.getFirstVisibleRow(), 0);
    list.keepRowVisible (2);
    EXPECT_EQ (list.getFirstVisibleRow(), 0);
}

// With 40 rows and 15 visible, the first visible row ranges from 0 to 25. A press on the bar below
// the thumb scrolls one row and starts a repeat timer, which clamps at 25 and stops on release.
// The thumb then sits at 510 - 43 = 467, and in general at first x 467 / 25.
TEST (KyrFileView, ScrollBarPressesRepeatsWheelAndThumb)
{
    PageList page (manyRecords (40));
    auto& list = page.list;
    ASSERT_EQ (list.getVisibleRows(), 15);

    // x 280 is the scroll bar once it is needed: no selection.
    list.mouseDown (mouseAt (list, 280, 480));
    EXPECT_EQ (list.getSelectedRow(), -1);
    EXPECT_EQ (list.getFirstVisibleRow(), 1);
    EXPECT_TRUE (list.isTimerRunning());

    for (int tick = 0; tick < 40; ++tick)
        list.timerCallback();

    EXPECT_EQ (list.getFirstVisibleRow(), 25);
    list.mouseUp (mouseAt (list, 280, 480));
    EXPECT_FALSE (list.isTimerRunning());
    EXPECT_EQ (list.getThumbY(), 510 - 43);

    // Above the thumb: up.
    list.mouseDown (mouseAt (list, 280, 5));
    list.mouseUp (mouseAt (list, 280, 5));
    EXPECT_EQ (list.getFirstVisibleRow(), 24);

    // A wheel step with a positive delta scrolls up one row; zero does nothing.
    list.mouseWheelMove (mouseAt (list, 100, 10), wheel (1.0f));
    EXPECT_EQ (list.getFirstVisibleRow(), 23);
    list.mouseWheelMove (mouseAt (list, 100, 10), wheel (0.0f));
    EXPECT_EQ (list.getFirstVisibleRow(), 23);

    // Thumb drag: the mouse holds the thumb 23 pixels below its top.
    list.scrollTo (0);
    struct Case { int y; int first; };
    // The first row follows (y - 23) x 25 / 467, truncated and clamped to 0..25: y 100 gives 77 x
    // 25 / 467 = 4.1, so 4; y 300 gives 14.8, so 14; and y 490 gives 25.
    const Case cases[] = { { 10, 0 }, { 23, 0 }, { 100, 4 }, { 300, 14 }, { 490, 25 }, { 2000, 25 }, { -50, 0 } };

    for (const auto& c : cases)
    {
        const auto grip = list.getThumbY() + 20;
        list.mouseDown (mouseAt (list, 300, grip));
        list.mouseDrag (mouseAt (list, 300, c.y, leftButton(), 300, grip));
        list.mouseUp (mouseAt (list, 300, c.y));
        EXPECT_EQ (list.getFirstVisibleRow(), c.first) << c.y;
        EXPECT_EQ (list.getThumbY(), c.first * 467 / 25) << c.y;
    }

    // A row drag past the bottom edge: one row per event, the selection stays.
    list.scrollTo (0);
    list.mouseDown (mouseAt (list, 100, 10));
    list.mouseDrag (mouseAt (list, 100, 600, leftButton(), 100, 10));
    list.mouseDrag (mouseAt (list, 100, 600, leftButton(), 100, 10));
    EXPECT_EQ (list.getFirstVisibleRow(), 2);
    EXPECT_EQ (list.getSelectedRow(), 0);

    // Selecting follows the rows on screen.
    list.mouseDown (mouseAt (list, 100, 34 * 3 + 5));
    EXPECT_EQ (list.getSelectedRow(), 5);
}

// A row is drawn 298 by 34 on a list of width 334. The selected row changes the panel colour,
// which the pixel checks compare.
TEST (KyrFileView, RowsDrawTheirPanelAndTexts)
{
    PageList page ({ recordWith (1, 12, "Brass Section") });
    auto& list = page.list;
    list.setSize (334, 510);

    const auto normal = list.renderRow (0, false);
    const auto selected = list.renderRow (0, true);
    ASSERT_EQ (normal.getWidth(), 298);
    ASSERT_EQ (normal.getHeight(), 34);
    EXPECT_EQ (normal.getPixelAt (150, 2).getARGB(), 0xff373535u);
    EXPECT_EQ (normal.getPixelAt (40, 8).getARGB(), 0xff3b3b43u);
    EXPECT_EQ (selected.getPixelAt (40, 8).getARGB(), 0xff7b7f95u);

    // Text lies in each column: number at the left, name from x 44, category right-aligned.
    const auto inked = [&] (const juce::Image& image, juce::Rectangle<int> area, juce::Colour panel)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > panel.getBrightness() + 0.2f)
                    ++count;
        return count;
    };

    const juce::Colour panel (0xff3b3b43);
    EXPECT_GT (inked (normal, { 5, 6, 12, 16 }, panel), 5);
    EXPECT_GT (inked (normal, { 44, 6, 100, 20 }, panel), 40);
    EXPECT_GT (inked (normal, { 240, 10, 42, 16 }, panel), 10);
    EXPECT_EQ (inked (normal, { 160, 6, 60, 20 }, panel), 0);
}
