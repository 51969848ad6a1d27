#include "storage/DataFileLock.h"

DataFileLock::DataFileLock (const juce::File& file, int timeoutMs)
    : lock (lockNameFor (file))
{
    held = lock.enter (timeoutMs);
}

DataFileLock::~DataFileLock()
{
    if (held)
        lock.exit();
}

juce::String DataFileLock::lockNameFor (const juce::File& file)
{
    // Named after the folder, not the file: the lock file lives in the system's
    // temporary folder, never beside the user's data.
    const auto folder = file.getParentDirectory().getFullPathName();
    return "quillon-data-" + juce::String::toHexString (folder.hashCode64());
}
