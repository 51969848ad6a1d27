#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

/** The 7-bit transfer form of a 1024-byte program record and the two dump
    messages that carry it. Plain functions on bytes, free of JUCE, so the
    program-data generator in tools/ uses the very same code as the plug-in.

    Threads: any; no state.
*/
class ProgramPacking
{
public:
    static constexpr size_t recordSize = 1024;
    static constexpr size_t packedSize = 1171;
    static constexpr size_t programDumpSize = 1178;      // F0 01 dev 02 bank prog, packed, F7
    static constexpr size_t editBufferDumpSize = 1176;   // F0 01 2A 03, packed, F7
    static constexpr size_t programDumpHeaderSize = 6;
    static constexpr size_t editBufferDumpHeaderSize = 4;

    static constexpr uint8_t sysexStart = 0xF0;
    static constexpr uint8_t sysexEnd = 0xF7;
    static constexpr uint8_t manufacturerId = 0x01;
    static constexpr uint8_t keyboardDeviceId = 0x2A;
    static constexpr uint8_t programDumpCommand = 0x02;
    static constexpr uint8_t editBufferDumpCommand = 0x03;

    using Record = std::array<uint8_t, recordSize>;
    using Packed = std::array<uint8_t, packedSize>;

    /** Packs a record; bytes missing past `size` count as 0. */
    static Packed pack (const uint8_t* record, size_t size) noexcept;
    /** Unpacks packed bytes; bytes missing past `size` count as 0. */
    static Record unpack (const uint8_t* packed, size_t size) noexcept;

    static std::vector<uint8_t> makeEditBufferDump (const uint8_t* record, size_t size);
    static std::vector<uint8_t> makeProgramDump (const uint8_t* record, size_t size,
                                                 uint8_t device, uint8_t bank, uint8_t program);
};
