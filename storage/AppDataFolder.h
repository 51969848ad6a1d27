#pragma once

#include <juce_core/juce_core.h>

/** The user's application-data folder, under which every data file of the
    plug-in lies: the framework's userApplicationDataDirectory, unless a test
    has pointed it at a folder of its own.

    Threads: any. The override is set before models are built (test start-up)
    and read under a small lock.
*/
class AppDataFolder
{
public:
    /** The folder; an empty File when the system reports none. */
    static juce::File get();

    /** Points every later get() at the folder; an empty File stands for a system
        that reports no folder. */
    static void setOverride (const juce::File& folder);
    static void clearOverride();

    /** Sets an override for its lifetime and restores the previous state after. */
    class ScopedOverride
    {
    public:
        explicit ScopedOverride (const juce::File& folder);
        ~ScopedOverride();

    private:
        juce::File previous;
        bool hadOverride;

        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };

private:
    static bool getOverride (juce::File& folder);
};
