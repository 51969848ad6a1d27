/*
 * Tests the bank browser: the grid (KyrGrid) on its own, and the browser panel (BankComp) that
 * holds it, both on a connected model from MidiLinkFixture. Grid tests build a grid the way the
 * browser does, drive mouse and wheel events straight into it, and read back the top row, scroll
 * position, selection, texts or rendered pixels, while GridRecorder collects the event code of
 * every pick. Panel tests lay out a BankComp, attach BrowserOwner in place of the main component,
 * click its buttons and then drain the message queue, because the panel's change messages arrive
 * asynchronously and must be delivered before the checks.
 */
#include "MidiLinkFixture.h"
#include "WidgetTestSupport.h"

#include "editor/BankComp.h"
#include "editor/KyrGrid.h"
#include "synth/ParDes.h"

using namespace WidgetTestSupport;

namespace
{
    // A failed ASSERT here returns only from this helper, but it still marks the running test as
    // failed.
    void runPendingMessages() { ASSERT_TRUE (WidgetTestSupport::handlePendingMessages()); }

    /** Stands in for the main component: hears the grid, OK and the browser's commands. */
    struct BrowserOwner : GridListener, kyrbutChangeListener, juce::ChangeListener
    {
        // Registers with three sources: the browser's change broadcasts, the OK button and the
        // grid's picks.
        explicit BrowserOwner (BankComp& browserToUse) : browser (browserToUse)
        {
            browser.addChangeListener (this);
            browser.getOkButton()->addListener (this);
            browser.getGrid()->addListener (this);
        }

        ~BrowserOwner() override { browser.removeChangeListener (this); }

        void gridCellClicked (KyrGrid* grid) override
        {
            gridReports.push_back ({ grid->getEventCode(), grid->getClickedBank(), grid->getClickedProgram() });
        }

        void kyrbutClicked (KyrBut* button) override
        {
            if (button == browser.getOkButton())
                ++okClicks;
        }

        // The owner copies the switch's current state instead of flipping its own flag, so two
        // change messages merged into one callback still leave it agreeing with the switch.
        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            commands.push_back (browser.getCommand());

            if (browser.getCommand() == BankComp::useLoadedDataClicked)
                useLoadedData = browser.isUseLoadedDataOn();
        }

        // One grid pick as the owner sees it: event code, clicked bank and clicked program,
        // compared field by field.
        struct Report
        {
            int code, bank, program;
            bool operator== (const Report& other) const { return code == other.code && bank == other.bank && program == other.program; }
        };

        BankComp& browser;
        std::vector<Report> gridReports;
        std::vector<int> commands;
        int okClicks = 0;
        bool useLoadedData = false;
    };

    // onReport runs inside the pick callback, so a test can act mid-dispatch, for example by
    // deleting the grid.
    struct GridRecorder : GridListener
    {
        void gridCellClicked (KyrGrid* grid) override
        {
            codes.push_back (grid->getEventCode());
            if (onReport)
                onReport();
        }

        std::vector<int> codes;
        std::function<void()> onReport;
    };

    struct BankBrowser : MidiLinkFixture
    {
        BankBrowser() : state (makeConnectedModel()) {}

        /** A grid as the bank browser sets it up, 350 x height. */
        std::unique_ptr<KyrGrid> makeGrid (int height = 460)
        {
            auto grid = std::make_unique<KyrGrid> (&state);
            grid->setColumnWidths ({ 50, 140, 100, 0 });
            grid->setDefaults();
            grid->setDefaultColours();
            grid->setScrollBarWidth (32);
            // The bank list with index 0 shows user bank U1, 99 rows.
            grid->setList (KyrGrid::bankList, 0);
            grid->setBounds (0, 0, 350, height);
            grid->addListener (&recorder);
            return grid;
        }

        /** Every user-bank slot in category 1, then the given slots in category 7. */
        void setCategories (std::initializer_list<std::pair<int, int>> slotsInSeven)
        {
            // Every one of the 4 x 99 user slots goes to category 1 first, so category 7 then
            // holds only the listed slots.
            for (int b = 0; b < 4; ++b)
                for (int p = 0; p < 99; ++p)
                    state.getBank (b).setSlotCategory (p, 1);

            for (auto [bank, program] : slotsInSeven)
                state.getBank (bank).setSlotCategory (program, 7);
        }

        // Each call sends one wheel event at (100, 10), inside the rows; a negative deltaY scrolls
        // down one row per event.
        static void wheel (KyrGrid& grid, float deltaY, int times = 1)
        {
            for (int i = 0; i < times; ++i)
                grid.mouseWheelMove (mouseAt (grid, 100, 10), WidgetTestSupport::wheel (deltaY));
        }

        MidiCntrState& state;
        GridRecorder recorder;
    };
}

//==============================================================================
TEST_F (BankBrowser, BankListScrollsByWheelAndStopsAtTheLastPage)
{
    auto grid = makeGrid (460);
    EXPECT_EQ (grid->getRowCount(), 99);
    // With 46-pixel rows, a height of 460 shows 10 rows.
    EXPECT_EQ (grid->getVisibleRows(), 10);

    wheel (*grid, -1.0f);
    EXPECT_EQ (grid->getTopRow(), 1);
    EXPECT_EQ (grid->getScrollPosition(), 1);

    wheel (*grid, -1.0f, 200);
    // 99 rows with 10 visible puts the last top row at 89, so 200 steps clamp there.
    EXPECT_EQ (grid->getScrollPosition(), 89);
    EXPECT_EQ (grid->getTopRow(), 89);

    // Back up by one from the end moves at once: the position never ran past 89.
    wheel (*grid, 1.0f);
    EXPECT_EQ (grid->getTopRow(), 88);

    wheel (*grid, 1.0f, 200);
    EXPECT_EQ (grid->getTopRow(), 0);
    EXPECT_EQ (grid->getScrollPosition(), 0);
}

TEST_F (BankBrowser, ScrollBarDragCoversTheWholeList)
{
    auto grid = makeGrid (460);
    // x = 340 lies in the 32-pixel scroll bar at the right edge of the 350-pixel grid.
    const auto barX = 350 - 10;

    grid->mouseDown (mouseAt (*grid, barX, 0));
    grid->mouseDrag (mouseAt (*grid, barX, 1000, leftButton(), barX, 0));
    EXPECT_EQ (grid->getTopRow(), 89);
    // Dragging the scroll bar scrolls without picking a row.
    EXPECT_TRUE (recorder.codes.empty());

    // A y halfway between 31 and 460 lands at top row 44, which is half of 89 rounded down.
    grid->mouseDrag (mouseAt (*grid, barX, 31 + 429 / 2, leftButton(), barX, 0));
    EXPECT_EQ (grid->getTopRow(), 44);

    grid->mouseDrag (mouseAt (*grid, barX, -50, leftButton(), barX, 0));
    EXPECT_EQ (grid->getTopRow(), 0);
}

TEST_F (BankBrowser, ScrollPositionFollowsRowsDraggedIntoView)
{
    auto grid = makeGrid (460);

    // Dragging below the grid moves one row per event.
    grid->mouseDown (mouseAt (*grid, 100, 10));
    // Each drag event below the grid scrolls by one row, so five events leave the top row at 5.
    for (int i = 0; i < 5; ++i)
        grid->mouseDrag (mouseAt (*grid, 100, 500, leftButton(), 100, 10));

    EXPECT_EQ (grid->getTopRow(), 5);
    EXPECT_EQ (grid->getScrollPosition(), 5);

    // The next wheel step goes on from what is shown, not from the thumb's old place.
    wheel (*grid, -1.0f);
    EXPECT_EQ (grid->getTopRow(), 6);

    // A drag just above the grid scrolls back by one row.
    grid->mouseDrag (mouseAt (*grid, 100, -5, leftButton(), 100, 10));
    EXPECT_EQ (grid->getTopRow(), 5);
}

TEST_F (BankBrowser, ClicksPickRowsAndRightClicksReportTheSide)
{
    auto grid = makeGrid (460);
    // With the top row at 20, the fourth visible row is row 23.
    grid->setScrollPosition (20);
    ASSERT_EQ (grid->getTopRow(), 20);

    struct Case
    {
        int x;
        bool right;
        std::vector<int> codes;
    };

    // A left click reports 91 alone. A right click reports 91 and then a side code: 90 for x up to
    // 149 and 88 from x 150 on. Both clicks select the row.
    const Case cases[] { { 100, false, { 91 } },
                         { 20, true, { 91, 90 } },
                         { 149, true, { 91, 90 } },
                         { 150, true, { 91, 88 } },
                         { 300, true, { 91, 88 } } };

    for (const auto& c : cases)
    {
        recorder.codes.clear();
        // The fourth visible row.
        grid->mouseDown (mouseAt (*grid, c.x, 3 * 46 + 20, c.right ? rightButton() : leftButton()));

        EXPECT_EQ (recorder.codes, c.codes) << "x " << c.x;
        EXPECT_EQ (grid->getSelectedRow(), 23);
        EXPECT_EQ (grid->getClickedBank(), 0);
        EXPECT_EQ (grid->getClickedProgram(), 23);
    }

    // The scroll-bar column picks nothing.
    recorder.codes.clear();
    // x = 340 is in the scroll-bar column.
    grid->mouseDown (mouseAt (*grid, 340, 20, rightButton()));
    EXPECT_TRUE (recorder.codes.empty());
}

TEST_F (BankBrowser, CategoryListHoldsUserBankProgramsInOrder)
{
    // The slots are given out of order, but the list holds them sorted by bank and then program:
    // U1 P 4, U1 P 99, U3 P 41, with bank and program counted from 1.
    setCategories ({ { 2, 40 }, { 0, 98 }, { 0, 3 } });
    // Bank 5 is F2, a factory bank.
    state.getBank (5).setSlotCategory (0, 7);   // factory banks are not listed

    auto grid = makeGrid (460);
    grid->setList (KyrGrid::categoryList, 7);

    ASSERT_EQ (grid->getRowCount(), 3);
    EXPECT_EQ (grid->getLocationText (0), "U1 P 4");
    EXPECT_EQ (grid->getLocationText (1), "U1 P 99");
    EXPECT_EQ (grid->getLocationText (2), "U3 P 41");
    EXPECT_EQ (grid->getLocationText (3), "");

    // "-----" lists category 0.
    state.getBank (3).setSlotCategory (10, 0);
    grid->setList (KyrGrid::categoryList, 0);
    ASSERT_EQ (grid->getRowCount(), 1);
    EXPECT_EQ (grid->getRowLocation (0), std::make_pair (3, 10));
}

TEST_F (BankBrowser, ShortAndEmptyListsPickNothingOutsideTheirRows)
{
    // Three rows are fewer than the 10 visible ones, so the list never scrolls.
    setCategories ({ { 1, 0 }, { 1, 1 }, { 1, 2 } });
    auto grid = makeGrid (460);
    grid->setList (KyrGrid::categoryList, 7);

    // No scrolling: the wheel stays at 0.
    wheel (*grid, -1.0f, 3);
    EXPECT_EQ (grid->getTopRow(), 0);
    EXPECT_EQ (grid->getScrollPosition(), 0);

    // Below the third row: nothing picked, nothing reported, left or right.
    grid->mouseDown (mouseAt (*grid, 100, 5 * 46 + 10));
    grid->mouseDown (mouseAt (*grid, 200, 5 * 46 + 10, rightButton()));
    EXPECT_TRUE (recorder.codes.empty());
    EXPECT_EQ (grid->getSelectedRow(), -1);

    grid->mouseDown (mouseAt (*grid, 100, 2 * 46 + 10));
    EXPECT_EQ (recorder.codes, std::vector<int> { 91 });
    EXPECT_EQ (grid->getRowLocation (grid->getSelectedRow()), std::make_pair (1, 2));

    // An empty category: a right click reports nothing.
    recorder.codes.clear();
    grid->setList (KyrGrid::categoryList, 20);
    ASSERT_EQ (grid->getRowCount(), 0);
    grid->mouseDown (mouseAt (*grid, 100, 10, rightButton()));
    // Selecting row 0 of an empty list leaves the selection at -1.
    grid->selectRow (0);
    EXPECT_TRUE (recorder.codes.empty());
    EXPECT_EQ (grid->getSelectedRow(), -1);

    // Painting a short or empty list draws no row past its end and no thumb.
    const auto picture = render (*grid);
    // x = 334 is in the scroll-bar column, so a fully transparent pixel there means no thumb was
    // painted.
    EXPECT_EQ (picture.getPixelAt (350 - 16, 40).getAlpha(), 0);
}

TEST_F (BankBrowser, LocationTextsAndRowTexts)
{
    auto grid = makeGrid();
    // Banks 0..3 read as U1..U4 and banks 4..7 as F1..F4; program numbers are shown from 1.
    const std::pair<std::pair<int, int>, const char*> locations[] { { { 0, 4 }, "U1 P 5" },
                                                                    { { 3, 98 }, "U4 P 99" },
                                                                    { { 4, 0 }, "F1 P 1" },
                                                                    { { 7, 98 }, "F4 P 99" } };

    for (const auto& [place, text] : locations)
    {
        grid->setList (KyrGrid::bankList, place.first);
        EXPECT_EQ (grid->getLocationText (place.second), text);
    }

    Bank_Program::Record slot {};
    // The single byte 0xE9 must come out as the UTF-8 é, and the trailing spaces are dropped from
    // the name.
    const uint8_t name[] { 'B', 'r', 0xE9, 's', 'i', 'l', ' ', 'P', 'a', 'd', ' ', ' ', ' ', ' ', ' ', ' ' };
    std::copy (std::begin (name), std::end (name), slot.begin() + Bank_Program::nameOffset);
    slot[Bank_Program::categoryOffset] = 3;

    struct Case
    {
        uint8_t layer, arpA, arpB;
        const char* layerText;
        const char* arpMark;
    };

    // Layer values 0, 1 and 2 give NOR, A + B and A | B, and 3 gives no text. The mark "(A)"
    // appears when either arp flag is on.
    const Case cases[] { { 0, 0, 0, "NOR", "" }, { 1, 1, 0, "A + B", "(A)" }, { 2, 0, 1, "A | B", "(A)" }, { 3, 0, 0, "", "" } };

    for (const auto& c : cases)
    {
        slot[Bank_Program::abModeOffset] = c.layer;
        slot[Bank_Program::arpOnOffsetA] = c.arpA;
        slot[Bank_Program::arpOnOffsetB] = c.arpB;
        const auto texts = KyrGrid::makeRowTexts (slot);

        EXPECT_EQ (texts.layer, c.layerText);
        EXPECT_EQ (texts.arpMark, c.arpMark);
        EXPECT_EQ (texts.name, juce::String (juce::CharPointer_UTF8 ("Br\xc3\xa9sil Pad")));
        EXPECT_EQ (texts.category, ParDes::getCategoryName (3));
    }
}

TEST_F (BankBrowser, OnlyTheSelectedRowIsFilled)
{
    auto grid = makeGrid (460);
    const auto plain = render (*grid);

    grid->setSelectedRow (2);
    // Scroll position 0 keeps row 2 on screen, starting at y = 2 * 46.
    grid->setScrollPosition (0);
    const auto selected = render (*grid);

    // Away from the texts: row 2 is tinted, row 1 (rowColour 0) is not.
    const auto tinted = selected.getPixelAt (301, 2 * 46 + 40);
    // The 4 x 4 patches at x = 300 lie away from the texts. Row 2's patch differs from the plain
    // render and row 1's does not; the tint is bluer than red.
    EXPECT_GT (maxDifference (selected, { 300, 2 * 46 + 38, 4, 4 }, plain, { 300, 2 * 46 + 38 }), 0);
    EXPECT_EQ (maxDifference (selected, { 300, 1 * 46 + 38, 4, 4 }, plain, { 300, 1 * 46 + 38 }), 0);
    EXPECT_GT (tinted.getBlue(), tinted.getRed());
}

TEST_F (BankBrowser, SelectedRowScrollsIntoViewAtAnyHeight)
{
    // A grid of zero height selects row 98. Once resized to 460 it scrolls so that row 98 is the
    // last visible row: 98 - 9 = 89.
    auto grid = makeGrid (0);
    grid->setSelectedRow (98);
    grid->setSize (350, 460);

    EXPECT_EQ (grid->getSelectedRow(), 98);
    EXPECT_EQ (grid->getTopRow(), 89);
    EXPECT_EQ (grid->getScrollPosition(), 89);
}

TEST_F (BankBrowser, ListenerMayDeleteTheGridOnAPick)
{
    auto grid = makeGrid();
    GridRecorder deleter;
    // The first listener to hear the pick deletes the grid. The recorder then hears nothing, so no
    // event code is sent after the grid is gone, even though a right click reports two codes.
    deleter.onReport = [&grid] { grid.reset(); };
    grid->addListener (&deleter);

    grid->mouseDown (mouseAt (*grid, 100, 10, rightButton()));
    EXPECT_EQ (grid, nullptr);
    EXPECT_TRUE (recorder.codes.empty());
}

//==============================================================================
TEST_F (BankBrowser, LayoutPlacesEveryControl)
{
    BankComp browser (&state);
    // layoutControls takes the top y, the width and the height. The grid's height of 322 is 7
    // whole rows of 46.
    browser.layoutControls (54, 1000, 400);

    EXPECT_EQ (browser.getBounds(), juce::Rectangle<int> (0, 54, 1000, 400));
    EXPECT_EQ (browser.getGrid()->getBounds(), juce::Rectangle<int> (202, 50, 350, 322));
    EXPECT_EQ (browser.getOkButton()->getBounds(), juce::Rectangle<int> (816, 360, 70, 18));
    EXPECT_EQ (browser.getUseLoadedDataSwitch()->getPosition(), juce::Point<int> (446, 26));
    EXPECT_EQ (browser.getFileButton()->getPosition(), juce::Point<int> (202, 20));
    EXPECT_EQ (browser.getMidiButton()->getPosition(), juce::Point<int> (280, 20));
    EXPECT_EQ (browser.getPresetsButton()->getPosition(), juce::Point<int> (358, 20));

    const char* bankCaptions[] { "BANK U1", "BANK U2", "BANK U3", "BANK U4", "BANK F1", "BANK F2", "BANK F3", "BANK F4" };

    for (int i = 0; i < 8; ++i)
    {
        // Bank buttons are stacked 36 pixels apart from y = 50, so the eighth lands at 50 + 7 * 36
        // = 302.
        EXPECT_EQ (browser.getBankButton (i)->getBounds(), juce::Rectangle<int> (102, 50 + 36 * i, 70, 18));
        EXPECT_EQ (browser.getBankButton (i)->getText(), bankCaptions[i]);
    }

    EXPECT_EQ (browser.getBankButton (7)->getY(), 302);

    // Category buttons sit four to a row, 78 apart across and 36 down. Only the first 26 are
    // visible, and 26 and 27 have empty captions.
    for (int i = 0; i < 28; ++i)
    {
        auto* button = browser.getCategoryButton (i);
        EXPECT_EQ (button->getPosition(), juce::Point<int> (582 + 78 * (i % 4), 50 + 36 * (i / 4))) << i;
        EXPECT_EQ (button->isVisible(), i < 26) << i;
        EXPECT_EQ (button->getText(), i == 0 ? juce::String ("-----") : ParDes::getCategoryName (i)) << i;
    }

    EXPECT_EQ (browser.getCategoryButton (26)->getText(), "");

    // The grid always shows whole rows.
    browser.layoutControls (54, 1000, 600);
    // At a height of 600 the grid gets 11 rows: 11 * 46 = 506.
    EXPECT_EQ (browser.getGrid()->getHeight(), 506);
    EXPECT_EQ (browser.getOkButton()->getY(), 544);
}

TEST_F (BankBrowser, ButtonsSendTheirCommands)
{
    BankComp browser (&state);
    browser.layoutControls (54, 1000, 500);
    BrowserOwner owner (browser);

    struct Case
    {
        KyrBut* button;
        std::vector<int> commands;
        int listKind, listIndex;
    };

    // The cases run in order and the grid keeps its list between them. Bank buttons send 200 and
    // show that bank's list. Category buttons send nothing but show that category. File, MIDI and
    // presets send 890, 891 and 201 and leave the list as it was. OK reaches the owner only as a
    // button click.
    const Case cases[] { { browser.getBankButton (5), { 200 }, 0, 5 },
                         { browser.getCategoryButton (4), {}, 1, 4 },
                         { browser.getBankButton (0), { 200 }, 0, 0 },
                         { browser.getFileButton(), { 890 }, 0, 0 },
                         { browser.getMidiButton(), { 891 }, 0, 0 },
                         { browser.getPresetsButton(), { 201 }, 0, 0 },
                         { browser.getCategoryButton (0), {}, 1, 0 },
                         { browser.getOkButton(), {}, 1, 0 } };

    for (const auto& c : cases)
    {
        owner.commands.clear();
        c.button->getFaceButton()->triggerClick();
        // The command arrives through a change message, so it has to be delivered before the
        // owner's record is checked.
        runPendingMessages();

        EXPECT_EQ (owner.commands, c.commands) << c.button->getText();
        EXPECT_EQ (browser.getGrid()->getListKind(), c.listKind) << c.button->getText();
        EXPECT_EQ (browser.getGrid()->getListIndex(), c.listIndex) << c.button->getText();
    }

    EXPECT_EQ (owner.okClicks, 1);
    // The panel does not take the key 'a'.
    EXPECT_FALSE (browser.keyPressed (juce::KeyPress ('a')));
}

TEST_F (BankBrowser, QuickSwitchClicksLeaveSwitchAndOwnerAgreeing)
{
    BankComp browser (&state);
    browser.layoutControls (54, 1000, 500);
    BrowserOwner owner (browser);
    auto& led = *browser.getUseLoadedDataSwitch();

    // Two presses before the message loop runs: their change messages arrive merged.
    led.mouseDown (mouseAt (led, 5, 5));
    runPendingMessages();
    // The first press turns the switch on, and the owner reads it as on.
    EXPECT_TRUE (owner.useLoadedData);

    led.mouseDown (mouseAt (led, 5, 5));
    led.mouseDown (mouseAt (led, 5, 5));
    runPendingMessages();

    // One merged callback for two clicks: a toggling owner would now read off.
    EXPECT_EQ (owner.commands, (std::vector<int> { 206, 206 }));
    EXPECT_TRUE (led.getOn());
    EXPECT_EQ (owner.useLoadedData, led.getOn());
}

TEST_F (BankBrowser, GridPicksReachTheOwner)
{
    BankComp browser (&state);
    browser.layoutControls (54, 1000, 500);
    BrowserOwner owner (browser);

    browser.getBankButton (6)->getFaceButton()->triggerClick();
    runPendingMessages();

    auto& grid = *browser.getGrid();
    // Bank button 6 shows F3. Row 1 at y = 51 is program 1, and a right click at x = 200 reports
    // 91 and then 88, both with bank 6 and program 1.
    grid.mouseDown (mouseAt (grid, 200, 46 + 5, rightButton()));

    EXPECT_EQ (owner.gridReports, (std::vector<BrowserOwner::Report> { { 91, 6, 1 }, { 88, 6, 1 } }));
}
