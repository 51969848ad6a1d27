#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <vector>

/** A named bank of 99 program slots and one edit buffer, each a 1024-byte
    program record. Holds no lock of its own: the model copies whole records in
    and out under its lock. A plain class: it is never shown.
*/
class Bank_Program
{
public:
    static constexpr int programSize = 1024;
    static constexpr int numSlots = 99;
    static constexpr int bankSize = programSize * numSlots;

    using Record = std::array<uint8_t, programSize>;

    explicit Bank_Program (const juce::String& bankName);

    const juce::String& getName() const noexcept { return name; }

    Record getEditBuffer() const;
    void setEditBuffer (const uint8_t* data, size_t size);
    /** Writes the program into the slot and into the edit buffer. */
    void storeProgram (int slot, const uint8_t* data, size_t size);
    /** Copies the edit buffer into the slot and returns a copy of it. */
    Record storeEditBufferToSlot (int slot);

    /** A copy of the slot, zeros past the end of the stored slots. */
    Record getSlot (int slot) const;
    /** Writes the bytes from slot * 1024 on; bytes past the end of the slots are appended. */
    void setSlot (int slot, const uint8_t* data, size_t size);
    /** Replaces all slots by the given bytes (a whole bank image). */
    void setAllSlots (const uint8_t* data, size_t size);
    const std::vector<uint8_t>& getSlotBytes() const noexcept { return slots; }
    int getNumStoredBytes() const noexcept { return (int) slots.size(); }

    uint8_t getEditBufferByte (int index) const noexcept;
    void setEditBufferByte (int index, uint8_t value) noexcept;

    juce::String getEditBufferName() const;
    juce::String getSlotName (int slot) const;
    void setSlotName (int slot, const juce::String& newName);

private:
    juce::String name;
    std::vector<uint8_t> slots;
    Record editBuffer {};
};
