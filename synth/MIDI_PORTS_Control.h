#pragma once

#include "synth/MidiDeviceListEntry.h"
#include "synth/MidiDevices.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <vector>

/** The MIDI input and output ports the plug-in opens itself: the device lists,
    the open devices, the channel senders and the System Exclusive senders.

    Threads: lists, opening, closing and the paced sender on the message thread;
    the senders on any thread (message, audio, MIDI input). A read-write lock keeps
    the open output alive while a sender uses it.
*/
class MIDI_PORTS_Control : private juce::Timer
{
public:
    /** Longer System Exclusive messages are written in pieces of this size. */
    static constexpr int sysexPieceSize = 256;

    explicit MIDI_PORTS_Control (MidiDevices& devicesToUse = MidiDevices::getCurrent());
    ~MIDI_PORTS_Control() override;

    //==============================================================================
    // Device lists (message thread)
    void refreshInputNames();
    void refreshOutputNames();
    const juce::StringArray& getInputNames() const noexcept { return inputNames; }
    const juce::StringArray& getOutputNames() const noexcept { return outputNames; }

    juce::Array<juce::MidiDeviceInfo> getAvailableDevices (bool isInput);
    /** Rebuilds the entries when the system's list changed; an open device keeps its entry. */
    void refreshDeviceList (bool isInput);
    bool deviceListDiffers (bool isInput, const juce::Array<juce::MidiDeviceInfo>& devices) const;
    int getNumEntries (bool isInput) const noexcept;
    juce::String getEntryName (bool isInput, int index) const;

    //==============================================================================
    // Opening and closing (message thread)
    /** Opens entry `index` of the input list with the callback and starts it. */
    void openInput (int index, juce::MidiInputCallback* callback);
    /** Opens entry `index` of the output list and starts its background sending. */
    void openOutput (int index);
    void closeDevice (bool isInput, int index);
    void closeAll();

    bool isInputOpen() const noexcept { return inputOpen.load(); }
    bool isOutputOpen() const noexcept { return outputOpen.load(); }
    int getInputIndex() const noexcept { return inputIndex.load(); }
    int getOutputIndex() const noexcept { return outputIndex.load(); }

    /** The System Exclusive buffer-size option of the set-up; stored, not used for sending. */
    int getSysExBufferSize() const noexcept { return sysExBufferSize.load(); }
    void setSysExBufferSize (int option) noexcept { sysExBufferSize = option; }

    //==============================================================================
    // Senders (any thread). Nothing is sent while the output is not open.
    void sendProgramChange (int channel, int program);
    void sendControlChange (int channel, int controller, int value);
    void sendPolyPressure (int channel, int note, int value);
    void sendChannelPressure (int channel, int value);
    void sendPitchBend (int channel, int value14);
    void sendNoteOn (int channel, int note, int velocity);
    void sendNoteOff (int channel, int note);

    /** Queues the block for the device's background thread, to go out at once. */
    void sendBlock (const juce::MidiBuffer& buffer);
    /** Up to 256 bytes as one queued message; longer ones in 256-byte pieces straight
        from the calling thread, with the background thread paused meanwhile. */
    void sendSysex (const uint8_t* data, size_t size);

    //==============================================================================
    // Paced sender (message thread): one piece per timer tick.
    /** False when the output is not open or the message is empty. The first piece goes out at once. */
    bool startPacedSysex (const uint8_t* data, size_t size, int pieceSize, int intervalMs);
    bool isPacedSysexBusy() const noexcept { return pacedBusy.load(); }
    /** Sends what is left of the paced message now. */
    void finishPacedSysex();
    /** Drops what is left of the paced message. */
    void cancelPacedSysex();

private:
    void timerCallback() override;
    bool sendNextPacedPiece();
    void sendRawPiece (MidiOutputPort& device, const uint8_t* data, size_t size);
    void sendShort (int byte1, int byte2, int byte3, int numBytes);
    void detachOutput();
    void updateOpenIndices();

    static int channelOrNone (int channel) noexcept;

    MidiDevices& devices;

    juce::ReferenceCountedArray<MidiDeviceListEntry> inputDevices;
    juce::ReferenceCountedArray<MidiDeviceListEntry> outputDevices;
    juce::StringArray inputNames;
    juce::StringArray outputNames;

    // The entries that hold the open devices (message thread).
    MidiDeviceListEntry* openInputEntry = nullptr;
    MidiDeviceListEntry* openOutputEntry = nullptr;

    std::atomic<int> inputIndex { -1 };
    std::atomic<int> outputIndex { -1 };
    std::atomic<bool> inputOpen { false };
    std::atomic<bool> outputOpen { false };
    std::atomic<int> sysExBufferSize { 0 };

    // Senders read this under the read lock; opening and closing write it.
    juce::ReadWriteLock outputLock;
    MidiOutputPort* openOutputDevice = nullptr;
    // One System Exclusive message in pieces at a time.
    juce::CriticalSection sysexLock;

    // Paced sender (message thread).
    std::vector<uint8_t> pendingSysex;
    size_t pendingPosition = 0;
    size_t pendingPieceSize = (size_t) sysexPieceSize;
    std::atomic<bool> pacedBusy { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_PORTS_Control)
};
