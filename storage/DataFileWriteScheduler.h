#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

/** Runs a data-file write on the message thread a short while after the last
    request, so a burst of changes (a run of pastes, eight banks received one
    after the other) gives one write.

    Threads: requestWrite from any thread (it only sets a flag and posts one
    message, which the MIDI input thread may do); everything else on the
    message thread.
*/
class DataFileWriteScheduler : private juce::AsyncUpdater,
                               private juce::Timer
{
public:
    static constexpr int defaultIntervalMs = 200;
    /** A write that failed is tried again after this long, not at once: the disk
        may stay full or the folder locked for a while. */
    static constexpr int retryIntervalMs = 2000;

    explicit DataFileWriteScheduler (std::function<void()> writeToRun, int intervalMs = defaultIntervalMs);
    ~DataFileWriteScheduler() override;

    /** Any thread: the write runs intervalMs after the last request. */
    void requestWrite();
    /** Message thread: runs a pending write now. */
    void flush();
    /** Message thread: the write failed; it runs again retryIntervalMs from now
        unless a request brings it forward. */
    void retryLater();
    /** Message thread: forgets a pending write (the owner writes itself). */
    void cancel();
    bool isPending() const noexcept { return pending.load(); }

private:
    void handleAsyncUpdate() override;
    void timerCallback() override;
    void runWrite();

    std::function<void()> write;
    const int interval;
    std::atomic<bool> pending { false };

    JUCE_DECLARE_NON_COPYABLE (DataFileWriteScheduler)
};
