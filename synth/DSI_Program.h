#pragma once

#include "synth/ProgramPacking.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/** One program being converted between its 1024-byte record and its System
    Exclusive dumps, with its 16-character name. Starts as the init program.
    Also splits a block of bytes into whole 1178-byte program dumps.

    Threads: never shared; each user makes its own on its own thread (the
    message thread, or the MIDI input thread for received dumps).
*/
class DSI_Program
{
public:
    static constexpr int recordSize = (int) ProgramPacking::recordSize;
    static constexpr int nameOffset = 402;
    static constexpr int nameLength = 16;
    static constexpr int categoryOffset = 426;

    DSI_Program();

    /** data = the init program; the name text is left as it is. */
    void loadInitProgram();

    /** 1024 bytes: a record; 1176: an edit-buffer dump; 1178: a program dump.
        Header bytes are not tested. Any other size: false, nothing changes. */
    bool loadFromData (const void* bytes, size_t size);
    bool loadFromData (const std::vector<uint8_t>& bytes) { return loadFromData (bytes.data(), bytes.size()); }

    /** data = the 1024 bytes unpacked from packed bytes (missing bytes count as 0). */
    void unpackDump (const uint8_t* packed, size_t size);

    /** The edit-buffer dump (1176 bytes) of the record passed in; bytes missing past its end count as 0. */
    static std::vector<uint8_t> packEditBufferDump (const uint8_t* record, size_t size);
    /** A program dump (1178 bytes) of a record, for the System Exclusive files. */
    static std::vector<uint8_t> packProgramDump (const uint8_t* record, size_t size, int bank, int program);

    /** Reads the name from data bytes 402..417: bytes below 32 (and missing ones) read as 'A'. */
    juce::String getName();
    /** The name text as last read or set. */
    const juce::String& getNameText() const noexcept { return name; }
    /** Writes the first 16 characters, padded with blanks, into bytes 402..417. */
    void setName (const juce::String& newName);
    /** The byte a name character is stored as: its code for 20..159, else a blank. */
    static uint8_t charCodeOf (juce::juce_wchar character) noexcept;

    int getCategory() const noexcept;

    /** A copy of the data as one record, zeros past its end. */
    ProgramPacking::Record getData() const noexcept;
    /** The data as it is (a record, or the dumps of the last splitting). */
    const std::vector<uint8_t>& getRawData() const noexcept { return data; }
    /** Takes the block only when it is exactly 1024 bytes. */
    void setData (const void* bytes, size_t size);
    /** Takes the first min (size, 1024) bytes. */
    void setRawData (const void* bytes, size_t size);

    /** data = every whole 1178-byte F0..F7 message of the block, back to back. */
    int splitProgramDumps (const void* bytes, size_t size);
    int getDumpCount() const noexcept { return dumpCount; }

    /** The unpacked init program, read once from the built-in resources. */
    static const ProgramPacking::Record& getInitProgram();

private:
    juce::String name;
    std::vector<uint8_t> data;
    int dumpCount = 0;
};
