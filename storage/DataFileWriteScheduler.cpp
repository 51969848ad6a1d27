#include "storage/DataFileWriteScheduler.h"

namespace
{
    juce::uint32 nowMs() noexcept
    {
        // 0 stands for "no request".
        return juce::jmax ((juce::uint32) 1, juce::Time::getMillisecondCounter());
    }
}

DataFileWriteScheduler::DataFileWriteScheduler (std::function<void()> writeToRun, int intervalMs, int maxDelayMs)
    : write (std::move (writeToRun)),
      interval (juce::jmax (1, intervalMs)),
      maxDelay (juce::jmax (interval, maxDelayMs))
{
}

DataFileWriteScheduler::~DataFileWriteScheduler()
{
    cancel();
}

void DataFileWriteScheduler::requestWrite()
{
    juce::uint32 none = 0;
    firstRequestMs.compare_exchange_strong (none, nowMs());
    pending = true;
    triggerAsyncUpdate();
}

void DataFileWriteScheduler::flush()
{
    if (pending.load())
        runWrite();
}

void DataFileWriteScheduler::retryLater (int delayMs)
{
    // Changes that come after the failure get a whole delay of their own.
    firstRequestMs = nowMs();
    pending = true;
    startTimer (juce::jmax (1, delayMs));
}

void DataFileWriteScheduler::cancel()
{
    cancelPendingUpdate();
    stopTimer();
    pending = false;
    firstRequestMs = 0;
}

void DataFileWriteScheduler::handleAsyncUpdate()
{
    // Each request moves the write to the end of the burst, but not past the
    // deadline of the oldest unwritten change.
    const auto first = firstRequestMs.load();
    const auto waited = first != 0 ? (int) (nowMs() - first) : 0;
    const auto untilDeadline = maxDelay - waited;

    startTimer (juce::jlimit (1, interval, untilDeadline));
}

void DataFileWriteScheduler::timerCallback()
{
    runWrite();
}

void DataFileWriteScheduler::runWrite()
{
    stopTimer();
    cancelPendingUpdate();
    pending = false;
    firstRequestMs = 0;

    if (write != nullptr)
        write();
}
