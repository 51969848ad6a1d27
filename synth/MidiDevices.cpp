/*
 * Serves the installed devices when a pointer is set, and otherwise one JUCE-backed instance that
 * is built on first use and kept until the process ends.
 */
#include "synth/MidiDevices.h"

#include "synth/JuceMidiDevices.h"

#include <atomic>

namespace
{
    std::atomic<MidiDevices*> installedDevices { nullptr };
}

MidiDevices& MidiDevices::getCurrent()
{
    if (auto* devices = installedDevices.load())
        return *devices;

    static JuceMidiDevices systemDevices;
    return systemDevices;
}

void MidiDevices::setCurrent (MidiDevices* devices) noexcept
{
    installedDevices = devices;
}
