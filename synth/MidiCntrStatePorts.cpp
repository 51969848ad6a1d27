/*
 * Opens, switches and closes the MIDI input and output through the port object, and keeps the port
 * settings file in step. portSettings holds the input name in field 0, the output name in field 1
 * and the sysex buffer size in field 3. At startup the settings are loaded, or written first if
 * there is no file. Each stored name other than NONE is then looked up in the port object's device
 * list, and any match is opened by its position. closeMidiPorts stops the transmitter before it
 * closes the ports.
 */
#include "synth/MidiCntrState.h"

#include "storage/DataPaths.h"
#include "storage/FileData.h"
#include "storage/PortSettingsFile.h"

//==============================================================================
// MIDI ports

void MidiCntrState::openMidiPortsAtStartup()
{
    sysexBuffer.reserve (maxSysexSize);
    nrpnBlock.ensureSize (64);

    // The port object must exist before the settings are loaded, because saving reads its sysex
    // buffer size into field 3.
    ports = std::make_unique<MIDI_PORTS_Control>();
    transmitter = std::make_unique<ProgramTransmitter> (*this, *ports);
    loadOrSavePortSettings (0);

    // findMidiInput answers 1-based, with 0 meaning no match, so a device found third in the list
    // is opened at index 2.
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
        // Names of two characters or fewer never match, so such a stored name opens nothing.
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

    // Index 0 stores NONE, and an index past the names leaves the stored name as it was; either
    // way the open device is closed below.
    if (listIndex == 0)
        portSettings.set (field, "NONE");
    else if (listIndex >= 1 && listIndex <= names.size())
        portSettings.set (field, names[listIndex - 1]);

    const auto openIndex = isInput ? ports->getInputIndex() : ports->getOutputIndex();

    // A negative index means that side has no open device.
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

    // Missing trailing fields take their defaults: with two fields stored, fields 2 onwards come
    // from the defaults at the same positions.
    while (portSettings.size() < PortSettingsFile::numFields)
        portSettings.add (defaults[portSettings.size()]);

    if (! FileData::isExistingFile (DataPaths::getMidiPortsFile()))
        savePortSettings();

    // This is checked again because the save above may not have produced a file, and in that case
    // neither a load nor a save happens.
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

    // A file of two bytes or fewer is treated as unusable and is overwritten with the current
    // settings.
    if (bytes.size() <= 2)
    {
        savePortSettings();
        return;
    }

    // decode may replace the buffer size read here, and the result is handed back to the port
    // object.
    auto sysExBufferSize = ports->getSysExBufferSize();
    PortSettingsFile::decode (bytes.data(), bytes.size(), portSettings, sysExBufferSize);
    ports->setSysExBufferSize (sysExBufferSize);
}
