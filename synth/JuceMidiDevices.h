#pragma once

#include "synth/MidiDevices.h"

/** The system's MIDI devices through juce::MidiInput and juce::MidiOutput. Where
    the system has no MIDI service (no ALSA sequencer) the lists are empty and
    nothing opens.

    Threads: message thread, like the seam it implements.
*/
class JuceMidiDevices : public MidiDevices
{
public:
    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override;
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override;
    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) override;
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;
};
