#include "TempDataFolder.h"
#include "TestRecords.h"

#include "librarian/KyrFile.h"
#include "librarian/LibraryChangeLog.h"
#include "storage/FileData.h"

#include <gtest/gtest.h>

// Which record of the shared file a change of this list lands on, where the
// file holds the same program more than once or another instance renamed it.
namespace
{
    using Record = LibraryFile::Record;

    Record named (unsigned seed, const char* name, int category)
    {
        const auto pattern = patternRecord (seed);
        Record record;
        std::copy (pattern.begin(), pattern.end(), record.begin());
        const auto padded = juce::String (name).paddedRight (' ', 16);

        for (int i = 0; i < 16; ++i)
            record[(size_t) (402 + i)] = (uint8_t) padded[i];

        record[426] = (uint8_t) category;
        return record;
    }

    LibraryFile::Block blockOf (std::initializer_list<Record> records)
    {
        LibraryFile::Block block;

        for (const auto& r : records)
            block.insert (block.end(), r.begin(), r.end());

        return block;
    }

    juce::StringArray namesOf (const LibraryFile::Block& block)
    {
        juce::StringArray names;

        for (int i = 0; i < LibraryFile::getNumRecords (block); ++i)
            names.add (LibraryFile::getLibProgramName (block, i).trimEnd() + "/" + juce::String (LibraryFile::getLibProgramCategory (block, i)));

        return names;
    }

    void loadAndSelect (KyrFile& list, const LibraryFile::Block& records, int recordIndex)
    {
        list.loadLibraryImage (records);
        list.selectRow (list.findRowOfRecord (recordIndex));
    }

    // The same program (one body) under two names, and another one.
    const auto padA = named (1, "Pad A", 24);
    const auto padB = named (1, "Pad B", 24);
    const auto lead = named (2, "Lead", 10);
}

TEST (LibraryChangeLog, EqualRecordsAndOneProgramUnderSeveralNamesMapInTheirOrder)
{
    KyrFile list;

    // The second of two equal records deleted: the file loses its second, not its first.
    loadAndSelect (list, blockOf ({ padA, lead, padA }), 2);
    list.deleteSelected();
    EXPECT_EQ (namesOf (list.getChangeLog().applyTo (blockOf ({ padA, lead, padA }))), juce::StringArray ("Pad A/24", "Lead/10"));

    // Renamed elsewhere, Pad A is still found by its body; Pad B still reads as known.
    loadAndSelect (list, blockOf ({ padA, padB }), 1);
    list.renameRecord (1, "Pad D", 24);
    list.renameRecord (0, "Pad E", 24);
    const auto renamedElsewhere = blockOf ({ named (1, "Pad C", 24), padB });
    EXPECT_EQ (namesOf (list.getChangeLog().applyTo (renamedElsewhere)), juce::StringArray ("Pad E/24", "Pad D/24"));

    // Both renamed elsewhere: the k-th of the list is the k-th of the file.
    loadAndSelect (list, blockOf ({ padA, padB }), 1);
    list.renameRecord (1, "Pad E", 24);
    const auto bothRenamed = blockOf ({ named (1, "Pad C", 24), named (1, "Pad D", 24) });
    EXPECT_EQ (namesOf (list.getChangeLog().applyTo (bothRenamed)), juce::StringArray ("Pad C/24", "Pad E/24"));

    // Gone from the file: a rename brings nothing back, a delete removes nothing else.
    list.deleteSelected();
    EXPECT_EQ (namesOf (list.getChangeLog().applyTo (blockOf ({ lead }))), juce::StringArray ("Lead/10"));
}

TEST (LibraryChangeLog, ARenameThatMetAnotherInstancesChangeIsStillDeletedLater)
{
    TempDataFolder folder;
    const auto file = folder.get().getChildFile ("p12Lib.p12l");
    KyrFile list;
    loadAndSelect (list, blockOf ({ padA, lead }), 0);

    // Another instance moved Pad A to category 5; this one renames it only.
    ASSERT_TRUE (FileData::writeFileData (file, LibraryFile::buildImage (blockOf ({ named (1, "Pad A", 5), lead }))));
    list.renameRecord (0, "Pad Z", 24);
    ASSERT_EQ (list.getChangeLog().writeTo (file, DataFileLock::Wait::brief), LibraryChangeLog::WriteResult::written);
    EXPECT_EQ (namesOf (LibraryFile::readRecords (FileData::readFileData (file))), juce::StringArray ("Pad Z/5", "Lead/10"));
    EXPECT_TRUE (list.getChangeLog().isEmpty());

    // The list still shows Pad Z in 24; deleting it removes the file's Pad Z in 5.
    list.rebuildRows (0);
    list.selectRow (0);
    list.deleteSelected();
    ASSERT_EQ (list.getChangeLog().writeTo (file, DataFileLock::Wait::brief), LibraryChangeLog::WriteResult::written);
    EXPECT_EQ (namesOf (LibraryFile::readRecords (FileData::readFileData (file))), juce::StringArray ("Lead/10"));

    // Emptied: the format has no empty library, so the file keeps what it holds.
    list.rebuildRows (0);
    list.selectRow (0);
    list.deleteSelected();
    EXPECT_EQ (list.getChangeLog().writeTo (file, DataFileLock::Wait::brief), LibraryChangeLog::WriteResult::nothingWouldRemain);
    EXPECT_EQ (namesOf (LibraryFile::readRecords (FileData::readFileData (file))), juce::StringArray ("Lead/10"));
    EXPECT_FALSE (list.getChangeLog().isEmpty());
}
