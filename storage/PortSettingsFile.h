#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** The byte layout of the port settings file: input name, 0x0F, output name, 0x10,
    third name, 0x11, the SysEx buffer-size option in decimal, 0x12.

    Names are written as UTF-8, so ASCII names are one byte per character. Reading
    takes UTF-8 and falls back to one character per byte for files whose names were
    written as 8-bit codes. The separators never occur inside UTF-8 sequences.

    Threads: any; no state.
*/
class PortSettingsFile
{
public:
    static constexpr int numFields = 4;
    static constexpr uint8_t inputSeparator = 0x0F;
    static constexpr uint8_t outputSeparator = 0x10;
    static constexpr uint8_t thirdSeparator = 0x11;
    static constexpr uint8_t sizeSeparator = 0x12;

    /** "NONE", "NONE", "NONE", "0". */
    static juce::StringArray getDefaults();

    /** The file image of four texts (missing ones are written empty). */
    static juce::MemoryBlock encode (const juce::StringArray& settings);

    /** Reads the fields the file holds into `settings` (which has four entries);
        entries the file does not give keep their text. Field 3 becomes the decimal
        text of the size read, and a size other than 0 is stored in `sysExBufferSize`. */
    static void decode (const void* data, size_t size, juce::StringArray& settings, int& sysExBufferSize);

    /** UTF-8 when the bytes are valid UTF-8, else one character per byte. */
    static juce::String decodeName (const uint8_t* bytes, size_t size);
};
