#pragma once

#include "storage/SystemFileLock.h"

#include <juce_core/juce_core.h>

/** Keeps the plug-in instances of every process apart while one of them reads,
    merges and writes a data file: one lock per data folder, held through a lock
    file inside that folder (SystemFileLock), so every process that reaches the
    folder, by whatever path, takes the same lock, and the system releases it
    when a holder dies. Held for the life of the object.

    A held lock means a live writer. A write on the message thread waits only
    briefly and, when the lock stays held, keeps its changes for a retry; only
    the last write at unload waits longer, and then goes ahead: its changes
    would otherwise be lost for certain, and the replace stays atomic. Nothing
    is ever written when the lock file cannot be made.

    Threads: the message thread (all data-file writes run there).
*/
class DataFileLock
{
public:
    static constexpr const char* lockFileName = "quillon.lock";
    /** Long enough for another process's read-merge-write of a data file. */
    static constexpr int briefWaitMs = 40;
    static constexpr int unloadWaitMs = 3000;

    enum class Wait
    {
        brief,      // the message thread while the instance lives
        atUnload    // the instance's last write
    };

    explicit DataFileLock (const juce::File& dataFile, Wait wait = Wait::brief);
    /** Waits at most waitMs (not at all when 0), for what is left of a longer wait. */
    DataFileLock (const juce::File& dataFile, Wait wait, int waitMs);
    ~DataFileLock();

    bool isHeld() const noexcept { return lock.isLocked(); }
    /** The lock file could not be made: nothing may be written. */
    bool isUnavailable() const noexcept { return ! lock.isOpen(); }
    /** Another process held the lock for the whole wait. */
    bool isBusy() const noexcept { return lock.isOpen() && ! lock.isLocked(); }
    /** The write may go ahead: the lock is held, or an unload's wait ran out. */
    bool mayWrite() const noexcept { return isHeld() || (wait == Wait::atUnload && isBusy()); }

    /** The lock file of a data file: in the data file's folder. */
    static juce::File lockFileFor (const juce::File& dataFile);

private:
    static juce::File prepareLockFile (const juce::File& dataFile);

    const Wait wait;
    SystemFileLock lock;

    JUCE_DECLARE_NON_COPYABLE (DataFileLock)
};
