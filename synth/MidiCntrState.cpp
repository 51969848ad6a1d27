#include "synth/MidiCntrState.h"

#include "storage/DataPaths.h"
#include "storage/FileData.h"
#include "storage/PortSettingsFile.h"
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
    events.reserve (maxQueuedEvents);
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
        snapshot[i]->parameterChanged (paramId, value, endGestureNow, true, true);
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
void MidiCntrState::sendMidi (const juce::MidiMessage& message)
{
    juce::MidiBuffer block;
    block.addEvent (message, 0);
    ports->sendBlock (block);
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

    switch (paramId)
    {
        case programNumberId:
            setProgramIndex (value);
            selectProgram (getCurrentProgramIndex(), true, false);
            break;

        case slider1Id:
        case slider2Id:
        case sliderPressureId:
            // The slider's value and its sent copy, its event, its controller.
            sliderValues[(size_t) sliderIndex (paramId)] = value;
            setSliderValue (paramId, value);
            break;

        case sliderLatch1Id:
        case sliderLatch2Id:
            setSliderValue (paramId, value);
            break;

        default:
            break;
    }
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
        // Bank select is controller 32 alone; controller 0 is never sent.
        const auto channel = midiChannel.load();
        ports->sendControlChange (channel, 32, flatIndex / Bank_Program::numSlots);
        ports->sendProgramChange (channel, flatIndex % Bank_Program::numSlots);
    }

    if (notifyHost)
        callCableListeners (programNumberId, flatIndex, true);
}

void MidiCntrState::setSliderValue (int paramId, int value)
{
    if (paramId < slider1Id || paramId > sliderLatch2Id)
        return;

    // Sliders: only the sent copy changes here, so the window sees the new value
    // differ from the one it shows. Latches have no sent copy.
    if (paramId >= sliderLatch1Id)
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
    ports->sendControlChange (midiChannel.load(), controller, juce::jlimit (0, 127, value));
}

void MidiCntrState::sendPolyPressure (int note, int value)
{
    ports->sendPolyPressure (midiChannel.load(), note, juce::jlimit (0, 127, value));
}

void MidiCntrState::sendChannelPressure (int value)
{
    ports->sendChannelPressure (midiChannel.load(), juce::jlimit (0, 127, value));
}

void MidiCntrState::sendPitchBend (int value14)
{
    ports->sendPitchBend (midiChannel.load(), juce::jlimit (0, 16383, value14));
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
// MIDI ports

void MidiCntrState::openMidiPortsAtStartup()
{
    sysexBuffer.reserve (maxSysexSize);
    nrpnBlock.ensureSize (64);

    ports = std::make_unique<MIDI_PORTS_Control>();
    transmitter = std::make_unique<ProgramTransmitter> (*this, *ports);
    loadOrSavePortSettings (0);

    if (const auto input = findMidiInput (portSettings[0]); input > 0)
    {
        ports->refreshDeviceList (true);
        openMidiPort (true, input - 1);
    }

    if (const auto output = findMidiOutput (portSettings[1]); output > 0)
    {
        ports->refreshDeviceList (false);
        openMidiPort (false, output - 1);
    }
}

void MidiCntrState::closeMidiPorts()
{
    // Once this returns no input callback runs, so the model can be taken apart.
    if (transmitter != nullptr)
        transmitter->stop();

    if (ports != nullptr)
        ports->closeAll();
}

void MidiCntrState::openMidiPort (bool isInput, int index)
{
    if (isInput)
        ports->openInput (index, this);
    else
        ports->openOutput (index);
}

namespace
{
    int findDevice (const juce::Array<juce::MidiDeviceInfo>& devices, const juce::String& name)
    {
        if (name.length() <= 2)
            return 0;

        for (int i = 0; i < devices.size(); ++i)
            if (devices.getReference (i).name == name)
                return i + 1;

        return 0;
    }

    // "NONE" is the choice of no port: no need to ask the system for its devices.
    bool namesADevice (const juce::String& name)
    {
        return name.length() > 2 && name != "NONE";
    }
}

int MidiCntrState::findMidiInput (const juce::String& name)
{
    return namesADevice (name) ? findDevice (ports->getAvailableDevices (true), name) : 0;
}

int MidiCntrState::findMidiOutput (const juce::String& name)
{
    return namesADevice (name) ? findDevice (ports->getAvailableDevices (false), name) : 0;
}

void MidiCntrState::selectMidiPort (bool isInput, int listIndex)
{
    if (isInput)
        ports->refreshInputNames();
    else
        ports->refreshOutputNames();

    const auto& names = isInput ? ports->getInputNames() : ports->getOutputNames();
    const auto field = isInput ? 0 : 1;

    if (listIndex == 0)
        portSettings.set (field, "NONE");
    else if (listIndex >= 1 && listIndex <= names.size())
        portSettings.set (field, names[listIndex - 1]);

    const auto openIndex = isInput ? ports->getInputIndex() : ports->getOutputIndex();

    if (openIndex >= 0)
        ports->closeDevice (isInput, openIndex);

    if (listIndex > 0)
    {
        ports->refreshDeviceList (isInput);
        openMidiPort (isInput, listIndex - 1);
    }
}

void MidiCntrState::selectMidiInput (int listIndex)
{
    selectMidiPort (true, listIndex);
}

void MidiCntrState::selectMidiOutput (int listIndex)
{
    selectMidiPort (false, listIndex);
}

juce::String MidiCntrState::getPortSetting (int index) const
{
    return portSettings[index];
}

void MidiCntrState::loadOrSavePortSettings (int mode)
{
    const auto defaults = PortSettingsFile::getDefaults();

    while (portSettings.size() < PortSettingsFile::numFields)
        portSettings.add (defaults[portSettings.size()]);

    if (! FileData::isExistingFile (DataPaths::getMidiPortsFile()))
        savePortSettings();

    if (FileData::isExistingFile (DataPaths::getMidiPortsFile()))
    {
        if (mode == 0)
            loadPortSettings();
        else
            savePortSettings();
    }
}

void MidiCntrState::savePortSettings()
{
    portSettings.set (3, juce::String (ports->getSysExBufferSize()));
    FileData::writeBlockToFile (DataPaths::getMidiPortsFile(), PortSettingsFile::encode (portSettings));
}

void MidiCntrState::loadPortSettings()
{
    const auto bytes = FileData::readFileData (DataPaths::getMidiPortsFile(), 64 * 1024);

    if (bytes.size() <= 2)
    {
        savePortSettings();
        return;
    }

    auto sysExBufferSize = ports->getSysExBufferSize();
    PortSettingsFile::decode (bytes.data(), bytes.size(), portSettings, sysExBufferSize);
    ports->setSysExBufferSize (sysExBufferSize);
}

//==============================================================================
// Towards the instrument

void MidiCntrState::sendRequest (int type, int bank, int program)
{
    // SysexRequestType: 5 program, 6 edit buffer, 14 globals; 100 and others send nothing.
    switch (type)
    {
        case 5:
        {
            const uint8_t request[] = { 0xF0, 0x01, 0x2A, 0x05, (uint8_t) (bank & 0x7F), (uint8_t) (program & 0x7F), 0xF7 };
            ports->sendSysex (request, sizeof (request));
            break;
        }

        case 6:
        {
            const uint8_t request[] = { 0xF0, 0x01, 0x2A, 0x06, 0xF7 };
            ports->sendSysex (request, sizeof (request));
            break;
        }

        case 14:
        {
            const uint8_t request[] = { 0xF0, 0x01, 0x2A, 0x0E, 0xF7 };
            ports->sendSysex (request, sizeof (request));
            break;
        }

        default:
            break;
    }
}

void MidiCntrState::requestGlobalDump()
{
    // The window shows "OFF-LINE" until the answer comes, also with no port open.
    globalDumpReceived = false;
    postEvent (SynthEvent::globalDumpRequested);
    sendRequest (14, 0, 0);
}

namespace
{
    // The NRPN builders send channel 0 as 1 and anything above 16 as 16.
    int nrpnChannel (int channel) noexcept { return juce::jlimit (1, 16, channel); }

    void addController (juce::MidiBuffer& block, int channel, int controller, int value)
    {
        const uint8_t bytes[] = { (uint8_t) (0xB0 | (channel - 1)), (uint8_t) controller, (uint8_t) (value & 0x7F) };
        block.addEvent (bytes, 3, 0);
    }
}

void MidiCntrState::sendParameterNrpn (int paramId, int value)
{
    if (! ports->isOutputOpen())
        return;

    // Ids outside the edit buffer have no NRPN; the table's 0 for them would be a real number.
    if (! juce::isPositiveAndBelow (paramId, Bank_Program::programSize))
        return;

    const auto number = tables.getNrpnOfParam (paramId);

    if (number < 0)
        return;

    value = juce::jlimit (0, 16383, value);
    const auto numberMsb = (number >> 7) & 0x7F;
    const auto numberLsb = number & 0x7F;
    const auto dataMsb = value / 128;
    const auto dataLsb = value % 128;
    const auto channel = nrpnChannel (midiChannel.load());

    // Serialised with the other threads that send parameters, so the suppression state
    // always matches what the instrument got.
    const juce::ScopedLock sl (lock);
    nrpnBlock.clear();

    if (paramId == lastNrpnParam)
    {
        if (dataMsb == lastNrpnDataMsb && dataLsb == lastNrpnDataLsb)
            return;

        if (dataMsb != lastNrpnDataMsb)
        {
            addController (nrpnBlock, channel, 6, dataMsb);
            lastNrpnDataMsb = dataMsb;
        }

        addController (nrpnBlock, channel, 38, dataLsb);
    }
    else
    {
        addController (nrpnBlock, channel, 99, numberMsb);
        addController (nrpnBlock, channel, 98, numberLsb);
        addController (nrpnBlock, channel, 6, dataMsb);
        addController (nrpnBlock, channel, 38, dataLsb);
        lastNrpnParam = paramId;
        lastNrpnDataMsb = dataMsb;
    }

    lastNrpnDataLsb = dataLsb;
    ports->sendBlock (nrpnBlock);
}

void MidiCntrState::sendNrpn (int number, int value)
{
    const auto channel = nrpnChannel (midiChannel.load());

    const juce::ScopedLock sl (lock);
    lastNrpnParam = -1;

    if (! ports->isOutputOpen())
        return;

    nrpnBlock.clear();
    addController (nrpnBlock, channel, 99, number / 128);
    addController (nrpnBlock, channel, 98, number % 128);
    addController (nrpnBlock, channel, 6, value / 128);
    addController (nrpnBlock, channel, 38, value % 128);
    ports->sendBlock (nrpnBlock);
}

void MidiCntrState::notifyAndSendSlider (int channel, int paramId, int value, bool send, bool notify)
{
    if (notify)
        callCableListeners (paramId, value, false);

    if (send)
    {
        switch (paramId)
        {
            case slider1Id:        ports->sendControlChange (channel, 14, value); break;
            case slider2Id:        ports->sendControlChange (channel, 15, value); break;
            case sliderPressureId: ports->sendControlChange (channel, 17, value); break;
            default: break;
        }
    }
}

void MidiCntrState::sendNoteOn (int channel, int note, int velocity)
{
    if (note < 0 || note > 127 || channel > 16)
        return;

    ports->sendNoteOn (channel, note, velocity);
}

void MidiCntrState::sendNoteOff (int channel, int note)
{
    if (note < 0 || note > 127 || channel > 16)
        return;

    ports->sendNoteOff (channel, note);
}

void MidiCntrState::sendProgramDump (int bank, int program, const uint8_t* record, size_t size)
{
    if (! juce::isPositiveAndBelow (bank, numBanks) || ! juce::isPositiveAndBelow (program, Bank_Program::numSlots))
        return;

    const auto dump = ProgramPacking::makeProgramDump (record, size, ProgramPacking::keyboardDeviceId,
                                                       (uint8_t) bank, (uint8_t) program);
    ports->sendSysex (dump.data(), dump.size());
}

//==============================================================================
// Bank transfers

void MidiCntrState::beginTransfer (int kind, int bank)
{
    transferTicks = 0;
    transferKind = kind;
    transferActive = true;

    if (kind == receiveOneBank || kind == receiveAllUserBanks || kind == receiveAllFactoryBanks)
    {
        bankReceiveMode = true;
        sendRequest (5, bank, 0);
        return;
    }

    bankReceiveMode = false;

    // Transmits: a copy of the source programs, taken whole under the lock.
    int firstSource = 0, numSourceBanks = 0, firstTarget = 0;

    switch (kind)
    {
        case transmitCurrentBank:     firstSource = currentBank.load(); numSourceBanks = 1; firstTarget = bank; break;
        case transmitAllFactoryBanks: firstSource = 4; numSourceBanks = 4; firstTarget = 4; break;
        case transmitAllUserBanks:    firstSource = 0; numSourceBanks = 4; firstTarget = 0; break;
        default: break;
    }

    if (! juce::isPositiveAndBelow (firstTarget, numBanks) || ! juce::isPositiveAndBelow (firstSource, numBanks))
        numSourceBanks = 0;

    std::vector<ProgramTransmitter::Job> jobs ((size_t) (numSourceBanks * Bank_Program::numSlots));

    {
        const juce::ScopedLock sl (lock);

        for (int b = 0; b < numSourceBanks; ++b)
        {
            for (int p = 0; p < Bank_Program::numSlots; ++p)
            {
                auto& job = jobs[(size_t) (b * Bank_Program::numSlots + p)];
                job.bank = (uint8_t) (firstTarget + b);
                job.program = (uint8_t) p;
                job.record = banks[(size_t) (firstSource + b)]->getSlot (p);
            }
        }
    }

    transmitter->start (kind, std::move (jobs));
}

void MidiCntrState::endTransfer()
{
    transferActive = false;
    bankReceiveMode = false;
    transferKind = -1;
    transmitter->stop();
}

void MidiCntrState::setTransferState (bool active, bool receiveMode, int kind)
{
    transferActive = active;
    bankReceiveMode = receiveMode;
    transferKind = kind;
}

//==============================================================================
// From the instrument

void MidiCntrState::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const auto size = (size_t) message.getRawDataSize();

    if (data == nullptr || size == 0)
        return;

    const auto status = data[0];

    // 1. Timing clock.
    if (status == 0xF8)
        return;

    const auto kind = status & 0xF0;
    const auto channel = (status & 0x0F) + 1;

    if (kind >= 0x80 && kind <= 0xE0 && size >= 2)
    {
        const auto data1 = data[1] & 0x7F;
        const auto data2 = size >= 3 ? data[2] & 0x7F : 0;

        switch (kind)
        {
            case 0x90:
                if (size >= 3)
                {
                    postEvent (data2 > 0 ? SynthEvent::noteOn (channel, data1, data2) : SynthEvent::noteOff (channel, data1));
                    return;
                }
                break;

            case 0x80:
                if (size >= 3)
                {
                    postEvent (SynthEvent::noteOff (channel, data1));
                    return;
                }
                break;

            case 0xB0:
                if (size >= 3)
                {
                    handleControlChange (message);
                    return;
                }
                break;

            case 0xE0:
                if (size >= 3)
                {
                    postEvent (SynthEvent::pitchBend (channel, data1 | data2 << 7));
                    return;
                }
                break;

            case 0xC0:
                handleProgramChange (data1);
                return;

            default:
                break;
        }
    }

    if (status == 0xF0)
    {
        // A whole message, the usual case, is handled in place without copying.
        if (size >= 2 && data[size - 1] == 0xF7)
        {
            sysexBuffer.clear();
            handleSysex (data, size);
            return;
        }

        sysexBuffer.clear();
        appendToSysexBuffer (data, size);
    }
    else if (! sysexBuffer.empty())
    {
        appendToSysexBuffer (data, size);
    }

    if (sysexBuffer.size() >= 2 && sysexBuffer.front() == 0xF0 && sysexBuffer.back() == 0xF7)
    {
        handleSysex (sysexBuffer.data(), sysexBuffer.size());
        sysexBuffer.clear();
    }
}

void MidiCntrState::appendToSysexBuffer (const uint8_t* data, size_t size)
{
    // An unterminated message that keeps growing is dropped rather than kept without bound.
    if (sysexBuffer.size() + size > maxSysexSize)
    {
        sysexBuffer.clear();
        return;
    }

    sysexBuffer.insert (sysexBuffer.end(), data, data + size);
}

void MidiCntrState::handlePartialSysexMessage (juce::MidiInput*, const uint8_t*, int, double)
{
    if (sysexBuffer.empty())
        return;

    handleSysex (sysexBuffer.data(), sysexBuffer.size());
    sysexBuffer.clear();
}

void MidiCntrState::handleProgramChange (int program)
{
    const auto bank = currentBank.load();

    // A bank select that keeps the program number still means another program.
    const auto bankChanged = bankSelectPending;
    bankSelectPending = false;

    if (program > 98 || bank > 7)
        return;

    if (program == currentProgram.load() && ! bankChanged)
        return;

    currentProgram = program;
    selectProgram (bank * Bank_Program::numSlots + program, false, true);
}

void MidiCntrState::handleControlChange (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();

    if (message.getRawDataSize() < 3)
        return;

    const auto channel = (data[0] & 0x0F) + 1;
    const auto controller = data[1] & 0x7F;
    const auto value = data[2] & 0x7F;

    switch (controller)
    {
        case 1:
            postEvent (SynthEvent::controlChange (channel, 1, value));
            break;

        case 6:
            nrpnIn.dataMsb = value;
            break;

        case 32:
            if (value <= 7)
            {
                if (value != currentBank.load())
                    bankSelectPending = true;

                currentBank = value;
            }
            break;

        case 98:
            nrpnIn.numberLsb = value;
            break;

        case 99:
            nrpnIn.numberMsb = value;
            break;

        case 38:
        {
            nrpnIn.dataLsb = value;
            nrpnIn.number = nrpnIn.numberMsb * 128 + nrpnIn.numberLsb;
            nrpnIn.value = nrpnIn.dataMsb * 128 + nrpnIn.dataLsb;

            if (nrpnIn.number < 1024)
            {
                const auto paramId = tables.getParamOfNrpn (nrpnIn.number);

                // Past the table the lookup gives 0, which is no parameter except for NRPN 0.
                if (paramId >= 0 && (paramId != 0 || nrpnIn.number == 0))
                    queueHostParameterChange (paramId, nrpnIn.value);
            }
            break;
        }

        default:
            break;
    }
}

void MidiCntrState::handleSysex (const uint8_t* data, size_t size)
{
    if (data == nullptr || size <= 2)
        return;

    // A universal identity reply: recognised, nothing more.
    if (size >= 4 && data[3] == 0x06 && data[1] == 0x7E)
        return;

    if (data[2] != 0x2A && data[2] != 0x2B)
        return;

    if (size < 4)
        return;

    switch (data[3])
    {
        case 0x02:
        case 0x03:
            handleProgramDump (data, size);
            break;

        case 0x0F:
            handleGlobalDump (data, size);
            break;

        default:
            break;
    }
}

void MidiCntrState::handleGlobalDump (const uint8_t* data, size_t size)
{
    // The payload lies between the command byte and the final byte.
    const auto payload = size > 5 ? juce::jmin ((size_t) globalParamsSize, size - 5) : (size_t) 0;

    {
        const juce::ScopedLock sl (lock);
        std::copy_n (data + 4, payload, globalParams.begin());
    }

    globalDumpReceived = true;

    if (scanActive.load())
        storeConnectionInSettings();

    postEvent (SynthEvent::globalDumpReceived);
}

void MidiCntrState::storeConnectionInSettings()
{
    // The connection check records where the instrument answered: the list positions
    // of the open input and output, 255 (the bytes' default) for a port not open.
    auto positionByte = [] (int index) { return juce::isPositiveAndBelow (index, 255) ? index : 255; };

    writeSettingsByte (0, positionByte (ports->getInputIndex()));
    writeSettingsByte (1, positionByte (ports->getOutputIndex()));
    loadSaveSettingsFile (1);
}

void MidiCntrState::handleProgramDump (const uint8_t* data, size_t size)
{
    if (data == nullptr || size < 4)
        return;

    const auto command = data[3];

    if (command == 0x03)
    {
        if (size < ProgramPacking::editBufferDumpSize)
            return;

        const auto record = ProgramPacking::unpack (data + 4, ProgramPacking::packedSize);

        {
            const juce::ScopedLock sl (lock);
            programBank->setEditBuffer (record.data(), record.size());
        }

        postEvent (SynthEvent::editBufferLoaded);
        return;
    }

    if (command != 0x02 || size < ProgramPacking::programDumpSize)
        return;

    const int bank = data[4];
    const int program = data[5];

    if (bank > 7 || program > 98)
        return;

    const auto record = ProgramPacking::unpack (data + 6, ProgramPacking::packedSize);

    if (bankReceiveMode.load())
    {
        {
            const juce::ScopedLock sl (lock);
            banks[(size_t) bank]->setSlot (program, record.data(), record.size());
        }

        if (transferActive.load())
            continueBankReceive (bank, program);

        return;
    }

    currentBank = bank;
    currentProgram = program;

    {
        const juce::ScopedLock sl (lock);
        banks[(size_t) bank]->setSlot (program, record.data(), record.size());
    }

    postEvent (SynthEvent::bankSlotStored);

    {
        const juce::ScopedLock sl (lock);
        programBank->setEditBuffer (record.data(), record.size());
    }

    postEvent (SynthEvent::editBufferLoaded);
}

void MidiCntrState::continueBankReceive (int bank, int program)
{
    postEvent (SynthEvent::programReceived (bank, program));

    if (program < Bank_Program::numSlots - 1)
    {
        sendRequest (5, bank, program + 1);
        return;
    }

    const auto kind = transferKind.load();
    const auto lastBankOfKind = kind == receiveAllUserBanks ? 3 : (kind == receiveAllFactoryBanks ? 7 : bank);

    // There is no bank after the eighth, whatever the kind.
    if (bank >= lastBankOfKind || bank >= numBanks - 1)
    {
        postEvent (SynthEvent::bankSlotStored);
        postEvent (SynthEvent::bankReceiveDone);
        return;
    }

    transferTicks = 0;
    sendRequest (5, bank + 1, 0);
}

std::array<uint8_t, MidiCntrState::globalParamsSize> MidiCntrState::getGlobalParams() const
{
    const juce::ScopedLock sl (lock);
    return globalParams;
}

int MidiCntrState::getGlobalParam (int index) const
{
    if (! juce::isPositiveAndBelow (index, globalParamsSize))
        return 0;

    const juce::ScopedLock sl (lock);
    return globalParams[(size_t) index];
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
