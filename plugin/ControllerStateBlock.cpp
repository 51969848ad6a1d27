/*
 * Writes and reads the controller block byte by byte: the tag, the version, then one byte per
 * value, except the pitch-bend index, which takes two big-endian bytes. append clamps before
 * writing and read clamps after reading, so values stay within maximumOf either way.
 */
#include "plugin/ControllerStateBlock.h"

#include <cstring>

void ControllerStateBlock::append (const Values& values, juce::MemoryBlock& destination)
{
    // Zeroed and sized to the whole block, which the loop fills exactly: 26 + 1 + 257 single bytes
    // + 2 = 286.
    std::array<uint8_t, blockSize> block {};
    std::memcpy (block.data(), tag, tagSize);
    block[tagSize] = version;

    auto* out = block.data() + tagSize + 1;

    for (int i = 0; i < numValues; ++i)
    {
        const auto index = firstIndex + i;
        const auto value = juce::jlimit (0, maximumOf (index), values[(size_t) i]);

        if (index == pitchBendIndex)
        {
            *out++ = (uint8_t) (value >> 8);
            *out++ = (uint8_t) (value & 0xFF);
        }
        else
        {
            *out++ = (uint8_t) value;
        }
    }

    destination.append (block.data(), block.size());
}

bool ControllerStateBlock::read (const void* data, size_t size, Values& values)
{
    // The full size is checked first, so the loop below never reads past the end.
    if (data == nullptr || size < blockSize)
        return false;

    const auto* bytes = static_cast<const uint8_t*> (data);

    if (std::memcmp (bytes, tag, tagSize) != 0 || bytes[tagSize] != version)
        return false;

    const auto* in = bytes + tagSize + 1;

    for (int i = 0; i < numValues; ++i)
    {
        const auto index = firstIndex + i;
        int value = *in++;

        if (index == pitchBendIndex)
            value = (value << 8) | *in++;

        // Only the top is clamped: a single byte can hold up to 255 and two bytes up to 65535,
        // above the limits of 127 and 16383.
        values[(size_t) i] = juce::jmin (value, maximumOf (index));
    }

    return true;
}
