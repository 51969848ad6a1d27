/*
 * Opens the librarian window the way the main component does and checks its pages, title strip,
 * moving, closing and file dialogs. The fixture sets the current slot to -1, creates the
 * Lib_Manager_Win, listens to its close button through CloseRecorder, then sizes it and shows it
 * on top. The preset page exists from the start, while the library page is created on the first
 * library tab press and kept after; destroying the window writes the library's changes into the
 * default library file. A last test checks SimpleLabel's count text.
 */
#include "ScriptedFileDialog.h"
#include "TempDataFolder.h"
#include "TestRecords.h"
#include "WidgetTestSupport.h"

#include "librarian/LibClass.h"
#include "librarian/Lib_Manager_Comp.h"
#include "librarian/Lib_Manager_Win.h"
#include "librarian/Plugin_Bank.h"
#include "librarian/SimpleLabel.h"
#include "plugin/VeltroAudioProcessor.h"
#include "storage/DataPaths.h"
#include "storage/FileData.h"

#include <gtest/gtest.h>

using namespace WidgetTestSupport;

namespace
{
    // Collects every command the close button sends; the tests expect 122 for each one.
    struct CloseRecorder : winToolListener
    {
        void winToolCommand (WinMovCan*, int command) override { commands.push_back (command); }
        std::vector<int> commands;
    };

    // Builds a library file image from pattern records of the given seeds, in order.
    std::vector<uint8_t> libraryOf (std::initializer_list<unsigned> seeds)
    {
        LibraryFile::Block block;

        for (auto seed : seeds)
        {
            const auto record = patternRecord (seed);
            block.insert (block.end(), record.begin(), record.end());
        }

        return LibraryFile::buildImage (block);
    }

    // Opens the librarian as the main component does.
    struct LibrarianWindowTest : ::testing::Test
    {
        LibrarianWindowTest()
        {
            // Set before the window exists, to check that it reads -1 as slot 0.
            processor.getSynthState().setCurrentSlot (-1);
            window = std::make_unique<Lib_Manager_Win> (&processor);
            comp().getCloseButton().addListener (&closer);
            comp().setSize (1000, 620);
            window->centreWithSize (1000, 620);
            // Always on top from here, which later tests check again after hiding, showing and
            // file dialogs.
            window->showOnTop();
        }

        // The window's content holds both pages, the tabs, the status line and the title strip.
        Lib_Manager_Comp& comp() { return window->getContent(); }

        TempDataFolder folder;
        ScriptedFileDialog dialog;
        VeltroAudioProcessor processor;
        CloseRecorder closer;
        std::unique_ptr<Lib_Manager_Win> window;
    };
}

TEST_F (LibrarianWindowTest, OpensOnThePresetBankAndCreatesTheLibraryOnce)
{
    EXPECT_EQ (comp().getPageName(), "PRESET BANK");
    ASSERT_NE (comp().getPresetPage(), nullptr);
    EXPECT_EQ (comp().getLibraryPage(), nullptr);
    EXPECT_EQ (window->getWidth(), 1000);
    // The page starts 50 pixels down and is 528 high inside the 620-pixel content.
    EXPECT_EQ (comp().getPresetPage()->getBounds(), juce::Rectangle<int> (0, 50, 1000, 528));
    EXPECT_TRUE (window->isAlwaysOnTop());

    // A current slot of -1 reads as 0, shown selected.
    EXPECT_EQ (processor.getSynthState().getCurrentSlot(), 0);
    EXPECT_EQ (comp().getPresetPage()->getList().getSelectedRow(), 0);

    // Written only now, so the library page reads it on the tab press, not when the window opens.
    ASSERT_TRUE (FileData::writeFileData (DataPaths::getDefaultLibraryFile(), libraryOf ({ 1, 2 })));
    auto& libraryTab = comp().getTab (1);
    // Tabs act on mouseDown.
    libraryTab.mouseDown (mouseAt (libraryTab, 5, 5));
    ASSERT_NE (comp().getLibraryPage(), nullptr);
    auto* library = comp().getLibraryPage();
    EXPECT_EQ (comp().getPageName(), "LIBRARY");
    EXPECT_EQ (library->getList().getNumRecords(), 2);
    EXPECT_FALSE (comp().getPresetPage()->isVisible());

    // Switching back and forth keeps the page and reads the file no more.
    ASSERT_TRUE (FileData::writeFileData (DataPaths::getDefaultLibraryFile(), libraryOf ({ 1, 2, 3 })));
    auto& presetTab = comp().getTab (0);
    presetTab.mouseDown (mouseAt (presetTab, 5, 5));
    EXPECT_FALSE (library->isVisible());
    libraryTab.mouseDown (mouseAt (libraryTab, 5, 5));
    EXPECT_EQ (comp().getLibraryPage(), library);
    // Still two records, though the file now holds three: the kept page does not reread.
    EXPECT_EQ (library->getList().getNumRecords(), 2);

    // Deleting the window writes the change made in it, into the file as it is.
    library->getList().selectRow (1);
    library->getList().deleteSelected();
    window.reset();
    // The second record goes; the seed-3 record added after the page read the file stays.
    EXPECT_EQ (FileData::readFileData (DataPaths::getDefaultLibraryFile()), libraryOf ({ 1, 3 }));
}

TEST_F (LibrarianWindowTest, TitleStripShowsThePage)
{
    const auto picture = comp().createComponentSnapshot ({ 0, 0, 1000, 30 });
    // The strip is dark, with light text in its middle.
    EXPECT_EQ (picture.getPixelAt (5, 10).getARGB(), 0xff0a0a0au);
    int lit = 0;
    // More than 100 bright pixels in the middle 240 by 20, where the page name is drawn.
    for (int x = 380; x < 620; ++x)
        for (int y = 4; y < 24; ++y)
            lit += picture.getPixelAt (x, y).getBrightness() > 0.6f ? 1 : 0;
    EXPECT_GT (lit, 100);

    auto& tab = comp().getTab (1);
    tab.mouseEnter (mouseAt (tab, 5, 5));
    // Hovering a tab writes a tip into the status line; leaving clears it.
    EXPECT_FALSE (comp().getStatusLabel().getText().isEmpty());
    tab.mouseExit (mouseAt (tab, 5, 5));
    EXPECT_TRUE (comp().getStatusLabel().getText().isEmpty());
}

TEST_F (LibrarianWindowTest, DoneOnEitherPageAsksTheOwnerToHide)
{
    auto& presetDone = comp().getPresetPage()->getButton (Plugin_Bank::doneButton);
    presetDone.mouseDown (mouseAt (presetDone, 5, 5));
    // DONE on either page sends 122 through the close button's listeners.
    EXPECT_EQ (closer.commands, std::vector<int> { 122 });

    comp().showLibrary();
    auto& libraryDone = comp().getLibraryPage()->getButton (LibClass::doneButton);
    // Acts on the press: a release outside the button does not matter.
    libraryDone.mouseDown (mouseAt (libraryDone, 5, 5));
    libraryDone.mouseUp (mouseAt (libraryDone, 500, 500));
    EXPECT_EQ (closer.commands, (std::vector<int> { 122, 122 }));

    auto& list = comp().getLibraryPage()->getList();
    list.mouseDoubleClick (mouseAt (list, 10, 10));
    // A double click on the library list counts as a third DONE.
    EXPECT_EQ (closer.commands.size(), 3u);

    // Hidden and shown again: the same page, unchanged.
    window->setVisible (false);
    window->showOnTop();
    // The library page stays current across hide and show.
    EXPECT_EQ (comp().getPageName(), "LIBRARY");
    EXPECT_TRUE (window->isAlwaysOnTop());
}

TEST_F (LibrarianWindowTest, TitleStripAndDragStripMoveTheWindow)
{
    const auto start = window->getPosition();

    // y 10 is inside the title strip; the drag's offset of (40, 15) from the press moves the
    // window by as much.
    comp().mouseDown (mouseAt (comp(), 500, 10));
    comp().mouseDrag (mouseAt (comp(), 540, 25, leftButton(), 500, 10));
    EXPECT_EQ (window->getPosition(), start + juce::Point<int> (40, 15));

    // Below the strip: no move.
    comp().mouseDown (mouseAt (comp(), 500, 30));
    comp().mouseDrag (mouseAt (comp(), 600, 90, leftButton(), 500, 30));
    EXPECT_EQ (window->getPosition(), start + juce::Point<int> (40, 15));

    // keyPlayMouseDown and keyPlayMouseDrag move by the drag's offset too: (150, 10) to (140, 30)
    // is (-10, 20), giving (30, 35) in all.
    comp().keyPlayMouseDown (150, 10);
    comp().keyPlayMouseDrag (140, 30);
    EXPECT_EQ (window->getPosition(), start + juce::Point<int> (30, 35));
}

TEST_F (LibrarianWindowTest, FileDialogsAreNeverHiddenBehindTheWindow)
{
    std::vector<bool> onTopWhileOpen;
    // Runs while each dialog is open and records whether the window was on top at that moment.
    dialog.whileOpen = [&] { onTopWhileOpen.push_back (window->isAlwaysOnTop()); };
    // Every dialog is cancelled, so nothing is saved or loaded.
    dialog.cancel = true;

    comp().getPresetPage()->handleSaveChoice (Plugin_Bank::savePresetBankItem);
    comp().getPresetPage()->handleLoadChoice (Plugin_Bank::loadPresetItem);
    comp().showLibrary();
    comp().getLibraryPage()->handleLoadChoice (LibClass::fromLibraryFile);
    comp().getLibraryPage()->handleLoadChoice (LibClass::fromProgramBankFile);

    // Four dialogs, each open with the window not on top, and on top again once all have closed.
    EXPECT_EQ (onTopWhileOpen, std::vector<bool> (4, false));
    EXPECT_TRUE (window->isAlwaysOnTop());
}

TEST (SimpleLabel, CountShowsOnlyPositiveNumbers)
{
    SimpleLabel label (12.0f, juce::Colour (0xff373535), juce::Font::plain, juce::Justification::centred);

    // Zero and negative counts give empty text; positive ones show the number.
    for (const auto& [n, text] : { std::pair { 0, "" }, std::pair { -3, "" }, std::pair { 7, "7" }, std::pair { 1, "1" } })
    {
        label.setCount (n);
        EXPECT_EQ (label.getText(), text) << n;
    }
}
