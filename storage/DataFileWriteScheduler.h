#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

/** Runs a data-file write on the message thread a short while after the last
    request, so a burst of changes (a run of pastes, eight banks received one
    after the other) gives one write; but never later than maxDelayMs after the
    first request still unwritten, so changes that keep coming reach the disk
    all the same and a crash loses at most about a second of them.

    Threads: requestWrite from any thread (it only sets flags and posts one
    message, which the MIDI input thread may do); everything else on the
    message thread.
*/
class DataFileWriteScheduler : private juce::AsyncUpdater,
                               private juce::Timer
{
public:
    static constexpr int defaultIntervalMs = 200;
    static constexpr int defaultMaxDelayMs = 1000;
    /** Another process held the folder's lock: it is writing, and soon done. */
    static constexpr int busyRetryMs = 250;
    /** A write that failed is tried again after this long, not at once: the disk
        may stay full or the folder read-only for a while. */
    static constexpr int retryIntervalMs = 2000;

    explicit DataFileWriteScheduler (std::function<void()> writeToRun,
                                     int intervalMs = defaultIntervalMs,
                                     int maxDelayMs = defaultMaxDelayMs);
    ~DataFileWriteScheduler() override;

    /** Any thread: the write runs intervalMs after the last request, or maxDelayMs
        after the first unwritten one, whichever comes first. */
    void requestWrite();
    /** Message thread: runs a pending write now. */
    void flush();
    /** Message thread: the write could not be done; it runs again delayMs from
        now unless a request brings it forward. */
    void retryLater (int delayMs = retryIntervalMs);
    /** Message thread: forgets a pending write (the owner writes itself). */
    void cancel();
    bool isPending() const noexcept { return pending.load(); }

private:
    void handleAsyncUpdate() override;
    void timerCallback() override;
    void runWrite();

    std::function<void()> write;
    const int interval;
    const int maxDelay;
    std::atomic<bool> pending { false };
    // Millisecond counter of the first request not yet written; 0 when none.
    std::atomic<juce::uint32> firstRequestMs { 0 };

    JUCE_DECLARE_NON_COPYABLE (DataFileWriteScheduler)
};
