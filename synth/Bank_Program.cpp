/*
 * Keeps a bank of program records as one flat byte vector, slot s starting at byte s * 1024, plus
 * a fixed 1024-byte edit buffer. The slot vector may hold fewer than 99 records: reads past its
 * end give zeros, empty text or defaults, and writes overwrite stored bytes in place and append
 * the rest until the vector holds a whole bank. The name, category, layer-mode and arpeggiator
 * readers take bytes at fixed offsets in a record. Whole banks come from a System Exclusive block
 * unpacked through DSI_Program, from the built-in factory image, or from a bank data file image,
 * skipping its 13-byte tag.
 */
#include "synth/Bank_Program.h"

#include "synth/DSI_Program.h"
#include "synth/ProgramPacking.h"

#include "BinaryData.h"

namespace
{
    // Zero bytes and bytes past the available length are skipped rather than ending the text, so
    // the bytes 'A', 0, 'B' give "AB"; each other byte becomes the character with that code.
    juce::String readName (const uint8_t* record, size_t available)
    {
        juce::String text;

        for (int i = 0; i < Bank_Program::nameLength; ++i)
        {
            const auto position = (size_t) (Bank_Program::nameOffset + i);

            if (position >= available || record[position] == 0)
                continue;

            text += juce::String::charToString ((juce::juce_wchar) record[position]);
        }

        return text;
    }

    bool isSlotNumber (int slot) noexcept
    {
        return juce::isPositiveAndBelow (slot, Bank_Program::numSlots);
    }
}

Bank_Program::Bank_Program (const juce::String& bankName)
    : name (bankName)
{
    // Reserving a whole bank (101,376 bytes) up front lets slot writes append without
    // reallocating.
    slots.reserve ((size_t) bankSize);
}

//==============================================================================
Bank_Program::Record Bank_Program::getEditBuffer() const
{
    return editBuffer;
}

juce::MemoryBlock Bank_Program::copyEditBuffer() const
{
    return { editBuffer.data(), editBuffer.size() };
}

void Bank_Program::setEditBuffer (const uint8_t* data, size_t size)
{
    // Zeroing first means a short or null block leaves the rest of the buffer zero, while a
    // 2000-byte block keeps only its first 1024 bytes.
    editBuffer.fill (0);

    if (data != nullptr)
        std::copy_n (data, std::min (size, editBuffer.size()), editBuffer.begin());
}

uint8_t Bank_Program::getEditBufferByte (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, programSize) ? editBuffer[(size_t) index] : 0;
}

void Bank_Program::setEditBufferByte (int index, uint8_t value) noexcept
{
    if (juce::isPositiveAndBelow (index, programSize))
        editBuffer[(size_t) index] = value;
}

//==============================================================================
void Bank_Program::storeProgram (int slot, const uint8_t* data, size_t size)
{
    // setSlot takes the block as given, then the edit buffer is filled from at most its first 1024
    // bytes.
    setSlot (slot, data, size);
    setEditBuffer (data, std::min (size, (size_t) programSize));
}

Bank_Program::Record Bank_Program::storeEditBufferToSlot (int slot)
{
    // Copying first makes the returned record exactly the bytes handed to setSlot.
    const auto copy = editBuffer;
    setSlot (slot, copy.data(), copy.size());
    return copy;
}

Bank_Program::Record Bank_Program::getSlot (int slot) const
{
    // A negative slot gives an all-zero record; a slot cut short by the end of the stored bytes
    // gives its stored bytes followed by zeros.
    Record record {};

    if (slot < 0)
        return record;

    const auto start = slotStart (slot);

    for (size_t k = 0; k < record.size() && start + k < slots.size(); ++k)
        record[k] = slots[start + k];

    return record;
}

std::vector<uint8_t> Bank_Program::getSlotData (int slot) const
{
    // Empty for a negative slot or one starting at or past the stored bytes; with 1500 bytes
    // stored, slot 1 gives bytes 1024..1499, which is 476 bytes.
    if (slot < 0 || slotStart (slot) >= slots.size())
        return {};

    const auto start = slotStart (slot);
    const auto end = std::min (slots.size(), start + (size_t) programSize);
    return { slots.begin() + (std::ptrdiff_t) start, slots.begin() + (std::ptrdiff_t) end };
}

void Bank_Program::setSlot (int slot, const uint8_t* data, size_t size)
{
    if (! isSlotNumber (slot) || data == nullptr)
        return;

    const auto start = slotStart (slot);

    // The bank data file keeps each bank at a fixed place, so a bank never grows
    // past 99 slots: bytes that would land beyond them are dropped.
    for (size_t k = 0; k < size; ++k)
    {
        // Bytes inside the stored range are overwritten in place; past it they are appended while
        // the vector is under 101,376 bytes, and the first byte that would go beyond that ends the
        // write.
        if (start + k < slots.size())
            slots[start + k] = data[k];
        else if (slots.size() < (size_t) bankSize)
            slots.push_back (data[k]);
        else
            break;
    }
}

void Bank_Program::setAllSlots (const uint8_t* data, size_t size)
{
    if (data == nullptr)
    {
        slots.clear();
        return;
    }

    // A null block clears every slot; otherwise at most 101,376 bytes are taken, so a larger block
    // is cut down to one bank.
    slots.assign (data, data + std::min (size, (size_t) bankSize));
}

//==============================================================================
juce::String Bank_Program::getEditBufferName() const
{
    return readName (editBuffer.data(), editBuffer.size());
}

juce::String Bank_Program::getSlotName (int slot) const
{
    if (slot < 0)
        return {};

    const auto start = slotStart (slot);

    if (start >= slots.size())
        return {};

    return readName (slots.data() + start, slots.size() - start).trimEnd();
}

void Bank_Program::setSlotName (int slot, const juce::String& newName)
{
    if (! isSlotNumber (slot))
        return;

    // first is the slot's byte 402. The write needs bytes first..first+15 to be stored already, so
    // slot 0 needs at least 418 stored bytes.
    const auto first = slotStart (slot) + (size_t) nameOffset;

    // Only a stored slot has a name to overwrite.
    if (first + (size_t) nameLength > slots.size())
        return;

    for (int i = 0; i < nameLength; ++i)
    {
        // Positions past the new name become blanks, and charCodeOf stores any character outside
        // 20..159 as a blank, so the slot always gets exactly 16 bytes.
        const auto character = i < newName.length() ? newName[i] : (juce::juce_wchar) ' ';
        slots[first + (size_t) i] = DSI_Program::charCodeOf (character);
    }
}

int Bank_Program::getEditBufferCategory() const noexcept
{
    return editBuffer[(size_t) categoryOffset];
}

int Bank_Program::getSlotCategory (int slot) const noexcept
{
    if (slot < 0)
        return 0;

    const auto position = slotStart (slot) + (size_t) categoryOffset;
    return position < slots.size() ? slots[position] : 0;
}

void Bank_Program::setSlotCategory (int slot, int category) noexcept
{
    if (! isSlotNumber (slot))
        return;

    const auto position = slotStart (slot) + (size_t) categoryOffset;

    if (position < slots.size())
        slots[position] = (uint8_t) category;
}

juce::String Bank_Program::layerModeText (const uint8_t* record, size_t available)
{
    // A record too short to hold byte 425 reads as mode 0. The empty data of an unstored slot is
    // one example.
    if ((size_t) abModeOffset >= available)
        return "NOR";

    switch (record[abModeOffset])
    {
        case 0:  return "NOR";
        case 1:  return "A + B";
        case 2:  return "A | B";
        default: return {};
    }
}

juce::String Bank_Program::arpMark (const uint8_t* record, size_t available)
{
    const auto on = [&] (int offset) { return (size_t) offset < available && record[offset] != 0; };
    return on (arpOnOffsetA) || on (arpOnOffsetB) ? "(A)" : juce::String();
}

juce::String Bank_Program::getEditBufferLayerModeText() const
{
    return layerModeText (editBuffer.data(), editBuffer.size());
}

juce::String Bank_Program::getSlotLayerModeText (int slot) const
{
    const auto bytes = getSlotData (slot);
    return layerModeText (bytes.data(), bytes.size());
}

juce::String Bank_Program::getEditBufferArpMark() const
{
    return arpMark (editBuffer.data(), editBuffer.size());
}

juce::String Bank_Program::getSlotArpMark (int slot) const
{
    const auto bytes = getSlotData (slot);
    return arpMark (bytes.data(), bytes.size());
}

//==============================================================================
std::vector<uint8_t> Bank_Program::makeSlotSysexDump (int slot) const
{
    // getSlot pads with zeros, so an unstored or negative slot still packs into a full dump, made
    // from an all-zero record.
    const auto record = getSlot (slot);
    return DSI_Program::packEditBufferDump (record.data(), record.size());
}

int Bank_Program::loadSysexBank (const uint8_t* data, size_t size)
{
    if (data == nullptr)
        return 0;

    // Dumps past the 99th are ignored: their place in the block is their slot,
    // and there is no slot for them.
    const auto count = (int) std::min (size / ProgramPacking::programDumpSize, (size_t) numSlots);

    // count is the number of whole 1178-byte dumps, at most 99. A 2500-byte block holds 2 dumps,
    // and its last 144 bytes are ignored. Fewer than 1178 bytes return 0 with nothing changed.
    if (count == 0)
        return 0;

    DSI_Program program;

    // A full set rebuilds the vector from empty, so setSlot appends each record in turn. A partial
    // set overwrites the first count slots and keeps the rest.
    if (count == numSlots)
        slots.clear();

    for (int i = 0; i < count; ++i)
    {
        program.loadFromData (data + (size_t) i * ProgramPacking::programDumpSize, ProgramPacking::programDumpSize);
        const auto record = program.getData();
        setSlot (i, record.data(), record.size());
    }

    return count;
}

const uint8_t* Bank_Program::getFactoryImage (size_t& size) noexcept
{
    size = (size_t) QuillonData::FactoryBankImage_binSize;
    return reinterpret_cast<const uint8_t*> (QuillonData::FactoryBankImage_bin);
}

bool Bank_Program::loadFactoryBank (int n)
{
    if (! juce::isPositiveAndBelow (n, numFactoryBanks))
        return false;

    size_t size = 0;
    const auto* image = getFactoryImage (size);
    // Banks follow the 13-byte tag back to back, so bank 1 starts at 13 + 101,376 = 101,389. The
    // image must hold that bank whole, otherwise false is returned and the slots are unchanged.
    const auto start = (size_t) bankDataTagSize + (size_t) n * (size_t) bankSize;

    if (start + (size_t) bankSize > size)
        return false;

    slots.assign (image + start, image + start + (size_t) bankSize);
    return true;
}

bool Bank_Program::loadFromBankData (int m, const uint8_t* data, size_t size)
{
    if (m < 0 || data == nullptr)
        return false;

    // The layout matches the factory image. m has no upper check, so a bank past the end of the
    // image is caught only by the size test.
    const auto start = (size_t) bankDataTagSize + (size_t) m * (size_t) bankSize;

    if (start + (size_t) bankSize > size)
        return false;

    slots.assign (data + start, data + start + (size_t) bankSize);
    return true;
}

void Bank_Program::resetProgramBank (bool useFactory)
{
    if (useFactory)
    {
        // The return value is ignored here. Either way the edit buffer keeps its contents.
        loadFactoryBank (0);
        return;
    }

    const auto& init = DSI_Program::getInitProgram();
    editBuffer = init;
    slots.clear();

    // 99 copies of the init record rebuild the vector to exactly 101,376 bytes.
    for (int slot = 0; slot < numSlots; ++slot)
        slots.insert (slots.end(), init.begin(), init.end());
}
