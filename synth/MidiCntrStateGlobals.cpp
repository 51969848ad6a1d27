/*
 * Stores one global parameter byte under the model's lock.
 */
#include "synth/MidiCntrState.h"

void MidiCntrState::setGlobalParam (int index, int value)
{
    if (! juce::isPositiveAndBelow (index, globalParamsSize))
        return;

    const juce::ScopedLock sl (lock);
    // Only the low eight bits are kept, so 300 becomes 44.
    globalParams[(size_t) index] = (uint8_t) value;
}
