/*
 * Reads and writes whole files as byte vectors, and merges byte images written by two instances.
 * Reads are capped at a byte limit and return empty on any failure. Writes go to a hidden
 * temporary file next to the target, which replaces the target only after a complete, flushed
 * write. isLargerThan lets a caller spot a file that readFileData would cut short before writing
 * merged bytes back over it. mergeChangedValues lays this instance's changed fixed-size values
 * over the bytes another instance left on disk.
 */
#include "storage/FileData.h"

#include <algorithm>

bool FileData::isExistingFile (const juce::File& file)
{
    // A default-constructed File has an empty path, and existsAsFile is false for folders, so both
    // cases give false.
    return file != juce::File() && file.existsAsFile();
}

std::vector<uint8_t> FileData::readFileData (const juce::File& file, size_t maxBytes)
{
    if (! isExistingFile (file))
        return {};

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    const auto length = in.getTotalLength();

    // An empty file, or one whose length the stream cannot report, gives an empty vector.
    if (length <= 0)
        return {};

    // The buffer is min(maxBytes, length): a 100-byte file gets 100 bytes, and a 100 MiB file with
    // the 64 MiB default gets only its first 64 MiB.
    std::vector<uint8_t> bytes ((size_t) juce::jmin ((juce::int64) maxBytes, length));
    // The stream's read takes an int count, so the request is clamped to the int range.
    const auto read = in.read (bytes.data(), (int) juce::jmin ((juce::int64) bytes.size(), (juce::int64) std::numeric_limits<int>::max()));
    // Shrinking to the count actually read keeps a short read from leaving trailing zero bytes; a
    // negative result gives an empty vector.
    bytes.resize ((size_t) juce::jmax (0, read));
    return bytes;
}

bool FileData::writeFileData (const juce::File& file, const void* data, size_t size)
{
    // A null pointer with size 0 passes, and writes an empty file.
    if (file == juce::File() || file.isDirectory() || (data == nullptr && size > 0))
        return false;

    if (! file.getParentDirectory().createDirectory())
        return false;

    // The temporary file lies beside the target, so the replace is a rename on
    // the same volume; it is deleted when anything before that fails.
    juce::TemporaryFile temporary (file, juce::TemporaryFile::useHiddenFile);

    {
        // The inner scope destroys the stream, closing the temporary file before it replaces the
        // target.
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk())
            return false;

        if (size > 0 && ! out.write (data, size))
            return false;

        out.flush();

        // The status also catches errors from earlier writes and from the flush.
        if (out.getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}

bool FileData::isLargerThan (const juce::File& file, size_t maxBytes)
{
    return isExistingFile (file) && file.getSize() > (juce::int64) maxBytes;
}

std::vector<uint8_t> FileData::mergeChangedValues (const std::vector<uint8_t>& onDisk,
                                                   const std::vector<uint8_t>& own,
                                                   const std::vector<uint8_t>& baseline,
                                                   size_t valueSize)
{
    // The merge starts from the disk bytes, so values this instance never changed keep the other
    // instance's content.
    auto merged = onDisk;

    // Zero padding lets values of own that lie past the end of onDisk be copied in; a longer
    // onDisk keeps its tail.
    if (merged.size() < own.size())
        merged.resize (own.size(), 0);

    // A valueSize of 0 would never advance start.
    valueSize = std::max ((size_t) 1, valueSize);

    for (size_t start = 0; start < own.size(); start += valueSize)
    {
        // The last value may be partial: with 10 bytes and valueSize 4, the values are [0,4),
        // [4,8) and [8,10).
        const auto end = std::min (own.size(), start + valueSize);
        // The length test comes first, so std::equal never reads past the end of baseline.
        const auto changed = end > baseline.size()
                             || ! std::equal (own.begin() + (std::ptrdiff_t) start, own.begin() + (std::ptrdiff_t) end,
                                              baseline.begin() + (std::ptrdiff_t) start);

        if (changed)
            std::copy (own.begin() + (std::ptrdiff_t) start, own.begin() + (std::ptrdiff_t) end, merged.begin() + (std::ptrdiff_t) start);
    }

    return merged;
}

std::vector<uint8_t> FileData::stringToBytes (const juce::String& text)
{
    std::vector<uint8_t> bytes;
    bytes.reserve ((size_t) text.length());

    // Each code point is cast to its low 8 bits, one byte per character, so the count matches the
    // reserve.
    for (auto character : text)
        bytes.push_back ((uint8_t) character);

    return bytes;
}

juce::MemoryBlock FileData::bytesToMemoryBlock (const std::vector<uint8_t>& bytes)
{
    return { bytes.data(), bytes.size() };
}
