#pragma once

#include "synth/Bank_Program.h"
#include "synth/CableListener.h"
#include "synth/KyrResor.h"
#include "synth/MIDI_PORTS_Control.h"
#include "synth/ProgramTransmitter.h"
#include "synth/MidiCntrStateListener.h"
#include "synth/ParDes.h"
#include "synth/ParameterDescriptorTable.h"
#include "synth/SynthEvent.h"
#include "synth/stateListener.h"
#include "storage/DataFileLock.h"
#include "storage/DataFileWriteScheduler.h"
#include "storage/SettingsBlock.h"
#include "storage/WindowLayoutFile.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

/** The plug-in's model of the synthesizer: edit buffer, eight banks, the
    "Program Bank" of host programs, global parameters, parameter tables,
    event queue and listener lists.

    Threads: constructed and destroyed on the message thread; entered from the
    message thread, the audio thread (renderHostMidi, host automation) and the
    MIDI input thread. One recursive lock guards the listener lists, note table,
    host MIDI queue, event queue, pending host changes and whole-record copies.
    Model listeners are called under it (they only schedule work), so a window
    that has unregistered is never called again. The audio thread's renderHostMidi
    only tries it.
*/
class MidiCntrState : public juce::MidiInputCallback,
                      public juce::ChangeBroadcaster
{
public:
    static constexpr int numBanks = 8;
    static constexpr int numPrograms = 792;
    static constexpr int globalParamsSize = 100;

    static constexpr int programNumberId = 1024;
    static constexpr int slider1Id = 1025;
    static constexpr int slider2Id = 1026;
    static constexpr int sliderPressureId = 1027;
    static constexpr int sliderLatch1Id = 1028;
    static constexpr int sliderLatch2Id = 1029;

    /** Pending host-change words whose index field has this bit set carry a host
        index of a controller parameter (624..881), not a ParamId. */
    static constexpr int controllerIndexFlag = 0x8000;

    MidiCntrState();
    ~MidiCntrState() override;

    //==============================================================================
    // Listeners. Adding ignores one already present; notification runs from the
    // most recently added to the first.
    void addListener (MidiCntrStateListener* listener);
    void removeListener (MidiCntrStateListener* listener);
    void addStateListener (stateListener* listener);
    void removeStateListener (stateListener* listener);
    void addCableListener (CableListener* listener);
    void removeCableListener (CableListener* listener);

    //==============================================================================
    // Events
    void postEvent (uint32_t code);
    void postStateEvent (uint32_t code);
    void postModWheelEvent (int channel, int value);
    /** Takes the whole event queue, leaving it empty. */
    std::vector<uint32_t> takeEvents();
    /** Swaps the event queue with the given (cleared) vector, so a reader can reuse its storage. */
    void takeEvents (std::vector<uint32_t>& destination);

    /** sendToSynth false for a change that came from the instrument or was already sent. */
    void callCableListeners (int paramId, int value, bool endGestureNow, bool sendToSynth = true);

    /** Appends index * 65536 + value and announces it with an asynchronous change message. */
    void queueHostParameterChange (int index, int value);
    /** The same for a controller host index (624..881): marked so the drain does not take it for a ParamId. */
    void queueHostControllerChange (int hostIndex, int value);
    void takePendingHostChanges (std::vector<uint32_t>& destination);

    //==============================================================================
    // Values
    int getParameterValue (int paramId) const;
    void setParameterValue (int paramId, int value);
    void setProgramIndex (int flatIndex);
    int getCurrentBank() const noexcept { return currentBank.load(); }
    int getCurrentProgram() const noexcept { return currentProgram.load(); }
    int getCurrentProgramIndex() const noexcept { return currentBank.load() * Bank_Program::numSlots + currentProgram.load(); }

    int getCurrentSlot() const noexcept { return currentSlot.load(); }
    /** The current slot with -1 read (and stored) as 0. */
    int getCurrentSlotForUse() noexcept;
    void setCurrentSlot (int slot) noexcept { currentSlot = slot; }

    void loadCurrentSlotToEditBuffer();
    void storeProgram (bool toBank, int bank, int slot, const uint8_t* data, size_t size);

    juce::String getProgramDisplayName (int flatIndex) const;

    float getEditorScale() const noexcept;
    void setEditorScale (float scale) noexcept { panelScale = scale; }

    int getSliderValue (int paramId) const noexcept;
    int getSentSliderValue (int paramId) const noexcept;

    //==============================================================================
    // Towards the instrument. Sending does nothing while no output port is open.
    void setParameterAndSend (int paramId, int value);
    void sendParameterNrpn (int paramId, int value);
    void selectProgram (int flatIndex, bool sendToSynth, bool notifyHost);
    void setSliderValue (int paramId, int value);
    void setSentSliderValue (int paramId, int value);
    void sendControlChange (int controller, int value);
    void sendPolyPressure (int note, int value);
    void sendChannelPressure (int value);
    void sendPitchBend (int value14);

    /** SysexRequestType 5 (a program: bank, program), 6 (the edit buffer), 14 (the
        globals); any other type sends nothing. */
    void sendRequest (int type, int bank, int program);
    /** Marks the instrument as not yet answered, posts globalDumpRequested, asks for the globals. */
    void requestGlobalDump();
    /** One block of CC 99, 98, 6, 38; the next parameter send repeats its NRPN number. */
    void sendNrpn (int number, int value);
    void notifyAndSendSlider (int channel, int paramId, int value, bool send, bool notify);
    /** Notes above 127 and channels above 16 are not sent. */
    void sendNoteOn (int channel, int note, int velocity);
    void sendNoteOff (int channel, int note);
    /** One program as a program dump (device 2A) addressed to a bank and program of the instrument. */
    void sendProgramDump (int bank, int program, const uint8_t* record, size_t size);
    /** The edit buffer as one edit-buffer dump (F0 01 2A 03, packed, F7): the instrument
        plays it without storing it. Only the user's SEND calls it. */
    void sendEditBufferDump();
    /** The write dialog's write: the edit buffer under the given name (cut to 16, padded,
        characters outside 20..159 as blanks) goes to user bank 0..3, program 0..98 as a
        program dump and into that bank slot; the edit buffer takes the name, and the
        window is told of both. False, and nothing happens, for a factory bank or a
        position out of range. Message thread. */
    bool writeEditBufferToProgram (int bank, int program, const juce::String& name);

    //==============================================================================
    // Bank transfers (message thread). A receive asks for program 0 of the bank and
    // goes on by itself as the dumps arrive; a transmit sends paced program dumps.
    // Both report programReceived per program and bankReceiveDone at the end.
    static constexpr int receiveOneBank = 0;
    static constexpr int receiveAllUserBanks = 777;
    static constexpr int receiveAllFactoryBanks = 778;
    static constexpr int transmitCurrentBank = 100;     // the bank shown (currentBank) to bank `bank`
    static constexpr int transmitAllFactoryBanks = 887;
    static constexpr int transmitAllUserBanks = 888;

    void beginTransfer (int kind, int bank);
    /** Ends a receive or stops a transmit (the window's CANCEL and its end of a transfer). */
    void endTransfer();
    void setTransferState (bool active, bool receiveMode, int kind);
    bool isTransferActive() const noexcept { return transferActive.load(); }
    bool isBankReceiveMode() const noexcept { return bankReceiveMode.load(); }
    int getTransferKind() const noexcept { return transferKind.load(); }
    int getTransferTicks() const noexcept { return transferTicks.load(); }
    void countTransferTick() noexcept { ++transferTicks; }
    ProgramTransmitter& getTransmitter() noexcept { return *transmitter; }

    //==============================================================================
    // MIDI ports (message thread)
    MIDI_PORTS_Control& getPorts() noexcept { return *ports; }
    void openMidiPort (bool isInput, int index);
    /** 1-based position of the first available device of that name; 0 for none or a name of two characters or fewer. */
    int findMidiInput (const juce::String& name);
    int findMidiOutput (const juce::String& name);
    /** 0 chooses "NONE"; k opens device k - 1. The choice is saved with loadOrSavePortSettings (1). */
    void selectMidiInput (int listIndex);
    void selectMidiOutput (int listIndex);
    /** Mode 0 loads the port settings file, 1 saves it; a missing file is written first. */
    void loadOrSavePortSettings (int mode);
    void loadPortSettings();
    void savePortSettings();
    /** The saved input name, output name, third name and SysEx buffer-size text. */
    juce::String getPortSetting (int index) const;
    /** Stops the input and closes both ports; no input callback runs once it returns. */
    void closeMidiPorts();

    //==============================================================================
    // From the instrument (MIDI input thread)
    std::array<uint8_t, globalParamsSize> getGlobalParams() const;
    int getGlobalParam (int index) const;
    /** Stores one global byte (the global settings page's edit); sends nothing. Any thread. */
    void setGlobalParam (int index, int value);
    bool isGlobalDumpReceived() const noexcept { return globalDumpReceived.load(); }
    bool isScanActive() const noexcept { return scanActive.load(); }
    void setScanActive (bool shouldBeActive) noexcept { scanActive = shouldBeActive; }

    //==============================================================================
    // Host side
    /** Audio thread: replaces the block's MIDI by the queued messages; while the lock is
        busy the block gets none and the queue waits for the next. Never blocks or allocates. */
    void renderHostMidi (juce::MidiBuffer& midi, int numSamples);
    void prepare (double newSampleRate, int newBlockSize);
    void resetNotesAndHostQueue();
    int getSampleRateIndex() const noexcept { return sampleRateIndex.load(); }
    double getSampleRate() const noexcept { return sampleRate.load(); }
    int getBlockSize() const noexcept { return blockSize.load(); }

    //==============================================================================
    // Records
    Bank_Program& getBank (int index) noexcept { return *banks[(size_t) juce::jlimit (0, numBanks - 1, index)]; }
    const Bank_Program& getBank (int index) const noexcept { return *banks[(size_t) juce::jlimit (0, numBanks - 1, index)]; }
    Bank_Program& getProgramBank() noexcept { return *programBank; }
    const Bank_Program& getProgramBank() const noexcept { return *programBank; }

    const ParameterDescriptorTable& getTables() const noexcept { return tables; }
    KyrResor& getImages() noexcept { return images; }
    const KyrResor& getImages() const noexcept { return images; }
    int getMidiChannel() const noexcept { return midiChannel.load(); }

    juce::CriticalSection& getLock() const noexcept { return lock; }

    //==============================================================================
    // Keyboard strip: the on-screen piano's start octave (0..6) and fixed velocity
    // (0..127; below 6 the piano takes it from the click height). They live here so
    // that they survive closing and reopening the editor. Message thread writes.
    static constexpr int maxKeyboardOctave = 6;
    int getKeyboardOctave() const noexcept { return keyboardOctave.load(); }
    void setKeyboardOctave (int octave) noexcept;
    int getKeyboardVelocity() const noexcept { return keyboardVelocity.load(); }
    void setKeyboardVelocity (int velocity) noexcept;
    /** The channel of every channel message from now on (1..16, clamped), kept in settings byte 6. */
    void setMidiChannel (int channel);

    //==============================================================================
    // Settings, bank data, window layout and the start-up program file
    /** Mode 0 loads the settings file (writing the defaults when it is missing); 1 saves
        the bytes this instance changed since it last read or wrote the file into the
        file as it is now, and writes nothing when it changed none. A save that finds
        the data folder's lock held keeps the changes and is tried again shortly. */
    void loadSaveSettingsFile (int mode);
    void resetSettingsBlock();
    int getSettingsByte (int position) const;
    void writeSettingsByte (int position, int value);
    int readSettingsInt (int position) const;
    void writeSettingsInt (int position, int value);
    SettingsBlock getSettingsBlock() const;
    bool isProgramChangeWithAutomation() const noexcept { return programChangeWithAutomation.load(); }
    /** Sets the option and its settings byte 7 (saved with the next settings save). */
    void setProgramChangeWithAutomation (bool shouldBeOn);
    /** The connection check's record of where the instrument answered (settings bytes
        0 and 1), saved to the settings file. Message thread: no file work on the MIDI thread. */
    void saveConnectionToSettings();

    /** The bytes of the bank data file; empty when it is missing or a folder. */
    std::vector<uint8_t> loadBankDataFile() const;
    /** "Proph12 Data>", the eight banks of 99 slots, "<Proph12 Data": 811,034 bytes. */
    std::vector<uint8_t> buildBankDataFile() const;
    /** Writes the bank slots this instance changed into the bank data file as it is on
        disk now (another instance may have written it since), under the data folder's
        lock; writes nothing when no slot changed. Message thread. False when the write
        failed or the lock stayed held (the changes stay marked and are tried again). */
    bool saveBankDataFile (DataFileLock::Wait wait = DataFileLock::Wait::brief);

    /** Any thread, no waiting: every slot of the bank changed and is not yet on disk. */
    void markBankChanged (int bankIndex) noexcept;
    /** Any thread, no waiting: one slot of a bank changed and is not yet on disk. */
    void markSlotChanged (int bankIndex, int slot) noexcept;
    /** Any thread: a change of the banks is complete; the bank data file is written
        on the message thread a short while later. */
    void bankChangeComplete();
    bool hasUnsavedBankChanges() const noexcept;
    /** Fills the eight banks at start-up: from an image of more than 1000 bytes every
        bank it holds whole, the factory contents for the others. Returns the number
        of banks taken from the image. */
    int fillBanksFromBankData (const std::vector<uint8_t>& image);

    /** Bank m (0..7) = factory bank n (0..3) of the built-in image. */
    void loadFactoryBankInto (int bankIndex, int factoryBank);
    /** Every slot of bank m (0..7) = the init program. */
    void initialiseBank (int bankIndex);
    /** Imports whole 1178-byte program dumps into bank m (0..7) in block order; returns how many. */
    int importSysexBank (int bankIndex, const std::vector<uint8_t>& dumps);
    /** The category byte of a bank slot (the bank browser's category menu). */
    void setBankSlotCategory (int bankIndex, int slot, int category);
    /** The "Program Bank": factory bank 0, or the init program in every slot and the edit buffer. */
    void resetProgramBank (bool useFactory);

    void loadWindowLayout();
    /** The same rule as the settings: only the values changed since this instance read
        or wrote the layout file go into it, and an unchanged layout writes nothing.
        False when it could not be written now (it is tried again). */
    bool saveWindowLayout (DataFileLock::Wait wait = DataFileLock::Wait::brief);
    WindowLayoutFile::Layout getWindowLayout() const;
    void setWindowLayout (const WindowLayoutFile::Layout& layout);
    /** The layout as last read from the file, which the window sizes its children by. */
    WindowLayoutFile::Layout getSavedWindowLayout() const;

    /** Applies the start-up program file to the current slot when it exists. */
    void loadPresetPatchFile();

    //==============================================================================
    // Window-only fields: kept by the model so they outlive the window (message thread).
    bool getUseLoadedData() const noexcept { return useLoadedData.load(); }
    void setUseLoadedData (bool shouldUse) noexcept { useLoadedData = shouldUse; }
    juce::Rectangle<int> getDisplayArea() const { const juce::ScopedLock sl (lock); return displayArea; }
    void setDisplayArea (juce::Rectangle<int> area) { const juce::ScopedLock sl (lock); displayArea = area; }
    float getActiveKeyboardScale() const noexcept { return activeKeyboardScale.load(); }
    void setActiveKeyboardScale (float scale) noexcept { activeKeyboardScale = scale; }

    //==============================================================================
    // Host state chunks
    static constexpr const char* bankChunkTag = "Prophet12VeltroBank";
    static constexpr const char* programChunkTag = "Prophet12VeltroSettings";
    static constexpr const char* chunkVersionTag = "Version100";
    static constexpr size_t bankChunkTagSize = 29;
    static constexpr size_t programChunkTagSize = 33;
    static constexpr size_t bankChunkSize = bankChunkTagSize + (size_t) Bank_Program::bankSize + (size_t) Bank_Program::programSize + 1;
    static constexpr size_t programChunkSize = programChunkTagSize + (size_t) Bank_Program::programSize;

    /** The BankChunk: tag, the 99 Program Bank slots, the edit buffer as it is now, the current slot. */
    void makeBankChunk (juce::MemoryBlock& block);
    /** Stores the 99 slots of a BankChunk; data too short to hold them is refused. A chunk
        of full length also brings back the current slot and the edit buffer (posting
        editBufferLoaded); nothing is sent to the instrument. */
    bool restoreBankChunk (const void* data, size_t size);
    /** The ProgramChunk of the edit buffer, which is also stored into the current slot. */
    void makeCurrentProgramChunk (juce::MemoryBlock& block);
    /** Puts a ProgramChunk's program into the current slot and the edit buffer (tag not compared). */
    bool restoreCurrentProgramChunk (const void* data, size_t size);
    /** The same for the start-up program file: applied only under the program chunk's tag. */
    bool loadProgramChunk (const void* data, size_t size);
    /** Empties the block, then writes the ProgramChunk tag and the 1024 program bytes. */
    static void makeProgramChunk (const uint8_t* program, size_t size, juce::MemoryBlock& block);

    // MidiInputCallback: everything the instrument sends, on the MIDI input thread.
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage (juce::MidiInput* source, const uint8_t* data, int numBytesSoFar, double timestamp) override;
    void handleSysex (const uint8_t* data, size_t size);
    void handleProgramDump (const uint8_t* data, size_t size);
    void handleControlChange (const juce::MidiMessage& message);

    void buildParameterTables();
    void buildNrpnMaps();

private:
    template <typename ListenerType>
    static void addUnique (std::vector<ListenerType*>& list, ListenerType* listener);

    void appendEvent (uint32_t code);
    void fillBanksAtStartup();
    void applyProgramToCurrentSlot (const uint8_t* program);
    void sendMidi (const juce::MidiMessage& message);

    void openMidiPortsAtStartup();
    void selectMidiPort (bool isInput, int listIndex);
    void appendToSysexBuffer (const uint8_t* data, size_t size);
    void handleProgramChange (int program);
    void handleGlobalDump (const uint8_t* data, size_t size);
    void continueBankReceive (int bank, int program);
    void storeConnectionInSettings();

    bool saveSettingsFile (DataFileLock::Wait wait);
    /** The scheduler's write: the changed bank slots, and a settings or layout save
        still owed. */
    void writePendingDataFiles();
    /** A write that could not be done now is tried again: soon when another process
        held the lock, later when the disk or folder failed. */
    void retryDataFileWrite (const DataFileLock& fileLock);
    /** How long a write waits for the folder's lock: the unload's files share one wait. */
    int dataFileLockWaitMs (DataFileLock::Wait wait) const;

    mutable juce::CriticalSection lock;

    std::vector<CableListener*> cableListeners;
    std::vector<stateListener*> stateListeners;
    std::vector<MidiCntrStateListener*> listeners;

    static constexpr size_t maxQueuedEvents = 4096;
    std::vector<uint32_t> events;
    std::vector<uint32_t> pendingHostChanges;

    ParameterDescriptorTable tables;
    KyrResor images;

    std::array<uint8_t, globalParamsSize> globalParams {};
    std::array<std::atomic<int>, 5> sliderValues {};
    std::array<std::atomic<int>, 3> sentSliderValues {};

    std::atomic<double> sampleRate { 44100.0 };
    std::atomic<int> blockSize { 0 };
    std::atomic<int> sampleRateIndex { 0 };
    std::atomic<int> midiChannel { 1 };
    std::atomic<int> currentSlot { -1 };
    std::atomic<int> currentBank { 0 };
    std::atomic<int> currentProgram { 0 };
    std::atomic<float> panelScale { 0.0f };
    std::atomic<int> keyboardOctave { 2 };
    std::atomic<int> keyboardVelocity { 100 };

    std::array<std::unique_ptr<Bank_Program>, numBanks> banks;
    std::unique_ptr<Bank_Program> programBank;

    SettingsBlock settings;
    // What this instance last read from or wrote to each file: its own changes are
    // the differences from these.
    std::vector<uint8_t> settingsOnDisk;
    // The channel byte was repaired at start-up, not chosen: it goes to a file that
    // still needs the repair, never over a channel another instance saved since.
    std::atomic<bool> channelRepairPending { false };
    std::vector<uint8_t> windowLayoutOnDisk;

    // A changed flag per bank slot, set by whichever thread stores and cleared by the
    // write: a slot another instance changed in the same bank is not written over.
    std::array<std::atomic<bool>, (size_t) numBanks * (size_t) Bank_Program::numSlots> changedSlots {};
    // Writes the bank data, and a settings or layout save that could not be done at
    // once, on the message thread shortly after a change.
    std::unique_ptr<DataFileWriteScheduler> dataFileWriter;
    std::atomic<bool> settingsSavePending { false };
    std::atomic<bool> layoutSavePending { false };
    // Millisecond counter at which the unload stops waiting for the lock; 0 before it.
    juce::uint32 unloadLockDeadline = 0;
    std::atomic<bool> programChangeWithAutomation { false };
    WindowLayoutFile::Layout windowLayout, savedWindowLayout;

    std::vector<uint8_t> noteStates;
    juce::MidiBuffer hostMidiQueue;

    // MIDI link. The ports go before the model is taken apart (closeMidiPorts).
    std::unique_ptr<MIDI_PORTS_Control> ports;
    std::unique_ptr<ProgramTransmitter> transmitter;
    juce::StringArray portSettings;

    std::atomic<bool> useLoadedData { false };
    juce::Rectangle<int> displayArea;
    std::atomic<float> activeKeyboardScale { 1.0f };

    std::atomic<bool> transferActive { false };
    std::atomic<bool> bankReceiveMode { false };
    std::atomic<int> transferKind { -1 };
    std::atomic<int> transferTicks { 0 };
    std::atomic<bool> scanActive { false };
    std::atomic<bool> globalDumpReceived { false };

    // Parameter send suppression, under the lock.
    int lastNrpnParam = -1;
    int lastNrpnDataMsb = 0;
    int lastNrpnDataLsb = 0;
    juce::MidiBuffer nrpnBlock;

    // Incoming assembly: touched only by the MIDI input thread.
    static constexpr size_t maxSysexSize = 4096;
    std::vector<uint8_t> sysexBuffer;

    struct NrpnRegisters
    {
        int numberMsb = 0xFF, numberLsb = 0xFF, dataMsb = 0, dataLsb = 0;
        int number = 0, value = 0;
    };

    NrpnRegisters nrpnIn;
    bool bankSelectPending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiCntrState)
};
