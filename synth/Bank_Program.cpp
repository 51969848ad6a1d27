#include "synth/Bank_Program.h"

namespace
{
    constexpr int nameOffset = 402;
    constexpr int nameLength = 16;

    juce::String readName (const uint8_t* record, size_t available)
    {
        juce::String text;

        for (int i = 0; i < nameLength; ++i)
        {
            const auto position = (size_t) (nameOffset + i);

            if (position >= available || record[position] == 0)
                continue;

            text += juce::String::charToString ((juce::juce_wchar) record[position]);
        }

        return text;
    }
}

Bank_Program::Bank_Program (const juce::String& bankName)
    : name (bankName)
{
    slots.reserve ((size_t) bankSize);
}

Bank_Program::Record Bank_Program::getEditBuffer() const
{
    return editBuffer;
}

void Bank_Program::setEditBuffer (const uint8_t* data, size_t size)
{
    editBuffer.fill (0);
    std::copy_n (data, std::min (size, editBuffer.size()), editBuffer.begin());
}

void Bank_Program::storeProgram (int slot, const uint8_t* data, size_t size)
{
    setSlot (slot, data, size);
    setEditBuffer (data, size);
}

Bank_Program::Record Bank_Program::storeEditBufferToSlot (int slot)
{
    const auto copy = editBuffer;
    setSlot (slot, copy.data(), copy.size());
    return copy;
}

Bank_Program::Record Bank_Program::getSlot (int slot) const
{
    Record record {};

    if (slot < 0)
        return record;

    const auto start = (size_t) slot * (size_t) programSize;

    for (size_t k = 0; k < record.size() && start + k < slots.size(); ++k)
        record[k] = slots[start + k];

    return record;
}

void Bank_Program::setSlot (int slot, const uint8_t* data, size_t size)
{
    if (slot < 0 || data == nullptr)
        return;

    const auto start = (size_t) slot * (size_t) programSize;

    for (size_t k = 0; k < size; ++k)
    {
        if (start + k < slots.size())
            slots[start + k] = data[k];
        else
            slots.push_back (data[k]);
    }
}

void Bank_Program::setAllSlots (const uint8_t* data, size_t size)
{
    slots.assign (data, data + std::min (size, (size_t) bankSize));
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

juce::String Bank_Program::getEditBufferName() const
{
    return readName (editBuffer.data(), editBuffer.size());
}

juce::String Bank_Program::getSlotName (int slot) const
{
    if (slot < 0)
        return {};

    const auto start = (size_t) slot * (size_t) programSize;

    if (start >= slots.size())
        return {};

    return readName (slots.data() + start, slots.size() - start).trimEnd();
}

void Bank_Program::setSlotName (int slot, const juce::String& newName)
{
    uint8_t bytes[nameLength];

    for (int i = 0; i < nameLength; ++i)
    {
        const auto c = i < newName.length() ? (int) newName[i] : ' ';
        bytes[i] = (uint8_t) (c >= 32 && c < 160 ? c : ' ');
    }

    auto record = getSlot (slot);
    std::copy (std::begin (bytes), std::end (bytes), record.begin() + nameOffset);
    setSlot (slot, record.data(), record.size());
}
