#include "storage/SystemFileLock.h"

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <fcntl.h>
 #include <sys/file.h>
 #include <unistd.h>
 #include <cerrno>
#endif

#if JUCE_WINDOWS

SystemFileLock::SystemFileLock (const juce::File& lockFile)
{
    if (lockFile == juce::File())
        return;

    // Read access only: LockFileEx needs no more, and asking for write access would
    // fail on a lock file marked read-only and against any other program (a scanner,
    // a backup or sync tool) that has it open sharing reads only. Shared all ways,
    // so every process can open it and wait its turn.
    const auto opened = CreateFileW (lockFile.getFullPathName().toWideCharPointer(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);

    if (opened != INVALID_HANDLE_VALUE)
        handle = opened;
}

SystemFileLock::~SystemFileLock()
{
    unlock();

    if (handle != nullptr)
        CloseHandle ((HANDLE) handle);
}

bool SystemFileLock::isOpen() const noexcept
{
    return handle != nullptr;
}

bool SystemFileLock::tryLock()
{
    if (locked)
        return true;

    if (handle == nullptr)
        return false;

    OVERLAPPED overlapped {};
    locked = LockFileEx ((HANDLE) handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &overlapped) != 0;
    return locked;
}

void SystemFileLock::unlock()
{
    if (! locked)
        return;

    OVERLAPPED overlapped {};
    UnlockFileEx ((HANDLE) handle, 0, 1, 0, &overlapped);
    locked = false;
}

#else

SystemFileLock::SystemFileLock (const juce::File& lockFile)
{
    if (lockFile == juce::File())
        return;

    // flock, not fcntl: an fcntl lock belongs to the process, so a second instance
    // in the same host would share it, and closing any descriptor of the file
    // would drop it.
    do
        descriptor = ::open (lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    while (descriptor < 0 && errno == EINTR);
}

SystemFileLock::~SystemFileLock()
{
    unlock();

    if (descriptor >= 0)
        ::close (descriptor);
}

bool SystemFileLock::isOpen() const noexcept
{
    return descriptor >= 0;
}

bool SystemFileLock::tryLock()
{
    if (locked)
        return true;

    if (descriptor < 0)
        return false;

    int result = 0;

    do
        result = ::flock (descriptor, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);

    locked = result == 0;
    return locked;
}

void SystemFileLock::unlock()
{
    if (! locked)
        return;

    ::flock (descriptor, LOCK_UN);
    locked = false;
}

#endif
