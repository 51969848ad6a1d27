/*
 * Tests ProgramPacking, which packs a 1024-byte record into 7-bit bytes and wraps it in
 * edit-buffer or program dumps. Packing splits the record into groups of seven bytes, each written
 * as one header byte of high bits followed by the seven low-7-bit bytes. The last group holds only
 * two bytes, so 146 full groups give 1168 bytes, plus 3 more, for 1171. The tests also cover
 * DSI_Program, which loads one record from raw data or either dump kind, reads and writes the
 * name, and splits blocks into framed dumps. InitProgramTable is checked against the generated
 * binary resources and the parameter ranges.
 */
#include "synth/DSI_Program.h"
#include "synth/InitProgramTable.h"
#include "synth/ParameterDescriptorTable.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
    // A reproducible byte vector: each byte is the low byte of the next mt19937 output for the
    // seed.
    std::vector<uint8_t> randomBytes (size_t size, unsigned seed)
    {
        std::mt19937 generator (seed);
        std::vector<uint8_t> bytes (size);

        for (auto& b : bytes)
            b = (uint8_t) (generator() & 0xFF);

        return bytes;
    }

    std::vector<uint8_t> programDump (const std::vector<uint8_t>& record, uint8_t bank = 0, uint8_t program = 0)
    {
        return ProgramPacking::makeProgramDump (record.data(), record.size(), 0x2A, bank, program);
    }
}

TEST (ProgramPacking, LastGroupCarriesBytes1022And1023)
{
    std::vector<uint8_t> record (1024, 0);
    record[1022] = 200;
    record[1023] = 5;

    // 1176 bytes is 4 header bytes, then 1171 packed bytes, then 0xF7.
    const auto dump = DSI_Program::packEditBufferDump (record.data(), record.size());

    ASSERT_EQ (dump.size(), 1176u);
    EXPECT_EQ (std::vector<uint8_t> (dump.begin(), dump.begin() + 4), (std::vector<uint8_t> { 0xF0, 0x01, 0x2A, 0x03 }));
    // Byte 1022 is 200, which has its high bit set, so the header becomes 1 and the data byte 200
    // - 128 = 72. Byte 1023 is 5 and passes unchanged.
    EXPECT_EQ (std::vector<uint8_t> (dump.end() - 4, dump.end()), (std::vector<uint8_t> { 1, 72, 5, 0xF7 }));
}

TEST (ProgramPacking, HighBitOfTheSeventhByteGoesToHeaderBit6)
{
    std::vector<uint8_t> record (1024, 0);
    const size_t group = 10;
    // Group 10 starts at record offset 70; this is its seventh byte, offset 76.
    record[7 * group + 6] = 255;

    const auto packed = ProgramPacking::pack (record.data(), record.size());

    // Byte k's high bit goes to header bit k, so byte 6 sets 0x40 in the header at packed offset
    // 80.
    EXPECT_EQ (packed[8 * group], 0x40);
    // The byte itself follows at header + 1 + 6, keeping only its low seven bits (255 becomes
    // 127).
    EXPECT_EQ (packed[8 * group + 7], 127);

    for (auto b : packed)
        EXPECT_LT (b, 0x80);
}

TEST (ProgramPacking, RecordSurvivesPackingAndUnpacking)
{
    for (unsigned seed = 1; seed <= 20; ++seed)
    {
        const auto record = randomBytes (1024, seed);
        const auto packed = ProgramPacking::pack (record.data(), record.size());
        const auto back = ProgramPacking::unpack (packed.data(), packed.size());
        EXPECT_TRUE (std::equal (back.begin(), back.end(), record.begin())) << seed;
    }

    const std::vector<uint8_t> allHigh (1024, 255);
    const auto packed = ProgramPacking::pack (allHigh.data(), allHigh.size());
    const auto back = ProgramPacking::unpack (packed.data(), packed.size());
    EXPECT_TRUE (std::equal (back.begin(), back.end(), allHigh.begin()));
}

TEST (ProgramPacking, WellFormedPackedDataSurvivesUnpackingAndPacking)
{
    auto packed = randomBytes (1171, 7);

    // Every byte below 128; in the last group's header only bits 0 and 1 exist.
    for (auto& b : packed)
        b &= 0x7F;

    // The last header covers only two bytes, so any of its higher bits would be lost on repacking
    // and spoil the comparison.
    packed[1168] &= 0x03;

    const auto record = ProgramPacking::unpack (packed.data(), packed.size());
    const auto again = ProgramPacking::pack (record.data(), record.size());
    EXPECT_TRUE (std::equal (again.begin(), again.end(), packed.begin()));
}

TEST (ProgramPacking, ShortInputCountsAsZeros)
{
    const std::vector<uint8_t> packed (10, 0x01);
    const auto record = ProgramPacking::unpack (packed.data(), packed.size());

    // Record bytes 1 to 6 come from packed bytes 2 to 7, all 1 with clear high bits.
    EXPECT_EQ (record[0], 0x81);   // header 1 sets bit 7 of the first byte
    // Record byte 8 would come from packed byte 10, which is past the input, so it reads as zero.
    EXPECT_EQ (record[8], 0);
    EXPECT_EQ (record[1023], 0);

    const auto packedShort = ProgramPacking::pack (packed.data(), 3);
    // Packed byte 4 would carry record byte 3, which is past the three input bytes, so it is zero.
    EXPECT_EQ (packedShort[4], 0);
}

//==============================================================================
TEST (DSI_Program, StartsAsTheInitProgram)
{
    DSI_Program program;
    // A fresh program reports an empty name text, yet getName returns the init record's
    // 16-character name.
    EXPECT_EQ (program.getNameText(), juce::String());
    EXPECT_EQ (program.getName(), "Basic Program   ");
    EXPECT_EQ (program.getCategory(), 0);
    EXPECT_EQ (program.getData(), InitProgramTable::makeRecord());
}

TEST (DSI_Program, LoadFromDataTakesOnlyTheThreeSizes)
{
    const auto record = randomBytes (1024, 3);
    auto dump = programDump (record);
    auto editDump = ProgramPacking::makeEditBufferDump (record.data(), record.size());

    struct Case { size_t size; bool accepted; };
    // Only three sizes are accepted: 1024 for a raw record, 1176 for an edit-buffer dump and 1178
    // for a program dump, the latter carrying bank and program bytes. Every neighbouring size is
    // refused.
    const Case cases[] = { { 0, false }, { 9, false }, { 10, false }, { 1023, false }, { 1024, true },
                           { 1025, false }, { 1175, false }, { 1176, true }, { 1177, false },
                           { 1178, true }, { 1179, false }, { 5000, false } };

    for (const auto& c : cases)
    {
        DSI_Program program;
        const auto before = program.getData();

        std::vector<uint8_t> block;

        if (c.size == 1024)
            block = record;
        else if (c.size == 1176)
            block = editDump;
        else if (c.size == 1178)
            block = dump;
        else
            block = randomBytes (c.size, (unsigned) c.size);

        EXPECT_EQ (program.loadFromData (block), c.accepted) << c.size;

        if (c.accepted)
            EXPECT_TRUE (std::equal (record.begin(), record.end(), program.getData().begin())) << c.size;
        else
            EXPECT_EQ (program.getData(), before) << c.size;
    }
}

TEST (DSI_Program, HeaderBytesAreNotTested)
{
    const auto record = randomBytes (1024, 11);
    auto editDump = ProgramPacking::makeEditBufferDump (record.data(), record.size());
    // The start byte, the command byte and the closing 0xF7 are all spoiled, and the dump is still
    // taken, because only its size is checked.
    editDump[0] = 0x00;
    editDump[3] = 0x7E;
    editDump.back() = 0x00;

    DSI_Program program;
    ASSERT_TRUE (program.loadFromData (editDump));
    EXPECT_TRUE (std::equal (record.begin(), record.end(), program.getData().begin()));
}

TEST (DSI_Program, NameWritingAndReadingRules)
{
    DSI_Program program;

    program.setName ("Pad");
    // The name occupies bytes 402 to 417 and is padded to 16 characters with blanks.
    EXPECT_EQ (program.getNameText(), "Pad             ");
    EXPECT_EQ (program.getData()[402], 'P');
    EXPECT_EQ (program.getData()[405], ' ');
    EXPECT_EQ (program.getData()[417], ' ');

    program.setName ("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ (program.getName(), "ABCDEFGHIJKLMNOP");

    // Codes 20..159 are stored as they are; anything else becomes a blank.
    program.setName (juce::String::charToString ((juce::juce_wchar) 233) + juce::String::charToString ((juce::juce_wchar) 20)
                     + juce::String::charToString ((juce::juce_wchar) 19) + juce::String::charToString ((juce::juce_wchar) 159)
                     + juce::String::charToString ((juce::juce_wchar) 160));
    const auto data = program.getData();
    EXPECT_EQ (data[402], 32);
    EXPECT_EQ (data[403], 20);
    EXPECT_EQ (data[404], 32);
    EXPECT_EQ (data[405], 159);
    EXPECT_EQ (data[406], 32);

    // Reading follows another rule than writing: the bytes 0 and 31 read as 'A' while 200 is kept,
    // and the name is always 16 characters long.
    auto record = program.getData();
    record[402] = 0;
    record[403] = 65;
    record[404] = 200;
    record[405] = 31;
    program.setData (record.data(), record.size());
    const auto name = program.getName();
    EXPECT_EQ (name.length(), 16);
    EXPECT_EQ (name[0], 'A');
    EXPECT_EQ (name[1], 'A');
    EXPECT_EQ ((int) name[2], 200);
    EXPECT_EQ (name[3], 'A');
}

TEST (DSI_Program, DataSettersAndShortData)
{
    DSI_Program program;
    const auto init = program.getData();

    const auto odd = randomBytes (1000, 5);
    program.setData (odd.data(), odd.size());
    // setData ignores anything that is not exactly 1024 bytes.
    EXPECT_EQ (program.getData(), init);

    // setRawData keeps the data's own size, and getData pads it with zeros.
    program.setRawData (odd.data(), odd.size());
    EXPECT_EQ (program.getRawData().size(), 1000u);
    EXPECT_EQ (program.getCategory(), odd[426]);
    EXPECT_EQ (program.getData()[999], odd[999]);
    EXPECT_EQ (program.getData()[1000], 0);

    const auto longer = randomBytes (3000, 6);
    program.setRawData (longer.data(), longer.size());
    // Raw data longer than a record is cut to 1024 bytes.
    EXPECT_EQ (program.getRawData().size(), 1024u);
    EXPECT_EQ (program.getCategory(), longer[426]);

    program.setRawData (longer.data(), 400);
    EXPECT_EQ (program.getCategory(), 0);
    // With only 400 bytes, the category and name bytes are missing and read as zeros, which come
    // back as a 0 category and a name of 16 'A's.
    EXPECT_EQ (program.getName(), "AAAAAAAAAAAAAAAA");
}

TEST (DSI_Program, SplittingFindsWholeFramedDumps)
{
    const auto a = programDump (randomBytes (1024, 21), 1, 2);
    const auto b = programDump (randomBytes (1024, 22), 7, 98);

    std::vector<uint8_t> block { 0xF0, 0x01, 0x2A, 0x06, 0xF7 };   // a request first
    block.insert (block.end(), a.begin(), a.end());
    block.insert (block.end(), 10, 0x55);
    block.insert (block.end(), b.begin(), b.end());
    block.insert (block.end(), a.begin(), a.begin() + 600);        // a truncated dump at the end

    DSI_Program program;
    // The leading 5-byte request, the 10 filler bytes and the truncated dump at the end are all
    // skipped, leaving 2 whole dumps.
    EXPECT_EQ (program.splitProgramDumps (block.data(), block.size()), 2);
    EXPECT_EQ (program.getDumpCount(), 2);
    // The found dumps are kept back to back: 2 * 1178 = 2356 bytes.
    ASSERT_EQ (program.getRawData().size(), 2356u);
    EXPECT_TRUE (std::equal (a.begin(), a.end(), program.getRawData().begin()));
    EXPECT_TRUE (std::equal (b.begin(), b.end(), program.getRawData().begin() + 1178));

    auto broken = a;
    broken[1177] = 0x00;
    // A dump whose last byte is not 0xF7 is not counted, and the raw data left behind is empty.
    EXPECT_EQ (program.splitProgramDumps (broken.data(), broken.size()), 0);
    EXPECT_TRUE (program.getRawData().empty());

    EXPECT_EQ (program.splitProgramDumps (nullptr, 0), 0);
    // One byte short of a program dump yields nothing.
    EXPECT_EQ (program.splitProgramDumps (a.data(), 1177), 0);
}

//==============================================================================
TEST (InitProgram, ResourcesAreGeneratedFromTheTable)
{
    const auto dump = InitProgramTable::makeDump();
    // The init dump has program-dump size, 1178 bytes.
    ASSERT_EQ ((size_t) QuillonData::InitProgramDump_binSize, 1178u);
    EXPECT_TRUE (std::equal (dump.begin(), dump.end(), reinterpret_cast<const uint8_t*> (QuillonData::InitProgramDump_bin)))
        << "regenerate with tools/progdata";

    const auto image = InitProgramTable::makeFactoryImage();
    ASSERT_EQ ((size_t) QuillonData::FactoryBankImage_binSize, 405876u);
    EXPECT_TRUE (std::equal (image.begin(), image.end(), reinterpret_cast<const uint8_t*> (QuillonData::FactoryBankImage_bin)))
        << "regenerate with tools/progdata";
}

TEST (InitProgram, DumpHeaderAndFactoryImageLayout)
{
    const auto dump = InitProgramTable::makeDump();
    // The init dump carries a different third byte from the 0x2A used in the other dumps.
    EXPECT_EQ (std::vector<uint8_t> (dump.begin(), dump.begin() + 6), (std::vector<uint8_t> { 0xF0, 0x01, 0x29, 0x02, 0x00, 0x00 }));
    EXPECT_EQ (dump.back(), 0xF7);

    const auto image = InitProgramTable::makeFactoryImage();
    // Each marker is 13 bytes long.
    const auto text = [&] (size_t offset) { return std::string (image.begin() + (long) offset, image.begin() + (long) offset + 13); };
    // The factory image is laid out as a 13-byte opening marker, then 396 records of 1024 bytes
    // and a closing marker at 13 + 405504 = 405517. A second marked section follows at 405530,
    // with zeros from 405543 up to its closing marker at 405863, which ends the image at 405876.
    EXPECT_EQ (text (0), "Proph12 Data>");
    EXPECT_EQ (text (405517), "<Proph12 Data");
    EXPECT_EQ (text (405530), "Proph12pList>");
    EXPECT_EQ (text (405863), "<Proph12pList");
    EXPECT_TRUE (std::all_of (image.begin() + 405543, image.begin() + 405863, [] (uint8_t b) { return b == 0; }));

    const auto record = InitProgramTable::makeRecord();

    // 396 is four banks of 99 slots, each one holding the init record.
    for (size_t program = 0; program < 396; ++program)
        ASSERT_TRUE (std::equal (record.begin(), record.end(), image.begin() + 13 + (long) (program * 1024))) << program;
}

TEST (InitProgram, EveryValueLiesInItsParametersRange)
{
    ParameterDescriptorTable tables;
    tables.buildParameterTables();
    const auto record = InitProgramTable::makeRecord();

    for (int id = 0; id < 1024; ++id)
    {
        const auto value = (int) record[(size_t) id];
        // The lower bound is clamped to 0, and the upper bound is never taken below the minimum,
        // so a table entry with a negative minimum or a maximum below its minimum still gives a
        // usable range.
        EXPECT_GE (value, juce::jmax (0, tables.getMin (id))) << id;
        EXPECT_LE (value, juce::jmax (tables.getMin (id), tables.getMax (id))) << id;
    }

    DSI_Program program;
    EXPECT_EQ (program.getName(), "Basic Program   ");
    EXPECT_EQ (record[426], 0);
}
