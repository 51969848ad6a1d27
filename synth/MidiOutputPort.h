#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** An opened MIDI output device behind the device seam: the system's MIDI output
    in the plug-in, a simulated instrument in the tests. Queued blocks go out on
    the device's background sending thread while that thread runs.

    Threads: any thread sends; the device serialises its queue with its own lock.
    Deleting the device stops its background thread.
*/
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;

    /** Sends at once from the calling thread. */
    virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
    /** Queues the block for the background thread, sample 0 at the given millisecond counter. */
    virtual void sendBlockOfMessages (const juce::MidiBuffer& buffer, double millisecondCounterToStartAt,
                                      double samplesPerSecondForBuffer) = 0;
    virtual void clearAllPendingMessages() = 0;
    virtual void startBackgroundThread() = 0;
    /** Waits for the thread to finish what it is sending. */
    virtual void stopBackgroundThread() = 0;
    virtual bool isBackgroundThreadRunning() const = 0;
};
