#include "MainWindowFixture.h"
#include "ScriptedFileDialog.h"
#include "WidgetTestSupport.h"

#include "editor/BankComp.h"
#include "editor/EditorPanel.h"
#include "editor/KyrGrid.h"
#include "librarian/LibClass.h"
#include "librarian/Lib_Manager_Comp.h"
#include "librarian/Lib_Manager_Win.h"
#include "librarian/Plugin_Bank.h"
#include "synth/DSI_Program.h"
#include "widgets/KeyBrd.h"
#include "widgets/KeyPlayClass.h"
#include "widgets/LCD_Comp.h"

#include <algorithm>

using namespace WidgetTestSupport;

// What the user's clicks reach through the window: each control is used as a user
// uses it (a click, a drag, a scripted menu choice), and the effect is read from
// the model, the instrument or the window.
namespace
{
    /** A category none of the given ones has, so a change to it shows. */
    int otherCategory (std::initializer_list<int> taken)
    {
        for (int c = 25; c > 0; --c)
            if (std::find (taken.begin(), taken.end(), c) == taken.end())
                return c;

        return 0;
    }

    /** A click on a button as the user gives it: panel and tab buttons take it on their
        face (delivered as a message), the others on themselves. */
    void pressButton (KyrBut& button)
    {
        if (button.getStyle() == KyrBut::panelStyle || button.getStyle() == KyrBut::tabStyle)
            button.getFaceButton()->triggerClick();
        else
            click (button, 5, 5);
    }

    struct MainCompWiring : MainWindowFixture
    {
        void SetUp() override { instrument.fillWithPatterns(); }

        EditorPanel& panel() { return *window->getEditorPanel(); }

        /** A click that lands on a menu opener, then the window's menu as the user answers it. */
        bool clickAndAnswer (juce::Component& target, int x, int y, int answer, juce::ModifierKeys mods = leftButton())
        {
            menus.shown.clear();
            menus.answer = answer;
            target.mouseDown (mouseAt (target, x, y, mods));
            target.mouseUp (mouseAt (target, x, y, mods));
            return pumpUntil ([this] { return ! menus.shown.empty(); });
        }

        /** Right click on a row of the bank browser's grid: x below 150 is the name side. */
        bool rightClickRow (KyrGrid& grid, int row, int x, int answer)
        {
            const auto y = (row - grid.getTopRow()) * 46 + 20;
            return clickAndAnswer (grid, x, y, answer, rightButton());
        }
    };
}

//==============================================================================
TEST_F (MainCompWiring, ChannelLabelOpensTheChannelMenu)
{
    auto& main = openWindow();
    auto& label = *panel().appBar->channelLabel;

    ASSERT_TRUE (clickAndAnswer (label, 5, 5, 10));
    EXPECT_EQ (menus.shown.back().size(), 16);
    EXPECT_EQ (model().getMidiChannel(), 10);
    EXPECT_EQ (label.getText(), "Chan: 10");

    // Dismissed: nothing changes.
    ASSERT_TRUE (clickAndAnswer (label, 5, 5, 0));
    EXPECT_EQ (model().getMidiChannel(), 10);

    // Notes of the on-screen piano follow the channel.
    main.getKeyboardStrip()->getPiano().getKey (0).press (60);
    ASSERT_TRUE (instrument.waitForMessages (1));
    EXPECT_EQ (takeReceived().front()[0], 0x99);
    main.getKeyboardStrip()->getPiano().getKey (0).release();
}

TEST_F (MainCompWiring, KeyboardStripDroppedNearThePanelSnapsToIt)
{
    struct Case { bool bankPanel; int moveBy; bool snaps; };
    const Case cases[] { { false, -100, true }, { false, -139, true }, { false, -200, false },
                         { true, -100, true }, { true, -250, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.bankPanel ? "bank panel " : "editor panel ") + juce::String (c.moveBy));
        auto& main = openWindow();
        main.setSize (1200, 882);
        main.showBankPanel (c.bankPanel);

        auto& strip = *main.getKeyboardStrip();
        const auto bottom = main.getReferencePanelBounds().getBottom();
        ASSERT_EQ (strip.getY(), bottom);

        // Dragged by its top bar, as the user moves it.
        strip.mouseDown (mouseAt (strip, 100, 10));
        strip.mouseDrag (mouseAt (strip, 100, 10 + c.moveBy, leftButton(), 100, 10));
        ASSERT_EQ (strip.getY(), bottom + c.moveBy);
        strip.mouseUp (mouseAt (strip, 100, 10 + c.moveBy, leftButton(), 100, 10));

        // The drop reaches the window as the strip's change message.
        ASSERT_TRUE (handlePendingMessages());
        EXPECT_EQ (strip.getY(), c.snaps ? bottom : bottom + c.moveBy);
        EXPECT_EQ (model().getWindowLayout().keyboardBounds.getY(), strip.getY());
        window.reset();
    }
}

TEST_F (MainCompWiring, CategoryMenusApplyToWhatOpenedThem)
{
    // Each opener of the category menu, and where the chosen category lands.
    enum Opener { programDisplay, gridCategoryColumn, writeDialogDisplay, bankBrowser };
    const Opener openers[] { programDisplay, gridCategoryColumn, writeDialogDisplay, bankBrowser };

    for (auto opener : openers)
    {
        SCOPED_TRACE (opener);
        auto& main = openWindow();
        main.setSize (1200, 882);
        model().setProgramIndex (99 + 3);   // U2 P4
        const auto bufferBefore = editBufferOf (model());
        const auto category = otherCategory ({ bufferBefore[Bank_Program::categoryOffset],
                                               slotOf (model(), 1, 5)[Bank_Program::categoryOffset] });

        switch (opener)
        {
            case programDisplay:
            {
                auto& lcd = *panel().lcd;
                const auto s = lcd.getScale();
                ASSERT_TRUE (clickAndAnswer (lcd, (int) (150 * s), (int) (11 * s), category + 1));
                EXPECT_EQ (menus.shown.back().size(), 26);
                EXPECT_EQ (editBufferOf (model())[Bank_Program::categoryOffset], category);
                EXPECT_EQ (lcd.getCategory(), category);
                break;
            }

            case gridCategoryColumn:
            {
                main.showBankPanel (true);
                auto& grid = *main.getBankBrowser()->getGrid();
                const auto otherBefore = slotOf (model(), 1, 4);
                ASSERT_TRUE (rightClickRow (grid, 5, 200, category + 1));
                EXPECT_EQ (slotOf (model(), 1, 5)[Bank_Program::categoryOffset], category);
                EXPECT_EQ (slotOf (model(), 1, 4), otherBefore);
                EXPECT_EQ (model().getCurrentProgram(), 5);
                break;
            }

            case writeDialogDisplay:
            {
                main.appBarCommand (MainComp::writeCommand);
                ASSERT_NE (main.getWriteDialog(), nullptr);
                auto& lcd = main.getWriteDialog()->getLcd();
                const auto s = lcd.getScale();
                ASSERT_TRUE (clickAndAnswer (lcd, (int) (150 * s), (int) (11 * s), category + 1));
                EXPECT_EQ (lcd.getCategory(), category);
                // The dialog's category is the program's only once written.
                EXPECT_EQ (editBufferOf (model()), bufferBefore);
                break;
            }

            case bankBrowser:
            {
                // A bank button, then a category filter before the bank's message is handled:
                // the window asks which category to list.
                main.showBankPanel (true);
                auto& browser = *main.getBankBrowser();
                menus.shown.clear();
                menus.answer = category + 1;
                pressButton (*browser.getBankButton (2));
                pressButton (*browser.getCategoryButton (0));
                ASSERT_TRUE (pumpUntil ([this] { return ! menus.shown.empty(); }));
                EXPECT_EQ (browser.getGrid()->getListKind(), (int) KyrGrid::categoryList);
                EXPECT_EQ (browser.getGrid()->getListIndex(), category);
                EXPECT_EQ (editBufferOf (model()), bufferBefore);
                break;
            }
        }

        window.reset();
    }
}

TEST_F (MainCompWiring, CategoryTargetsChangeOnlyTheirOwnThing)
{
    struct Case { int target; bool editBuffer, slot, grid, dialog; };
    const Case cases[] {
        { MainComp::categoryOfGridList, false, false, true, false },
        { MainComp::categoryOfEditBuffer, true, false, false, false },
        { MainComp::categoryOfBankSlot, false, true, false, false },
        { MainComp::categoryOfWriteDialog, false, false, false, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.target);
        auto& main = openWindow();
        main.showBankPanel (true);
        main.appBarCommand (MainComp::writeCommand);
        auto& grid = *main.getBankBrowser()->getGrid();
        auto& dialog = *main.getWriteDialog();
        const auto dialogCategory = dialog.getLcd().getCategory();
        const auto category = otherCategory ({ editBufferOf (model())[Bank_Program::categoryOffset],
                                               slotOf (model(), 2, 30)[Bank_Program::categoryOffset], dialogCategory });

        main.applyCategoryMenu (category + 1, c.target, 2, 30);

        EXPECT_EQ (editBufferOf (model())[Bank_Program::categoryOffset] == category, c.editBuffer);
        EXPECT_EQ (slotOf (model(), 2, 30)[Bank_Program::categoryOffset] == category, c.slot);
        EXPECT_EQ (grid.getListKind() == KyrGrid::categoryList && grid.getListIndex() == category, c.grid);
        EXPECT_EQ (dialog.getLcd().getCategory() == category, c.dialog);

        if (! c.dialog)
        {
            EXPECT_EQ (dialog.getLcd().getCategory(), dialogCategory);
        }

        window.reset();
    }
}

TEST_F (MainCompWiring, PresetsButtonOpensThePresetsMenuForTheShownBank)
{
    auto& main = openWindow();
    model().setProgramIndex (2 * 99);   // U3
    {
        const juce::ScopedLock sl (model().getLock());
        for (int p : { 0, 50, 98 })
            model().getBank (2).setSlot (p, patternRecord (200 + (unsigned) p).data(), 1024);
        model().getBank (1).setSlot (0, patternRecord (300).data(), 1024);
    }

    main.showBankPanel (true);
    auto& browser = *main.getBankBrowser();

    menus.answer = 99;   // "Initialize User Program Bank 3"
    pressButton (*browser.getPresetsButton());
    ASSERT_TRUE (pumpUntil ([this] { return ! menus.shown.empty(); }));
    EXPECT_TRUE (menus.shown.back().contains ("Initialize User Program Bank 3"));

    for (int p : { 0, 50, 98 })
        EXPECT_EQ (slotOf (model(), 2, p), DSI_Program::getInitProgram()) << p;

    EXPECT_EQ (slotOf (model(), 1, 0), patternRecord (300));
}

TEST_F (MainCompWiring, GridRowMenuCopiesAndLoadsThatRow)
{
    auto& main = openWindow();
    main.setSize (1200, 882);
    model().setProgramIndex (3 * 99);   // U4
    main.showBankPanel (true);
    auto& grid = *main.getBankBrowser()->getGrid();

    // Copy: the row's program, loaded by the click, goes to the clipboard.
    ASSERT_TRUE (rightClickRow (grid, 7, 60, 1));
    EXPECT_TRUE (menus.shown.back()[0].startsWith ("Copy Program: "));
    ASSERT_TRUE (main.isClipboardFull());
    EXPECT_EQ (main.getClipboard()->getData(), slotOf (model(), 3, 7));

    // ... and Paste on another row stores it there.
    ASSERT_TRUE (rightClickRow (grid, 9, 60, 2));
    EXPECT_EQ (slotOf (model(), 3, 9), slotOf (model(), 3, 7));

    // Load Program: the file's program replaces that row's slot and the grid shows it.
    ScriptedFileDialog dialog;
    dialog.answer = dataFolder.folder.getChildFile ("row.syx");
    const auto fromFile = namedRecord (41, "From A File");
    {
        const juce::ScopedLock sl (model().getLock());
        model().getProgramBank().setEditBuffer (fromFile.data(), fromFile.size());
    }
    main.applyFileMenu (2);
    ASSERT_TRUE (dialog.answer.existsAsFile());

    const auto otherBefore = slotOf (model(), 3, 11);
    ASSERT_TRUE (rightClickRow (grid, 12, 60, 4));
    EXPECT_EQ (slotOf (model(), 3, 12), fromFile);
    EXPECT_EQ (slotOf (model(), 3, 11), otherBefore);
}

TEST_F (MainCompWiring, SectionTabClosesTheWriteDialogAndTheBankPanel)
{
    auto& main = openWindow();
    auto& tab = *panel().appBar->tabs[3];

    main.appBarCommand (MainComp::writeCommand);
    ASSERT_TRUE (main.isWriteDialogShown());
    pressButton (tab);
    EXPECT_TRUE (pumpUntil ([&] { return ! main.isWriteDialogShown(); }));

    main.showBankPanel (true);
    pressButton (tab);
    EXPECT_TRUE (pumpUntil ([&] { return ! main.isBankPanelShown(); }));
}

TEST_F (MainCompWiring, LibrarianIsHiddenByItsCloseToolAndEitherDone)
{
    enum Way { closeTool, presetDone, libraryDone };

    for (auto way : { closeTool, presetDone, libraryDone })
    {
        SCOPED_TRACE (way);
        auto& main = openWindow();
        auto& menuButton = *panel().menuButton;
        click (menuButton, 5, 5);
        ASSERT_TRUE (pumpUntil ([&] { return main.getLibraryWindow() != nullptr && main.getLibraryWindow()->isVisible(); }));
        auto& librarian = *main.getLibraryWindow();
        auto& content = librarian.getContent();

        switch (way)
        {
            case closeTool:
                click (content.getCloseButton(), 5, 5);
                break;

            case presetDone:
            {
                auto& done = content.getPresetPage()->getButton (Plugin_Bank::doneButton);
                done.mouseDown (mouseAt (done, 5, 5));
                break;
            }

            case libraryDone:
            {
                content.showLibrary();
                auto& done = content.getLibraryPage()->getButton (LibClass::doneButton);
                done.mouseDown (mouseAt (done, 5, 5));
                break;
            }
        }

        EXPECT_FALSE (librarian.isVisible());

        // The next opening shows the same window.
        click (menuButton, 5, 5);
        ASSERT_TRUE (pumpUntil ([&] { return librarian.isVisible(); }));
        EXPECT_EQ (main.getLibraryWindow(), &librarian);
        window.reset();
    }
}

TEST_F (MainCompWiring, LibrarianDragStripMovesItsWindow)
{
    auto& main = openWindow();
    main.showLibraryWindow();
    auto& librarian = *main.getLibraryWindow();
    auto& strip = librarian.getContent().getDragStrip();
    const auto start = librarian.getPosition();

    strip.mouseDown (mouseAt (strip, 10, 5));
    strip.mouseDrag (mouseAt (strip, 40, 25, leftButton(), 10, 5));
    strip.mouseUp (mouseAt (strip, 40, 25, leftButton(), 10, 5));
    EXPECT_EQ (librarian.getPosition(), start + juce::Point<int> (30, 20));
}

TEST_F (MainCompWiring, LibrarianFullScreenToolCommandTogglesItsWindow)
{
    // Minimising is left out: under a window manager, JUCE's X code can die of a
    // BadWindow while the manager iconifies a window beside other tests' windows.
    auto& main = openWindow();
    main.showLibraryWindow();
    auto& librarian = *main.getLibraryWindow();
    auto& tool = librarian.getContent().getCloseButton();

    main.winToolCommand (&tool, WinMovCan::fullScreenCommand);
    EXPECT_TRUE (librarian.isFullScreen());
    EXPECT_TRUE (librarian.isVisible());
    main.winToolCommand (&tool, WinMovCan::fullScreenCommand);
    EXPECT_FALSE (librarian.isFullScreen());
    EXPECT_TRUE (librarian.isVisible());
}

//==============================================================================
TEST_F (MainCompWiring, PitchBendFromTheInstrumentMovesTheWheel)
{
    auto& main = openWindow();
    auto& wheel = main.getKeyboardStrip()->getPitchWheel();
    ASSERT_EQ (wheel.getValue(), 64);

    struct Case { int value14, shown; };
    const Case cases[] { { 0x3000, 96 }, { 0, 0 }, { 0x3FFF, 127 }, { 0x1F80, 63 } };

    for (const auto& c : cases)
    {
        instrument.sendPitchBend (1, c.value14);
        EXPECT_TRUE (pumpUntil ([&] { return wheel.getValue() == c.shown; })) << c.value14;
    }

    // Shown, never sent back.
    instrument.waitUntilIdle();
    EXPECT_TRUE (takeReceived().empty());
}

TEST_F (MainCompWiring, ClickOnTheKeyPlayerGivesTheComputerKeyboardToIt)
{
    auto& main = openWindow();
    main.setVisible (true);
    main.addToDesktop (0);
    auto* peer = main.getPeer();
    ASSERT_NE (peer, nullptr);

    auto& player = main.getKeyboardStrip()->getKeyPlayer();
    const auto where = main.getLocalPoint (&player, juce::Point<int> (20, 6)).toFloat();
    ASSERT_EQ (main.getComponentAt (where.roundToInt()), &player);

    // The click goes through the window's own mouse handling, as the system delivers it.
    const auto press = [&] (juce::ModifierKeys mods)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
    };

    // Until the window manager has given the window the focus, a click cannot pass
    // it on; the key follows the click at once, so nothing can take the focus between.
    ASSERT_TRUE (pumpUntil ([&]
    {
        press (leftButton());
        press (juce::ModifierKeys());
        return player.hasKeyboardFocus (false) && peer->handleKeyPress (juce::KeyPress ('z'));
    }));

    ASSERT_TRUE (instrument.waitForMessages (1));
    EXPECT_EQ (takeReceived().front(), (Bytes { 0x90, 36, 100 }));   // C of the player's own octave
}
