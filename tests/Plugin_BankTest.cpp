/*
 * Drives the Plugin_Bank preset page of a VeltroAudioProcessor through simulated mouse events and
 * direct menu-choice calls. It checks what lands in the program bank's slots, its edit buffer and
 * the processor's current program. The fixture fills the bank's 99 slots with named records before
 * creating the page. The scripted dialog supplies the file each load or save prompt receives, and
 * files live in a temporary folder. The rename and set-current boxes, the list's listener codes
 * and the page's change reason are read back through the page's accessors.
 */
#include "ScriptedFileDialog.h"
#include "TempDataFolder.h"
#include "TestRecords.h"
#include "WidgetTestSupport.h"

#include "librarian/Plugin_Bank.h"
#include "plugin/VeltroAudioProcessor.h"
#include "storage/FileData.h"
#include "synth/ProgramPacking.h"

#include <gtest/gtest.h>

using namespace WidgetTestSupport;

namespace
{
    // Builds a pattern record with the category at byte 426 and the name, space-padded, in bytes
    // 402..417; the loop copies only the first 16 characters.
    Bank_Program::Record namedRecord (unsigned seed, int category, const juce::String& name)
    {
        auto record = patternRecord (seed);
        record[426] = (uint8_t) category;
        const auto padded = name.paddedRight (' ', 16);

        for (int i = 0; i < 16; ++i)
            record[(size_t) (402 + i)] = (uint8_t) padded[i];

        return record;
    }

    struct PresetPageTest : ::testing::Test
    {
        // Slot n holds "Preset n+1" in category n mod 26, so slot 3 is "Preset 4" in category 3.
        // The bank is filled before the page is created.
        PresetPageTest()
        {
            auto& bank = processor.getSynthState().getProgramBank();

            for (int slot = 0; slot < 99; ++slot)
            {
                const auto record = namedRecord ((unsigned) (700 + slot), slot % 26, "Preset " + juce::String (slot + 1));
                bank.setSlot (slot, record.data(), record.size());
            }

            page = std::make_unique<Plugin_Bank> (&processor);
            page->setSize (1000, 528);
        }

        // Buttons are pressed with mouseDown alone; rows get a down and up pair.
        void press (int index) { page->getButton (index).mouseDown (mouseAt (page->getButton (index), 5, 5)); }
        // Rows are 34 pixels tall, so y = row * 34 + 10 lands inside a row; x picks where in the
        // row a click lands.
        void pressRow (int y, juce::ModifierKeys mods = leftButton(), int x = 100)
        {
            auto& list = page->getList();
            list.mouseDown (mouseAt (list, x, y, mods));
            list.mouseUp (mouseAt (list, x, y, mods));
        }

        Bank_Program& bank() { return processor.getSynthState().getProgramBank(); }
        MidiCntrState& state() { return processor.getSynthState(); }

        // Members are built in declaration order, so the folder and dialog exist before the
        // processor and page, and the page, declared last, is destroyed first.
        TempDataFolder folder;
        ScriptedFileDialog dialog;
        VeltroAudioProcessor processor;
        std::unique_ptr<Plugin_Bank> page;
    };

    struct ListRecorder : PlugFileListener
    {
        // Keeps each change code in order, with -1 standing for a double click, so a test can
        // check the whole sequence.
        void plugFileChanged (int code, int) override { codes.push_back (code); }
        void plugFileDoubleClicked (int, int) override { codes.push_back (-1); }
        std::vector<int> codes;
    };
}

TEST_F (PresetPageTest, PickingARowAppliesItAtOnce)
{
    EXPECT_TRUE (page->getButton (Plugin_Bank::saveButton).isVisible());
    EXPECT_FALSE (page->getButton (Plugin_Bank::renameButton).isVisible());
    EXPECT_FALSE (page->getButton (Plugin_Bank::applyButton).isVisible());

    // A plain click on row 5 selects the row and at once loads slot 5 into the edit buffer as the
    // current program.
    pressRow (5 * 34 + 10);
    EXPECT_EQ (processor.getCurrentProgram(), 5);
    EXPECT_EQ (bank().getEditBuffer(), bank().getSlot (5));
    EXPECT_TRUE (page->getButton (Plugin_Bank::renameButton).isVisible());

    // Fifteen rows show; the list scrolls from 0 to 113 (128 rows).
    EXPECT_EQ (page->getList().getVisibleRows(), 15);
    // scrollTo clamps, so 500 stops at 113 = 128 - 15.
    page->getList().scrollTo (500);
    EXPECT_EQ (page->getList().getFirstVisibleRow(), 113);

    // Rows past the bank's 99 slots apply nothing and select nothing.
    pressRow (14 * 34 + 10);
    EXPECT_EQ (page->getList().getSelectedRow(), 5);
    EXPECT_EQ (processor.getCurrentProgram(), 5);
    EXPECT_EQ (page->getList().getFirstVisibleRow(), 113);
}

TEST_F (PresetPageTest, RightClicksNotifyAfterTheSelection)
{
    ListRecorder heard;
    page->getList().addListener (&heard);

    // Each right click sends 65 and then a second code that depends on x; the left click sends 65
    // alone, and the double click adds -1.
    pressRow (10, rightButton(), 200);
    pressRow (10, rightButton(), 100);
    pressRow (10, leftButton(), 200);
    page->getList().mouseDoubleClick (mouseAt (page->getList(), 100, 10));

    const std::vector<int> expected { 65, 88, 65, 90, 65, -1 };
    EXPECT_EQ (heard.codes, expected);
}

TEST_F (PresetPageTest, RenameNamesTheSlotAndTheCurrentProgramWithIt)
{
    // Slot 3 is both selected and current, so its rename also reaches the edit buffer and the
    // processor's program 3.
    processor.setCurrentProgram (3);
    pressRow (3 * 34 + 10);
    press (Plugin_Bank::renameButton);

    auto* box = page->getRenameBox();
    ASSERT_NE (box, nullptr);
    EXPECT_TRUE (box->isVisible());
    EXPECT_EQ (box->getMessage(), "Rename Preset 4:");
    EXPECT_EQ (box->getEditorText(), "Preset 4");
    EXPECT_EQ (box->getCategoryName(), ParDes::getCategoryName (3).toUpperCase());
    EXPECT_FALSE (box->getNoButton().isVisible());

    box->getEditor().setText ("Deep Strings");
    box->setCategory (3);
    box->getOkButton().mouseDown (mouseAt (box->getOkButton(), 5, 5));

    EXPECT_FALSE (box->isVisible());
    EXPECT_EQ (bank().getSlotName (3), "Deep Strings");
    // The slot name reads back trimmed, while the edit buffer holds the 16-character padded form.
    EXPECT_EQ (bank().getEditBufferName(), "Deep Strings    ");
    EXPECT_EQ (processor.getProgramName (3), "Deep Strings");

    // An emptied name changes only the category.
    press (Plugin_Bank::renameButton);
    box->getEditor().setText ("");
    box->setCategory (8);
    box->getOkButton().mouseDown (mouseAt (box->getOkButton(), 5, 5));
    EXPECT_EQ (bank().getSlotName (3), "Deep Strings");
    EXPECT_EQ (bank().getSlotCategory (3), 8);
    EXPECT_EQ (bank().getEditBufferCategory(), 8);

    // Another slot: the edit buffer keeps its name.
    pressRow (10);
    processor.setCurrentProgram (3);
    press (Plugin_Bank::renameButton);
    box->getEditor().setText ("First");
    box->getOkButton().mouseDown (mouseAt (box->getOkButton(), 5, 5));
    EXPECT_EQ (bank().getSlotName (0), "First");
    EXPECT_EQ (bank().getEditBufferName(), "Deep Strings    ");
}

TEST_F (PresetPageTest, SetCurrentStoresTheEditBufferUnderANewName)
{
    struct Case { const char* editBufferName; const char* proposed; };
    // A real name is proposed unchanged, while "---Init---" and an empty name both become
    // "Untitled".
    const Case cases[] = { { "Solo Lead", "Solo Lead" }, { "---Init---", "Untitled" }, { "", "Untitled" } };

    for (const auto& c : cases)
    {
        const auto current = namedRecord (50, 4, c.editBufferName);
        bank().setEditBuffer (current.data(), current.size());
        // With no current slot the box targets slot 0, and Cancel closes it without storing.
        state().setCurrentSlot (-1);
        press (Plugin_Bank::setCurrentButton);

        auto* box = page->getSetCurrentBox();
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->getNameText(), c.proposed);
        EXPECT_EQ (box->getTargetSlot(), 0);
        // The target text is the 1-based slot number, four spaces, and the slot's name.
        EXPECT_EQ (box->getTargetText(), "1    " + bank().getSlotName (0));
        box->getCancelButton().mouseDown (mouseAt (box->getCancelButton(), 5, 5));
        EXPECT_FALSE (box->isVisible());
    }

    const auto current = namedRecord (51, 4, "Solo Lead");
    bank().setEditBuffer (current.data(), current.size());
    press (Plugin_Bank::setCurrentButton);
    auto* box = page->getSetCurrentBox();
    // 120 lies past the bank's 99 slots and leaves the target at 0; 41 targets "Preset 42".
    box->chooseTargetSlot (120);
    EXPECT_EQ (box->getTargetSlot(), 0);
    box->chooseTargetSlot (41);
    EXPECT_EQ (box->getTargetText(), "42    Preset 42");
    box->getEditor().setText ("Stored Lead");
    box->getOkButton().mouseDown (mouseAt (box->getOkButton(), 5, 5));

    EXPECT_FALSE (box->isVisible());
    EXPECT_EQ (processor.getCurrentProgram(), 41);
    EXPECT_EQ (bank().getSlotName (41), "Stored Lead");
    // The stored record is the edit buffer with only its 16 name bytes replaced. It goes to slot
    // 41 and the edit buffer, and slot 41 becomes the current program and the selected row.
    auto expected = current;
    for (int i = 0; i < 16; ++i)
        expected[(size_t) (402 + i)] = (uint8_t) juce::String ("Stored Lead     ")[i];
    EXPECT_EQ (bank().getSlot (41), expected);
    EXPECT_EQ (bank().getEditBuffer(), expected);
    EXPECT_EQ (page->getList().getSelectedRow(), 41);
}

TEST_F (PresetPageTest, LoadFillsTheBankFromBanksAndBankFiles)
{
    auto& user2 = state().getBank (1);
    for (int slot = 0; slot < 99; ++slot)
    {
        const auto record = namedRecord ((unsigned) (900 + slot), 2, "User " + juce::String (slot));
        user2.setSlot (slot, record.data(), record.size());
    }

    // Copies the bank from getBank (1), filled above with "User" records, into the program bank.
    page->handleLoadChoice (Plugin_Bank::firstSynthBankItem + 1);
    for (int slot : { 0, 50, 98 })
        EXPECT_EQ (bank().getSlot (slot), user2.getSlot (slot)) << slot;

    // A bank file of 3 dumps replaces slots 0..2 and leaves the others.
    std::vector<uint8_t> dumps;
    for (int i = 0; i < 3; ++i)
    {
        const auto record = namedRecord ((unsigned) (40 + i), 7, "Dump " + juce::String (i));
        // One program dump per record, concatenated, so the file holds three complete dumps back
        // to back.
        const auto dump = ProgramPacking::makeProgramDump (record.data(), record.size(), 0x2A, 0, i);
        dumps.insert (dumps.end(), dump.begin(), dump.end());
    }

    dialog.answer = folder.get().getChildFile ("three.syx");
    ASSERT_TRUE (FileData::writeFileData (dialog.answer, dumps));
    const auto slot3 = bank().getSlot (3);
    page->handleLoadChoice (Plugin_Bank::loadSysexBankItem);
    EXPECT_EQ (bank().getSlotName (2), "Dump 2");
    EXPECT_EQ (bank().getSlot (3), slot3);
    // Loading a partial bank file still leaves the bank at its full bankSize of stored bytes.
    EXPECT_EQ (bank().getNumStoredBytes(), Bank_Program::bankSize);

    // A cancelled dialog loads nothing.
    dialog.cancel = true;
    page->handleLoadChoice (Plugin_Bank::loadSysexBankItem);
    EXPECT_EQ (bank().getSlotName (2), "Dump 2");
}

TEST_F (PresetPageTest, PresetFilesRoundTripAndForeignFilesAreRefused)
{
    // With no current program or slot, the save text names preset 1, and afterwards the current
    // slot reads 0.
    processor.setCurrentProgram (-1);
    state().setCurrentSlot (-1);
    EXPECT_EQ (page->getSavePresetText(), "Save Preset 1 Preset as");
    EXPECT_EQ (state().getCurrentSlot(), 0);

    // A name that is no legal file name is made one for the dialog.
    bank().setSlotName (0, "Lead/Bass: Mk?2");
    dialog.answer = folder.get().getChildFile ("one");
    page->handleSaveChoice (Plugin_Bank::savePresetItem);
    // The first dialog call records the mode, title and pattern. The saved file gets the .fxp
    // extension and is exactly programChunkSize bytes.
    EXPECT_EQ (dialog.calls[0], "save|Save FX Preset|*.fxp");
    EXPECT_EQ (dialog.lastStartFile.getFileName(), juce::File::createLegalFileName ("Lead/Bass: Mk?2"));
    EXPECT_FALSE (dialog.lastStartFile.getFileName().containsAnyOf ("/:?"));
    const auto presetFile = folder.get().getChildFile ("one.fxp");
    ASSERT_TRUE (presetFile.existsAsFile());
    EXPECT_EQ ((size_t) presetFile.getSize(), MidiCntrState::programChunkSize);
    const auto saved = bank().getSlot (0);

    dialog.answer = folder.get().getChildFile ("bank");
    page->handleSaveChoice (Plugin_Bank::savePresetBankItem);
    // A bank save proposes a fixed name and writes a .fxb file of exactly bankChunkSize bytes.
    EXPECT_EQ (dialog.lastStartFile.getFileName(), "Prophet 12 Preset Bank");
    const auto bankFile = folder.get().getChildFile ("bank.fxb");
    EXPECT_EQ ((size_t) bankFile.getSize(), MidiCntrState::bankChunkSize);

    // Load the preset back into slot 7.
    processor.setCurrentProgram (7);
    dialog.answer = presetFile;
    // A loaded preset goes into the current program's slot and into the edit buffer.
    page->handleLoadChoice (Plugin_Bank::loadPresetItem);
    EXPECT_EQ (bank().getSlot (7), saved);
    EXPECT_EQ (bank().getEditBuffer(), saved);

    // Change the bank, then load the bank file back.
    page->handleLoadChoice (Plugin_Bank::firstSynthBankItem + 4);
    dialog.answer = bankFile;
    page->handleLoadChoice (Plugin_Bank::loadPresetBankItem);
    EXPECT_EQ (bank().getSlot (0), saved);

    // Short files, or files without the chunk's tag, change nothing.
    const auto before = bank().getSlotBytes();
    const auto editBefore = bank().getEditBuffer();
    auto chunk = FileData::readFileData (presetFile);
    auto bankChunk = FileData::readFileData (bankFile);
    // Refused inputs are a preset chunk one byte short, a preset with its first byte changed, 5000
    // filler bytes, a bank chunk one byte short, a bank with its fourth byte changed, and a preset
    // chunk offered as a bank.
    const std::vector<std::pair<int, std::vector<uint8_t>>> foreign {
        { Plugin_Bank::loadPresetItem, std::vector<uint8_t> (chunk.begin(), chunk.end() - 1) },
        { Plugin_Bank::loadPresetItem, [&] { auto c = chunk; c[0] = 'X'; return c; }() },
        { Plugin_Bank::loadPresetItem, std::vector<uint8_t> (5000, 0x41) },
        { Plugin_Bank::loadPresetBankItem, std::vector<uint8_t> (bankChunk.begin(), bankChunk.end() - 1) },
        { Plugin_Bank::loadPresetBankItem, [&] { auto c = bankChunk; c[3] = 'X'; return c; }() },
        { Plugin_Bank::loadPresetBankItem, chunk },
    };

    for (const auto& [item, bytes] : foreign)
    {
        dialog.answer = folder.get().getChildFile ("foreign.bin");
        ASSERT_TRUE (FileData::writeFileData (dialog.answer, bytes));
        page->handleLoadChoice (item);
        // Both the slot bytes and the edit buffer must stay as they were, with the menu item and
        // size naming the failing input.
        EXPECT_EQ (bank().getSlotBytes(), before) << item << " " << bytes.size();
        EXPECT_EQ (bank().getEditBuffer(), editBefore) << item << " " << bytes.size();
    }
}

TEST_F (PresetPageTest, DoneAndDoubleClickAskToClose)
{
    // The recorder stores getChangeReason on each change message; the messages arrive
    // asynchronously, so pending messages are handled before the values are read.
    WidgetTestSupport::ChangeRecorder closer ([this] { return page->getChangeReason(); });
    page->addChangeListener (&closer);

    press (Plugin_Bank::doneButton);
    page->getList().mouseDoubleClick (mouseAt (page->getList(), 100, 10));
    ASSERT_TRUE (WidgetTestSupport::handlePendingMessages());
    EXPECT_FALSE (closer.values.empty());
    // The double click comes last, so the last recorded reason is the one it sent.
    EXPECT_EQ (closer.values.back(), 1113);
    page->removeChangeListener (&closer);

    auto& load = page->getButton (Plugin_Bank::loadButton);
    // Hovering a button shows its help text in the status label.
    load.mouseEnter (mouseAt (load, 5, 5));
    EXPECT_EQ (page->getStatusLabel().getText(), "Load preset or preset bank from files.");
}
