/*
 * Gives each test a new, empty, uniquely named data folder that AppDataFolder points to while the
 * object lives, and deletes the folder afterwards.
 */
#pragma once

#include "storage/AppDataFolder.h"

#include <juce_core/juce_core.h>

/** A fresh, empty application-data folder for one test, removed afterwards. */
class TempDataFolder
{
public:
    TempDataFolder()
        : folder (juce::File::createTempFile ("quillon-data")),
          scopedOverride ((folder.createDirectory(), folder))
    {
    }

    ~TempDataFolder() { folder.deleteRecursively(); }

    const juce::File& get() const noexcept { return folder; }
    juce::File plugSettings (const juce::String& name) const { return folder.getChildFile ("PlugSettings").getChildFile (name); }

private:
    juce::File folder;
    AppDataFolder::ScopedOverride scopedOverride;
};
