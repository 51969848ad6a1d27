#include "storage/DataFileWriteScheduler.h"

DataFileWriteScheduler::DataFileWriteScheduler (std::function<void()> writeToRun, int intervalMs)
    : write (std::move (writeToRun)), interval (juce::jmax (1, intervalMs))
{
}

DataFileWriteScheduler::~DataFileWriteScheduler()
{
    cancel();
}

void DataFileWriteScheduler::requestWrite()
{
    pending = true;
    triggerAsyncUpdate();
}

void DataFileWriteScheduler::flush()
{
    if (pending.load())
        runWrite();
}

void DataFileWriteScheduler::retryLater()
{
    pending = true;
    startTimer (retryIntervalMs);
}

void DataFileWriteScheduler::cancel()
{
    cancelPendingUpdate();
    stopTimer();
    pending = false;
}

void DataFileWriteScheduler::handleAsyncUpdate()
{
    // Restarting the timer moves the write to the end of the burst.
    startTimer (interval);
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

    if (write != nullptr)
        write();
}
