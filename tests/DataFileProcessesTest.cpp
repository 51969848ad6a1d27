#include "StoringProcess.h"
#include "TestRecords.h"

#include "storage/AppDataFolder.h"
#include "storage/DataFileLock.h"
#include "storage/DataPaths.h"
#include "synth/MidiCntrState.h"

#include <gtest/gtest.h>

#include <set>

// Separate processes on one data folder, as a musician running two hosts has
// them: the folder's lock must hold between processes, whatever path each took
// to the folder, a process killed mid-burst must have written all but its last
// second or so, and none may leave anything in the system's temporary folders.
namespace
{
    constexpr int processTimeoutMs = 120 * 1000;

    /** Regular files of the system's temporary folders named after this plug-in.
        Only names are compared: other tests running beside this one make and
        remove files of their own there all the time. (A build with a lock kept
        there, run beside this one on the same machine, shows here too.) */
    std::set<juce::String> ourFilesInSystemTemporaryFolders()
    {
        std::set<juce::String> names;
        const auto frameworkTemporary = juce::File::getSpecialLocation (juce::File::tempDirectory);

        for (const auto& folder : { juce::File ("/tmp"), juce::File ("/var/tmp"), frameworkTemporary })
            for (const auto& file : folder.findChildFiles (juce::File::findFiles, false))
                if (file.getFileName().containsIgnoreCase ("quillon"))
                    names.insert (file.getFullPathName());

        return names;
    }

    class DataFileProcesses : public ::testing::Test
    {
    protected:
        DataFileProcesses()
            : root (juce::File::createTempFile ("quillon-processes")),
              data (root.getChildFile ("data")),
              temporary (root.getChildFile ("tmp")),
              before (ourFilesInSystemTemporaryFolders())
        {
            data.createDirectory();
            temporary.createDirectory();
        }

        // Links are not followed: one of them leads back to the root.
        ~DataFileProcesses() override { root.deleteRecursively (false); }

        void expectNothingLeftInTemporaryFolders() const
        {
            const auto left = temporary.findChildFiles (juce::File::findFilesAndDirectories, true);
            EXPECT_TRUE (left.isEmpty()) << "left in the processes' own TMPDIR: " << left[0].getFullPathName();

            juce::StringArray added;

            for (const auto& name : ourFilesInSystemTemporaryFolders())
                if (before.count (name) == 0)
                    added.add (name);

            EXPECT_TRUE (added.isEmpty()) << "new in the system's temporary folders: " << added.joinIntoString (", ");
        }

        /** The stores a fresh instance does not find, as "bank:slot" names. */
        static juce::StringArray missingStores (const std::vector<StoringProcess::Store>& stores)
        {
            MidiCntrState fresh;
            juce::StringArray missing;

            for (const auto& store : stores)
                if (fresh.getBank (store.bank).getSlot (store.slot) != patternRecord (store.seed))
                    missing.add (juce::String (store.bank) + ":" + juce::String (store.slot));

            return missing;
        }

        juce::File root, data, temporary;
        std::set<juce::String> before;
    };
}

//==============================================================================
TEST_F (DataFileProcesses, ProcessesStoringThroughDifferentSpellingsOfTheFolderLoseNothing)
{
    const auto folderLink = root.getChildFile ("data-link");
    const auto homeLink = root.getChildFile ("home-link");
    ASSERT_TRUE (data.createSymbolicLink (folderLink, true));
    ASSERT_TRUE (root.createSymbolicLink (homeLink, true));

    // Two by the folder's own path, one by a link to it, one by a link to the
    // folder above it, as a host with another home would.
    const juce::File spellings[] = { data, data, folderLink, homeLink.getChildFile ("data") };
    const auto startFile = root.getChildFile ("start");
    std::vector<std::unique_ptr<StoringProcess>> processes;

    for (int i = 0; i < 4; ++i)
    {
        processes.push_back (std::make_unique<StoringProcess> (StoringProcess::Mode::contend, i, spellings[i], temporary, startFile));
        ASSERT_TRUE (processes.back()->hasStarted());
    }

    ASSERT_TRUE (startFile.create());

    for (auto& process : processes)
    {
        ASSERT_TRUE (process->waitForExit (processTimeoutMs));
        EXPECT_TRUE (process->exitedCleanly());
    }

    std::vector<StoringProcess::Store> stores;

    for (int i = 0; i < 4; ++i)
        for (const auto& store : StoringProcess::plannedStores (StoringProcess::Mode::contend, i))
            stores.push_back (store);

    const AppDataFolder::ScopedOverride scopedOverride (data);
    const auto missing = missingStores (stores);
    EXPECT_TRUE (missing.isEmpty()) << missing.size() << " of " << stores.size() << " stores lost: "
                                    << missing.joinIntoString (" ");

    expectNothingLeftInTemporaryFolders();
}

TEST_F (DataFileProcesses, AProcessKilledInABurstOfStoresHasWrittenAllButItsLastSecondAndAHalf)
{
    const auto progressFile = root.getChildFile ("progress");
    StoringProcess process (StoringProcess::Mode::burst, 0, data, temporary, progressFile);
    ASSERT_TRUE (process.hasStarted());

    // About three seconds of stores 30 ms apart, then SIGKILL: no unload, no flush.
    constexpr size_t storesBeforeKill = 100;
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) processTimeoutMs;

    while (StoringProcess::readProgress (progressFile).size() < storesBeforeKill)
    {
        ASSERT_FALSE (process.waitForExit (5)) << "the process ended before it was killed";
        ASSERT_LT (juce::Time::getMillisecondCounter(), end);
    }

    process.killNow();
    ASSERT_TRUE (process.wasKilled());

    // Measured against the process's own last store, not the kill: a process
    // the machine's load held back made neither stores nor writes meanwhile.
    const auto progress = StoringProcess::readProgress (progressFile);
    const auto planned = StoringProcess::plannedStores (StoringProcess::Mode::burst, 0);
    const auto cutOff = progress.back().timeMs - 1500.0;
    std::vector<StoringProcess::Store> owed;

    for (const auto& entry : progress)
        if (entry.timeMs < cutOff)
            owed.push_back (planned[(size_t) entry.index]);

    // At most about fifty stores fit in the last 1.5 s; the rest are owed.
    ASSERT_GE (owed.size(), (size_t) 25);

    const AppDataFolder::ScopedOverride scopedOverride (data);
    const auto missing = missingStores (owed);
    EXPECT_TRUE (missing.isEmpty()) << missing.size() << " of the " << owed.size()
                                    << " stores older than 1.5 s not on disk: " << missing.joinIntoString (" ");

    // The system let go of the dead process's lock.
    EXPECT_TRUE (DataFileLock (DataPaths::getBankDataFile()).isHeld());

    expectNothingLeftInTemporaryFolders();
}
