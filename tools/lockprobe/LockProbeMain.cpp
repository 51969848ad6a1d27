#include "storage/DataFileLock.h"

#include <iostream>
#include <memory>
#include <vector>

// Takes the lock of a data file's folder as the plug-in does and says what it
// got, one line per event, flushed at once: the script reading the lines waits
// on them.
//   quillon-lockprobe try DATA_FILE... [--at-unload]
//       takes a lock for each data file in turn, keeping the earlier ones, as
//       instances in one process do; prints "held", "busy" or "unavailable" for
//       each and exits 0, 3 or 4 as for the last.
//   quillon-lockprobe hold DATA_FILE RELEASE_FILE [SECONDS]
//       as try, but keeps a held lock until RELEASE_FILE exists, then releases it,
//       prints "released" and stays until RELEASE_FILE is gone again, so that
//       another process can take the lock from a live one; exits 0, or 5 when a
//       wait took more than SECONDS (default 60).
namespace
{
    enum ExitCode
    {
        held = 0,
        usageError = 2,
        busy = 3,
        unavailable = 4,
        timedOut = 5
    };

    void print (const char* line)
    {
        std::cout << line << std::endl;
    }

    int usage()
    {
        std::cerr << "usage: quillon-lockprobe try DATA_FILE... [--at-unload]\n"
                     "       quillon-lockprobe hold DATA_FILE RELEASE_FILE [SECONDS]\n";
        return usageError;
    }

    int report (const DataFileLock& lock)
    {
        if (lock.isHeld())
        {
            print ("held");
            return held;
        }

        print (lock.isUnavailable() ? "unavailable" : "busy");
        return lock.isUnavailable() ? unavailable : busy;
    }

    bool waitForFile (const juce::File& file, bool toExist, int seconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (1, seconds) * 1000;

        while (file.exists() != toExist)
        {
            if (juce::Time::getMillisecondCounter() >= end)
            {
                print ("timed out");
                return false;
            }

            juce::Thread::sleep (5);
        }

        return true;
    }

    int hold (const juce::File& dataFile, const juce::File& releaseFile, int seconds)
    {
        {
            const DataFileLock lock (dataFile);
            const auto result = report (lock);

            if (result != held)
                return result;

            if (! waitForFile (releaseFile, true, seconds))
                return timedOut;
        }

        print ("released");
        return waitForFile (releaseFile, false, seconds) ? held : timedOut;
    }

    juce::File fileArgument (const char* path)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (path));
    }
}

int main (int argc, char* argv[])
{
    const juce::String command = argc > 1 ? argv[1] : "";

    const auto atUnload = argc > 2 && juce::String (argv[argc - 1]) == "--at-unload";
    const auto last = atUnload ? argc - 1 : argc;

    if (command == "try" && last > 2)
    {
        std::vector<std::unique_ptr<DataFileLock>> locks;
        auto result = (int) usageError;

        for (int i = 2; i < last; ++i)
        {
            locks.push_back (std::make_unique<DataFileLock> (fileArgument (argv[i]), atUnload ? DataFileLock::Wait::atUnload
                                                                                              : DataFileLock::Wait::brief));
            result = report (*locks.back());
        }

        return result;
    }

    if (command == "hold" && (argc == 4 || argc == 5))
    {
        return hold (fileArgument (argv[2]), fileArgument (argv[3]), argc == 5 ? juce::String (argv[4]).getIntValue() : 60);
    }

    return usage();
}
