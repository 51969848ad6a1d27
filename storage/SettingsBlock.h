#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/** The plug-in settings: at least 400 bytes, stored whole in the settings file.
    Byte 6 is the MIDI channel, byte 7 the "Control Program Change with
    Automation" option; bytes 0..3 default to FF FF FF 'd'; the rest is kept as
    found. A block read from a longer file keeps all its bytes.

    Threads: no lock of its own; the model guards its block with its lock and
    does the file work on copies.
*/
class SettingsBlock
{
public:
    static constexpr size_t blockSize = 400;
    static constexpr int midiChannelByte = 6;
    static constexpr int programChangeAutomationByte = 7;
    /** Cap on what is read from the file; anything past it is not settings. */
    static constexpr size_t readLimit = (size_t) 1024 * 1024;

    /** 400 zero bytes, as the model holds it before the file is read. */
    SettingsBlock();

    /** The 400 default bytes. */
    void resetToDefaults();

    /** Load: a missing file is first written with the defaults; a file shorter
        than 400 bytes gives the defaults in memory only. */
    void load (const juce::File& file);
    /** Save: writes the block whole. Returns false when it could not be written. */
    bool save (const juce::File& file) const;

    /** Takes the bytes of a settings file: fewer than 400 give the defaults. */
    void setFromFileBytes (const std::vector<uint8_t>& bytes);

    int getByte (int position) const noexcept;
    void writeByte (int position, int value) noexcept;
    /** 4-byte big-endian integer at a byte position (0 for bytes past the end). */
    int readInt (int position) const noexcept;
    void writeInt (int position, int value) noexcept;

    const std::vector<uint8_t>& getBytes() const noexcept { return bytes; }
    size_t getSize() const noexcept { return bytes.size(); }

private:
    std::vector<uint8_t> bytes;
};
