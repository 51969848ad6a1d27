/*
 * Opens the write dialog from the main window of a connected, online processor and checks which
 * bank list, row and scroll position its grid starts with. openWriteDialog presses the write
 * command and pumps messages until the window reports a dialog. Pressing the command again closes
 * it, and each case waits for that before the next. The second test writes over an open bank
 * browser: the current program changes, but the browser's own list, selection and scroll stay as
 * they were.
 */
#include "MainWindowFixture.h"
#include "TestRecords.h"

#include "editor/BankComp.h"
#include "editor/KyrGrid.h"
#include "editor/WriteSnd.h"

#include <gtest/gtest.h>

namespace
{
    class WriteDialogOpening : public MainWindowFixture
    {
    protected:
        void SetUp() override
        {
            makeConnectedProcessor();
            openWindowOnline();
        }

        WriteSnd& openWriteDialog()
        {
            clickCommandButton (MainComp::writeCommand);
            EXPECT_TRUE (pumpUntil ([&] { return window->getWriteDialog() != nullptr; }));
            return *window->getWriteDialog();
        }

        static bool rowIsInView (const KyrGrid& grid, int row)
        {
            // The range is half open: with top row 88 and 11 visible rows, rows 88 to 98 are in
            // view.
            return grid.getTopRow() <= row && row < grid.getTopRow() + grid.getVisibleRows();
        }
    };
}

TEST_F (WriteDialogOpening, ItsListSelectsAndScrollsToTheCurrentProgram)
{
    struct Case
    {
        int bank, program;   // current
        int listedBank;      // a factory bank is written to user bank 1
    };

    // Bank 5 is a factory bank, so the list opens on user bank index 0.
    const Case cases[] { { 1, 40, 1 }, { 2, 60, 2 }, { 0, 0, 0 }, { 3, 98, 3 }, { 5, 17, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (MainComp::formatBankSlot (c.bank, c.program));
        // Programs are indexed bank * 99 + program, so bank 2 program 60 is index 258.
        model().setProgramIndex (c.bank * 99 + c.program);

        auto& grid = openWriteDialog().getGrid();
        ASSERT_GT (grid.getVisibleRows(), 1);
        EXPECT_EQ (grid.getListKind(), KyrGrid::bankList);
        EXPECT_EQ (grid.getListIndex(), c.listedBank);
        EXPECT_EQ (grid.getSelectedRow(), c.program);
        EXPECT_TRUE (rowIsInView (grid, c.program));
        // As the bank browser opens: the program's row on top where the list allows.
        EXPECT_EQ (grid.getTopRow(), juce::jmin (c.program, 99 - grid.getVisibleRows()));

        // Example for the check above: program 98 with 11 visible rows gives top row 88, which
        // puts the last row at the bottom.
        clickCommandButton (MainComp::writeCommand);
        ASSERT_TRUE (pumpUntil ([&] { return ! window->isWriteDialogShown(); }));
    }
}

TEST_F (WriteDialogOpening, WriteOverTheBankBrowserKeepsTheBrowsersSelection)
{
    model().setProgramIndex (20);
    clickCommandButton (MainComp::banksCommand);
    ASSERT_TRUE (pumpUntil ([&] { return window->isBankPanelShown(); }));

    // The user scrolls the browser and picks U1 P 26.
    auto& browserGrid = *window->getBankBrowser()->getGrid();
    browserGrid.setScrollPosition (18);
    browserGrid.selectRow (25);
    // Selecting a browser row makes it the current program.
    ASSERT_EQ (model().getCurrentProgram(), 25);
    ASSERT_TRUE (instrument.waitUntilIdle());
    // Clearing what the instrument has received so far leaves only the write's dump to wait for.
    takeReceived();

    const auto program = patternRecord (31);
    {
        const juce::ScopedLock sl (model().getLock());
        model().getProgramBank().setEditBuffer (program.data(), program.size());
    }

    // WRITE to U2 P 41.
    auto& dialog = openWriteDialog();
    EXPECT_EQ (dialog.getGrid().getSelectedRow(), 25);
    dialog.getBankButton (1).getFaceButton()->triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return dialog.getGrid().getListIndex() == 1; }));
    dialog.getGrid().selectRow (40);
    dialog.getWriteButton().getFaceButton()->triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ! window->isWriteDialogShown(); }));
    ASSERT_TRUE (instrument.waitForMessages (1));
    const auto written = instrument.getProgram (1, 40);
    // Only the first 402 bytes are compared, because the dialog writes its own name over the bytes
    // from 402.
    EXPECT_TRUE (std::equal (program.begin(), program.begin() + 402, written.begin()));

    // The write's own events (slot stored, edit buffer loaded) are handled too.
    pump (50);
    EXPECT_EQ (model().getCurrentBank(), 1);
    EXPECT_EQ (model().getCurrentProgram(), 40);
    EXPECT_EQ (browserGrid.getListKind(), KyrGrid::bankList);
    EXPECT_EQ (browserGrid.getListIndex(), 0);
    EXPECT_EQ (browserGrid.getSelectedRow(), 25);
    EXPECT_EQ (browserGrid.getTopRow(), 18);
    EXPECT_TRUE (window->isBankPanelShown());
}
