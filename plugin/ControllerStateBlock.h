#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

/** The controller values (host indices 624..881: controllers 0..127, poly pressure
    of notes 0..127, pitch bend, channel pressure) as a block that follows the fixed
    layout of the host state. Readers of the fixed layout stop before it, so older
    builds and ".fxb" readers still read the state, and a state without it loads too.

    Layout: the tag text, a version byte, one byte per index 624..879, pitch bend as
    two bytes (big-endian, 14 bits), one byte of channel pressure.

    Threads: any; no state.
*/
class ControllerStateBlock
{
public:
    static constexpr int firstIndex = 624;
    static constexpr int numValues = 258;
    static constexpr int pitchBendIndex = 880;
    static constexpr const char* tag = "Prophet12VeltroControllers";
    static constexpr size_t tagSize = 26;
    static constexpr uint8_t version = 1;
    static constexpr size_t blockSize = tagSize + 1 + (size_t) numValues + 1;

    using Values = std::array<int, numValues>;

    /** Appends the block; values outside their range are written as the nearest end. */
    static void append (const Values& values, juce::MemoryBlock& destination);

    /** Reads a block that starts at data; false (values untouched) unless the tag,
        the version and every byte are there. Read values are held to their range. */
    static bool read (const void* data, size_t size, Values& values);

    static int maximumOf (int hostIndex) noexcept { return hostIndex == pitchBendIndex ? 16383 : 127; }
};
