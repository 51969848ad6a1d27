#pragma once

#include "synth/MidiInputPort.h"
#include "synth/MidiOutputPort.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

/** One device of the system's MIDI input or output list: its name and identifier
    and the device while it is open. Releasing the last reference closes it.

    Threads: message thread (the port object's lists); the port object guards the
    open output against senders on other threads.
*/
class MidiDeviceListEntry : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<MidiDeviceListEntry>;

    explicit MidiDeviceListEntry (const juce::MidiDeviceInfo& deviceInfo);
    ~MidiDeviceListEntry() override;

    const juce::MidiDeviceInfo& getInfo() const noexcept { return info; }
    const juce::String& getName() const noexcept { return info.name; }
    const juce::String& getIdentifier() const noexcept { return info.identifier; }

    MidiInputPort* getInput() const noexcept { return input.get(); }
    MidiOutputPort* getOutput() const noexcept { return output.get(); }

    /** Keeps the opened device; one held before is stopped and deleted. */
    void setInput (std::unique_ptr<MidiInputPort> newInput);
    void setOutput (std::unique_ptr<MidiOutputPort> newOutput);

    /** Stops and deletes the input; no callback of it runs afterwards. */
    void closeInput();
    /** Deletes the output, which stops its background thread. */
    void closeOutput();

private:
    juce::MidiDeviceInfo info;
    std::unique_ptr<MidiInputPort> input;
    std::unique_ptr<MidiOutputPort> output;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiDeviceListEntry)
};
