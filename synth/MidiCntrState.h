#pragma once

#include "synth/Bank_Program.h"
#include "synth/CableListener.h"
#include "synth/KyrResor.h"
#include "synth/MidiCntrStateListener.h"
#include "synth/ParDes.h"
#include "synth/ParameterDescriptorTable.h"
#include "synth/SynthEvent.h"
#include "synth/stateListener.h"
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
    host MIDI queue, event queue, pending host changes and whole-record copies;
    listener calls happen outside it.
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

    void callCableListeners (int paramId, int value, bool endGestureNow);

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

    //==============================================================================
    // Host side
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
    // Settings, bank data, window layout and the start-up program file
    /** Mode 0 loads the settings file (writing the defaults when it is missing), 1 saves it. */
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

    /** The bytes of the bank data file; empty when it is missing or a folder. */
    std::vector<uint8_t> loadBankDataFile() const;
    /** "Proph12 Data>", the eight banks of 99 slots, "<Proph12 Data": 811,034 bytes. */
    std::vector<uint8_t> buildBankDataFile() const;
    bool saveBankDataFile() const;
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
    /** The "Program Bank": factory bank 0, or the init program in every slot and the edit buffer. */
    void resetProgramBank (bool useFactory);

    void loadWindowLayout();
    void saveWindowLayout();
    WindowLayoutFile::Layout getWindowLayout() const;
    void setWindowLayout (const WindowLayoutFile::Layout& layout);
    /** The layout as last read from the file, which the window sizes its children by. */
    WindowLayoutFile::Layout getSavedWindowLayout() const;

    /** Applies the start-up program file to the current slot when it exists. */
    void loadPresetPatchFile();

    //==============================================================================
    // Host state chunks
    static constexpr const char* bankChunkTag = "Prophet12VeltroBank";
    static constexpr const char* programChunkTag = "Prophet12VeltroSettings";
    static constexpr const char* chunkVersionTag = "Version100";
    static constexpr size_t bankChunkTagSize = 29;
    static constexpr size_t programChunkTagSize = 33;
    static constexpr size_t bankChunkSize = bankChunkTagSize + (size_t) Bank_Program::bankSize + (size_t) Bank_Program::programSize + 1;
    static constexpr size_t programChunkSize = programChunkTagSize + (size_t) Bank_Program::programSize;

    /** The BankChunk: tag, the 99 Program Bank slots, the current program, the current slot. */
    void makeBankChunk (juce::MemoryBlock& block);
    /** Stores the 99 slots of a BankChunk; data too short to hold them is refused. */
    bool restoreBankChunk (const void* data, size_t size);
    /** The ProgramChunk of the edit buffer, which is also stored into the current slot. */
    void makeCurrentProgramChunk (juce::MemoryBlock& block);
    /** Puts a ProgramChunk's program into the current slot and the edit buffer (tag not compared). */
    bool restoreCurrentProgramChunk (const void* data, size_t size);
    /** The same for the start-up program file: applied only under the program chunk's tag. */
    bool loadProgramChunk (const void* data, size_t size);
    /** Empties the block, then writes the ProgramChunk tag and the 1024 program bytes. */
    static void makeProgramChunk (const uint8_t* program, size_t size, juce::MemoryBlock& block);

    // MidiInputCallback: the input side is filled in by the MIDI link.
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage (juce::MidiInput* source, const uint8_t* data, int numBytesSoFar, double timestamp) override;

    void buildParameterTables();
    void buildNrpnMaps();

private:
    template <typename ListenerType>
    static void addUnique (std::vector<ListenerType*>& list, ListenerType* listener);

    void appendEvent (uint32_t code);
    void fillBanksAtStartup();
    void applyProgramToCurrentSlot (const uint8_t* program);
    void sendMidi (const juce::MidiMessage& message);

    mutable juce::CriticalSection lock;

    std::vector<CableListener*> cableListeners;
    std::vector<stateListener*> stateListeners;
    std::vector<MidiCntrStateListener*> listeners;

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

    std::array<std::unique_ptr<Bank_Program>, numBanks> banks;
    std::unique_ptr<Bank_Program> programBank;

    SettingsBlock settings;
    std::atomic<bool> programChangeWithAutomation { false };
    WindowLayoutFile::Layout windowLayout, savedWindowLayout;

    std::vector<uint8_t> noteStates;
    juce::MidiBuffer hostMidiQueue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiCntrState)
};
