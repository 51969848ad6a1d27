/*
 * Checks the storage layer against a throw-away data folder: where DataPaths puts each file, how
 * FileData reads and writes whole files, how SettingsBlock fills in, keeps and saves its 400-byte
 * defaults and big-endian integers, and how WindowLayoutFile turns a layout into bytes and back.
 * Each test that touches disk first creates a TempDataFolder, so every DataPaths result resolves
 * inside it. Two local helpers read and write raw bytes straight through JUCE, so results are
 * checked on disk and not only through the classes' own readers.
 */
#include "TempDataFolder.h"

#include "storage/DataPaths.h"
#include "storage/FileData.h"
#include "storage/SettingsBlock.h"
#include "storage/WindowLayoutFile.h"

#include <gtest/gtest.h>

namespace
{
    // Loads the whole file into a MemoryBlock and copies its bytes into a vector, so tests compare
    // disk content without going through FileData.
    std::vector<uint8_t> contentOf (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        const auto* bytes = static_cast<const uint8_t*> (block.getData());
        return { bytes, bytes + block.getSize() };
    }

    // Puts exactly these bytes on disk. The parent folder is made first, and any old file is
    // deleted because appendData adds to an existing file. A failing ASSERT_TRUE here returns only
    // from this helper, not from the calling test.
    void writeRaw (const juce::File& file, const std::vector<uint8_t>& bytes)
    {
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        ASSERT_TRUE (file.appendData (bytes.data(), bytes.size()));
    }
}

TEST (DataPaths, FixedPathsLieUnderTheDataFolder)
{
    TempDataFolder folder;
    // Every fixed file sits in PlugSettings under the overridden folder; only the preset patch
    // lives under a Library subfolder instead.
    const auto settings = folder.get().getChildFile ("PlugSettings");

    EXPECT_EQ (DataPaths::getPlugSettingsFolder(), settings);
    EXPECT_EQ (DataPaths::getSettingsFile(), settings.getChildFile ("ph12plugstV2.dat"));
    EXPECT_EQ (DataPaths::getBankDataFile(), settings.getChildFile ("Ph12_data.dat"));
    EXPECT_EQ (DataPaths::getWindowLayoutFile(), settings.getChildFile ("pro12ltwh.dat"));
    EXPECT_EQ (DataPaths::getMidiPortsFile(), settings.getChildFile ("pro12plports.dat"));
    EXPECT_EQ (DataPaths::getDefaultLibraryFile(), settings.getChildFile ("p12Lib.p12l"));
    EXPECT_EQ (DataPaths::getPresetPatchFile(),
               folder.get().getChildFile ("Library").getChildFile ("Prophet 12").getChildFile ("preset.prop12patch"));
}

TEST (DataPaths, WithoutADataFolderNothingIsReadOrWritten)
{
    // An empty juce::File as the data folder makes every path empty, so the write below fails and
    // the read yields nothing.
    const AppDataFolder::ScopedOverride noFolder { juce::File() };

    EXPECT_EQ (DataPaths::getSettingsFile(), juce::File());
    EXPECT_EQ (DataPaths::getPresetPatchFile(), juce::File());
    EXPECT_FALSE (FileData::writeFileData (DataPaths::getSettingsFile(), std::vector<uint8_t> (400, 1)));
    EXPECT_TRUE (FileData::readFileData (DataPaths::getSettingsFile()).empty());

    // Even with no file to read, the block still ends up holding its 400 default bytes in memory.
    SettingsBlock block;
    block.load (DataPaths::getSettingsFile());
    EXPECT_EQ (block.getSize(), 400u);
    // 'd' is 0x64, the fourth default byte.
    EXPECT_EQ (block.getByte (3), 'd');
}

TEST (FileData, WholeFileWritingReplacesAndLeavesNothingBehind)
{
    TempDataFolder folder;
    // Two parent folders that don't exist yet check that writeFileData creates the whole path.
    const auto file = folder.get().getChildFile ("a").getChildFile ("b").getChildFile ("data.bin");

    ASSERT_TRUE (FileData::writeFileData (file, std::vector<uint8_t> (5000, 1)));
    EXPECT_EQ (contentOf (file), std::vector<uint8_t> (5000, 1));

    // A shorter write must truncate: 3 bytes written over 5000 leave exactly 3, not 3 followed by
    // the old tail.
    ASSERT_TRUE (FileData::writeFileData (file, std::vector<uint8_t> (3, 2)));
    EXPECT_EQ (contentOf (file), std::vector<uint8_t> (3, 2));

    // An empty write leaves an empty file, not a missing one.
    ASSERT_TRUE (FileData::writeFileData (file, std::vector<uint8_t>()));
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getSize(), 0);

    // Counted once skipping hidden entries and once including them; both must be 1, so no
    // temporary or hidden file is left beside data.bin.
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST (FileData, FoldersMissingFilesAndBlockedPathsAreNotFiles)
{
    TempDataFolder folder;
    const auto directory = folder.get().getChildFile ("dir");
    directory.createDirectory();

    // A directory, a missing file and an empty File all read as no bytes.
    EXPECT_TRUE (FileData::readFileData (directory).empty());
    EXPECT_TRUE (FileData::readFileData (folder.get().getChildFile ("missing")).empty());
    EXPECT_TRUE (FileData::readFileData (juce::File()).empty());

    // Writing onto a directory fails and leaves the directory in place.
    EXPECT_FALSE (FileData::writeFileData (directory, std::vector<uint8_t> (10, 1)));
    EXPECT_TRUE (directory.isDirectory());

    // A file where a parent folder should be: the write fails and the old file stays.
    const auto blocker = folder.get().getChildFile ("blocker");
    writeRaw (blocker, { 1, 2, 3 });
    EXPECT_FALSE (FileData::writeFileData (blocker.getChildFile ("x.dat"), std::vector<uint8_t> (10, 1)));
    EXPECT_EQ (contentOf (blocker), (std::vector<uint8_t> { 1, 2, 3 }));
}

TEST (FileData, ReadsStopAtTheirLimit)
{
    TempDataFolder folder;
    const auto file = folder.get().getChildFile ("big.dat");
    writeRaw (file, std::vector<uint8_t> (10000, 9));

    // The second argument caps the bytes read, here 100 from a 10000-byte file; the default cap
    // lets all 10000 through.
    EXPECT_EQ (FileData::readFileData (file, 100).size(), 100u);
    EXPECT_EQ (FileData::readFileData (file).size(), 10000u);
    // One byte per character of the 13-character string, with no terminator added.
    EXPECT_EQ (FileData::stringToBytes ("Proph12 Data>").size(), 13u);
    EXPECT_EQ (FileData::bytesToMemoryBlock ({ 1, 2 }).getSize(), 2u);
}

//==============================================================================
TEST (SettingsBlock, MissingFileIsCreatedWithTheDefaults)
{
    TempDataFolder folder;
    // Builds the same path that DataPaths::getSettingsFile returns inside this folder.
    const auto file = folder.plugSettings ("ph12plugstV2.dat");

    SettingsBlock block;
    // Loading a file that doesn't exist writes the defaults to disk.
    block.load (file);

    const auto bytes = contentOf (file);
    ASSERT_EQ (bytes.size(), 400u);
    // The defaults are three 0xFF bytes and 0x64, followed by 396 zeros.
    EXPECT_EQ (std::vector<uint8_t> (bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t> { 0xFF, 0xFF, 0xFF, 0x64 }));
    EXPECT_TRUE (std::all_of (bytes.begin() + 4, bytes.end(), [] (uint8_t b) { return b == 0; }));
    EXPECT_EQ (block.getBytes(), bytes);
}

TEST (SettingsBlock, ShortFilesGiveDefaultsInMemoryAndLongFilesAreKeptWhole)
{
    TempDataFolder folder;
    const auto file = folder.plugSettings ("ph12plugstV2.dat");

    // At 399 bytes, one short of the block, load ignores the content and keeps the defaults in
    // memory; the short file isn't rewritten and stays 399 bytes.
    writeRaw (file, std::vector<uint8_t> (399, 7));
    SettingsBlock shortBlock;
    shortBlock.load (file);
    EXPECT_EQ (shortBlock.getSize(), 400u);
    EXPECT_EQ (shortBlock.getByte (0), 255);
    EXPECT_EQ (shortBlock.getByte (10), 0);
    EXPECT_EQ (file.getSize(), 399);

    // A 512-byte file (0..255 twice) is longer than the block and is kept whole, not cut to 400.
    std::vector<uint8_t> longFile (512);
    for (size_t i = 0; i < longFile.size(); ++i)
        longFile[i] = (uint8_t) i;

    writeRaw (file, longFile);
    SettingsBlock longBlock;
    longBlock.load (file);
    EXPECT_EQ (longBlock.getBytes(), longFile);

    // The save writes all 512 bytes back, with only byte 6 changed.
    longBlock.writeByte (6, 9);
    ASSERT_TRUE (longBlock.save (file));
    longFile[6] = 9;
    EXPECT_EQ (contentOf (file), longFile);
}

TEST (SettingsBlock, SavingAfterTheFileWentMissingKeepsTheBlock)
{
    TempDataFolder folder;
    const auto file = folder.plugSettings ("ph12plugstV2.dat");

    SettingsBlock block;
    block.load (file);
    block.writeByte (6, 12);
    // With the file removed between load and save, save recreates it; the change at byte 6 is
    // neither lost nor reset to the defaults.
    file.deleteFile();

    ASSERT_TRUE (block.save (file));
    EXPECT_EQ (block.getByte (6), 12);
    EXPECT_EQ (contentOf (file)[6], 12);
}

TEST (SettingsBlock, BigEndianIntegers)
{
    SettingsBlock block;
    // 258 is 0x00000102, stored most significant byte first at offsets 100 to 103.
    block.writeInt (100, 258);
    EXPECT_EQ (block.getByte (100), 0);
    EXPECT_EQ (block.getByte (101), 0);
    EXPECT_EQ (block.getByte (102), 1);
    EXPECT_EQ (block.getByte (103), 2);
    EXPECT_EQ (block.readInt (100), 258);

    // -2 is 0xFFFFFFFE in two's complement, so the first stored byte is 0xFF.
    block.writeInt (200, -2);
    EXPECT_EQ (block.readInt (200), -2);
    EXPECT_EQ (block.getByte (200), 0xFF);

    // At the end of the block: the bytes past it are neither written nor read.
    block.writeInt (398, 0x01020304);
    EXPECT_EQ (block.getByte (398), 1);
    EXPECT_EQ (block.getByte (399), 2);
    // Only 01 and 02 fit at offsets 398 and 399; the two bytes past the end read as zero, giving
    // 0x01020000.
    EXPECT_EQ (block.readInt (398), 0x01020000);
    // A negative offset reads as 0.
    EXPECT_EQ (block.readInt (-4), 0);
    EXPECT_EQ (block.getSize(), 400u);
}

//==============================================================================
TEST (WindowLayoutFile, LayoutSurvivesTheFile)
{
    TempDataFolder folder;
    const auto file = folder.plugSettings ("pro12ltwh.dat");

    WindowLayoutFile::Layout layout;
    layout.mainBounds = { 10, 20, 1300, 800 };
    layout.panelBounds = { 0, 30, 1200, 700 };
    layout.keyboardBounds = { 0, 730, 1200, 70 };
    layout.panelScale = 0.5f;
    layout.keyboardScale = 0.7f;

    ASSERT_TRUE (WindowLayoutFile::save (file, layout));
    const auto bytes = contentOf (file);
    // The saved layout takes 100 bytes.
    ASSERT_EQ (bytes.size(), 100u);
    // Offsets 24 and 25 hold the panel scale in thousandths, big-endian: 0.5 becomes 500, which is
    // 1*256 + 244.
    EXPECT_EQ (bytes[24], 1);
    EXPECT_EQ (bytes[25], 244);
    // Offsets 26 and 27 hold the keyboard scale the same way: 0.7 becomes 700.
    EXPECT_EQ (bytes[26] * 256 + bytes[27], 700);
    // Offsets 4 and 5 hold the main bounds' width, 1300.
    EXPECT_EQ (bytes[4] * 256 + bytes[5], 1300);
    // Every byte from offset 28 onward is zero.
    EXPECT_TRUE (std::all_of (bytes.begin() + 28, bytes.end(), [] (uint8_t b) { return b == 0; }));

    WindowLayoutFile::Layout back;
    ASSERT_TRUE (WindowLayoutFile::load (file, back));
    EXPECT_EQ (back.mainBounds, layout.mainBounds);
    EXPECT_EQ (back.panelBounds, layout.panelBounds);
    EXPECT_EQ (back.keyboardBounds, layout.keyboardBounds);
    EXPECT_FLOAT_EQ (back.panelScale, 0.5f);
    EXPECT_FLOAT_EQ (back.keyboardScale, 0.7f);
}

TEST (WindowLayoutFile, ShortFilesAreIgnoredAndOutOfRangeValuesHeld)
{
    WindowLayoutFile::Layout layout;
    layout.panelScale = 1.25f;

    // Any size below 28 bytes, including 27, makes decode fail and leaves the layout untouched, so
    // panelScale keeps 1.25.
    for (size_t size : { (size_t) 0, (size_t) 2, (size_t) 3, (size_t) 27 })
    {
        std::vector<uint8_t> bytes (size, 0x11);
        EXPECT_FALSE (WindowLayoutFile::decode (bytes, layout)) << size;
        EXPECT_FLOAT_EQ (layout.panelScale, 1.25f);
    }

    // 28 bytes are enough: 0 at offset 24 and 250 at offset 25 decode to 250 thousandths, which is
    // 0.25.
    std::vector<uint8_t> exact (28, 0);
    exact[25] = 250;
    EXPECT_TRUE (WindowLayoutFile::decode (exact, layout));
    EXPECT_FLOAT_EQ (layout.panelScale, 0.25f);

    // The round trip limits values to 0..65535, so an x of -5 comes back as 0 and a y of 70000 as
    // 65535.
    layout.mainBounds = { -5, 70000, 3, 4 };
    WindowLayoutFile::Layout back;
    ASSERT_TRUE (WindowLayoutFile::decode (WindowLayoutFile::encode (layout), back));
    EXPECT_EQ (back.mainBounds, juce::Rectangle<int> (0, 65535, 3, 4));
}
