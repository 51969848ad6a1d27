#pragma once

#include <juce_core/juce_core.h>

#include <map>

/** A fresh home folder for one run: HOME and the XDG folders point into it
    while the object lives, so the hosted plug-in reads and writes its data
    files there and never touches the user's. Set it up before a plug-in is
    loaded. Message thread only (it changes the process environment). */
class ScratchHome
{
public:
    /** Uses the folder when given (created if missing, kept afterwards), else a
        new temporary folder that is deleted again. */
    explicit ScratchHome (const juce::File& folderToUse = {});
    ~ScratchHome();

    const juce::File& getFolder() const noexcept { return folder; }
    bool isValid() const noexcept { return valid; }

private:
    juce::File folder;
    bool ownsFolder = false;
    bool valid = false;
    std::map<juce::String, juce::String> previous;
    std::map<juce::String, bool> wasSet;

    JUCE_DECLARE_NON_COPYABLE (ScratchHome)
};
