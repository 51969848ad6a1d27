/*
 * Holds one process-wide override of the data folder behind a spin lock: get() returns the
 * override while one is active and the system folder otherwise, and ScopedOverride saves the
 * current override, sets its own, and on destruction restores the saved one or clears it.
 */
#include "storage/AppDataFolder.h"

namespace
{
    struct OverrideState
    {
        juce::SpinLock lock;
        bool active = false;
        juce::File folder;
    };

    OverrideState& overrideState()
    {
        // A function-local static is built on first use, so callers during static initialisation
        // still find it ready.
        static OverrideState state;
        return state;
    }
}

bool AppDataFolder::getOverride (juce::File& folder)
{
    auto& state = overrideState();
    const juce::SpinLock::ScopedLockType sl (state.lock);
    folder = state.folder;
    return state.active;
}

juce::File AppDataFolder::get()
{
    juce::File folder;

    if (getOverride (folder))
        return folder;

    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

void AppDataFolder::setOverride (const juce::File& folder)
{
    auto& state = overrideState();
    const juce::SpinLock::ScopedLockType sl (state.lock);
    state.active = true;
    state.folder = folder;
}

void AppDataFolder::clearOverride()
{
    auto& state = overrideState();
    const juce::SpinLock::ScopedLockType sl (state.lock);
    state.active = false;
    state.folder = juce::File();
}

AppDataFolder::ScopedOverride::ScopedOverride (const juce::File& folder)
    : hadOverride (getOverride (previous))
{
    setOverride (folder);
}

AppDataFolder::ScopedOverride::~ScopedOverride()
{
    if (hadOverride)
        setOverride (previous);
    else
        clearOverride();
}
