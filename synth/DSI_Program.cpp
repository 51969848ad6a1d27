/*
 * Holds one program's bytes in a vector that is normally a 1024-byte record, filled from the init
 * program, a raw record or a packed System Exclusive dump, and turned back into dumps through
 * ProgramPacking. The name is cached in a string that getName and setName refresh; loadFromData
 * refreshes it after each load, loadInitProgram does not. splitProgramDumps reuses the same vector
 * to hold several whole dumps back to back, after which getData sees only their first 1024 bytes.
 */
#include "synth/DSI_Program.h"

#include "BinaryData.h"

#include <algorithm>

DSI_Program::DSI_Program()
{
    loadInitProgram();
}

const ProgramPacking::Record& DSI_Program::getInitProgram()
{
    // The dump in the resources is F0 01 29 02 00 00, 1171 packed bytes, F7.
    static const ProgramPacking::Record initProgram = []
    {
        const auto* dump = reinterpret_cast<const uint8_t*> (QuillonData::InitProgramDump_bin);
        const auto size = (size_t) QuillonData::InitProgramDump_binSize;
        const auto header = ProgramPacking::programDumpHeaderSize;

        // Built once, on the first call, and C++ makes that initialization thread-safe. A resource
        // no longer than its header gives an all-zero record; otherwise at most the packed length
        // past the header is unpacked.
        return size > header ? ProgramPacking::unpack (dump + header, std::min (size - header, ProgramPacking::packedSize))
                             : ProgramPacking::Record {};
    }();

    return initProgram;
}

void DSI_Program::loadInitProgram()
{
    const auto& record = getInitProgram();
    data.assign (record.begin(), record.end());
}

bool DSI_Program::loadFromData (const void* bytes, size_t size)
{
    if (bytes == nullptr)
        return false;

    const auto* block = static_cast<const uint8_t*> (bytes);

    // Only the exact size selects the form. A 1024-byte block is taken raw, and the two dump sizes
    // are unpacked from just past their header. A size such as 1177 returns false, leaving data
    // and name unchanged.
    if (size == ProgramPacking::recordSize)
        data.assign (block, block + size);
    else if (size == ProgramPacking::editBufferDumpSize)
        unpackDump (block + ProgramPacking::editBufferDumpHeaderSize, ProgramPacking::packedSize);
    else if (size == ProgramPacking::programDumpSize)
        unpackDump (block + ProgramPacking::programDumpHeaderSize, ProgramPacking::packedSize);
    else
        return false;

    // Refreshes the cached name text from the new bytes; the returned copy is not needed.
    getName();
    return true;
}

void DSI_Program::unpackDump (const uint8_t* packed, size_t size)
{
    const auto record = ProgramPacking::unpack (packed, size);
    data.assign (record.begin(), record.end());
}

std::vector<uint8_t> DSI_Program::packEditBufferDump (const uint8_t* record, size_t size)
{
    return ProgramPacking::makeEditBufferDump (record, size);
}

std::vector<uint8_t> DSI_Program::packProgramDump (const uint8_t* record, size_t size, int bank, int program)
{
    // Bank and program are held to 0..7 and 0..98, so bank 9 is stored as 7.
    return ProgramPacking::makeProgramDump (record, size, ProgramPacking::keyboardDeviceId,
                                            (uint8_t) juce::jlimit (0, 7, bank), (uint8_t) juce::jlimit (0, 98, program));
}

juce::String DSI_Program::getName()
{
    juce::String text;
    text.preallocateBytes ((size_t) nameLength * 2);

    for (int i = 0; i < nameLength; ++i)
    {
        const auto position = (size_t) (nameOffset + i);
        const auto code = position < data.size() ? data[position] : 0;
        // Bytes under 32, including 0 and missing bytes, read as 'A', whereas Bank_Program's name
        // reader drops zero bytes.
        text += juce::String::charToString (code < 32 ? (juce::juce_wchar) 'A' : (juce::juce_wchar) code);
    }

    name = text;
    return name;
}

uint8_t DSI_Program::charCodeOf (juce::juce_wchar character) noexcept
{
    return (character >= 20 && character <= 159) ? (uint8_t) character : (uint8_t) ' ';
}

void DSI_Program::setName (const juce::String& newName)
{
    auto padded = newName.substring (0, nameLength);

    while (padded.length() < nameLength)
        padded << ' ';

    name = padded;

    // A shorter vector is grown with zeros so that bytes 402..417 exist. One example is a vector
    // emptied by setRawData (nullptr, 0).
    if (data.size() < (size_t) recordSize)
        data.resize ((size_t) recordSize, 0);

    for (int i = 0; i < nameLength; ++i)
        data[(size_t) (nameOffset + i)] = charCodeOf (padded[i]);
}

int DSI_Program::getCategory() const noexcept
{
    return data.size() > (size_t) categoryOffset ? data[(size_t) categoryOffset] : 0;
}

ProgramPacking::Record DSI_Program::getData() const noexcept
{
    ProgramPacking::Record record {};
    std::copy_n (data.begin(), std::min (data.size(), record.size()), record.begin());
    return record;
}

void DSI_Program::setData (const void* bytes, size_t size)
{
    if (bytes == nullptr || size != ProgramPacking::recordSize)
        return;

    const auto* block = static_cast<const uint8_t*> (bytes);
    data.assign (block, block + size);
}

void DSI_Program::setRawData (const void* bytes, size_t size)
{
    if (bytes == nullptr)
        size = 0;

    const auto* block = static_cast<const uint8_t*> (bytes);
    data.assign (block, block + std::min (size, ProgramPacking::recordSize));
}

int DSI_Program::splitProgramDumps (const void* bytes, size_t size)
{
    data.clear();
    dumpCount = 0;

    if (bytes == nullptr)
        return 0;

    const auto* block = static_cast<const uint8_t*> (bytes);
    const auto last = ProgramPacking::programDumpSize - 1;
    size_t position = 0;

    // Only the framing bytes are tested; whatever lies between them is taken.
    while (position + last < size)
    {
        // Each step tests for F0 at position and F7 1177 bytes later. A match takes 1178 bytes and
        // jumps past them; otherwise the scan moves on one byte. A 4-byte prefix followed by two
        // dumps (2360 bytes) matches at 4 and 1182, giving 2.
        if (block[position] == ProgramPacking::sysexStart && block[position + last] == ProgramPacking::sysexEnd)
        {
            data.insert (data.end(), block + position, block + position + ProgramPacking::programDumpSize);
            ++dumpCount;
            position += ProgramPacking::programDumpSize;
        }
        else
        {
            ++position;
        }
    }

    return dumpCount;
}
