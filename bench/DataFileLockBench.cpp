#include "storage/DataFileLock.h"
#include "storage/SystemFileLock.h"

#include <benchmark/benchmark.h>

// What every data-file write pays for the lock when no other process holds it:
// the whole DataFileLock (folder check, lock file opened, locked, unlocked,
// closed), and the system lock's take and release alone on an open file.
namespace
{
    struct ScratchDataFolder
    {
        ScratchDataFolder()
            : folder (juce::File::createTempFile ("quillon-bench-lock")),
              dataFile (folder.getChildFile ("PlugSettings").getChildFile ("Ph12_data.dat"))
        {
            dataFile.getParentDirectory().createDirectory();
        }

        ~ScratchDataFolder() { folder.deleteRecursively(); }

        juce::File folder, dataFile;
    };
}

static void dataFileLock_TakeAndRelease (benchmark::State& state)
{
    ScratchDataFolder scratch;

    for (auto _ : state)
    {
        const DataFileLock lock (scratch.dataFile);

        if (! lock.isHeld())
        {
            state.SkipWithError ("the lock was not taken");
            break;
        }
    }
}
BENCHMARK (dataFileLock_TakeAndRelease)->Unit (benchmark::kMicrosecond);

static void systemFileLock_TryLockAndUnlock (benchmark::State& state)
{
    ScratchDataFolder scratch;
    SystemFileLock lock (DataFileLock::lockFileFor (scratch.dataFile));

    for (auto _ : state)
    {
        if (! lock.tryLock())
        {
            state.SkipWithError ("the lock was not taken");
            break;
        }

        lock.unlock();
    }
}
BENCHMARK (systemFileLock_TryLockAndUnlock)->Unit (benchmark::kMicrosecond);
