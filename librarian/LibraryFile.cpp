/*
 * Handles a library as a byte block of fixed-size records placed back to back, with accessors that
 * read or write a record's name and category by index. Every index-taking function checks
 * isValidIndex and quietly does nothing, or returns an empty or zero value, when the index is out
 * of range. A file image is the header text, then the whole records, then the trailer text.
 * Reading takes the whole records after a start offset, either all of them or with exact
 * duplicates removed through hash buckets.
 */
#include "librarian/LibraryFile.h"

#include "synth/DSI_Program.h"

#include <cstring>
#include <unordered_map>

namespace
{
    const uint8_t* recordAt (const LibraryFile::Block& block, int index) noexcept
    {
        // There is no bounds check here; callers have already checked the index or iterate below
        // the count.
        return block.data() + (size_t) index * (size_t) LibraryFile::recordSize;
    }

    // FNV-1a over the whole record: only a bucket key, every hit is compared byte for byte.
    uint64_t hashRecord (const uint8_t* record) noexcept
    {
        uint64_t hash = 14695981039346656037ull;

        for (int i = 0; i < LibraryFile::recordSize; ++i)
            hash = (hash ^ record[i]) * 1099511628211ull;

        return hash;
    }

    LibraryFile::Block textBytes (const char* text)
    {
        // The bytes are copied without the terminating null.
        return LibraryFile::Block (text, text + std::strlen (text));
    }
}

LibraryFile::Record LibraryFile::getLibProgram (const Block& block, int index)
{
    // An invalid index yields an all-zero record rather than a failure.
    Record record {};

    if (isValidIndex (block, index))
        std::memcpy (record.data(), recordAt (block, index), (size_t) recordSize);

    return record;
}

juce::String LibraryFile::getLibProgramName (const Block& block, int index)
{
    if (! isValidIndex (block, index))
        return {};

    const auto* name = recordAt (block, index) + nameOffset;
    juce::String text;
    text.preallocateBytes ((size_t) nameLength + 1);

    for (int i = 0; i < nameLength; ++i)
        text += (name[i] >= 32 && name[i] <= 127) ? (char) name[i] : 'A';

    return text;
}

void LibraryFile::setLibProgramName (Block& block, int index, const juce::String& name)
{
    if (! isValidIndex (block, index))
        return;

    auto* bytes = block.data() + (size_t) index * (size_t) recordSize + nameOffset;
    // The name is cut to nameLength and padded with spaces, so a two-character name fills the rest
    // of the field with spaces.
    const auto cut = name.substring (0, nameLength).paddedRight (' ', nameLength);

    for (int i = 0; i < nameLength; ++i)
        bytes[i] = DSI_Program::charCodeOf (cut[i]);
}

int LibraryFile::getLibProgramCategory (const Block& block, int index)
{
    // An invalid index returns 0, which cannot be told apart from a stored category of 0.
    return isValidIndex (block, index) ? (int) recordAt (block, index)[categoryOffset] : 0;
}

void LibraryFile::setLibProgramCategory (Block& block, int index, int value)
{
    if (isValidIndex (block, index))
        block[(size_t) index * (size_t) recordSize + categoryOffset] = (uint8_t) value;
}

void LibraryFile::removeLibProgram (Block& block, int index)
{
    if (! isValidIndex (block, index))
        return;

    const auto start = block.begin() + (std::ptrdiff_t) index * recordSize;
    // Every record after the removed one moves down by one index.
    block.erase (start, start + recordSize);
}

int LibraryFile::findLibProgram (const Block& block, const uint8_t* record)
{
    if (record == nullptr)
        return -1;

    const auto count = getNumRecords (block);

    for (int i = 0; i < count; ++i)
    {
        const auto* candidate = recordAt (block, i);

        // Category and name first: they tell most programs apart at once.
        if (candidate[categoryOffset] == record[categoryOffset]
            && std::memcmp (candidate + nameOffset, record + nameOffset, (size_t) nameLength) == 0
            && std::memcmp (candidate, record, (size_t) recordSize) == 0)
            return i;
    }

    return -1;
}

bool LibraryFile::libContainsProgram (const Block& block, const uint8_t* record)
{
    return findLibProgram (block, record) >= 0;
}

bool LibraryFile::addLibProgramIfNew (Block& block, const uint8_t* record, size_t size)
{
    // The size must be exactly one record, and an exact copy already in the block blocks the add.
    if (record == nullptr || size != (size_t) recordSize || libContainsProgram (block, record))
        return false;

    block.insert (block.end(), record, record + recordSize);
    return true;
}

LibraryFile::Block LibraryFile::makeLibraryHeader()  { return textBytes (headerText); }
LibraryFile::Block LibraryFile::makeLibraryTrailer() { return textBytes (trailerText); }

LibraryFile::Block LibraryFile::buildImage (const Block& library)
{
    const auto count = getNumRecords (library);

    // An empty library gives an empty image, not a header and trailer with nothing between them.
    if (count == 0)
        return {};

    Block image;
    image.reserve ((size_t) (2 * tagSize) + (size_t) count * (size_t) recordSize);
    const auto header = makeLibraryHeader();
    const auto trailer = makeLibraryTrailer();
    image.insert (image.end(), header.begin(), header.end());
    // Only whole records are copied, so any trailing partial bytes of library are dropped.
    image.insert (image.end(), library.begin(), library.begin() + (std::ptrdiff_t) count * recordSize);
    image.insert (image.end(), trailer.begin(), trailer.end());
    return image;
}

LibraryFile::Block LibraryFile::readRecords (const uint8_t* data, size_t size, size_t start)
{
    // Compared, never subtracted first: a file shorter than the skipped header holds nothing.
    if (data == nullptr || size < start || size - start < (size_t) recordSize)
        return {};

    // Example: a size of start plus two and a half records gives a count of 2, and the half record
    // is ignored.
    const auto count = (size - start) / (size_t) recordSize;
    return Block (data + start, data + start + count * (size_t) recordSize);
}

LibraryFile::Block LibraryFile::readDistinctRecords (const uint8_t* data, size_t size, size_t start)
{
    Block distinct;

    if (data == nullptr || size < start || size - start < (size_t) recordSize)
        return distinct;

    const auto count = (size - start) / (size_t) recordSize;
    distinct.reserve (count * (size_t) recordSize);

    // Hash buckets keep a large import linear instead of comparing every pair.
    std::unordered_multimap<uint64_t, int> seen;
    seen.reserve (count);

    for (size_t k = 0; k < count; ++k)
    {
        const auto* record = data + start + k * (size_t) recordSize;
        const auto hash = hashRecord (record);
        const auto range = seen.equal_range (hash);
        bool duplicate = false;

        for (auto it = range.first; it != range.second && ! duplicate; ++it)
            duplicate = std::memcmp (recordAt (distinct, it->second), record, (size_t) recordSize) == 0;

        if (duplicate)
            continue;

        // The first copy of each record is kept in input order, and the map stores its index in
        // distinct for later comparisons.
        seen.emplace (hash, getNumRecords (distinct));
        distinct.insert (distinct.end(), record, record + recordSize);
    }

    return distinct;
}

bool LibraryFile::hasLibraryHeader (const uint8_t* data, size_t size) noexcept
{
    // A buffer shorter than tagSize is never read and counts as having no header.
    return data != nullptr && size >= (size_t) tagSize && std::memcmp (data, headerText, (size_t) tagSize) == 0;
}
