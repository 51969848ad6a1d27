#pragma once

#include <juce_core/juce_core.h>

/** Keeps the plug-in instances of every process apart while one of them reads,
    merges and writes a data file of a data folder: one system-wide lock per
    folder, held for the life of the object.

    Threads: the message thread (all data-file writes run there).
*/
class DataFileLock
{
public:
    static constexpr int defaultTimeoutMs = 5000;

    /** Waits up to timeoutMs for the lock of the file's folder. */
    explicit DataFileLock (const juce::File& file, int timeoutMs = defaultTimeoutMs);
    ~DataFileLock();

    /** False when another process held it for the whole wait. */
    bool isHeld() const noexcept { return held; }

    /** The system-wide name of the lock of a file's folder. */
    static juce::String lockNameFor (const juce::File& file);

private:
    juce::InterProcessLock lock;
    bool held = false;

    JUCE_DECLARE_NON_COPYABLE (DataFileLock)
};
