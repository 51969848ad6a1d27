#pragma once

#include <juce_core/juce_core.h>

/** The seam in front of the native open and save dialogs: FileMan asks the
    active dialog, which is the system's unless a test has put a scripted one in.

    Threads: message thread; the native dialogs run a modal loop.
*/
class FileDialog
{
public:
    virtual ~FileDialog() = default;

    /** One existing file; false when cancelled. */
    virtual bool browseForFileToOpen (const juce::String& title, const juce::String& patterns, juce::File& chosen) = 0;
    /** One file, with a warning before an existing one is overwritten; false when cancelled. */
    virtual bool browseForFileToSave (const juce::String& title, const juce::File& startFile,
                                      const juce::String& patterns, juce::File& chosen) = 0;

    /** The dialog in use: the override when one is set, else the native one. */
    static FileDialog& getActive();
    /** Not owned; nullptr restores the native dialogs. */
    static void setOverride (FileDialog* dialog);
};
