/*
 * Checks the library file helpers by comparing exact bytes. An image is a 13-byte header, then
 * whole 1024-byte records, then a 13-byte trailer. The readers cut records out of the bytes that
 * follow the header. The per-record accessors read and change names, categories and which records
 * a block holds. Blocks are built by joining pattern records, and the last test sends an image
 * through the file layer and back.
 */
#include "TempDataFolder.h"
#include "TestRecords.h"

#include "librarian/LibraryFile.h"
#include "storage/FileData.h"

#include <gtest/gtest.h>

namespace
{
    // Joins the pattern record for each seed in order, so a block's contents and count follow from
    // the seed list. The size checks below take each record to be 1024 bytes.
    LibraryFile::Block blockOf (std::initializer_list<unsigned> seeds)
    {
        LibraryFile::Block block;

        for (auto seed : seeds)
        {
            const auto record = patternRecord (seed);
            block.insert (block.end(), record.begin(), record.end());
        }

        return block;
    }

    // Copies the text without its terminating NUL, so the 13-character header and trailer strings
    // compare as exactly 13 bytes.
    std::vector<uint8_t> bytesOf (const char* text)
    {
        return { text, text + std::strlen (text) };
    }
}

TEST (LibraryFile, ImageOfTwoRecordsIsHeaderRecordsTrailer)
{
    const auto library = blockOf ({ 1, 2 });
    const auto image = LibraryFile::buildImage (library);

    // 13 header bytes, plus 2 × 1024 record bytes, plus 13 trailer bytes gives 2074.
    ASSERT_EQ (image.size(), 2074u);
    EXPECT_EQ (std::vector<uint8_t> (image.begin(), image.begin() + 13), bytesOf ("Mopho  Libr >"));
    EXPECT_EQ (std::vector<uint8_t> (image.end() - 13, image.end()), bytesOf ("< Mopho  Libr"));
    EXPECT_TRUE (std::equal (library.begin(), library.end(), image.begin() + 13));

    // An empty library builds an empty image, with no header or trailer at all.
    EXPECT_TRUE (LibraryFile::buildImage ({}).empty());
}

TEST (LibraryFile, ReadersTakeWholeRecordsAfterTheHeaderWhateverItHolds)
{
    struct Case { size_t length; int records; };
    // Each case gives an image length and the number of whole records expected after the 13-byte
    // header. Anything shorter than one full record past the header yields none.
    const Case cases[] = {
        { 0, 0 }, { 5, 0 }, { 12, 0 }, { 13, 0 },
        { 13 + 1023, 0 },          // a record one byte short
        { 13 + 1024, 1 },          // no trailer needed
        { 13 + 2 * 1024 + 5, 2 },  // partial tail ignored
        { 26 + 3 * 1024, 3 },
    };

    const auto records = blockOf ({ 7, 8, 9 });

    for (const auto& c : cases)
    {
        // Any header bytes at all: the readers never compare them.
        std::vector<uint8_t> image (c.length, 0x5A);

        // Copies record bytes from offset 13 until either the image or the source records run out.
        // Bytes after that keep the 0x5A filler, which is how the 26 + 3 × 1024 case carries a
        // 13-byte tail the readers must ignore.
        for (size_t i = 13; i < c.length && i - 13 < records.size(); ++i)
            image[i] = records[i - 13];

        const auto read = LibraryFile::readRecords (image);
        ASSERT_EQ (LibraryFile::getNumRecords (read), c.records) << c.length;
        EXPECT_EQ (read.size(), (size_t) c.records * 1024) << c.length;
        EXPECT_TRUE (std::equal (read.begin(), read.end(), records.begin())) << c.length;
        // The import reader, started at the same offset of 13, must find the same count here
        // because the seeds 7, 8 and 9 have no duplicates.
        EXPECT_EQ (LibraryFile::getNumRecords (LibraryFile::readDistinctRecords (image.data(), image.size(), 13)), c.records);
    }

    // A start past the end of a short image is no record, not an underflow.
    EXPECT_TRUE (LibraryFile::readRecords (nullptr, 0).empty());
    // Ten bytes with a start of 13 gives a start past the end, which must give an empty result.
    EXPECT_TRUE (LibraryFile::readDistinctRecords (records.data(), 10, 13).empty());
}

TEST (LibraryFile, DefaultReaderKeepsDuplicatesImportReaderDropsThem)
{
    const auto image = LibraryFile::buildImage (blockOf ({ 3, 4, 3, 3, 5, 4 }));

    EXPECT_EQ (LibraryFile::readRecords (image), blockOf ({ 3, 4, 3, 3, 5, 4 }));
    // Keeps the first copy of each record in the order first seen: 3, 4, 3, 3, 5, 4 becomes 3, 4,
    // 5.
    EXPECT_EQ (LibraryFile::readDistinctRecords (image.data(), image.size(), 13), blockOf ({ 3, 4, 5 }));
}

TEST (LibraryFile, NameBytesReadAndWrittenByTheirRules)
{
    auto block = blockOf ({ 11 });

    struct Case { juce::juce_wchar written; uint8_t stored; char read; };
    // Each case gives the character written as the first name letter, the byte stored at offset
    // 402 and the character read back. Codes 20–31 and 128–159 are stored as they are but read as
    // 'A'. Codes below 20 and from 160 up are stored as a space.
    const Case cases[] = {
        { 'A', 'A', 'A' }, { ' ', ' ', ' ' }, { '~', '~', '~' }, { 127, 127, (char) 127 },
        { 19, ' ', ' ' },    // below 20: a blank
        { 20, 20, 'A' },     // stored, but reads back as "A"
        { 31, 31, 'A' },
        { 128, 128, 'A' }, { 159, 159, 'A' },
        { 160, ' ', ' ' }, { 0x263A, ' ', ' ' },
    };

    for (const auto& c : cases)
    {
        juce::String name;
        name += c.written;
        LibraryFile::setLibProgramName (block, 0, name + "bc");

        EXPECT_EQ (block[402], c.stored) << (int) c.written;
        const auto read = LibraryFile::getLibProgramName (block, 0);
        // Names always read back as 16 characters, padded with spaces after the written "bc".
        ASSERT_EQ (read.length(), 16);
        EXPECT_EQ (read[0], (juce::juce_wchar) (uint8_t) c.read) << (int) c.written;
        EXPECT_EQ (read.substring (1), "bc             ");
    }

    // A longer name is cut to its first 16 characters.
    LibraryFile::setLibProgramName (block, 0, "A name longer than sixteen");
    EXPECT_EQ (LibraryFile::getLibProgramName (block, 0), "A name longer th");

    // Indices outside the block read as nothing and write nothing.
    const auto before = block;
    // Record 1 does not exist in a one-record block, and -1 is never valid. Each of these calls
    // must leave the bytes untouched.
    LibraryFile::setLibProgramName (block, 1, "x");
    LibraryFile::setLibProgramCategory (block, -1, 3);
    LibraryFile::removeLibProgram (block, 1);
    EXPECT_EQ (block, before);
    EXPECT_EQ (LibraryFile::getLibProgramName (block, 1), "");
}

TEST (LibraryFile, DuplicateRuleComparesWholeRecords)
{
    auto block = blockOf ({ 21, 22 });
    auto copy = patternRecord (22);

    EXPECT_TRUE (LibraryFile::libContainsProgram (block, copy.data()));
    EXPECT_EQ (LibraryFile::findLibProgram (block, copy.data()), 1);
    // An exact copy is already present, so it is not added.
    EXPECT_FALSE (LibraryFile::addLibProgramIfNew (block, copy.data(), copy.size()));

    // Same name and category, one byte apart elsewhere: a different program.
    copy[1000] ^= 1;
    EXPECT_FALSE (LibraryFile::libContainsProgram (block, copy.data()));
    // A length one byte short of a record is refused even though the program is new.
    EXPECT_FALSE (LibraryFile::addLibProgramIfNew (block, copy.data(), 1023));
    EXPECT_TRUE (LibraryFile::addLibProgramIfNew (block, copy.data(), copy.size()));
    EXPECT_EQ (LibraryFile::getNumRecords (block), 3);

    // Removing index 0 moves the later records down, so record 22 becomes index 0.
    LibraryFile::removeLibProgram (block, 0);
    EXPECT_EQ (LibraryFile::getLibProgram (block, 0), patternRecord (22));
}

// Record 32 appears twice, so the round trip also shows that the default reader keeps duplicates.
TEST (LibraryFile, WrittenFileReadsBackByteEqual)
{
    TempDataFolder folder;
    const auto library = blockOf ({ 31, 32, 33, 32 });
    const auto file = folder.get().getChildFile ("round.p12l");

    ASSERT_TRUE (FileData::writeFileData (file, LibraryFile::buildImage (library)));
    const auto image = FileData::readFileData (file);

    EXPECT_EQ (LibraryFile::readRecords (image), library);
    // Rebuilding from the records read back must give the very same file bytes, trailer included.
    EXPECT_EQ (LibraryFile::buildImage (LibraryFile::readRecords (image)), image);
}
