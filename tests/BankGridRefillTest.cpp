#include "MainWindowFixture.h"
#include "TestRecords.h"
#include "WidgetTestSupport.h"

#include "editor/BankComp.h"
#include "editor/KyrGrid.h"
#include "synth/SynthEvent.h"

#include <gtest/gtest.h>

using namespace WidgetTestSupport;

namespace
{
    class BankGridRefill : public MainWindowFixture
    {
    protected:
        void SetUp() override
        {
            instrument.fillWithPatterns();
            makeConnectedProcessor();
            openWindowOnline();

            clickCommandButton (MainComp::banksCommand);
            ASSERT_TRUE (pumpUntil ([&] { return window->isBankPanelShown(); }));
            grid = window->getBankBrowser()->getGrid();

            // The user has scrolled down and picked U1 P 56.
            grid->setScrollPosition (50);
            grid->selectRow (55);
            ASSERT_EQ (grid->getTopRow(), 50);
            ASSERT_EQ (grid->getSelectedRow(), 55);
        }

        Bank_Program::Record slot (int bank, int program)
        {
            const juce::ScopedLock sl (model().getLock());
            return model().getBank (bank).getSlot (program);
        }

        void expectTheViewKept()
        {
            EXPECT_EQ (grid->getListKind(), KyrGrid::bankList);
            EXPECT_EQ (grid->getListIndex(), 0);
            EXPECT_EQ (grid->getTopRow(), 50);
            EXPECT_EQ (grid->getScrollPosition(), 50);
            EXPECT_EQ (grid->getSelectedRow(), 55);
        }

        KyrGrid* grid = nullptr;
    };
}

TEST_F (BankGridRefill, PasteIntoARowKeepsTheScrollPosition)
{
    const auto copied = patternRecord (41);
    {
        const juce::ScopedLock sl (model().getLock());
        model().getProgramBank().setEditBuffer (copied.data(), copied.size());
    }

    window->applyEditMenu (1);   // "Copy Program: "
    ASSERT_TRUE (window->isClipboardFull());

    // Right click on U1 P 58's row (its name side), then "Paste ".
    menus.script = [] (const juce::PopupMenu&) { return 2; };
    grid->mouseDown (mouseAt (*grid, 60, 7 * grid->getRowHeight() + 10, rightButton()));
    ASSERT_TRUE (pumpUntil ([&] { return slot (0, 57) == copied; }));
    pump (50);

    // The right click picked the row; the paste's refill leaves the list where it was.
    EXPECT_EQ (grid->getSelectedRow(), 57);
    EXPECT_EQ (grid->getTopRow(), 50);
    EXPECT_EQ (grid->getScrollPosition(), 50);
}

TEST_F (BankGridRefill, ProgramsArrivingFromTheInstrumentKeepTheScrollPositionAndSelection)
{
    // A program dump of a slot out of view and one of the selected slot.
    for (const auto program : { 3, 55 })
    {
        SCOPED_TRACE (program);
        const auto sent = patternRecord (50 + (unsigned) program);
        instrument.setProgram (0, program, sent);
        instrument.sendProgramDump (0, program);
        ASSERT_TRUE (pumpUntil ([&] { return slot (0, program) == sent; }));
        pump (50);
        expectTheViewKept();
    }
}

TEST_F (BankGridRefill, ARefillClampsToAShorterListAndFollowsTheSelectedProgram)
{
    // Category 7 lists U1 P 1..30 and U2 P 1..30; the user scrolls to the end and picks U2 P 20.
    {
        const juce::ScopedLock sl (model().getLock());

        for (int b = 0; b < 4; ++b)
            for (int p = 0; p < 99; ++p)
                model().getBank (b).setSlotCategory (p, (b < 2 && p < 30) ? 7 : 0);
    }

    grid->setList (KyrGrid::categoryList, 7);
    ASSERT_EQ (grid->getRowCount(), 60);
    grid->setScrollPosition (60);
    const auto top = grid->getTopRow();
    ASSERT_EQ (top, 60 - grid->getVisibleRows());
    grid->selectRow (49);
    ASSERT_EQ (grid->getRowLocation (49), std::make_pair (1, 19));

    // Ten programs of U1 leave the category: the list is ten rows shorter.
    {
        const juce::ScopedLock sl (model().getLock());

        for (int p = 0; p < 10; ++p)
            model().getBank (0).setSlotCategory (p, 0);
    }

    model().postEvent (SynthEvent::bankSlotStored);
    ASSERT_TRUE (pumpUntil ([&] { return grid->getRowCount() == 50; }));
    EXPECT_EQ (grid->getTopRow(), 50 - grid->getVisibleRows());
    EXPECT_EQ (grid->getSelectedRow(), 39);
    EXPECT_EQ (grid->getRowLocation (grid->getSelectedRow()), std::make_pair (1, 19));
}
