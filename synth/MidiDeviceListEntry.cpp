/*
 * Holds one listed device with its opened input and output; each setter closes whatever it
 * replaces, and destruction closes the input before the output.
 */
#include "synth/MidiDeviceListEntry.h"

MidiDeviceListEntry::MidiDeviceListEntry (const juce::MidiDeviceInfo& deviceInfo)
    : info (deviceInfo)
{
}

MidiDeviceListEntry::~MidiDeviceListEntry()
{
    closeInput();
    closeOutput();
}

void MidiDeviceListEntry::setInput (std::unique_ptr<MidiInputPort> newInput)
{
    closeInput();
    input = std::move (newInput);
}

void MidiDeviceListEntry::setOutput (std::unique_ptr<MidiOutputPort> newOutput)
{
    closeOutput();
    output = std::move (newOutput);
}

void MidiDeviceListEntry::closeInput()
{
    if (input != nullptr)
    {
        // The input is stopped before it is deleted, so none of its callbacks runs while it is
        // being deleted.
        input->stop();
        input.reset();
    }
}

void MidiDeviceListEntry::closeOutput()
{
    output.reset();
}
