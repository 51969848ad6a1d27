/*
 * Opens the lock file beside a data file, creating its folder first, then tries to take the lock
 * every 2 ms until the wait runs out; when the lock file cannot be opened it logs, at most once a
 * minute, that writes there are skipped.
 */
#include "storage/DataFileLock.h"

#include <atomic>

namespace
{
    // A read-only folder would otherwise fill the log at every retry.
    void reportUnavailable (const juce::File& lockFile)
    {
        // 0 means nothing reported yet, so the first failure always logs.
        static std::atomic<juce::int64> lastReport { 0 };
        const auto now = juce::Time::currentTimeMillis();
        auto last = lastReport.load();

        if (last != 0 && now - last < 60 * 1000)
            return;

        // Of the callers that read the same old time, only the one whose exchange succeeds writes
        // the log.
        if (lastReport.compare_exchange_strong (last, now))
            juce::Logger::writeToLog ("Quillon: cannot make the lock file " + lockFile.getFullPathName()
                                      + "; the data files there are not written, the changes are kept in memory.");
    }
}

DataFileLock::DataFileLock (const juce::File& dataFile, Wait waitToUse)
    : DataFileLock (dataFile, waitToUse, waitToUse == Wait::atUnload ? unloadWaitMs : briefWaitMs)
{
}

DataFileLock::DataFileLock (const juce::File& dataFile, Wait waitToUse, int waitMs)
    : wait (waitToUse), lock (prepareLockFile (dataFile))
{
    if (! lock.isOpen())
    {
        // Without a data folder at all there is nothing to report: nothing is ever written.
        if (dataFile != juce::File())
            reportUnavailable (lockFileFor (dataFile));

        return;
    }

    // Negative waits count as 0: waitMs 0 gives one tryLock and then the break, and waitMs 40
    // retries for about 40 ms.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, waitMs);

    while (! lock.tryLock())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            break;

        juce::Thread::sleep (2);
    }
}

DataFileLock::~DataFileLock() = default;

juce::File DataFileLock::lockFileFor (const juce::File& dataFile)
{
    if (dataFile == juce::File())
        return {};

    return dataFile.getParentDirectory().getChildFile (lockFileName);
}

juce::File DataFileLock::prepareLockFile (const juce::File& dataFile)
{
    const auto lockFile = lockFileFor (dataFile);

    // The data folder may not exist before the first write.
    if (lockFile != juce::File())
        lockFile.getParentDirectory().createDirectory();

    return lockFile;
}
