#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <vector>

/** A named bank of 99 program slots and one edit buffer, each a 1024-byte
    program record. The model holds eight of them (the instrument's banks) and
    the "Program Bank" (the host's programs and the current program).

    Threads: no lock of its own; the model copies whole records in and out
    under its lock. A plain class: it is never shown.
*/
class Bank_Program
{
public:
    static constexpr int programSize = 1024;
    static constexpr int numSlots = 99;
    static constexpr int bankSize = programSize * numSlots;   // 101,376
    static constexpr int numFactoryBanks = 4;
    static constexpr int bankDataTagSize = 13;

    static constexpr int nameOffset = 402;
    static constexpr int nameLength = 16;
    static constexpr int abModeOffset = 425;
    static constexpr int categoryOffset = 426;
    static constexpr int arpOnOffsetA = 296;
    static constexpr int arpOnOffsetB = 808;

    using Record = std::array<uint8_t, programSize>;

    explicit Bank_Program (const juce::String& bankName);

    const juce::String& getName() const noexcept { return name; }

    //==============================================================================
    // Edit buffer
    Record getEditBuffer() const;
    juce::MemoryBlock copyEditBuffer() const;
    /** Edit buffer = the first 1024 bytes of the block, zeros past its end. */
    void setEditBuffer (const uint8_t* data, size_t size);
    void setEditBuffer (const std::vector<uint8_t>& data) { setEditBuffer (data.data(), data.size()); }
    uint8_t getEditBufferByte (int index) const noexcept;
    void setEditBufferByte (int index, uint8_t value) noexcept;

    //==============================================================================
    // Slots. A write puts byte k at slot * 1024 + k when that lies inside the
    // stored slots and appends it otherwise; the slots never grow past 99.
    /** Writes the program into the slot and into the edit buffer. */
    void storeProgram (int slot, const uint8_t* data, size_t size);
    /** Copies the edit buffer into the slot and returns a copy of it. */
    Record storeEditBufferToSlot (int slot);

    /** A copy of the slot, zeros past the end of the stored slots. */
    Record getSlot (int slot) const;
    /** The slot's stored bytes: fewer than 1024 only when the slots end inside it. */
    std::vector<uint8_t> getSlotData (int slot) const;
    void setSlot (int slot, const uint8_t* data, size_t size);
    void setSlot (int slot, const std::vector<uint8_t>& data) { setSlot (slot, data.data(), data.size()); }
    void setSlotBytes (int slot, const std::vector<uint8_t>& data) { setSlot (slot, data.data(), data.size()); }

    /** Replaces all slots by the given bytes (at most a whole bank). */
    void setAllSlots (const uint8_t* data, size_t size);
    const std::vector<uint8_t>& getSlotBytes() const noexcept { return slots; }
    int getNumStoredBytes() const noexcept { return (int) slots.size(); }

    //==============================================================================
    // Names, categories, layer mode, arpeggiator mark
    /** 16 characters from bytes 402..417, a byte 0 giving none; untrimmed. */
    juce::String getEditBufferName() const;
    /** The same for a slot, trailing white space removed. */
    juce::String getSlotName (int slot) const;
    /** Writes the first 16 characters, padded with blanks, into the slot's name bytes. */
    void setSlotName (int slot, const juce::String& newName);

    int getEditBufferCategory() const noexcept;
    int getSlotCategory (int slot) const noexcept;
    void setSlotCategory (int slot, int category) noexcept;

    /** "NOR", "A + B", "A | B" for layer modes 0, 1, 2; empty for others. */
    juce::String getEditBufferLayerModeText() const;
    juce::String getSlotLayerModeText (int slot) const;
    /** "(A)" when the arpeggiator is on in either layer. */
    juce::String getEditBufferArpMark() const;
    juce::String getSlotArpMark (int slot) const;

    //==============================================================================
    // Whole-bank operations
    /** The edit-buffer dump (1176 bytes) of the slot's program. */
    std::vector<uint8_t> makeSlotSysexDump (int slot) const;
    /** Imports whole 1178-byte program dumps in block order: 99 (or more, of which
        the first 99 count) replace every slot, fewer replace the first slots.
        Returns the number of dumps taken. */
    int loadSysexBank (const uint8_t* data, size_t size);
    int loadSysexBank (const std::vector<uint8_t>& data) { return loadSysexBank (data.data(), data.size()); }
    /** Slots = factory bank n (0..3) of the built-in image; the edit buffer stays. */
    bool loadFactoryBank (int n);
    /** Slots = bank m (0..7) of a bank data file image. False, and nothing
        changes, when the image does not hold that bank whole. */
    bool loadFromBankData (int m, const uint8_t* data, size_t size);
    /** True: factory bank 0. False: the edit buffer and all 99 slots = the init program. */
    void resetProgramBank (bool useFactory);

    /** The built-in factory image: "Proph12 Data>", four banks, trailer sections. */
    static const uint8_t* getFactoryImage (size_t& size) noexcept;

private:
    static juce::String layerModeText (const uint8_t* record, size_t available);
    static juce::String arpMark (const uint8_t* record, size_t available);
    size_t slotStart (int slot) const noexcept { return (size_t) slot * (size_t) programSize; }

    juce::String name;
    std::vector<uint8_t> slots;
    Record editBuffer {};
};
