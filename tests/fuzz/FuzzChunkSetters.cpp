/*
 * Drives the processor's bank and program state setters with raw host bytes, then with bytes
 * framed behind the chunk tags, and checks the refusal rules, the fixed getter sizes and the
 * parameter range. One processor is built on first use and kept for the whole run, so state left
 * by earlier inputs carries into later ones. Slot bytes and the edit buffer are snapshotted first,
 * so a short chunk can be shown to leave them alone. The raw setters run first, then a framed
 * setter, a program change and finally the getters.
 */
#include "FuzzSupport.h"

#include "plugin/ControllerStateBlock.h"
#include "plugin/VeltroAudioProcessor.h"

// The processor's two state setters with data from a host: any bytes, and
// bytes framed as the two chunks (correct tags, whole sizes) so both the
// refusal and the taking paths run.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::initialiseOnce();
    static auto* processorInstance = new VeltroAudioProcessor();
    auto& processor = *processorInstance;
    auto& state = processor.getSynthState();

    // The setters read from a heap vector exactly the size of the input rather than the fuzzer's
    // buffer.
    const auto raw = FuzzSupport::exactCopy (data, size);
    const auto slotsBefore = state.getProgramBank().getSlotBytes();
    const auto editBefore = state.getProgramBank().getEditBuffer();

    processor.setStateInformation (raw.data(), (int) raw.size());

    // A chunk shorter than the tag plus one bank cannot hold a whole bank, so the slots must still
    // equal the snapshot.
    if (size < MidiCntrState::bankChunkTagSize + (size_t) Bank_Program::bankSize && state.getProgramBank().getSlotBytes() != slotsBefore)
        FuzzSupport::fail ("short bank chunk changed the slots");

    processor.setCurrentProgramStateInformation (raw.data(), (int) raw.size());

    if (size < MidiCntrState::programChunkSize && state.getProgramBank().getEditBuffer() != editBefore)
        FuzzSupport::fail ("short program chunk changed the edit buffer");

    if (size > 0)
    {
        // Mode 0, a third of first-byte values, builds a bank chunk; modes 1 and 2 build a program
        // chunk.
        const auto mode = data[0] % 3;
        juce::MemoryBlock framed;

        if (mode == 0)
        {
            framed.append (MidiCntrState::bankChunkTag, 19);
            framed.append (MidiCntrState::chunkVersionTag, 10);
            framed.append (data, size);
            // Cut to at most the bank chunk size, then zero-padded: an even first byte gives
            // exactly bankChunkSize, an odd one anything from 1024 bytes short up to full size.
            framed.setSize (juce::jmin (framed.getSize(), MidiCntrState::bankChunkSize), true);
            framed.ensureSize (MidiCntrState::bankChunkSize - (size_t) (data[0] & 1) * 1024, true);
            processor.setStateInformation (framed.getData(), (int) framed.getSize());
        }
        else
        {
            framed.append (MidiCntrState::programChunkTag, 23);
            framed.append (MidiCntrState::chunkVersionTag, 10);
            // The program payload is capped at one program and zero-padded up to the chunk size.
            framed.append (data, juce::jmin (size, (size_t) Bank_Program::programSize));
            framed.ensureSize (MidiCntrState::programChunkSize, true);
            processor.setCurrentProgramStateInformation (framed.getData(), (int) framed.getSize());
        }

        // Program numbers 0..98 from the first byte.
        processor.setCurrentProgram (data[0] % 99);
    }

    juce::MemoryBlock out;
    processor.getStateInformation (out);

    // The bank getter writes the bank chunk followed by the controller block, so its size never
    // depends on what was restored.
    if (out.getSize() != MidiCntrState::bankChunkSize + ControllerStateBlock::blockSize)
        FuzzSupport::fail ("bank chunk size");

    // Whatever was restored, the host reads every parameter inside 0..1.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    for (int index = 0; index < VeltroAudioProcessor::numHostParameters; ++index)
    {
        const auto value = processor.getParameter (index);

        // Written as a negated range test so that a NaN fails as well.
        if (! (value >= 0.0f && value <= 1.0f))
            FuzzSupport::fail ("parameter outside 0..1 after a restore");
    }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    processor.getCurrentProgramStateInformation (out);

    if (out.getSize() != MidiCntrState::programChunkSize)
        FuzzSupport::fail ("program chunk size");

    // Takes the events this input queued on the long-lived state.
    state.takeEvents();
    return 0;
}
