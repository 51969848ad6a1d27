#pragma once

#include <juce_core/juce_core.h>

/** An exclusive lock on one file, held through the operating system's own file
    lock (flock on Linux and macOS, LockFileEx on Windows). Every process that
    reaches the file, by any path, sees the lock, and the system releases it
    when the holding process dies. Two objects on one file exclude each other
    even inside one process.

    The file is made when missing and never removed: removing a lock file while
    another process waits on it would give the two of them different locks.

    Threads: any; one object to one thread.
*/
class SystemFileLock
{
public:
    explicit SystemFileLock (const juce::File& lockFile);
    ~SystemFileLock();

    /** False when the lock file could not be opened or made (a read-only folder). */
    bool isOpen() const noexcept;

    /** Takes the lock without waiting; false when another holder has it. */
    bool tryLock();
    void unlock();
    bool isLocked() const noexcept { return locked; }

private:
   #if JUCE_WINDOWS
    void* handle = nullptr;
   #else
    int descriptor = -1;
   #endif
    bool locked = false;

    JUCE_DECLARE_NON_COPYABLE (SystemFileLock)
};
