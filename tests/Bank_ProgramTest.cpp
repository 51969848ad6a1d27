/*
 * Tests Bank_Program, which keeps up to 99 slots of 1024-byte program records in one byte vector,
 * plus a separate edit buffer. Three helpers feed the tests: reproducible pseudo-random records,
 * blocks of concatenated program dumps, and a bank filled from factory bank 0. The tests cover
 * slot writes, appending past the stored slots, out-of-range slots, short data, names, layer mode,
 * arp marks and categories. They also cover sysex export and import, factory and bank-data images,
 * and resetting. Slot n always starts at byte n * 1024, so 99 slots make up bankSize.
 */
#include "synth/Bank_Program.h"
#include "synth/DSI_Program.h"
#include "synth/InitProgramTable.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
    // Fills every byte of a record with the low byte of successive mt19937 outputs, so the same
    // seed always rebuilds the same record and different seeds almost surely give different ones.
    Bank_Program::Record patternRecord (int seed)
    {
        Bank_Program::Record record {};
        std::mt19937 generator ((unsigned) seed);

        for (auto& b : record)
            b = (uint8_t) (generator() & 0xFF);

        return record;
    }

    std::vector<uint8_t> dumpsOf (const std::vector<Bank_Program::Record>& records)
    {
        std::vector<uint8_t> block;

        // Worked numbers: record 0 gets program byte 98, record 1 gets 97, record 98 gets 0 and
        // record 99 wraps back to 98, so a dump's own program number never equals its index in the
        // block.
        for (size_t i = 0; i < records.size(); ++i)
        {
            // Bank and program bytes that point elsewhere: the position in the block decides.
            const auto dump = ProgramPacking::makeProgramDump (records[i].data(), records[i].size(), 0x2A, 6, (uint8_t) (98 - i % 99));
            block.insert (block.end(), dump.begin(), dump.end());
        }

        return block;
    }

    // The factory load is checked with EXPECT_TRUE rather than ASSERT, so a failure is reported in
    // the calling test while the bank is still returned.
    Bank_Program filledBank()
    {
        Bank_Program bank ("User Bank 1");
        EXPECT_TRUE (bank.loadFactoryBank (0));
        return bank;
    }
}

// An empty bank stores no bytes, yet reading any slot still yields a full zero record; only
// getSlotData shows that nothing is stored.
TEST (Bank_Program, StartsEmptyWithAZeroEditBuffer)
{
    Bank_Program bank ("Program Bank");
    EXPECT_EQ (bank.getName(), "Program Bank");
    EXPECT_EQ (bank.getNumStoredBytes(), 0);
    EXPECT_EQ (bank.getEditBuffer(), Bank_Program::Record {});
    EXPECT_EQ (bank.copyEditBuffer().getSize(), 1024u);
    EXPECT_EQ (bank.getSlot (5), Bank_Program::Record {});
    EXPECT_TRUE (bank.getSlotData (0).empty());
}

TEST (Bank_Program, WritingAFullBankChangesOnlyTheSlotWritten)
{
    auto bank = filledBank();
    const auto before = bank.getSlotBytes();
    const auto record = patternRecord (1);

    bank.setSlot (40, record.data(), record.size());

    const auto& after = bank.getSlotBytes();
    ASSERT_EQ (after.size(), (size_t) Bank_Program::bankSize);
    EXPECT_EQ (bank.getSlot (40), record);
    // Every byte before slot 40 (offsets 0 to 40 * 1024) must match the factory data.
    EXPECT_TRUE (std::equal (after.begin(), after.begin() + 40 * 1024, before.begin()));
    // Every byte from slot 41 to the end must match too, so the write touched exactly bytes 40960
    // to 41983.
    EXPECT_TRUE (std::equal (after.begin() + 41 * 1024, after.end(), before.begin() + 41 * 1024));
}

TEST (Bank_Program, WritingPastTheStoredSlotsAppendsButNeverBeyond99)
{
    Bank_Program bank ("User Bank 2");
    const auto a = patternRecord (2);
    const auto b = patternRecord (3);

    // In an empty bank, the first write becomes slot 0.
    bank.setSlot (0, a.data(), a.size());
    bank.setSlot (7, b.data(), b.size());   // only one slot stored: lands after it
    // 2048 bytes means exactly two stored slots: the request for slot 7 landed at slot 1.
    EXPECT_EQ (bank.getNumStoredBytes(), 2048);
    EXPECT_EQ (bank.getSlot (1), b);

    auto full = filledBank();
    std::vector<uint8_t> twoRecords (2048, 0xAB);
    // A 2048-byte write at the last slot fills slot 98 and drops the second record, so the bank
    // stays at bankSize.
    full.setSlot (98, twoRecords.data(), twoRecords.size());
    EXPECT_EQ (full.getNumStoredBytes(), Bank_Program::bankSize);
    EXPECT_EQ (full.getSlot (98)[1023], 0xAB);

    // Negative slots, slot 99 and larger ones must leave every byte as it was.
    for (int slot : { -1, 99, 1000 })
    {
        const auto before = full.getSlotBytes();
        full.setSlot (slot, a.data(), a.size());
        EXPECT_EQ (full.getSlotBytes(), before) << slot;
    }
}

TEST (Bank_Program, ShortSlotsReadAsZerosOrShorterBlocks)
{
    Bank_Program bank ("User Bank 3");
    std::vector<uint8_t> partial (1300, 7);
    bank.setSlot (0, partial.data(), partial.size());

    // 1300 bytes fill slot 0 with 1024 and leave 1300 - 1024 = 276 bytes for slot 1.
    EXPECT_EQ (bank.getSlotData (1).size(), 276u);
    EXPECT_EQ (bank.getSlot (1)[275], 7);
    // getSlot pads a short slot with zeros from byte 276 on.
    EXPECT_EQ (bank.getSlot (1)[276], 0);
    // The zero padding at byte 425 reads as layer mode 0, "NOR", and the zero at byte 426 reads as
    // category 0.
    EXPECT_EQ (bank.getSlotLayerModeText (1), "NOR");
    EXPECT_EQ (bank.getSlotCategory (1), 0);
    EXPECT_EQ (bank.getSlotName (2), juce::String());
}

TEST (Bank_Program, StoreProgramAndStoreEditBufferToSlot)
{
    auto bank = filledBank();
    const auto a = patternRecord (4);
    const auto b = patternRecord (5);

    // storeProgram writes both the slot and the edit buffer.
    bank.storeProgram (3, a.data(), a.size());
    EXPECT_EQ (bank.getSlot (3), a);
    EXPECT_EQ (bank.getEditBuffer(), a);

    bank.setEditBuffer (b.data(), b.size());
    // storeEditBufferToSlot returns the record it wrote.
    EXPECT_EQ (bank.storeEditBufferToSlot (4), b);
    EXPECT_EQ (bank.getSlot (4), b);
    EXPECT_EQ (bank.getSlot (3), a);
    EXPECT_EQ (bank.getEditBuffer(), b);

    std::vector<uint8_t> shortBlock (10, 9);
    // The vector overload pads a short edit buffer with zeros, like the pointer form.
    bank.setEditBuffer (shortBlock);
    EXPECT_EQ (bank.getEditBuffer()[9], 9);
    EXPECT_EQ (bank.getEditBuffer()[10], 0);
}

TEST (Bank_Program, NamesAreReadTwoWays)
{
    auto bank = filledBank();
    bank.setSlotName (0, "Pad");
    bank.setEditBuffer (bank.getSlotData (0));

    EXPECT_EQ (bank.getSlotName (0), "Pad");
    // The slot name comes back without trailing blanks, while the edit-buffer name keeps all 16
    // characters, padded with spaces.
    EXPECT_EQ (bank.getEditBufferName(), "Pad             ");

    auto record = bank.getSlot (1);
    // The name starts at byte 402. The zero at 403 is left out when the slot name is read, so X
    // and Y become its first two characters.
    record[402] = 'X';
    record[403] = 0;
    record[404] = 'Y';
    bank.setSlot (1, record.data(), record.size());
    EXPECT_EQ (bank.getSlotName (1).substring (0, 2), "XY");

    bank.setSlotName (2, "ABCDEFGHIJKLMNOPQRSTUV" + juce::String::charToString ((juce::juce_wchar) 233));
    // Names longer than 16 characters are cut to 16.
    EXPECT_EQ (bank.getSlotName (2), "ABCDEFGHIJKLMNOP");
    bank.setSlotName (2, juce::String::charToString ((juce::juce_wchar) 233) + "b");
    // A character outside the stored range is written as a blank (32), and a leading blank
    // survives reading.
    EXPECT_EQ (bank.getSlot (2)[402], 32);
    EXPECT_EQ (bank.getSlotName (2), " b");
}

TEST (Bank_Program, LayerModeTextsArpMarksAndCategories)
{
    auto bank = filledBank();
    // Only layer modes 0, 1 and 2 have texts; 3 and 255 both read as empty.
    const std::pair<int, juce::String> modes[] = { { 0, "NOR" }, { 1, "A + B" }, { 2, "A | B" }, { 3, "" }, { 255, "" } };

    for (const auto& [mode, text] : modes)
    {
        auto record = bank.getSlot (0);
        record[425] = (uint8_t) mode;
        bank.storeProgram (0, record.data(), record.size());
        EXPECT_EQ (bank.getSlotLayerModeText (0), text) << mode;
        EXPECT_EQ (bank.getEditBufferLayerModeText(), text) << mode;
    }

    struct Arp { int a, b; const char* mark; };
    // The arp mark depends on bytes 296 and 808: it is "(A)" when either byte is nonzero and empty
    // when both are zero.
    for (const auto& arp : { Arp { 0, 0, "" }, Arp { 1, 0, "(A)" }, Arp { 0, 1, "(A)" }, Arp { 5, 5, "(A)" } })
    {
        auto record = bank.getSlot (0);
        record[296] = (uint8_t) arp.a;
        record[808] = (uint8_t) arp.b;
        bank.storeProgram (0, record.data(), record.size());
        EXPECT_EQ (bank.getSlotArpMark (0), arp.mark);
        EXPECT_EQ (bank.getEditBufferArpMark(), arp.mark);
    }

    bank.setSlotCategory (7, 24);
    EXPECT_EQ (bank.getSlotCategory (7), 24);
    // The category is stored in byte 426 of the record.
    EXPECT_EQ (bank.getSlot (7)[426], 24);
    bank.setEditBuffer (bank.getSlotData (7));
    EXPECT_EQ (bank.getEditBufferCategory(), 24);
}

TEST (Bank_Program, SlotSysexDumpIsTheEditBufferDumpOfTheSlot)
{
    auto bank = filledBank();
    const auto record = patternRecord (6);
    bank.setSlot (12, record.data(), record.size());

    const auto dump = bank.makeSlotSysexDump (12);
    // A slot dump has the edit-buffer dump size of 1176 bytes, not the 1178 of a program dump.
    ASSERT_EQ (dump.size(), 1176u);
    EXPECT_EQ (dump[0], 0xF0);
    EXPECT_EQ (dump[2], 0x2A);
    EXPECT_EQ (dump[3], 0x03);

    DSI_Program program;
    // Loading the dump back through DSI_Program must yield exactly the record stored in the slot.
    ASSERT_TRUE (program.loadFromData (dump));
    EXPECT_EQ (program.getData(), record);
}

TEST (Bank_Program, ImportingBlocksOfDumps)
{
    std::vector<Bank_Program::Record> records;

    for (int i = 0; i < 101; ++i)
        records.push_back (patternRecord (100 + i));

    // 99 dumps replace every slot, whatever the bank held.
    Bank_Program shortBank ("User Bank 4");
    // 3000 bytes leave the bank with two full slots and a partial third before the import.
    std::vector<uint8_t> partial (3000, 1);
    shortBank.setSlot (0, partial.data(), partial.size());
    // The returned count is the number of dumps taken; each dump goes to the slot matching its
    // position in the block.
    EXPECT_EQ (shortBank.loadSysexBank (dumpsOf ({ records.begin(), records.begin() + 99 })), 99);
    ASSERT_EQ (shortBank.getNumStoredBytes(), Bank_Program::bankSize);

    for (int i = 0; i < 99; ++i)
        EXPECT_EQ (shortBank.getSlot (i), records[(size_t) i]) << i;

    // Three dumps replace slots 0..2 only.
    auto bank = filledBank();
    const auto slot3 = bank.getSlot (3);
    // A shorter block replaces only as many leading slots as it has dumps and keeps the rest.
    EXPECT_EQ (bank.loadSysexBank (dumpsOf ({ records.begin(), records.begin() + 3 })), 3);
    EXPECT_EQ (bank.getSlot (0), records[0]);
    EXPECT_EQ (bank.getSlot (2), records[2]);
    EXPECT_EQ (bank.getSlot (3), slot3);

    // More than 99: the first 99 count, the bank stays 99 slots long.
    EXPECT_EQ (bank.loadSysexBank (dumpsOf (records)), 99);
    EXPECT_EQ (bank.getNumStoredBytes(), Bank_Program::bankSize);
    EXPECT_EQ (bank.getSlot (98), records[98]);

    // Partial dumps at the end count for nothing; an empty block changes nothing.
    auto block = dumpsOf ({ records.begin() + 10, records.begin() + 12 });
    block.resize (block.size() + 500, 0x11);
    // The 500 trailing bytes form no complete dump, so only records 10 and 11 count, landing in
    // slots 0 and 1.
    EXPECT_EQ (bank.loadSysexBank (block), 2);
    EXPECT_EQ (bank.getSlot (1), records[11]);

    const auto before = bank.getSlotBytes();
    // 1177 bytes of 0xF0 hold no complete dump, and a null pointer with a nonzero size is
    // rejected; neither changes the bank.
    EXPECT_EQ (bank.loadSysexBank (std::vector<uint8_t> (1177, 0xF0)), 0);
    EXPECT_EQ (bank.loadSysexBank (nullptr, 5000), 0);
    EXPECT_EQ (bank.getSlotBytes(), before);
}

TEST (Bank_Program, FactoryBanksAndBankDataImages)
{
    size_t size = 0;
    const auto* image = Bank_Program::getFactoryImage (size);
    // The image is a 13-byte header followed by four banks of bankSize bytes, plus trailing data.
    ASSERT_EQ (size, 405876u);

    for (int n = 0; n < 4; ++n)
    {
        Bank_Program bank ("Factory Bank");
        const auto editBuffer = patternRecord (n);
        bank.setEditBuffer (editBuffer.data(), editBuffer.size());
        ASSERT_TRUE (bank.loadFactoryBank (n));
        // Bank n is copied verbatim from offset 13 + n * bankSize of the image.
        EXPECT_TRUE (std::equal (bank.getSlotBytes().begin(), bank.getSlotBytes().end(), image + 13 + n * Bank_Program::bankSize));
        // Loading a factory bank must not touch the edit buffer.
        EXPECT_EQ (bank.getEditBuffer(), editBuffer);
        EXPECT_EQ (bank.getSlotName (98), "Basic Program");
    }

    Bank_Program bank ("User Bank 1");
    // Only banks 0 to 3 exist; a rejected load stores nothing.
    EXPECT_FALSE (bank.loadFactoryBank (4));
    EXPECT_FALSE (bank.loadFactoryBank (-1));
    EXPECT_EQ (bank.getNumStoredBytes(), 0);

    std::vector<uint8_t> bankData (13 + 2 * Bank_Program::bankSize + 100);
    // Each byte holds its offset divided by 1024, cut to 8 bits, so a slot's first byte shows
    // which part of the block it came from.
    for (size_t i = 0; i < bankData.size(); ++i)
        bankData[i] = (uint8_t) (i / 1024);

    // Bank 1 fits because the block holds 13 + 2 * bankSize bytes.
    EXPECT_TRUE (bank.loadFromBankData (1, bankData.data(), bankData.size()));
    EXPECT_EQ (bank.getSlot (0)[0], bankData[13 + Bank_Program::bankSize]);
    const auto before = bank.getSlotBytes();
    // Bank 2 would need another bankSize bytes, but only 100 remain, so the load fails and the
    // slots stay as they were.
    EXPECT_FALSE (bank.loadFromBankData (2, bankData.data(), bankData.size()));
    EXPECT_FALSE (bank.loadFromBankData (-1, bankData.data(), bankData.size()));
    EXPECT_EQ (bank.getSlotBytes(), before);
}

TEST (Bank_Program, ResettingTheProgramBank)
{
    Bank_Program bank ("Program Bank");
    const auto edit = patternRecord (9);
    bank.setEditBuffer (edit.data(), edit.size());

    // With false, the edit buffer and all 99 slots become the init record.
    bank.resetProgramBank (false);
    const auto init = InitProgramTable::makeRecord();
    EXPECT_EQ (bank.getEditBuffer(), init);
    ASSERT_EQ (bank.getNumStoredBytes(), Bank_Program::bankSize);
    EXPECT_EQ (bank.getSlot (0), init);
    EXPECT_EQ (bank.getSlot (98), init);

    bank.setEditBuffer (edit.data(), edit.size());
    // With true, the edit buffer is kept and the slots are set to factory bank 0, the same data
    // filledBank loads.
    bank.resetProgramBank (true);
    EXPECT_EQ (bank.getEditBuffer(), edit);
    EXPECT_EQ (bank.getSlotBytes(), filledBank().getSlotBytes());
}
