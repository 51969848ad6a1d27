#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

#include <vector>

/** The test program started again as a separate process that stores programs
    through a plug-in model of its own, as a second host (or DAW) on the same
    data folder would. The process tests start several at once; the child side
    runs from the test program's main before any test.

    Modes:
      contend  waits for the control file to appear (so all start together),
               then stores 40 programs into this process's own slots of user
               banks 1 and 2, each written at once, so the processes' writes
               keep crossing; then the model is unloaded and the process exits.
      burst    programs about every 30 ms into the factory banks, one slot each,
               written by the model's own schedule; each store is logged to the
               control file with the time it was made. Ends only when killed
               (or after the last slot).

    POSIX only (posix_spawn, SIGKILL). Threads: the test's thread.
*/
class StoringProcess
{
public:
    enum class Mode
    {
        contend,
        burst
    };

    struct Store
    {
        int bank, slot;
        unsigned seed;   // of the record stored (patternRecord)
    };

    /** Every store a process of this mode and number makes, in order. */
    static std::vector<Store> plannedStores (Mode mode, int processIndex);

    /** Starts the process on the data folder (as spelled) with its own temporary
        folder in TMPDIR, TMP and TEMP. */
    StoringProcess (Mode mode, int processIndex, const juce::File& dataFolder, const juce::File& tempFolder,
                    const juce::File& controlFile);
    /** A process still running is killed: none outlives its test. */
    ~StoringProcess();

    bool hasStarted() const noexcept { return pid > 0; }
    /** Waits for the process to end, at most timeoutMs; false when it still runs. */
    bool waitForExit (int timeoutMs);
    bool hasExited() const noexcept { return exited; }
    /** True once the process ended by returning 0. */
    bool exitedCleanly() const noexcept;
    /** Kills the process with SIGKILL and waits for it to end. */
    void killNow();
    bool wasKilled() const noexcept;

    /** A burst process's control file so far: store index and the child's steady
        clock in milliseconds when the store was made. */
    struct Progress
    {
        int index;
        double timeMs;
    };
    static std::vector<Progress> readProgress (const juce::File& controlFile);

    //==============================================================================
    /** The child side: true when main was started as a storing process. */
    static bool isChildCommand (int argc, char** argv);
    /** Runs the child (the message manager exists); the process's exit code. */
    static int runChild (int argc, char** argv);

private:
    pid_t pid = -1;
    int status = 0;
    bool exited = false;

    JUCE_DECLARE_NON_COPYABLE (StoringProcess)
};
