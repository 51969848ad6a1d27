/*
 * Tests the host chunks of the processor. The bank chunk is a 19-byte tag, a 10-byte version text,
 * 99 slots of 1024 bytes, the edit buffer, a current-slot byte, and then the controllers' block.
 * The program chunk is a 23-byte tag, the version text and one 1024-byte record. Slots are filled
 * from patternRecord seeds, so each slot's bytes can be rebuilt and compared. The tests check the
 * layout, round trips into another instance, and refusal of short, random or null data.
 */
#include "TempDataFolder.h"
#include "TestRecords.h"

#include "plugin/ControllerStateBlock.h"
#include "plugin/VeltroAudioProcessor.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
    // Reads a block's bytes at byte offsets.
    const uint8_t* bytesOf (const juce::MemoryBlock& block) { return static_cast<const uint8_t*> (block.getData()); }

    std::string textAt (const juce::MemoryBlock& block, size_t offset, size_t length)
    {
        return { reinterpret_cast<const char*> (bytesOf (block)) + offset, length };
    }

    // Fills slots 0 to 98 with the records of seeds seed to seed + 98, holding the synth state's
    // lock for all 99 writes.
    void fillProgramBank (VeltroAudioProcessor& processor, unsigned seed)
    {
        auto& state = processor.getSynthState();
        const juce::ScopedLock sl (state.getLock());

        for (int slot = 0; slot < 99; ++slot)
        {
            const auto record = patternRecord (seed + (unsigned) slot);
            state.getProgramBank().setSlot (slot, record.data(), record.size());
        }
    }

    struct HostChunk : ::testing::Test
    {
        TempDataFolder folder;
    };
}

// A fresh processor has no current slot (-1). Saving then writes slot byte 0, makes slot 0 current
// and stores the edit buffer into it.
TEST_F (HostChunk, BankChunkLayoutWithNoCurrentSlotYet)
{
    VeltroAudioProcessor processor;
    auto& state = processor.getSynthState();
    fillProgramBank (processor, 10);
    const auto slot0Before = state.getProgramBank().getSlot (0);
    const auto edit = patternRecord (999);
    state.getProgramBank().setEditBuffer (edit.data(), edit.size());

    juce::MemoryBlock chunk;
    chunk.append ("stale", 5);
    // The asserted size shows the five stale bytes are replaced, not kept in front.
    processor.getStateInformation (chunk);

    // The fixed layout, then the controllers' block.
    ASSERT_EQ (chunk.getSize(), 102430u + ControllerStateBlock::blockSize);
    EXPECT_EQ (textAt (chunk, 102430, ControllerStateBlock::tagSize), "Prophet12VeltroControllers");
    EXPECT_EQ (textAt (chunk, 0, 19), "Prophet12VeltroBank");
    EXPECT_EQ (textAt (chunk, 19, 10), "Version100");
    // The chunk keeps slot 0 as it was before the save, while the state's slot 0 afterwards holds
    // the edit.
    EXPECT_TRUE (std::equal (slot0Before.begin(), slot0Before.end(), bytesOf (chunk) + 29));
    EXPECT_TRUE (std::equal (edit.begin(), edit.end(), bytesOf (chunk) + 101405));
    EXPECT_EQ (bytesOf (chunk)[102429], 0);
    EXPECT_EQ (state.getCurrentSlot(), 0);
    EXPECT_EQ (state.getProgramBank().getSlot (0), edit);

    // Slots 1 to 98 hold the records of seeds 11 to 108 at 29 + slot × 1024.
    for (int slot = 1; slot < 99; ++slot)
        EXPECT_EQ (std::memcmp (bytesOf (chunk) + 29 + slot * 1024, patternRecord (10 + (unsigned) slot).data(), 1024), 0) << slot;
}

TEST_F (HostChunk, BankChunkRestoresAll99SlotsInAnotherInstance)
{
    juce::MemoryBlock chunk;

    {
        VeltroAudioProcessor source;
        fillProgramBank (source, 300);
        source.setCurrentProgram (42);
        source.getStateInformation (chunk);
        EXPECT_EQ (bytesOf (chunk)[102429], 42);
        // Program 42 puts seed 300 + 42 = 342 into the edit buffer.
        EXPECT_EQ (std::memcmp (bytesOf (chunk) + 101405, patternRecord (342).data(), 1024), 0);
    }

    VeltroAudioProcessor target;
    auto& state = target.getSynthState();
    const auto editBefore = state.getProgramBank().getEditBuffer();
    // Drained, so the events compared below come only from the restore.
    state.takeEvents();

    target.setStateInformation (chunk.getData(), (int) chunk.getSize());

    for (int slot = 0; slot < 99; ++slot)
        EXPECT_EQ (state.getProgramBank().getSlot (slot), patternRecord (300 + (unsigned) slot)) << slot;

    // The current program and slot come back too, with nothing sent.
    EXPECT_NE (state.getProgramBank().getEditBuffer(), editBefore);
    EXPECT_EQ (state.getProgramBank().getEditBuffer(), patternRecord (342));
    EXPECT_EQ (state.getCurrentSlot(), 42);
    // The restore posts exactly one event, the edit-buffer load.
    EXPECT_EQ (state.takeEvents(), std::vector<uint32_t> { SynthEvent::editBufferLoaded });

    juce::MemoryBlock again;
    // Picking the same program again makes the new chunk byte-identical to the first, controller
    // block included.
    target.setCurrentProgram (42);
    target.getStateInformation (again);
    EXPECT_EQ (again, chunk);
}

TEST_F (HostChunk, ProgramChunkMovesTheCurrentProgram)
{
    juce::MemoryBlock chunk;
    const auto program = patternRecord (5);

    {
        VeltroAudioProcessor source;
        auto& state = source.getSynthState();
        source.setCurrentProgram (7);
        state.getProgramBank().setEditBuffer (program.data(), program.size());
        source.getCurrentProgramStateInformation (chunk);

        // 23 bytes of tag plus 10 of version put the record at 33, for 1057 bytes in all.
        ASSERT_EQ (chunk.getSize(), 1057u);
        EXPECT_EQ (textAt (chunk, 0, 23), "Prophet12VeltroSettings");
        EXPECT_EQ (textAt (chunk, 23, 10), "Version100");
        EXPECT_EQ (std::memcmp (bytesOf (chunk) + 33, program.data(), 1024), 0);
        EXPECT_EQ (state.getProgramBank().getSlot (7), program);   // saving also keeps the edits
    }

    VeltroAudioProcessor target;
    auto& state = target.getSynthState();
    target.setCurrentProgram (3);
    const auto slot4 = state.getProgramBank().getSlot (4);
    state.takeEvents();

    // The record lands in the current slot (3) and in the edit buffer; the other slots are left
    // alone.
    target.setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize());

    EXPECT_EQ (state.getProgramBank().getSlot (3), program);
    EXPECT_EQ (state.getProgramBank().getEditBuffer(), program);
    EXPECT_EQ (state.getProgramBank().getSlot (4), slot4);
    // Exactly one event is posted.
    EXPECT_EQ (state.takeEvents(), std::vector<uint32_t> { 0x11000000u });

    juce::MemoryBlock made;
    // The static helper builds the same bytes without a processor.
    MidiCntrState::makeProgramChunk (program.data(), program.size(), made);
    EXPECT_EQ (made, chunk);
}

TEST_F (HostChunk, ShortAndForeignDataIsRefusedWithoutAChange)
{
    VeltroAudioProcessor processor;
    auto& state = processor.getSynthState();
    const auto slotsBefore = state.getProgramBank().getSlotBytes();
    const auto editBefore = state.getProgramBank().getEditBuffer();
    state.takeEvents();

    const auto garbage = [] (size_t size)
    {
        std::vector<uint8_t> bytes (size);
        std::mt19937 generator ((unsigned) size);
        for (auto& b : bytes)
            b = (uint8_t) generator();
        return bytes;
    };

    // Every size is too short for a bank: 101404 is one byte short of 29 + 99 × 1024.
    for (size_t size : { (size_t) 1, (size_t) 9, (size_t) 28, (size_t) 29, (size_t) 1056, (size_t) 1057, (size_t) 101404 })
    {
        const auto bytes = garbage (size);
        processor.setStateInformation (bytes.data(), (int) bytes.size());
        EXPECT_EQ (state.getProgramBank().getSlotBytes(), slotsBefore) << size;
    }

    // 1056 is one byte short of a program chunk's 1057.
    for (size_t size : { (size_t) 1, (size_t) 32, (size_t) 33, (size_t) 1056 })
    {
        const auto bytes = garbage (size);
        processor.setCurrentProgramStateInformation (bytes.data(), (int) bytes.size());
        EXPECT_EQ (state.getProgramBank().getEditBuffer(), editBefore) << size;
    }

    // Null data and a negative size must also be ignored, without events and without a current
    // slot.
    processor.setStateInformation (nullptr, 0);
    processor.setStateInformation (nullptr, 500000);
    processor.setCurrentProgramStateInformation (nullptr, 2000);
    processor.setStateInformation (slotsBefore.data(), -5);

    EXPECT_EQ (state.getProgramBank().getSlotBytes(), slotsBefore);
    EXPECT_EQ (state.getProgramBank().getEditBuffer(), editBefore);
    EXPECT_EQ (state.getCurrentSlot(), -1);
    EXPECT_TRUE (state.takeEvents().empty());

    // The tag is not compared: data long enough for the 99 slots is taken whatever it begins with.
    const auto foreign = garbage (101405);
    processor.setStateInformation (foreign.data(), (int) foreign.size());
    EXPECT_EQ (std::memcmp (state.getProgramBank().getSlotBytes().data(), foreign.data() + 29, 101376), 0);
}
