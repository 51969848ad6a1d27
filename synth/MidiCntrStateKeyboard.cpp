/*
 * Clamping setters for the keyboard octave (0 to maxKeyboardOctave), velocity (0 to 127) and MIDI
 * channel (1 to 16); only the channel is also written to the settings block.
 */
#include "synth/MidiCntrState.h"

void MidiCntrState::setKeyboardOctave (int octave) noexcept
{
    keyboardOctave = juce::jlimit (0, maxKeyboardOctave, octave);
}

void MidiCntrState::setKeyboardVelocity (int velocity) noexcept
{
    keyboardVelocity = juce::jlimit (0, 127, velocity);
}

void MidiCntrState::setMidiChannel (int channel)
{
    const auto clamped = juce::jlimit (1, 16, channel);
    midiChannel = clamped;
    channelRepairPending = false;
    writeSettingsByte (SettingsBlock::midiChannelByte, clamped);
}
