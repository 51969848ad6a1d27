/*
 * Converts a 1024-byte record to and from a 7-bit form and wraps it in System Exclusive dump
 * messages. The record is split into groups, and each group is prefixed with a header byte whose
 * bit n holds the top bit of the group's byte n. pack and unpack walk the same group layout, so
 * unpacking a packed record restores it. Input that is short or null reads as zero bytes.
 */
#include "synth/ProgramPacking.h"

namespace
{
    // 146 groups of a header and seven bytes, then one group of a header and two.
    constexpr size_t fullGroups = 146;
    // 146 * 7 = 1022 bytes go in full groups, leaving 2 for the last group; the packed length is
    // 146 * 8 + 3 = 1171.
    constexpr size_t groupBytes = 7;

    uint8_t byteAt (const uint8_t* data, size_t size, size_t index) noexcept
    {
        return index < size && data != nullptr ? data[index] : 0;
    }
}

ProgramPacking::Packed ProgramPacking::pack (const uint8_t* record, size_t size) noexcept
{
    Packed packed {};
    size_t out = 0;

    const auto packGroup = [&] (size_t first, size_t count)
    {
        uint8_t header = 0;
        // The header slot is reserved first and written after the group, once all high bits are
        // known. Bytes 0x81, 0x05 give header 0x01, then 0x01, 0x05.
        const auto headerPosition = out++;

        for (size_t n = 0; n < count; ++n)
        {
            const auto value = byteAt (record, size, first + n);

            if (value >= 0x80)
                header = (uint8_t) (header | (1u << n));

            packed[out++] = (uint8_t) (value & 0x7F);
        }

        packed[headerPosition] = header;
    };

    for (size_t group = 0; group < fullGroups; ++group)
        packGroup (group * groupBytes, groupBytes);

    packGroup (fullGroups * groupBytes, recordSize - fullGroups * groupBytes);
    return packed;
}

ProgramPacking::Record ProgramPacking::unpack (const uint8_t* packed, size_t size) noexcept
{
    Record record {};
    size_t in = 0;
    size_t position = 0;

    const auto unpackGroup = [&] (size_t count)
    {
        const auto header = byteAt (packed, size, in++);

        for (size_t n = 0; n < count; ++n)
        {
            const auto high = (header >> n) & 1u;
            record[position++] = (uint8_t) (byteAt (packed, size, in++) + (high != 0 ? 0x80 : 0));
        }
    };

    for (size_t group = 0; group < fullGroups; ++group)
        unpackGroup (groupBytes);

    unpackGroup (recordSize - fullGroups * groupBytes);
    return record;
}

std::vector<uint8_t> ProgramPacking::makeEditBufferDump (const uint8_t* record, size_t size)
{
    const auto packed = pack (record, size);

    // 4 header bytes + 1171 packed + 0xF7 = 1176 bytes, matching editBufferDumpSize.
    std::vector<uint8_t> dump { sysexStart, manufacturerId, keyboardDeviceId, editBufferDumpCommand };
    dump.reserve (editBufferDumpSize);
    dump.insert (dump.end(), packed.begin(), packed.end());
    dump.push_back (sysexEnd);
    return dump;
}

std::vector<uint8_t> ProgramPacking::makeProgramDump (const uint8_t* record, size_t size,
                                                      uint8_t device, uint8_t bank, uint8_t program)
{
    const auto packed = pack (record, size);

    // Header bytes stay 7-bit so the message is valid System Exclusive.
    std::vector<uint8_t> dump { sysexStart, manufacturerId, (uint8_t) (device & 0x7F), programDumpCommand,
                                (uint8_t) (bank & 0x7F), (uint8_t) (program & 0x7F) };
    dump.reserve (programDumpSize);
    dump.insert (dump.end(), packed.begin(), packed.end());
    dump.push_back (sysexEnd);
    return dump;
}
