#pragma once

#include "synth/MidiInputPort.h"
#include "synth/MidiOutputPort.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

/** Where the platform's MIDI ends: the lists of available devices and the opening
    of one by identifier. The plug-in uses the system's devices through JUCE; a test
    installs its own (a simulated instrument) before it builds a model.

    Threads: device lists and opening on the message thread.
*/
class MidiDevices
{
public:
    virtual ~MidiDevices() = default;

    virtual juce::Array<juce::MidiDeviceInfo> getAvailableInputs() = 0;
    virtual juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() = 0;

    /** Null when the device cannot be opened. The input is not started yet. */
    virtual std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) = 0;
    /** Null when the device cannot be opened. Its background thread is not started yet. */
    virtual std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) = 0;

    /** The devices that new port objects use: the system's unless a test installed others. */
    static MidiDevices& getCurrent();
    /** Installs the devices new port objects use; nullptr goes back to the system's.
        The caller keeps ownership and outlives every port object built meanwhile. */
    static void setCurrent (MidiDevices* devices) noexcept;
};
