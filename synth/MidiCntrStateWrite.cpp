/*
 * Stores the edit buffer, renamed, into a slot of banks 0 to 3, and returns false for any other
 * bank or slot. The renamed record also replaces the edit buffer. The slot is then marked and the
 * bank change completed, a program dump goes to the instrument and two events are posted.
 */
#include "synth/MidiCntrState.h"

#include "synth/DSI_Program.h"

bool MidiCntrState::writeEditBufferToProgram (int bank, int program, const juce::String& name)
{
    // The instrument's factory banks cannot be written.
    if (! juce::isPositiveAndBelow (bank, 4) || ! juce::isPositiveAndBelow (program, Bank_Program::numSlots))
        return false;

    DSI_Program written;

    {
        const juce::ScopedLock sl (lock);
        const auto editBuffer = programBank->getEditBuffer();
        written.setData (editBuffer.data(), editBuffer.size());
    }

    written.setName (name);
    const auto record = written.getData();

    {
        const juce::ScopedLock sl (lock);
        programBank->setEditBuffer (record.data(), record.size());
        banks[(size_t) bank]->setSlot (program, record.data(), record.size());
    }

    markSlotChanged (bank, program);
    bankChangeComplete();
    sendProgramDump (bank, program, record.data(), record.size());
    postEvent (SynthEvent::bankSlotStored);
    postEvent (SynthEvent::editBufferLoaded);
    return true;
}
