/*
 * Tests how MidiCntrState reads and writes its files in a temporary data folder: the settings
 * file, the bank data file, the start-up program file and the window layout. Each test makes a
 * TempDataFolder and then builds MidiCntrState objects inside scopes. Files are read when a state
 * is constructed and are found written once that scope ends, so a later state in the same folder
 * sees what the earlier one saved. Two helpers supply expected bytes: factory banks cut from the
 * factory image, and program chunks carrying a chosen tag.
 */
#include "TempDataFolder.h"
#include "TestRecords.h"

#include "plugin/VeltroAudioProcessor.h"
#include "storage/FileData.h"
#include "synth/InitProgramTable.h"
#include "synth/MidiCntrState.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
    // Byte size of a whole bank data file, counting the 13-byte tags that open and close it.
    constexpr size_t bankDataSize = 811034;

    std::vector<uint8_t> contentOf (const juce::File& file)
    {
        return FileData::readFileData (file);
    }

    // Bank n of the factory image starts after its 13-byte tag at n * bankSize, so bank 2 starts
    // at 13 + 2 * bankSize; n must name a bank inside the image, since the reported size is not
    // used.
    std::vector<uint8_t> factoryBank (int n)
    {
        size_t size = 0;
        const auto* image = Bank_Program::getFactoryImage (size);
        const auto* start = image + 13 + n * Bank_Program::bankSize;
        return { start, start + Bank_Program::bankSize };
    }

    // Builds a real program chunk and then copies the tag, without its terminator, over the
    // chunk's first bytes. With the default tag this changes nothing; with another tag the body
    // stays valid but the tag is wrong. The chunk must be at least as long as the tag.
    std::vector<uint8_t> programChunkOf (const Bank_Program::Record& record, const char* tag = MidiCntrState::programChunkTag)
    {
        juce::MemoryBlock block;
        MidiCntrState::makeProgramChunk (record.data(), record.size(), block);
        std::vector<uint8_t> bytes (static_cast<const uint8_t*> (block.getData()), static_cast<const uint8_t*> (block.getData()) + block.getSize());
        std::copy (tag, tag + std::strlen (tag), bytes.begin());
        return bytes;
    }
}

TEST (ModelFiles, AFreshDataFolderGivesFactoryBanksAndDefaultSettings)
{
    TempDataFolder folder;
    const auto settingsFile = folder.plugSettings ("ph12plugstV2.dat");

    {
        // Construction writes the default 400-byte settings file at once, so the checks below read
        // it while the state still lives.
        MidiCntrState state;

        const auto settings = contentOf (settingsFile);
        ASSERT_EQ (settings.size(), 400u);
        EXPECT_EQ (std::vector<uint8_t> (settings.begin(), settings.begin() + 4), (std::vector<uint8_t> { 0xFF, 0xFF, 0xFF, 0x64 }));
        EXPECT_EQ (state.getMidiChannel(), 1);
        EXPECT_EQ (state.getSettingsByte (6), 1);
        EXPECT_EQ (settings[6], 0);   // repaired in memory, written at the next save
        EXPECT_FALSE (state.isProgramChangeWithAutomation());
        // -1 means no slot is selected; a valid start-up program file sets it to 0.
        EXPECT_EQ (state.getCurrentSlot(), -1);

        // Banks 0..3 and banks 4..7 both start as copies of the four factory banks, so banks k and
        // k + 4 both match factory bank k.
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ (state.getBank (k).getSlotBytes(), factoryBank (k)) << k;
            EXPECT_EQ (state.getBank (k + 4).getSlotBytes(), factoryBank (k)) << k;
        }

        // The program bank starts as a copy of bank 4, which is factory bank 0.
        EXPECT_EQ (state.getProgramBank().getSlotBytes(), state.getBank (4).getSlotBytes());
        EXPECT_EQ (state.getBank (1).getName(), "User Bank 2");
        EXPECT_EQ (state.getBank (5).getName(), "Factory Bank 2");
        EXPECT_FALSE (folder.plugSettings ("Ph12_data.dat").exists());
        EXPECT_TRUE (state.takeEvents().empty());
    }

    // No bank changed: no bank data file. The repaired channel is a change of its own.
    EXPECT_FALSE (folder.plugSettings ("Ph12_data.dat").exists());
    EXPECT_EQ (contentOf (settingsFile)[6], 1);

    // The first bank change writes the whole image.
    {
        MidiCntrState state;
        state.initialiseBank (3);
    }

    const auto bankData = contentOf (folder.plugSettings ("Ph12_data.dat"));
    ASSERT_EQ (bankData.size(), bankDataSize);
    EXPECT_EQ (std::string (bankData.begin(), bankData.begin() + 13), "Proph12 Data>");
    EXPECT_EQ (std::string (bankData.end() - 13, bankData.end()), "<Proph12 Data");
}

TEST (ModelFiles, BankDataSurvivesUnloadAndStart)
{
    TempDataFolder folder;
    const auto edited = patternRecord (77);

    {
        MidiCntrState state;
        // Storing into bank 1 and bank 7 puts one change in each half of the banks, and both must
        // come back on the next start.
        state.storeProgram (true, 1, 5, edited.data(), edited.size());
        state.storeProgram (true, 7, 98, edited.data(), edited.size());
    }

    MidiCntrState state;
    EXPECT_EQ (state.getBank (1).getSlot (5), edited);
    EXPECT_EQ (state.getBank (7).getSlot (98), edited);
    EXPECT_EQ (state.getBank (0).getSlotBytes(), factoryBank (0));
    // The image rebuilt from memory equals the bytes on disk, so what was loaded matches what was
    // saved.
    EXPECT_EQ (state.buildBankDataFile(), contentOf (folder.plugSettings ("Ph12_data.dat")));
}

TEST (ModelFiles, ShortBankDataFiles)
{
    TempDataFolder folder;
    const auto file = folder.plugSettings ("Ph12_data.dat");

    // 1000 bytes or fewer is no bank data: factory contents everywhere.
    ASSERT_TRUE (FileData::writeFileData (file, std::vector<uint8_t> (1000, 0x33)));
    {
        MidiCntrState state;
        EXPECT_EQ (state.getBank (2).getSlotBytes(), factoryBank (2));
    }

    // A file holding three whole banks and part of a fourth: those three are
    // taken, the others keep the factory contents, nothing past the end is read.
    std::vector<uint8_t> image (13 + 3 * (size_t) Bank_Program::bankSize + 5000, 0);
    // Each byte after the tag holds its bank number counted from 1: byte 13 gets 1, byte 13 +
    // bankSize gets 2, and the 5000 trailing bytes get 4.
    for (size_t i = 13; i < image.size(); ++i)
        image[i] = (uint8_t) (1 + (i - 13) / (size_t) Bank_Program::bankSize);

    ASSERT_TRUE (FileData::writeFileData (file, image));
    MidiCntrState state;
    // The constructor has already loaded this file; filling again from the same image reports the
    // 3 whole banks it takes.
    EXPECT_EQ (state.fillBanksFromBankData (image), 3);

    // Slot 50 lies inside each whole bank, so its first byte shows which bank of the file it came
    // from.
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ (state.getBank (m).getSlot (50)[0], m + 1) << m;

    EXPECT_EQ (state.getBank (3).getSlotBytes(), factoryBank (3));
    // Bank 6 keeps factory bank 2, as it would in a fresh folder.
    EXPECT_EQ (state.getBank (6).getSlotBytes(), factoryBank (2));
    EXPECT_EQ (state.getBank (4).getNumStoredBytes(), Bank_Program::bankSize);
}

TEST (ModelFiles, SettingsChannelAndAutomationOption)
{
    TempDataFolder folder;
    const auto file = folder.plugSettings ("ph12plugstV2.dat");

    struct Case { int byte6; int channel; };
    // Channels 1..16 are kept, while 17 and 0 fall back to 1, and the settings byte then reads the
    // repaired value.
    for (const auto& c : { Case { 5, 5 }, Case { 16, 16 }, Case { 17, 1 }, Case { 0, 1 } })
    {
        std::vector<uint8_t> settings (400, 0);
        settings[6] = (uint8_t) c.byte6;
        // Byte 7 set to 1 turns program change with automation on in every case.
        settings[7] = 1;
        ASSERT_TRUE (FileData::writeFileData (file, settings));

        MidiCntrState state;
        EXPECT_EQ (state.getMidiChannel(), c.channel) << c.byte6;
        EXPECT_EQ (state.getSettingsByte (6), c.channel) << c.byte6;
        EXPECT_TRUE (state.isProgramChangeWithAutomation());
    }

    // A longer settings file travels through a whole model life unchanged but for the repairs.
    std::vector<uint8_t> longSettings (512, 0x21);
    // Channel 3 needs no repair. Byte 7 keeps 0x21, which does not turn the option on.
    longSettings[6] = 3;
    ASSERT_TRUE (FileData::writeFileData (file, longSettings));
    {
        MidiCntrState state;
        // 258 is 0x102, and the low byte 2 ends up at offset 103, so the value is stored high byte
        // first.
        state.writeSettingsInt (100, 258);
        EXPECT_EQ (state.readSettingsInt (100), 258);
        EXPECT_FALSE (state.isProgramChangeWithAutomation());
    }

    const auto saved = contentOf (file);
    ASSERT_EQ (saved.size(), 512u);
    EXPECT_EQ (saved[6], 3);
    EXPECT_EQ (saved[103], 2);
    EXPECT_EQ (saved[511], 0x21);
}

TEST (ModelFiles, StartUpProgramFileGoesToSlot1AndTheEditBuffer)
{
    TempDataFolder folder;
    const auto file = folder.get().getChildFile ("Library").getChildFile ("Prophet 12").getChildFile ("preset.prop12patch");
    auto program = patternRecord (5);

    ASSERT_TRUE (FileData::writeFileData (file, programChunkOf (program)));
    {
        MidiCntrState state;
        // A valid chunk selects slot 0 and loads the program into both slot 0 and the edit buffer,
        // while slot 1 still comes from bank 4.
        EXPECT_EQ (state.getCurrentSlot(), 0);
        EXPECT_EQ (state.getProgramBank().getSlot (0), program);
        EXPECT_EQ (state.getProgramBank().getEditBuffer(), program);
        EXPECT_EQ (state.getProgramBank().getSlot (1), state.getBank (4).getSlot (1));
        EXPECT_EQ (state.takeEvents(), std::vector<uint32_t> { SynthEvent::editBufferLoaded });
    }

    // Files that are not a program chunk are not applied.
    auto bankTagged = programChunkOf (program, MidiCntrState::bankChunkTag);
    auto shortChunk = programChunkOf (program);
    shortChunk.pop_back();

    // A bank-tagged chunk, a chunk one byte short, an empty file and 23 bytes that match no tag
    // are each ignored.
    for (const auto& bytes : { bankTagged, shortChunk, std::vector<uint8_t> (), std::vector<uint8_t> (23, 'P') })
    {
        ASSERT_TRUE (FileData::writeFileData (file, bytes));
        MidiCntrState state;
        EXPECT_EQ (state.getCurrentSlot(), -1);
        EXPECT_EQ (state.getProgramBank().getSlot (0), state.getBank (4).getSlot (0));
        EXPECT_TRUE (state.takeEvents().empty());
    }

    // Only the tag's first 23 bytes count; the version may differ and trailing bytes are ignored.
    auto otherVersion = programChunkOf (program);
    // Offset 30 lies past the 23 compared tag bytes.
    otherVersion[30] = '9';
    otherVersion.push_back (0xEE);
    ASSERT_TRUE (FileData::writeFileData (file, otherVersion));
    MidiCntrState state;
    EXPECT_EQ (state.getProgramBank().getEditBuffer(), program);
}

TEST (ModelFiles, WindowLayoutThroughTheModel)
{
    TempDataFolder folder;

    {
        MidiCntrState state;
        // With no layout saved yet, the panel bounds come back empty.
        state.loadWindowLayout();
        EXPECT_EQ (state.getSavedWindowLayout().panelBounds, juce::Rectangle<int>());

        WindowLayoutFile::Layout layout;
        layout.mainBounds = { 1, 2, 3, 4 };
        layout.panelBounds = { 5, 6, 7, 8 };
        layout.keyboardBounds = { 9, 10, 11, 12 };
        layout.panelScale = 0.75f;
        layout.keyboardScale = 1.0f;
        state.setWindowLayout (layout);
        // The editor scale follows the panel scale as soon as the layout is set, before any save.
        EXPECT_FLOAT_EQ (state.getEditorScale(), 0.75f);
        state.saveWindowLayout();
    }

    MidiCntrState state;
    state.loadWindowLayout();
    const auto saved = state.getSavedWindowLayout();
    EXPECT_EQ (saved.panelBounds, juce::Rectangle<int> (5, 6, 7, 8));
    EXPECT_EQ (saved.keyboardBounds, juce::Rectangle<int> (9, 10, 11, 12));
    EXPECT_EQ (state.getWindowLayout().mainBounds, juce::Rectangle<int> (1, 2, 3, 4));
    EXPECT_FLOAT_EQ (state.getEditorScale(), 0.75f);
    EXPECT_FLOAT_EQ (saved.keyboardScale, 1.0f);
}

TEST (ModelFiles, BankOperationsOfTheMenus)
{
    TempDataFolder folder;
    MidiCntrState state;
    const auto init = InitProgramTable::makeRecord();

    state.initialiseBank (2);
    EXPECT_EQ (state.getBank (2).getSlot (0), init);
    EXPECT_EQ (state.getBank (2).getSlot (98), init);
    EXPECT_EQ (state.getBank (2).getNumStoredBytes(), Bank_Program::bankSize);

    const auto record = patternRecord (8);
    const auto dump = ProgramPacking::makeProgramDump (record.data(), record.size(), 0x2A, 5, 40);
    std::vector<uint8_t> dumps (dump.begin(), dump.end());
    dumps.insert (dumps.end(), dump.begin(), dump.end());
    // Two copies of one dump: the import reports 2, slot 1 holds the record and slot 2 keeps the
    // init program.
    EXPECT_EQ (state.importSysexBank (2, dumps), 2);
    EXPECT_EQ (state.getBank (2).getSlot (1), record);
    EXPECT_EQ (state.getBank (2).getSlot (2), init);

    state.loadFactoryBankInto (2, 3);
    EXPECT_EQ (state.getBank (2).getSlotBytes(), factoryBank (3));

    // Bank numbers outside 0..7 change nothing.
    const auto bank7 = state.getBank (7).getSlotBytes();
    state.initialiseBank (8);
    state.loadFactoryBankInto (-1, 0);
    EXPECT_EQ (state.importSysexBank (9, dumps), 0);
    // Clears the events of earlier calls, so the emptiness check below sees only what the
    // out-of-range calls raise.
    state.takeEvents();
    state.storeProgram (true, 12, 0, record.data(), record.size());
    EXPECT_EQ (state.getBank (7).getSlotBytes(), bank7);
    EXPECT_TRUE (state.takeEvents().empty());

    state.storeProgram (true, 7, 3, record.data(), record.size());
    EXPECT_EQ (state.getBank (7).getSlot (3), record);
    EXPECT_EQ (state.takeEvents(), (std::vector<uint32_t> { SynthEvent::bankSlotStored, SynthEvent::editBufferLoaded }));

    state.getProgramBank().setEditBuffer (record.data(), record.size());
    // false resets only the edit buffer to the init record; true reloads the whole program bank
    // from factory bank 0.
    state.resetProgramBank (false);
    EXPECT_EQ (state.getProgramBank().getEditBuffer(), init);
    state.resetProgramBank (true);
    EXPECT_EQ (state.getProgramBank().getSlotBytes(), factoryBank (0));
}
