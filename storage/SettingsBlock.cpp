/*
 * Holds the plug-in's settings as a byte block kept in memory and mirrored to one file. load fills
 * the block from the file, and first creates the file with the defaults when it is missing. save
 * writes the block back whole through FileData. The byte and integer accessors ignore writes
 * outside the block and read 0 there.
 */
#include "storage/SettingsBlock.h"

#include "storage/FileData.h"

SettingsBlock::SettingsBlock()
    : bytes (blockSize, 0)
{
}

void SettingsBlock::resetToDefaults()
{
    bytes.assign (blockSize, 0);
    bytes[0] = 255;
    bytes[1] = 255;
    bytes[2] = 255;
    bytes[3] = 'd';
}

void SettingsBlock::load (const juce::File& file)
{
    if (! FileData::isExistingFile (file))
    {
        resetToDefaults();
        // The write's result is not used; the existence check below decides.
        FileData::writeFileData (file, bytes);

        // When the file could not be made, the defaults stay in memory only.
        if (! FileData::isExistingFile (file))
            return;
    }

    // A file shorter than blockSize gives the defaults; a longer one is kept whole, up to
    // readLimit bytes.
    setFromFileBytes (FileData::readFileData (file, readLimit));
}

bool SettingsBlock::save (const juce::File& file) const
{
    // A file that went missing meanwhile is written with the block as it is:
    // the settings in memory are never traded for the defaults by a save.
    return FileData::writeFileData (file, bytes);
}

void SettingsBlock::setFromFileBytes (const std::vector<uint8_t>& fileBytes)
{
    if (fileBytes.size() < blockSize)
        resetToDefaults();
    else
        bytes = fileBytes;
}

int SettingsBlock::getByte (int position) const noexcept
{
    return juce::isPositiveAndBelow (position, (int) bytes.size()) ? bytes[(size_t) position] : 0;
}

void SettingsBlock::writeByte (int position, int value) noexcept
{
    if (juce::isPositiveAndBelow (position, (int) bytes.size()))
        bytes[(size_t) position] = (uint8_t) value;
}

int SettingsBlock::readInt (int position) const noexcept
{
    uint32_t value = 0;

    // The value is read big-endian: bytes 12 34 56 78 give 0x12345678, and positions past the end
    // read as 0.
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | (uint32_t) getByte (position + i);

    // Values from 0x80000000 upward come back negative, matching what writeInt stored.
    return (int) value;
}

void SettingsBlock::writeInt (int position, int value) noexcept
{
    const auto bits = (uint32_t) value;

    // i = 0 writes the top byte (bits >> 24) first, the reverse of readInt's order of shifts.
    for (int i = 0; i < 4; ++i)
        writeByte (position + i, (int) ((bits >> (8 * (3 - i))) & 0xFF));
}
