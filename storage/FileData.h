#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/** Whole-file reading and writing for every data file. A write goes to a
    temporary file beside the target that then replaces it, so a file is never
    left half written and the old one survives a failed write.

    Threads: any; callers keep one file to one thread.
*/
class FileData
{
public:
    /** Reads cap: no file of this plug-in is anywhere near this big. */
    static constexpr size_t defaultReadLimit = (size_t) 64 * 1024 * 1024;

    /** True when the path names an existing file (not a folder, not missing, not empty). */
    static bool isExistingFile (const juce::File& file);

    /** The whole file, at most maxBytes of it; empty when the path is empty, the
        file is missing, the path names a folder or the file cannot be read. */
    static std::vector<uint8_t> readFileData (const juce::File& file, size_t maxBytes = defaultReadLimit);

    /** Replaces the file's content (parent folders are created). A folder at the
        path is left alone. Returns false, with the old file untouched, on failure. */
    static bool writeFileData (const juce::File& file, const void* data, size_t size);
    static bool writeFileData (const juce::File& file, const std::vector<uint8_t>& data)
    {
        return writeFileData (file, data.data(), data.size());
    }
    static bool writeBlockToFile (const juce::File& file, const juce::MemoryBlock& block)
    {
        return writeFileData (file, block.getData(), block.getSize());
    }

    /** True when the path names a file larger than maxBytes: readFileData would
        give only its beginning, which must never be written back over it. */
    static bool isLargerThan (const juce::File& file, size_t maxBytes = defaultReadLimit);

    /** Another instance's file merged with this instance's own changes: the file's
        bytes (at least as long as own), with every value of valueSize bytes that
        differs between own and baseline (what this instance last read or wrote)
        taken from own. A value past baseline's end counts as changed. */
    static std::vector<uint8_t> mergeChangedValues (const std::vector<uint8_t>& onDisk,
                                                    const std::vector<uint8_t>& own,
                                                    const std::vector<uint8_t>& baseline,
                                                    size_t valueSize);

    /** The text's characters, one byte each, no terminator. */
    static std::vector<uint8_t> stringToBytes (const juce::String& text);
    static juce::MemoryBlock bytesToMemoryBlock (const std::vector<uint8_t>& bytes);
};
