/*
 * Points HOME and the four XDG folder variables at subfolders of one folder for the object's
 * lifetime, remembering each variable's earlier state and restoring it in the destructor.
 */
#include "ScratchHome.h"

#include <cstdlib>

namespace
{
    const char* const variables[] = { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" };
}

ScratchHome::ScratchHome (const juce::File& folderToUse)
{
    if (folderToUse == juce::File())
    {
        // Only a folder made here is deleted again afterwards; a folder given by the caller is
        // kept.
        folder = juce::File::createTempFile ("quillon-editorshot-home");
        ownsFolder = true;
    }
    else
    {
        folder = folderToUse;
    }

    valid = folder.createDirectory().wasOk();

    if (! valid)
        return;

    const std::map<juce::String, juce::File> places {
        { "HOME", folder },
        { "XDG_CONFIG_HOME", folder.getChildFile (".config") },
        { "XDG_DATA_HOME", folder.getChildFile (".local/share") },
        { "XDG_CACHE_HOME", folder.getChildFile (".cache") },
        { "XDG_STATE_HOME", folder.getChildFile (".local/state") },
    };

    for (const auto* name : variables)
    {
        const auto* old = std::getenv (name);
        // Unset and set-but-empty are told apart, so the destructor either restores the old value
        // or removes the variable.
        wasSet[name] = old != nullptr;
        previous[name] = old != nullptr ? juce::String::fromUTF8 (old) : juce::String();

        const auto& place = places.at (name);
        place.createDirectory();
        setenv (name, place.getFullPathName().toRawUTF8(), 1);
    }
}

ScratchHome::~ScratchHome()
{
    if (! valid)
        return;

    for (const auto* name : variables)
    {
        if (wasSet[name])
            setenv (name, previous[name].toRawUTF8(), 1);
        else
            unsetenv (name);
    }

    if (ownsFolder)
        folder.deleteRecursively();
}
