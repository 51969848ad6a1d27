/*
 * Writes the input as the settings file in a temp file kept for the run, loads it into a
 * SettingsBlock, and checks the block is never shorter than blockSize and keeps a long file whole;
 * then pokes reads and writes at fuzzed offsets and saves.
 */
#include "FuzzSupport.h"

#include "storage/FileData.h"
#include "storage/SettingsBlock.h"

// The settings file through the file system, as the model loads and saves it.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::initialiseOnce();
    static const auto file = juce::File::createTempFile ("quillon-fuzz-settings");

    // A single zero byte deletes the file instead, so loading a missing file is covered.
    if (size == 1 && data[0] == 0)
        file.deleteFile();
    else if (! FileData::writeFileData (file, data, size))
        FuzzSupport::fail ("write");

    SettingsBlock block;
    block.load (file);

    if (block.getSize() < SettingsBlock::blockSize)
        FuzzSupport::fail ("block shorter than 400 bytes");

    if (size >= SettingsBlock::blockSize && block.getBytes() != std::vector<uint8_t> (data, data + size))
        FuzzSupport::fail ("long file not kept whole");

    for (size_t i = 0; i + 1 < std::min (size, (size_t) 16); i += 2)
    {
        // Offsets run from -20 to 490 in steps of 2 (byte 5 gives -10), so both ends go out of
        // range.
        const auto position = (int) data[i] * 2 - 20;
        block.writeInt (position, block.readInt (position + data[i + 1]));
        block.writeByte (position, block.getByte (position));
    }

    if (! block.save (file))
        FuzzSupport::fail ("save");

    return 0;
}
