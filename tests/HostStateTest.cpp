/*
 * Tests the full state a host project keeps: the program bank, the current program, the edit
 * buffer, the program names, the host parameter values, and the controllers' block appended after
 * the fixed 102430-byte layout. savedSession builds one typical state, and the tests restore it,
 * whole or altered, into new instances. The controller block must be present, complete, carry its
 * tag and version 1 to be used; otherwise only the fixed layout is taken.
 */
#include "TempDataFolder.h"
#include "TestRecords.h"

#include "plugin/ControllerStateBlock.h"
#include "plugin/VeltroAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstring>

// The tests use the index-based getParameter and setParameter, which JUCE marks deprecated; the
// warning stays off until the end of the file.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

// What a DAW project holds of the plug-in, and what a new instance makes of it.
namespace
{
    constexpr size_t fixedLayoutSize = 102430;

    // Writable bytes, so tests can alter a saved state.
    uint8_t* bytesOf (juce::MemoryBlock& block) { return static_cast<uint8_t*> (block.getData()); }

    // Host parameter values in index order, used to compare two instances.
    std::vector<float> hostValues (VeltroAudioProcessor& processor)
    {
        std::vector<float> values;

        for (int index = 0; index < VeltroAudioProcessor::numHostParameters; ++index)
            values.push_back (processor.getParameter (index));

        return values;
    }

    // A session as a user leaves it: a program picked, then edited in both layers
    // from the window and by automation, and a few controllers moved.
    juce::MemoryBlock savedSession()
    {
        TempDataFolder folder;
        VeltroAudioProcessor processor;
        processor.setCurrentProgram (12);

        for (int k = 0; k < 10; ++k)
        {
            // Ten edits of both kinds; only the last value of each parameter matters.
            processor.parameterChanged (8 + (k % 4), 20 + k, true, true, true);          // "Level n", layer A
            processor.parameterChanged (512 + 85, 100 + k, true, true, true);            // layer-B "LPF Freq"
        }

        processor.setParameter (0, 0.25f);      // "A Pitch 1"
        processor.setParameter (310 + 66, 0.5f); // "B LPF Freq"
        // Controller values go in normalized: 30/127 gives a controller value of 30, and
        // 1000/16383 gives a pitch bend of 1000.
        processor.setParameter (VeltroAudioProcessor::volumeIndex, 30.0f / 127.0f);
        processor.setParameter (VeltroAudioProcessor::pitchBendIndex, 1000.0f / 16383.0f);
        processor.setParameter (VeltroAudioProcessor::channelPressureIndex, 1.0f);
        processor.setParameter (VeltroAudioProcessor::firstAftertouchIndex + 60, 77.0f / 127.0f);

        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }
}

TEST (HostState, ANewInstanceRestoresEveryValueTheProgramAndTheNames)
{
    juce::MemoryBlock state;
    std::vector<float> savedValues;
    Bank_Program::Record savedEdit {};
    juce::StringArray savedNames;

    {
        TempDataFolder folder;
        VeltroAudioProcessor source;
        source.setCurrentProgram (12);
        source.changeProgramName (40, "Kept Name");
        // Picking 12 again after the rename, so the rename and the edits below apply to a program
        // that is current.
        source.setCurrentProgram (12);
        source.parameterChanged (85, 150, true, true, true);          // "A LPF Freq"
        source.parameterChanged (512 + 92, 33, true, true, true);     // "B Pan Spread"
        source.setParameter (VeltroAudioProcessor::volumeIndex, 30.0f / 127.0f);
        source.setParameter (VeltroAudioProcessor::pitchBendIndex, 1000.0f / 16383.0f);
        source.setParameter (VeltroAudioProcessor::firstControllerIndex + 74, 1.0f);

        source.getStateInformation (state);
        savedValues = hostValues (source);
        savedEdit = source.getSynthState().getProgramBank().getEditBuffer();

        for (int slot = 0; slot < 99; ++slot)
            savedNames.add (source.getProgramName (slot));
    }

    TempDataFolder otherFolder;
    VeltroAudioProcessor target;
    target.getSynthState().takeEvents();
    // Restored into a fresh instance with its own temporary folder.
    target.setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_EQ (target.getCurrentProgram(), 12);
    EXPECT_EQ (target.getSynthState().getProgramBank().getEditBuffer(), savedEdit);
    EXPECT_EQ (target.getSynthState().getParameterValue (85), 150);   // an edit made after the pick
    EXPECT_EQ (target.getControllerValue (VeltroAudioProcessor::volumeIndex), 30);
    EXPECT_EQ (target.getControllerValue (VeltroAudioProcessor::pitchBendIndex), 1000);
    EXPECT_EQ (hostValues (target), savedValues);
    EXPECT_EQ (target.getProgramName (40), "Kept Name");

    for (int slot = 0; slot < 99; ++slot)
        EXPECT_EQ (target.getProgramName (slot), savedNames[slot]) << slot;

    // The restore posts only the edit-buffer load.
    EXPECT_EQ (target.getSynthState().takeEvents(), std::vector<uint32_t> { SynthEvent::editBufferLoaded });
}

TEST (HostState, ControllerBlockIsOptionalAndCheckedBeforeUse)
{
    auto state = savedSession();
    ASSERT_EQ (state.getSize(), fixedLayoutSize + ControllerStateBlock::blockSize);

    // Sets volume to 90 first, so 90 afterwards means the controller block was ignored; returns
    // the volume and the current slot.
    const auto restoreAndReadVolume = [] (const void* data, size_t size)
    {
        TempDataFolder folder;
        VeltroAudioProcessor target;
        target.setParameter (VeltroAudioProcessor::volumeIndex, 90.0f / 127.0f);
        target.setStateInformation (data, (int) size);
        return std::make_pair (target.getControllerValue (VeltroAudioProcessor::volumeIndex),
                               target.getSynthState().getCurrentSlot());
    };

    // The whole state, the fixed layout alone (as older builds wrote it), and blocks
    // that are cut short, foreign or of another version.
    EXPECT_EQ (restoreAndReadVolume (state.getData(), state.getSize()), std::make_pair (30, 12));
    // The fixed layout alone still restores slot 12 but leaves the volume at 90.
    EXPECT_EQ (restoreAndReadVolume (state.getData(), fixedLayoutSize), std::make_pair (90, 12));
    // One byte short, and the whole block is refused.
    EXPECT_EQ (restoreAndReadVolume (state.getData(), state.getSize() - 1), std::make_pair (90, 12));

    auto foreignTag = state;
    bytesOf (foreignTag)[fixedLayoutSize] = 'X';
    EXPECT_EQ (restoreAndReadVolume (foreignTag.getData(), foreignTag.getSize()), std::make_pair (90, 12));

    auto laterVersion = state;
    // The byte after the tag is the block's version; 2 is refused.
    bytesOf (laterVersion)[fixedLayoutSize + ControllerStateBlock::tagSize] = 2;
    EXPECT_EQ (restoreAndReadVolume (laterVersion.getData(), laterVersion.getSize()), std::make_pair (90, 12));
}

TEST (HostState, ControllerBlockLayoutAndOutOfRangeBytes)
{
    // Indices 0 to 127 are controllers, 128 to 255 aftertouch per key, 256 the pitch bend and 257
    // the channel pressure.
    ControllerStateBlock::Values values {};
    values[0] = 5;                       // CC# 0
    values[7] = 100;                     // VOLUME
    values[255] = 127;                   // AT# 127
    values[256] = 0x2ABC;                // pitch bend, 14 bits
    values[257] = 300;                   // channel pressure beyond its range

    juce::MemoryBlock block;
    block.append ("x", 1);
    ControllerStateBlock::append (values, block);
    ASSERT_EQ (block.getSize(), 1 + ControllerStateBlock::blockSize);

    const auto* bytes = bytesOf (block) + 1;
    // A 26-byte tag, version byte 1, then the values from byte 27 on.
    EXPECT_EQ (std::memcmp (bytes, "Prophet12VeltroControllers", 26), 0);
    EXPECT_EQ (bytes[26], 1);
    EXPECT_EQ (bytes[27], 5);
    EXPECT_EQ (bytes[27 + 7], 100);
    EXPECT_EQ (bytes[27 + 255], 127);
    // The pitch bend takes two bytes, high byte first: 0x2ABC is stored as 0x2A, then 0xBC;
    // channel pressure follows at 27 + 258.
    EXPECT_EQ (bytes[27 + 256], 0x2A);
    EXPECT_EQ (bytes[27 + 257], 0xBC);
    // The pressure of 300 is written as 127.
    EXPECT_EQ (bytes[27 + 258], 127);

    ControllerStateBlock::Values read {};
    ASSERT_TRUE (ControllerStateBlock::read (bytes, ControllerStateBlock::blockSize, read));
    // Reading gives back the clamped 127, so the expected values are changed to match.
    values[257] = 127;
    EXPECT_EQ (read, values);

    // Bytes from a file that lie beyond a value's range come back as its top.
    auto* writable = bytesOf (block) + 1;
    writable[27] = 0xFF;
    writable[27 + 256] = 0xFF;
    // These set controller 0 and both pitch-bend bytes to 0xFF.
    writable[27 + 257] = 0xFF;
    ASSERT_TRUE (ControllerStateBlock::read (writable, ControllerStateBlock::blockSize, read));
    EXPECT_EQ (read[0], 127);
    // 0xFF turns into 127 for a controller, and 0xFFFF into 16383 for the pitch bend.
    EXPECT_EQ (read[256], 16383);
}

TEST (HostState, SlotByteOutsideTheBankKeepsTheCurrentSlot)
{
    auto state = savedSession();

    for (const int slotByte : { 99, 200, 255 })
    {
        // The byte just before the block is the current slot; 99, 200 and 255 all lie outside
        // slots 0 to 98.
        bytesOf (state)[fixedLayoutSize - 1] = (uint8_t) slotByte;

        TempDataFolder folder;
        VeltroAudioProcessor target;
        target.setCurrentProgram (3);
        target.setStateInformation (state.getData(), (int) state.getSize());
        // The current program stays at 3, while the edit buffer is still loaded from offset
        // 101405.
        EXPECT_EQ (target.getCurrentProgram(), 3) << slotByte;
        EXPECT_EQ (std::memcmp (target.getSynthState().getProgramBank().getEditBuffer().data(), bytesOf (state) + 101405, 1024), 0);
    }
}

TEST (HostState, TheCurrentProgramAtStartUpIsSlotZero)
{
    TempDataFolder folder;
    VeltroAudioProcessor processor;
    auto& state = processor.getSynthState();
    const auto slot0 = state.getProgramBank().getSlot (0);

    EXPECT_EQ (state.getProgramBank().getEditBuffer(), slot0);
    EXPECT_EQ (state.getProgramBank().getEditBufferName().trimEnd(), processor.getProgramName (0));
    EXPECT_EQ (processor.getParameterText (0), ParDes::getValueText (13, slot0[0]));
    // At start-up no slot is current, even though the edit buffer holds slot 0, and no events are
    // posted.
    EXPECT_EQ (state.getCurrentSlot(), -1);
    EXPECT_TRUE (state.takeEvents().empty());

    // Saving the current program first thing stores that program, not zeros.
    juce::MemoryBlock chunk;
    processor.getCurrentProgramStateInformation (chunk);
    // The program chunk's record at offset 33 is slot 0's, and slot 0 itself is unchanged.
    EXPECT_EQ (std::memcmp (bytesOf (chunk) + 33, slot0.data(), 1024), 0);
    EXPECT_EQ (state.getProgramBank().getSlot (0), slot0);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
