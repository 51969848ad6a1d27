#include "synth/MidiCntrState.h"

#include <cmath>

namespace
{
    const char* const bankNames[MidiCntrState::numBanks] = {
        "User Bank 1", "User Bank 2", "User Bank 3", "User Bank 4",
        "Factory Bank 1", "Factory Bank 2", "Factory Bank 3", "Factory Bank 4"
    };

    int sliderIndex (int paramId) noexcept { return paramId - MidiCntrState::slider1Id; }
}

MidiCntrState::MidiCntrState()
{
    noteStates.assign (127, 0);
    events.reserve (maxQueuedEvents);
    pendingHostChanges.reserve (1024);

    buildParameterTables();

    // Settings: the channel of every channel message to the instrument.
    loadSaveSettingsFile (0);
    {
        const auto channel = settings.getByte (SettingsBlock::midiChannelByte);
        midiChannel = (channel >= 1 && channel <= 16) ? channel : 1;

        if (channel != midiChannel.load())
        {
            settings.writeByte (SettingsBlock::midiChannelByte, 1);
            channelRepairPending = true;
        }
    }

    for (int m = 0; m < numBanks; ++m)
        banks[(size_t) m] = std::make_unique<Bank_Program> (bankNames[m]);

    programBank = std::make_unique<Bank_Program> ("Program Bank");

    fillBanksAtStartup();

    // Changed banks reach the disk on the message thread shortly after each change.
    dataFileWriter = std::make_unique<DataFileWriteScheduler> ([this] { writePendingDataFiles(); });

    // The ports open by their saved names; nothing is sent.
    openMidiPortsAtStartup();

    programChangeWithAutomation = settings.getByte (SettingsBlock::programChangeAutomationByte) == 1;

    // The start-up program file is the last step of construction.
    loadPresetPatchFile();
}

MidiCntrState::~MidiCntrState()
{
    // No input callback may run while the model is taken apart.
    closeMidiPorts();

    // Only what this instance changed and has not written yet: an unchanged
    // instance writes nothing, so it never puts stale data over another's. The
    // last write waits longer for the lock: nothing would try again.
    dataFileWriter.reset();
    unloadLockDeadline = juce::jmax ((juce::uint32) 1, juce::Time::getMillisecondCounter() + (juce::uint32) DataFileLock::unloadWaitMs);
    saveSettingsFile (DataFileLock::Wait::atUnload);
    saveBankDataFile (DataFileLock::Wait::atUnload);

    if (layoutSavePending.load())
        saveWindowLayout (DataFileLock::Wait::atUnload);

    const juce::ScopedLock sl (lock);

    for (auto& bank : banks)
        bank.reset();

    programBank.reset();
}

void MidiCntrState::buildParameterTables()
{
    tables.buildParameterTables();
}

void MidiCntrState::buildNrpnMaps()
{
    tables.buildNrpnMaps();
}

void MidiCntrState::fillBanksAtStartup()
{
    fillBanksFromBankData (loadBankDataFile());

    const juce::ScopedLock sl (lock);
    programBank->loadFactoryBank (0);

    // The current program is slot 0 until the host picks another, not a record of zeros
    // that a first save would write over a real program. Nothing is sent.
    const auto first = programBank->getSlot (0);
    programBank->setEditBuffer (first.data(), first.size());
}

//==============================================================================
template <typename ListenerType>
void MidiCntrState::addUnique (std::vector<ListenerType*>& list, ListenerType* listener)
{
    if (listener != nullptr && std::find (list.begin(), list.end(), listener) == list.end())
        list.push_back (listener);
}

void MidiCntrState::addListener (MidiCntrStateListener* listener)
{
    const juce::ScopedLock sl (lock);
    addUnique (listeners, listener);
}

void MidiCntrState::removeListener (MidiCntrStateListener* listener)
{
    const juce::ScopedLock sl (lock);
    listeners.erase (std::remove (listeners.begin(), listeners.end(), listener), listeners.end());
}

void MidiCntrState::addStateListener (stateListener* listener)
{
    const juce::ScopedLock sl (lock);
    addUnique (stateListeners, listener);
}

void MidiCntrState::removeStateListener (stateListener* listener)
{
    const juce::ScopedLock sl (lock);
    stateListeners.erase (std::remove (stateListeners.begin(), stateListeners.end(), listener), stateListeners.end());
}

void MidiCntrState::addCableListener (CableListener* listener)
{
    const juce::ScopedLock sl (lock);
    addUnique (cableListeners, listener);
}

void MidiCntrState::removeCableListener (CableListener* listener)
{
    const juce::ScopedLock sl (lock);
    cableListeners.erase (std::remove (cableListeners.begin(), cableListeners.end(), listener), cableListeners.end());
}

//==============================================================================
void MidiCntrState::appendEvent (uint32_t code)
{
    const juce::ScopedLock sl (lock);

    // With the window closed nobody drains the queue while the instrument keeps
    // sending: drop the oldest half rather than grow without bound. The window
    // redraws everything from the model when it opens, so nothing is lost to it.
    if (events.size() >= maxQueuedEvents)
        events.erase (events.begin(), events.begin() + (std::ptrdiff_t) (maxQueuedEvents / 2));

    events.push_back (code);
}

void MidiCntrState::postEvent (uint32_t code)
{
    appendEvent (code);

    // Listeners are called under the lock, so once removeListener has returned no
    // call into a closing window is in progress or can start. They only schedule
    // work on the message thread, so nothing waits long here.
    const juce::ScopedLock sl (lock);

    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        (*it)->midiCntrStateChanged (this);
}

void MidiCntrState::postStateEvent (uint32_t code)
{
    appendEvent (code);

    const juce::ScopedLock sl (lock);

    for (auto it = stateListeners.rbegin(); it != stateListeners.rend(); ++it)
        (*it)->stateChanged();
}

void MidiCntrState::postModWheelEvent (int channel, int value)
{
    postEvent (SynthEvent::controlChange (channel, 1, value));
}

std::vector<uint32_t> MidiCntrState::takeEvents()
{
    std::vector<uint32_t> taken;
    takeEvents (taken);
    return taken;
}

void MidiCntrState::takeEvents (std::vector<uint32_t>& destination)
{
    destination.clear();
    const juce::ScopedLock sl (lock);
    std::swap (destination, events);
}

void MidiCntrState::callCableListeners (int paramId, int value, bool endGestureNow, bool sendToSynth)
{
    // The input port is open before the processor registers, so a program change
    // from the instrument may walk the list while it changes: walk a snapshot.
    CableListener* snapshot[16];
    size_t count = 0;

    {
        const juce::ScopedLock sl (lock);
        for (auto it = cableListeners.rbegin(); it != cableListeners.rend() && count < std::size (snapshot); ++it)
            snapshot[count++] = *it;
    }

    for (size_t i = 0; i < count; ++i)
        snapshot[i]->parameterChanged (paramId, value, endGestureNow, sendToSynth, true);
}

void MidiCntrState::queueHostParameterChange (int index, int value)
{
    {
        const juce::ScopedLock sl (lock);
        pendingHostChanges.push_back ((uint32_t) (index & 0xFFFF) << 16 | (uint32_t) (value & 0xFFFF));
    }

    sendChangeMessage();
}

void MidiCntrState::queueHostControllerChange (int hostIndex, int value)
{
    queueHostParameterChange (controllerIndexFlag | hostIndex, value);
}

void MidiCntrState::takePendingHostChanges (std::vector<uint32_t>& destination)
{
    destination.clear();
    const juce::ScopedLock sl (lock);
    std::swap (destination, pendingHostChanges);
}

//==============================================================================
int MidiCntrState::getParameterValue (int paramId) const
{
    if (juce::isPositiveAndBelow (paramId, Bank_Program::programSize))
    {
        const juce::ScopedLock sl (lock);
        return programBank->getEditBufferByte (paramId);
    }

    if (paramId == programNumberId)
        return getCurrentProgramIndex();

    if (paramId >= slider1Id && paramId <= sliderLatch2Id)
        return sliderValues[(size_t) sliderIndex (paramId)].load();

    return 0;
}

void MidiCntrState::setParameterValue (int paramId, int value)
{
    if (juce::isPositiveAndBelow (paramId, Bank_Program::programSize))
    {
        // A byte keeps what the instrument sent; a value no byte can hold saturates, so
        // it still reads as the top of the range rather than as its low bits.
        const juce::ScopedLock sl (lock);
        programBank->setEditBufferByte (paramId, (uint8_t) (juce::jmin (value, 255) & 0xFF));
    }
    else if (paramId == programNumberId)
    {
        setProgramIndex (value);
    }
    else if (paramId >= slider1Id && paramId <= sliderLatch2Id)
    {
        sliderValues[(size_t) sliderIndex (paramId)] = value;
    }
}

void MidiCntrState::setProgramIndex (int flatIndex)
{
    if (! juce::isPositiveAndBelow (flatIndex, numPrograms))
        return;

    const juce::ScopedLock sl (lock);
    currentBank = flatIndex / Bank_Program::numSlots;
    currentProgram = flatIndex % Bank_Program::numSlots;
}

int MidiCntrState::getCurrentSlotForUse() noexcept
{
    int expected = -1;
    currentSlot.compare_exchange_strong (expected, 0);
    return juce::jmax (0, currentSlot.load());
}

void MidiCntrState::loadCurrentSlotToEditBuffer()
{
    {
        const juce::ScopedLock sl (lock);
        const auto slot = getCurrentSlotForUse();
        const auto record = programBank->getSlot (slot);
        programBank->setEditBuffer (record.data(), record.size());
    }

    postEvent (SynthEvent::editBufferLoaded);
}

void MidiCntrState::storeProgram (bool toBank, int bank, int slot, const uint8_t* data, size_t size)
{
    // A bank number outside 0..7 names no bank: nothing is stored anywhere.
    if (toBank && ! juce::isPositiveAndBelow (bank, numBanks))
        return;

    if (toBank)
    {
        {
            const juce::ScopedLock sl (lock);
            getBank (bank).setSlot (slot, data, size);
        }

        markSlotChanged (bank, slot);
        bankChangeComplete();
        postEvent (SynthEvent::bankSlotStored);
    }
    else
    {
        const juce::ScopedLock sl (lock);
        programBank->setEditBuffer (data, size);
    }

    postEvent (SynthEvent::editBufferLoaded);
}

juce::String MidiCntrState::getProgramDisplayName (int flatIndex) const
{
    if (! juce::isPositiveAndBelow (flatIndex, numPrograms))
        return {};

    const auto bank = flatIndex / Bank_Program::numSlots;
    const auto program = flatIndex % Bank_Program::numSlots;

    juce::String name;
    {
        const juce::ScopedLock sl (lock);
        name = banks[(size_t) bank]->getSlotName (program);
    }

    const auto prefix = bank < 4 ? juce::String ("U ") + juce::String (bank + 1)
                                 : juce::String ("F ") + juce::String (bank - 3);

    return prefix + ": P " + juce::String (program + 1) + " " + name;
}

float MidiCntrState::getEditorScale() const noexcept
{
    const auto scale = panelScale.load();
    return (scale < 0.1f || scale > 1.5f) ? 1.5f : scale;
}

int MidiCntrState::getSliderValue (int paramId) const noexcept
{
    return (paramId >= slider1Id && paramId <= sliderLatch2Id) ? sliderValues[(size_t) sliderIndex (paramId)].load() : 0;
}

int MidiCntrState::getSentSliderValue (int paramId) const noexcept
{
    return (paramId >= slider1Id && paramId <= sliderPressureId) ? sentSliderValues[(size_t) sliderIndex (paramId)].load() : 0;
}

//==============================================================================
// Host side
void MidiCntrState::renderHostMidi (juce::MidiBuffer& midi, int numSamples)
{
    midi.clear();

    // The audio thread never waits for the message thread: while the lock is busy
    // (a state restore, a bank import) the block goes out without MIDI and the queue
    // keeps its messages for the next one.
    const juce::ScopedTryLock sl (lock);

    if (! sl.isLocked())
        return;

    if (! hostMidiQueue.isEmpty() && numSamples > 0)
    {
        const auto t0 = hostMidiQueue.getFirstEventTime();
        const auto t1 = hostMidiQueue.getLastEventTime();
        const auto scale = (double) numSamples / (double) (t1 - t0 + 1);

        for (const auto metadata : hostMidiQueue)
        {
            const auto position = (int) std::nearbyint (scale * (double) (metadata.samplePosition - t0));
            midi.addEvent (metadata.data, metadata.numBytes, juce::jlimit (0, numSamples - 1, position));
        }
    }

    hostMidiQueue.clear();
}

void MidiCntrState::prepare (double newSampleRate, int newBlockSize)
{
    const auto rate = (int) newSampleRate;
    sampleRate = (double) rate;
    blockSize = newBlockSize;

    switch (rate)
    {
        case 48000:  sampleRateIndex = 1; break;
        case 88200:  sampleRateIndex = 2; break;
        case 96000:  sampleRateIndex = 3; break;
        case 176400: sampleRateIndex = 4; break;
        case 192000: sampleRateIndex = 5; break;
        default:     sampleRateIndex = 0; break;
    }

    resetNotesAndHostQueue();
}

void MidiCntrState::resetNotesAndHostQueue()
{
    const juce::ScopedLock sl (lock);
    // assign() keeps the capacity, so this allocates at most once.
    noteStates.assign (128, 0);
    hostMidiQueue.clear();
}
