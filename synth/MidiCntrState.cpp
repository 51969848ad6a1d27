#include "synth/MidiCntrState.h"

#include "storage/DataPaths.h"
#include "storage/FileData.h"
#include "synth/InitProgramTable.h"

#include <cmath>
#include <cstring>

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
    events.reserve (1024);
    pendingHostChanges.reserve (1024);

    buildParameterTables();

    // Settings: the channel of every channel message to the instrument.
    loadSaveSettingsFile (0);
    {
        const auto channel = settings.getByte (SettingsBlock::midiChannelByte);
        midiChannel = (channel >= 1 && channel <= 16) ? channel : 1;

        if (channel != midiChannel.load())
            settings.writeByte (SettingsBlock::midiChannelByte, 1);
    }

    for (int m = 0; m < numBanks; ++m)
        banks[(size_t) m] = std::make_unique<Bank_Program> (bankNames[m]);

    programBank = std::make_unique<Bank_Program> ("Program Bank");

    fillBanksAtStartup();

    programChangeWithAutomation = settings.getByte (SettingsBlock::programChangeAutomationByte) == 1;

    // The start-up program file is the last step of construction.
    loadPresetPatchFile();
}

MidiCntrState::~MidiCntrState()
{
    // Received and edited bank data reaches the disk only here.
    loadSaveSettingsFile (1);
    saveBankDataFile();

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
    events.push_back (code);
}

void MidiCntrState::postEvent (uint32_t code)
{
    appendEvent (code);

    // Listeners are called outside the lock; a listener may unregister from
    // another thread meanwhile, so walk a snapshot taken under it.
    MidiCntrStateListener* snapshot[16];
    size_t count = 0;

    {
        const juce::ScopedLock sl (lock);
        for (auto it = listeners.rbegin(); it != listeners.rend() && count < std::size (snapshot); ++it)
            snapshot[count++] = *it;
    }

    for (size_t i = 0; i < count; ++i)
        snapshot[i]->midiCntrStateChanged (this);
}

void MidiCntrState::postStateEvent (uint32_t code)
{
    appendEvent (code);

    stateListener* snapshot[16];
    size_t count = 0;

    {
        const juce::ScopedLock sl (lock);
        for (auto it = stateListeners.rbegin(); it != stateListeners.rend() && count < std::size (snapshot); ++it)
            snapshot[count++] = *it;
    }

    for (size_t i = 0; i < count; ++i)
        snapshot[i]->stateChanged();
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

void MidiCntrState::callCableListeners (int paramId, int value, bool endGestureNow)
{
    // The list changes only while the processor is constructed, so it is walked without the lock.
    for (auto it = cableListeners.rbegin(); it != cableListeners.rend(); ++it)
        (*it)->parameterChanged (paramId, value, endGestureNow, true, true);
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
        const juce::ScopedLock sl (lock);
        programBank->setEditBufferByte (paramId, (uint8_t) (value & 0xFF));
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
void MidiCntrState::sendMidi (const juce::MidiMessage&)
{
    // No output port yet: sending does nothing, as with a port that is not open.
}

void MidiCntrState::setParameterAndSend (int paramId, int value)
{
    if (paramId < 0 || paramId >= ParameterDescriptorTable::numParamIds)
        return;

    if (paramId < Bank_Program::programSize)
    {
        setParameterValue (paramId, value);
        sendParameterNrpn (paramId, value);
        postEvent (SynthEvent::parameterChanged (paramId, value));
        return;
    }

    if (paramId == programNumberId)
    {
        setProgramIndex (value);
        selectProgram (getCurrentProgramIndex(), true, false);
        return;
    }

    setSliderValue (paramId, value);
}

void MidiCntrState::sendParameterNrpn (int paramId, int value)
{
    const auto nrpn = tables.getNrpnOfParam (paramId);

    if (nrpn < 0 || (nrpn == 0 && paramId != 0))
        return;

    const auto channel = midiChannel.load();
    sendMidi (juce::MidiMessage::controllerEvent (channel, 99, nrpn >> 7));
    sendMidi (juce::MidiMessage::controllerEvent (channel, 98, nrpn & 0x7F));
    sendMidi (juce::MidiMessage::controllerEvent (channel, 6, (value >> 7) & 0x7F));
    sendMidi (juce::MidiMessage::controllerEvent (channel, 38, value & 0x7F));
}

void MidiCntrState::selectProgram (int flatIndex, bool sendToSynth, bool notifyHost)
{
    if (! juce::isPositiveAndBelow (flatIndex, numPrograms))
        return;

    setProgramIndex (flatIndex);

    {
        const juce::ScopedLock sl (lock);
        const auto record = banks[(size_t) (flatIndex / Bank_Program::numSlots)]->getSlot (flatIndex % Bank_Program::numSlots);
        programBank->setEditBuffer (record.data(), record.size());
    }

    postEvent (SynthEvent::editBufferLoaded);

    if (sendToSynth)
    {
        const auto channel = midiChannel.load();
        sendMidi (juce::MidiMessage::controllerEvent (channel, 32, flatIndex / Bank_Program::numSlots));
        sendMidi (juce::MidiMessage::programChange (channel, flatIndex % Bank_Program::numSlots));
    }

    if (notifyHost)
        callCableListeners (programNumberId, flatIndex, true);
}

void MidiCntrState::setSliderValue (int paramId, int value)
{
    if (paramId < slider1Id || paramId > sliderLatch2Id)
        return;

    sliderValues[(size_t) sliderIndex (paramId)] = value;

    switch (paramId)
    {
        case slider1Id:        setSentSliderValue (paramId, value); sendControlChange (14, value); break;
        case slider2Id:        setSentSliderValue (paramId, value); sendControlChange (15, value); break;
        case sliderPressureId: setSentSliderValue (paramId, value); sendControlChange (17, value); break;
        case sliderLatch1Id:   postEvent (SynthEvent::sliderLatch1Changed); break;
        case sliderLatch2Id:   postEvent (SynthEvent::sliderLatch2Changed); break;
        default: break;
    }
}

void MidiCntrState::setSentSliderValue (int paramId, int value)
{
    if (paramId < slider1Id || paramId > sliderPressureId)
        return;

    sentSliderValues[(size_t) sliderIndex (paramId)] = value;
    postEvent (SynthEvent::sliderChanged);
}

void MidiCntrState::sendControlChange (int controller, int value)
{
    sendMidi (juce::MidiMessage::controllerEvent (midiChannel.load(), controller & 0x7F, juce::jlimit (0, 127, value)));
}

void MidiCntrState::sendPolyPressure (int note, int value)
{
    sendMidi (juce::MidiMessage::aftertouchChange (midiChannel.load(), note & 0x7F, juce::jlimit (0, 127, value)));
}

void MidiCntrState::sendChannelPressure (int value)
{
    sendMidi (juce::MidiMessage::channelPressureChange (midiChannel.load(), juce::jlimit (0, 127, value)));
}

void MidiCntrState::sendPitchBend (int value14)
{
    sendMidi (juce::MidiMessage::pitchWheel (midiChannel.load(), juce::jlimit (0, 16383, value14)));
}

//==============================================================================
void MidiCntrState::renderHostMidi (juce::MidiBuffer& midi, int numSamples)
{
    const juce::ScopedLock sl (lock);
    midi.clear();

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

//==============================================================================
void MidiCntrState::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&)
{
}

void MidiCntrState::handlePartialSysexMessage (juce::MidiInput*, const uint8_t*, int, double)
{
}

//==============================================================================
// Settings file
namespace
{
    constexpr size_t bankDataImageSize = (size_t) Bank_Program::bankDataTagSize * 2
                                         + (size_t) MidiCntrState::numBanks * (size_t) Bank_Program::bankSize;   // 811,034
    // A shorter bank data file is no bank data at all.
    constexpr size_t bankDataMinimumSize = 1000;

    void copyTag (uint8_t* destination, const char* tag, size_t length)
    {
        std::memcpy (destination, tag, length);
    }
}

void MidiCntrState::loadSaveSettingsFile (int mode)
{
    const auto file = DataPaths::getSettingsFile();

    // The file work happens on a copy, so the lock is never held across disk access.
    if (mode == 0)
    {
        SettingsBlock loaded;
        loaded.load (file);

        const juce::ScopedLock sl (lock);
        settings = std::move (loaded);
        return;
    }

    const auto copy = getSettingsBlock();
    copy.save (file);
}

void MidiCntrState::resetSettingsBlock()
{
    const juce::ScopedLock sl (lock);
    settings.resetToDefaults();
}

int MidiCntrState::getSettingsByte (int position) const
{
    const juce::ScopedLock sl (lock);
    return settings.getByte (position);
}

void MidiCntrState::writeSettingsByte (int position, int value)
{
    const juce::ScopedLock sl (lock);
    settings.writeByte (position, value);
}

int MidiCntrState::readSettingsInt (int position) const
{
    const juce::ScopedLock sl (lock);
    return settings.readInt (position);
}

void MidiCntrState::writeSettingsInt (int position, int value)
{
    const juce::ScopedLock sl (lock);
    settings.writeInt (position, value);
}

SettingsBlock MidiCntrState::getSettingsBlock() const
{
    const juce::ScopedLock sl (lock);
    return settings;
}

void MidiCntrState::setProgramChangeWithAutomation (bool shouldBeOn)
{
    programChangeWithAutomation = shouldBeOn;
    writeSettingsByte (SettingsBlock::programChangeAutomationByte, shouldBeOn ? 1 : 0);
}

//==============================================================================
// Bank data file
std::vector<uint8_t> MidiCntrState::loadBankDataFile() const
{
    // Only the image's own bytes are ever looked at.
    return FileData::readFileData (DataPaths::getBankDataFile(), bankDataImageSize);
}

std::vector<uint8_t> MidiCntrState::buildBankDataFile() const
{
    std::vector<uint8_t> image (bankDataImageSize, 0);
    copyTag (image.data(), InitProgramTable::dataHeader, (size_t) Bank_Program::bankDataTagSize);

    {
        const juce::ScopedLock sl (lock);

        for (int m = 0; m < numBanks; ++m)
        {
            auto* destination = image.data() + Bank_Program::bankDataTagSize + (size_t) m * (size_t) Bank_Program::bankSize;

            // Whole slot arrays at fixed places: a bank holding fewer slots leaves zeros.
            for (int slot = 0; slot < Bank_Program::numSlots; ++slot)
            {
                const auto record = banks[(size_t) m]->getSlot (slot);
                std::memcpy (destination + (size_t) slot * (size_t) Bank_Program::programSize, record.data(), record.size());
            }
        }
    }

    copyTag (image.data() + image.size() - (size_t) Bank_Program::bankDataTagSize, InitProgramTable::dataTrailer,
             (size_t) Bank_Program::bankDataTagSize);
    return image;
}

bool MidiCntrState::saveBankDataFile() const
{
    return FileData::writeFileData (DataPaths::getBankDataFile(), buildBankDataFile());
}

int MidiCntrState::fillBanksFromBankData (const std::vector<uint8_t>& image)
{
    const auto useImage = image.size() > bankDataMinimumSize;
    int taken = 0;

    const juce::ScopedLock sl (lock);

    // A short file gives every bank it holds whole; the others keep the factory
    // contents, user bank k and factory bank k alike from factory bank k.
    for (int m = 0; m < numBanks; ++m)
    {
        if (useImage && banks[(size_t) m]->loadFromBankData (m, image.data(), image.size()))
            ++taken;
        else
            banks[(size_t) m]->loadFactoryBank (m % Bank_Program::numFactoryBanks);
    }

    return taken;
}

void MidiCntrState::loadFactoryBankInto (int bankIndex, int factoryBank)
{
    if (! juce::isPositiveAndBelow (bankIndex, numBanks))
        return;

    const juce::ScopedLock sl (lock);
    banks[(size_t) bankIndex]->loadFactoryBank (factoryBank);
}

void MidiCntrState::initialiseBank (int bankIndex)
{
    if (! juce::isPositiveAndBelow (bankIndex, numBanks))
        return;

    const juce::ScopedLock sl (lock);
    banks[(size_t) bankIndex]->resetProgramBank (false);
}

int MidiCntrState::importSysexBank (int bankIndex, const std::vector<uint8_t>& dumps)
{
    if (! juce::isPositiveAndBelow (bankIndex, numBanks))
        return 0;

    const juce::ScopedLock sl (lock);
    return banks[(size_t) bankIndex]->loadSysexBank (dumps);
}

void MidiCntrState::resetProgramBank (bool useFactory)
{
    const juce::ScopedLock sl (lock);
    programBank->resetProgramBank (useFactory);
}

//==============================================================================
// Window layout
void MidiCntrState::loadWindowLayout()
{
    WindowLayoutFile::Layout loaded;

    if (! WindowLayoutFile::load (DataPaths::getWindowLayoutFile(), loaded))
        return;

    const juce::ScopedLock sl (lock);
    windowLayout = loaded;
    savedWindowLayout = loaded;
    panelScale = loaded.panelScale;
}

void MidiCntrState::saveWindowLayout()
{
    WindowLayoutFile::save (DataPaths::getWindowLayoutFile(), getWindowLayout());
}

WindowLayoutFile::Layout MidiCntrState::getWindowLayout() const
{
    const juce::ScopedLock sl (lock);
    auto layout = windowLayout;
    layout.panelScale = panelScale.load();
    return layout;
}

void MidiCntrState::setWindowLayout (const WindowLayoutFile::Layout& layout)
{
    const juce::ScopedLock sl (lock);
    windowLayout = layout;
    panelScale = layout.panelScale;
}

WindowLayoutFile::Layout MidiCntrState::getSavedWindowLayout() const
{
    const juce::ScopedLock sl (lock);
    return savedWindowLayout;
}

//==============================================================================
// Start-up program file and host chunks
void MidiCntrState::loadPresetPatchFile()
{
    const auto file = DataPaths::getPresetPatchFile();

    if (! FileData::isExistingFile (file))
        return;

    const auto bytes = FileData::readFileData (file, programChunkSize);
    loadProgramChunk (bytes.data(), bytes.size());
}

void MidiCntrState::applyProgramToCurrentSlot (const uint8_t* program)
{
    {
        const juce::ScopedLock sl (lock);
        const auto slot = getCurrentSlotForUse();
        programBank->storeProgram (slot, program, (size_t) Bank_Program::programSize);
        const auto record = programBank->getSlot (slot);
        programBank->setEditBuffer (record.data(), record.size());
    }

    postEvent (SynthEvent::editBufferLoaded);
}

void MidiCntrState::makeBankChunk (juce::MemoryBlock& block)
{
    block.setSize (bankChunkSize, true);
    auto* out = static_cast<uint8_t*> (block.getData());
    copyTag (out, bankChunkTag, 19);
    copyTag (out + 19, chunkVersionTag, 10);

    const juce::ScopedLock sl (lock);
    auto* slots = out + bankChunkTagSize;

    // The slots as they are stored, before the edit buffer may be stored below.
    for (int slot = 0; slot < Bank_Program::numSlots; ++slot)
    {
        const auto record = programBank->getSlot (slot);
        std::memcpy (slots + (size_t) slot * (size_t) Bank_Program::programSize, record.data(), record.size());
    }

    Bank_Program::Record current;

    if (currentSlot.load() == -1)
        current = programBank->storeEditBufferToSlot (getCurrentSlotForUse());
    else
        current = programBank->getSlot (juce::jmax (0, currentSlot.load()));

    std::memcpy (out + bankChunkTagSize + (size_t) Bank_Program::bankSize, current.data(), current.size());
    out[bankChunkSize - 1] = (uint8_t) juce::jmax (0, currentSlot.load());
}

bool MidiCntrState::restoreBankChunk (const void* data, size_t size)
{
    // Short or foreign data that cannot hold the 99 slots is refused whole,
    // rather than leaving a bank half replaced.
    if (data == nullptr || size < bankChunkTagSize + (size_t) Bank_Program::bankSize)
        return false;

    const auto* slots = static_cast<const uint8_t*> (data) + bankChunkTagSize;
    const juce::ScopedLock sl (lock);

    for (int slot = 0; slot < Bank_Program::numSlots; ++slot)
        programBank->setSlot (slot, slots + (size_t) slot * (size_t) Bank_Program::programSize, (size_t) Bank_Program::programSize);

    return true;
}

void MidiCntrState::makeCurrentProgramChunk (juce::MemoryBlock& block)
{
    Bank_Program::Record record;

    {
        const juce::ScopedLock sl (lock);
        record = programBank->storeEditBufferToSlot (getCurrentSlotForUse());
    }

    makeProgramChunk (record.data(), record.size(), block);
}

bool MidiCntrState::restoreCurrentProgramChunk (const void* data, size_t size)
{
    if (data == nullptr || size < programChunkSize)
        return false;

    applyProgramToCurrentSlot (static_cast<const uint8_t*> (data) + programChunkTagSize);
    return true;
}

bool MidiCntrState::loadProgramChunk (const void* data, size_t size)
{
    if (data == nullptr || size < programChunkSize || std::memcmp (data, programChunkTag, 23) != 0)
        return false;

    applyProgramToCurrentSlot (static_cast<const uint8_t*> (data) + programChunkTagSize);
    return true;
}

void MidiCntrState::makeProgramChunk (const uint8_t* program, size_t size, juce::MemoryBlock& block)
{
    block.setSize (programChunkSize, true);
    block.fillWith (0);
    auto* out = static_cast<uint8_t*> (block.getData());
    copyTag (out, programChunkTag, 23);
    copyTag (out + 23, chunkVersionTag, 10);

    if (program != nullptr)
        std::memcpy (out + programChunkTagSize, program, std::min (size, (size_t) Bank_Program::programSize));
}
