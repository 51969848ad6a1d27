/*
 * Starts a copy of the running test executable as a child that stores programs through its own
 * MidiCntrState on a shared data folder, and runs that child side when main sees the marker
 * argument. The parent passes mode, index, data folder and control file as arguments, in the same
 * order runChild reads them back. It also points every temporary-folder variable at a given
 * folder. Afterwards it polls waitpid to learn whether the child returned 0 or was killed, and
 * readProgress parses a burst child's control file. Child exit codes are 0 when done, 2 for bad
 * arguments or mode, and 3 when the control file can't be awaited or opened.
 */
#include "StoringProcess.h"

#include "TestRecords.h"

#include "storage/AppDataFolder.h"
#include "synth/MidiCntrState.h"

#include <juce_events/juce_events.h>

#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

// Needed to copy the parent's environment into the child.
extern char** environ;

namespace
{
    // The argv[1] marker that both isChildCommand and the constructor use.
    constexpr const char* childCommand = "--storing-process";
    constexpr int contendStores = 40;
    constexpr int burstSpacingMs = 30;

    const char* modeName (StoringProcess::Mode mode)
    {
        return mode == StoringProcess::Mode::contend ? "contend" : "burst";
    }

    // Polls every 2 ms until the file exists; returns false once the millisecond counter passes
    // the deadline.
    bool waitForFile (const juce::File& file, int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! file.exists())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            juce::Thread::sleep (2);
        }

        return true;
    }

    int runContend (int index, const juce::File& startFile)
    {
        MidiCntrState model;

        // All processes start storing together, so their writes cross from the first.
        if (! waitForFile (startFile, 60 * 1000))
            return 3;

        for (const auto& store : StoringProcess::plannedStores (StoringProcess::Mode::contend, index))
        {
            const auto record = patternRecord (store.seed);
            // Each store is written to the bank file at once; the 1 ms dispatch lets queued
            // message-thread work run between stores.
            model.storeProgram (true, store.bank, store.slot, record.data(), record.size());
            model.saveBankDataFile();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }

        // What the lock kept back is written by the unload.
        return 0;
    }

    int runBurst (const juce::File& progressFile)
    {
        MidiCntrState model;
        // The parent reads this file while the child is still writing it.
        juce::FileOutputStream progress (progressFile);

        if (! progress.openedOk())
            return 3;

        int index = 0;

        for (const auto& store : StoringProcess::plannedStores (StoringProcess::Mode::burst, 0))
        {
            const auto record = patternRecord (store.seed);
            model.storeProgram (true, store.bank, store.slot, record.data(), record.size());

            // Logged after the store: the change is in the model from this time on.
            progress << juce::String (index++) << " " << juce::String (juce::Time::getMillisecondCounterHiRes(), 1) << "\n";
            // Flushed after every line so the parent sees each store as soon as it is made.
            progress.flush();

            // Runs the message loop for about 30 ms, which spaces the stores and lets the model's
            // scheduled writes happen.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (burstSpacingMs);
        }

        return 0;
    }
}

std::vector<StoringProcess::Store> StoringProcess::plannedStores (Mode mode, int processIndex)
{
    std::vector<Store> stores;

    if (mode == Mode::contend)
    {
        // Slots interleaved with the other processes' in the same two banks, so
        // every write has to keep what the others wrote.
        for (int k = 0; k < contendStores; ++k)
            stores.push_back ({ k % 2, processIndex + 4 * (k / 2), (unsigned) (5000 + processIndex * 100 + k) });
    }
    else
    {
        // Fills every slot of banks 4 to 7 in order: for i = numSlots + 2 that is bank 5, slot 2,
        // seed 9000 + i.
        for (int i = 0; i < 4 * Bank_Program::numSlots; ++i)
            stores.push_back ({ 4 + i / Bank_Program::numSlots, i % Bank_Program::numSlots, (unsigned) (9000 + i) });
    }

    return stores;
}

StoringProcess::StoringProcess (Mode mode, int processIndex, const juce::File& dataFolder, const juce::File& tempFolder,
                                const juce::File& controlFile)
{
    const auto program = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName().toStdString();
    // Argument positions 2 to 5 match what runChild reads, and runChild rejects fewer than 6
    // arguments.
    const std::vector<std::string> arguments { program, childCommand, modeName (mode), std::to_string (processIndex),
                                               dataFolder.getFullPathName().toStdString(),
                                               controlFile.getFullPathName().toStdString() };

    // The same environment but for the temporary folder, which must stay empty.
    std::vector<std::string> environment;

    for (auto** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string variable (*entry);

        // rfind from position 0 only tests for a prefix, so every TMPDIR, TMP and TEMP entry is
        // dropped and everything else is passed on.
        if (variable.rfind ("TMPDIR=", 0) != 0 && variable.rfind ("TMP=", 0) != 0 && variable.rfind ("TEMP=", 0) != 0)
            environment.push_back (variable);
    }

    for (const auto* name : { "TMPDIR=", "TMP=", "TEMP=" })
        environment.push_back (name + tempFolder.getFullPathName().toStdString());

    // These pointers point into the strings above, which stay alive until posix_spawn has
    // returned; both arrays need the null terminator added below.
    std::vector<char*> argv, envp;

    for (const auto& argument : arguments)
        argv.push_back (const_cast<char*> (argument.c_str()));

    for (const auto& variable : environment)
        envp.push_back (const_cast<char*> (variable.c_str()));

    argv.push_back (nullptr);
    envp.push_back (nullptr);

    // On failure pid stays -1, so hasStarted is false and the destructor, wait and kill do
    // nothing.
    if (posix_spawn (&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
}

StoringProcess::~StoringProcess()
{
    if (hasStarted() && ! exited)
        killNow();
}

bool StoringProcess::waitForExit (int timeoutMs)
{
    if (! hasStarted())
        return false;

    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! exited)
    {
        // WNOHANG returns 0 while the child still runs. Reaping it fills status; an error other
        // than EINTR also ends the wait.
        const auto result = ::waitpid (pid, &status, WNOHANG);

        if (result == pid || (result < 0 && errno != EINTR))
        {
            exited = true;
            break;
        }

        // On timeout, exited stays false, so a later call can resume waiting.
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::Thread::sleep (2);
    }

    return true;
}

bool StoringProcess::exitedCleanly() const noexcept
{
    return exited && WIFEXITED (status) && WEXITSTATUS (status) == 0;
}

void StoringProcess::killNow()
{
    if (! hasStarted() || exited)
        return;

    ::kill (pid, SIGKILL);

    // A killed process ends at once; only a zombie reaper could make this wait.
    while (! waitForExit (60 * 1000))
    {
    }
}

bool StoringProcess::wasKilled() const noexcept
{
    return exited && WIFSIGNALED (status) && WTERMSIG (status) == SIGKILL;
}

std::vector<StoringProcess::Progress> StoringProcess::readProgress (const juce::File& controlFile)
{
    std::vector<Progress> entries;
    auto text = controlFile.loadFileAsString();

    // A line still being written is not counted yet.
    text = text.upToLastOccurrenceOf ("\n", false, false);

    for (const auto& line : juce::StringArray::fromLines (text))
    {
        const auto fields = juce::StringArray::fromTokens (line, " ", "");

        // Only lines of exactly an index and a time count: "3 1234.5" becomes {3, 1234.5}.
        if (fields.size() == 2)
            entries.push_back ({ fields[0].getIntValue(), fields[1].getDoubleValue() });
    }

    return entries;
}

//==============================================================================
bool StoringProcess::isChildCommand (int argc, char** argv)
{
    return argc >= 2 && juce::String (argv[1]) == childCommand;
}

int StoringProcess::runChild (int argc, char** argv)
{
    if (argc < 6)
        return 2;

    const juce::String mode (argv[2]);
    const auto index = juce::String (argv[3]).getIntValue();
    // Set before any model is created, so the child's storage resolves inside the shared folder.
    AppDataFolder::setOverride (juce::File (juce::String (argv[4])));
    const juce::File controlFile { juce::String (argv[5]) };

    if (mode == modeName (Mode::contend))
        return runContend (index, controlFile);

    if (mode == modeName (Mode::burst))
        return runBurst (controlFile);

    return 2;
}
