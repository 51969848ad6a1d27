#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <vector>

/** The program library file (".p12l") and the operations on a block of
    1024-byte program records that the library and its files share.

    File: "Mopho  Libr >", the records in library order, "< Mopho  Libr". No
    count, version or checksum; readers skip the first 13 bytes whatever they
    hold and take every whole record after them, ignoring a partial tail.

    Threads: any; the functions keep no state.
*/
class LibraryFile
{
public:
    static constexpr int recordSize = 1024;
    static constexpr int tagSize = 13;
    static constexpr int nameOffset = 402;
    static constexpr int nameLength = 16;
    static constexpr int categoryOffset = 426;
    static constexpr const char* headerText = "Mopho  Libr >";
    static constexpr const char* trailerText = "< Mopho  Libr";

    using Block = std::vector<uint8_t>;
    using Record = std::array<uint8_t, recordSize>;

    static int getNumRecords (const Block& block) noexcept { return (int) (block.size() / (size_t) recordSize); }
    static bool isValidIndex (const Block& block, int index) noexcept { return index >= 0 && index < getNumRecords (block); }

    //==============================================================================
    // Records of a block. An index outside the block reads as an empty record
    // (zeros, an empty name) and writes nothing.
    static Record getLibProgram (const Block& block, int index);
    /** Exactly 16 characters: bytes 32..127 as themselves, any other byte as "A". */
    static juce::String getLibProgramName (const Block& block, int index);
    /** First 16 characters, blank-padded; a character outside codes 20..159 is stored as a blank. */
    static void setLibProgramName (Block& block, int index, const juce::String& name);
    static int getLibProgramCategory (const Block& block, int index);
    static void setLibProgramCategory (Block& block, int index, int value);
    static void removeLibProgram (Block& block, int index);

    /** True when some record of the block equals the record in all 1024 bytes. */
    static bool libContainsProgram (const Block& block, const uint8_t* record);
    /** Index of the first record equal to it in all 1024 bytes, or -1. */
    static int findLibProgram (const Block& block, const uint8_t* record);
    /** Appends a record of exactly 1024 bytes unless the block holds an equal one; true when appended. */
    static bool addLibProgramIfNew (Block& block, const uint8_t* record, size_t size);

    //==============================================================================
    // The file
    static Block makeLibraryHeader();
    static Block makeLibraryTrailer();
    /** Header, every whole record of the block, trailer; empty for a block without a record. */
    static Block buildImage (const Block& library);
    /** The whole records that follow the first `start` bytes, in order, duplicates
        included; empty when fewer than 1024 bytes follow. */
    static Block readRecords (const uint8_t* data, size_t size, size_t start = (size_t) tagSize);
    static Block readRecords (const Block& image, size_t start = (size_t) tagSize)
    {
        return readRecords (image.data(), image.size(), start);
    }
    /** The same, each record taken only once (the first occurrence stays). */
    static Block readDistinctRecords (const uint8_t* data, size_t size, size_t start);

    /** True when the image begins with the library header. */
    static bool hasLibraryHeader (const uint8_t* data, size_t size) noexcept;
};
