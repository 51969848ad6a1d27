/*
 * Exercises the MIDI port handling of MidiCntrState and the PortSettingsFile format: the settings
 * file holding an input name, an output name, a third name and a SysEx buffer size, how start-up
 * reads or rewrites it, and how ports open, close and follow a changing device list. Most tests
 * use MidiLinkFixture, which supplies a simulated instrument and a data folder. Each test builds
 * its MidiCntrState after arranging the file or the device list, because construction is where the
 * file is read and the saved ports are opened. Selections and found positions count a NONE entry
 * at 0, while getInputIndex and getOutputIndex give the plain device-list position, or -1 when
 * closed.
 */
#include "MidiLinkFixture.h"

#include "storage/FileData.h"

namespace
{
    using Bytes = std::vector<uint8_t>;

    // Copies the block's bytes into a vector, so encoded output can be measured or compared like
    // file contents.
    Bytes bytesOf (const juce::MemoryBlock& block)
    {
        const auto* data = static_cast<const uint8_t*> (block.getData());
        return { data, data + block.getSize() };
    }

    // Reads the port settings file back from the fixture's data folder, so a test sees exactly
    // what the state saved.
    Bytes fileBytes (const MidiLinkFixture::DataFolder& folder)
    {
        return FileData::readFileData (folder.plugSettings ("pro12plports.dat"));
    }

    struct MidiPorts : MidiLinkFixture {};
}

TEST_F (MidiPorts, MissingFileIsWrittenWithTheDefaultsAndPortsStayClosed)
{
    MidiCntrState state;

    // The bytes a fresh state writes when no file exists: three names, each ended by its own
    // separator 0x0F, 0x10 and 0x11, then the size text ended by 0x12, 17 bytes in all.
    const Bytes expected { 0x4E, 0x4F, 0x4E, 0x45, 0x0F, 0x4E, 0x4F, 0x4E, 0x45, 0x10,
                           0x4E, 0x4F, 0x4E, 0x45, 0x11, 0x30, 0x12 };
    EXPECT_EQ (fileBytes (dataFolder), expected);
    EXPECT_FALSE (state.getPorts().isInputOpen());
    EXPECT_FALSE (state.getPorts().isOutputOpen());
    EXPECT_FALSE (instrument.isInputOpenedAndStarted());

    // Nothing goes out through a port that is not open.
    state.requestGlobalDump();
    state.sendParameterNrpn (0, 10);
    // The count stays at zero, so neither the request nor the NRPN reached the instrument.
    EXPECT_EQ (instrument.getNumBytesReceived(), 0u);
}

TEST_F (MidiPorts, SavedNamesOpenBothPortsAtStartUpAndNothingIsSent)
{
    auto& state = makeConnectedModel();

    EXPECT_TRUE (state.getPorts().isInputOpen());
    EXPECT_TRUE (state.getPorts().isOutputOpen());
    // Both indices are 0 because the instrument is the only listed device; these indices have no
    // NONE entry in front.
    EXPECT_EQ (state.getPorts().getInputIndex(), 0);
    EXPECT_EQ (state.getPorts().getOutputIndex(), 0);
    EXPECT_TRUE (instrument.isInputOpenedAndStarted());
    EXPECT_EQ (state.getPortSetting (0), SimulatedInstrument::deviceName);
    EXPECT_EQ (instrument.getNumBytesReceived(), 0u);
}

TEST_F (MidiPorts, FileWithNamesAndSizeIsRead)
{
    Bytes file;
    // Appends the characters without a terminating zero, since fields are delimited by the
    // separator bytes alone.
    auto add = [&file] (const char* text) { while (*text != 0) file.push_back ((uint8_t) *text++); };
    add ("My In");
    file.push_back (0x0F);
    add ("My Out");
    file.push_back (0x10);
    add ("NONE");
    file.push_back (0x11);
    add ("1");
    file.push_back (0x12);
    // The file is written before the state is built, because construction is where the settings
    // are read.
    FileData::writeFileData (dataFolder.plugSettings ("pro12plports.dat"), file);

    MidiCntrState state;
    EXPECT_EQ (state.getPortSetting (0), "My In");
    EXPECT_EQ (state.getPortSetting (1), "My Out");
    EXPECT_EQ (state.getPortSetting (2), "NONE");
    EXPECT_EQ (state.getPorts().getSysExBufferSize(), 1);

    // The option goes back into the file as its decimal text.
    state.getPorts().setSysExBufferSize (0);
    // With argument 1 the current settings are written back: 5 + 1 + 6 + 1 + 4 + 1 + 1 + 1 = 20
    // bytes, the three names with their separators, then the single digit of size 0 and its
    // terminator.
    state.loadOrSavePortSettings (1);
    EXPECT_EQ (fileBytes (dataFolder).size(), 5u + 1 + 6 + 1 + 4 + 1 + 1 + 1);
}

TEST (PortSettingsFileFormat, DamagedFilesGiveWhatTheyHoldAndNothingMore)
{
    struct Case
    {
        const char* what;
        Bytes file;
        juce::StringArray expected;
        int size;
    };

    // Starting values that differ from anything the files hold, so a field decode leaves alone
    // stays visible.
    const juce::StringArray before { "IN", "OUT", "THIRD", "7" };

    // Taken together the cases fix the rules: the input name runs up to the last 0x0F; a later
    // field is read only when its separator follows the earlier ones; an empty input keeps its old
    // value while empty later fields become empty; the size text becomes "0" unless digits follow
    // 0x11; digits stop at the first non-digit or after nine; and the integer size changes only
    // when digits were read.
    const std::vector<Case> cases {
        { "no separators", { 'a', 'b', 'c' }, { "IN", "OUT", "THIRD", "0" }, 5 },
        { "input only", { 'a', 'b', 0x0F }, { "ab", "OUT", "THIRD", "0" }, 5 },
        { "separators out of order", { 'x', 0x11, 'y', 0x10, 'z', 0x0F }, { "x\x11y\x10z", "OUT", "THIRD", "0" }, 5 },
        { "empty fields", { 0x0F, 0x10, 0x11, 0x12 }, { "IN", "", "", "0" }, 5 },
        { "last separator counts", { 'a', 0x0F, 'b', 0x0F, 'c', 0x10, 'd', 0x11, '4', '2', 0x12 }, { "a\x0f" "b", "c", "d", "42" }, 42 },
        { "digits then text", { 'a', 0x0F, 'b', 0x10, 'c', 0x11, '1', '2', 'x', '9', 0x12 }, { "a", "b", "c", "12" }, 12 },
        { "no digits", { 'a', 0x0F, 'b', 0x10, 'c', 0x11, 'x', 0x12 }, { "a", "b", "c", "0" }, 5 },
        { "too many digits", { 'a', 0x0F, 'b', 0x10, 'c', 0x11, '9', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9', 0x12 },
          { "a", "b", "c", "999999999" }, 999999999 },
    };

    for (const auto& c : cases)
    {
        // Each case starts from the same settings and a size of 5, so an untouched size shows as
        // 5.
        auto settings = before;
        auto size = 5;
        PortSettingsFile::decode (c.file.data(), c.file.size(), settings, size);
        EXPECT_EQ (settings, c.expected) << c.what;
        EXPECT_EQ (size, c.size) << c.what;
    }
}

TEST (PortSettingsFileFormat, NamesOutsideAsciiRoundTripAsUtf8AndOldEightBitNamesStillRead)
{
    const juce::String accented (juce::CharPointer_UTF8 ("Ger\xc3\xa4t \xe2\x80\x93 MIDI"));
    // A name with characters outside ASCII must decode back to the identical string, so such
    // characters are stored as UTF-8.
    const auto block = PortSettingsFile::encode ({ accented, "NONE", "NONE", "0" });

    auto settings = PortSettingsFile::getDefaults();
    auto size = 0;
    PortSettingsFile::decode (block.getData(), block.getSize(), settings, size);
    EXPECT_EQ (settings[0], accented);

    // ASCII names keep one byte per character.
    EXPECT_EQ (bytesOf (PortSettingsFile::encode (PortSettingsFile::getDefaults())).size(), 17u);

    // A file written one byte per character (0xE4 for the a-umlaut) is not UTF-8.
    const Bytes old { 'G', 'e', 'r', 0xE4, 't', 0x0F };
    // The old file holds one byte above 0x7F that is not valid UTF-8; decode reads it as one
    // character, giving the same name the UTF-8 literal below spells.
    PortSettingsFile::decode (old.data(), old.size(), settings, size);
    EXPECT_EQ (settings[0], juce::String (juce::CharPointer_UTF8 ("Ger\xc3\xa4t")));
}

TEST_F (MidiPorts, NonAsciiDeviceNamesOpenByTheirSavedName)
{
    const juce::String input (juce::CharPointer_UTF8 ("Ger\xc3\xa4t In"));
    const juce::String output (juce::CharPointer_UTF8 ("Ger\xc3\xa4t Out"));
    // The system lists the non-ASCII devices and the file names them, so opening at construction
    // must match the names exactly after their round trip through the file.
    instrument.setOtherDevices ({ input }, { output });
    savePortNames (input, output);

    MidiCntrState state;
    EXPECT_TRUE (state.getPorts().isInputOpen());
    EXPECT_TRUE (state.getPorts().isOutputOpen());
    // getEntryName with false looks in the output list, so the open output is the device whose
    // name was saved.
    EXPECT_EQ (state.getPorts().getEntryName (false, state.getPorts().getOutputIndex()), output);
}

TEST_F (MidiPorts, ShortFileIsReplacedByTheCurrentSettings)
{
    FileData::writeFileData (dataFolder.plugSettings ("pro12plports.dat"), Bytes { 'a', 0x0F });

    MidiCntrState state;
    // Unlike decode on its own, start-up does not take the partial input name: the default stays,
    // and the file is rewritten at the full 17 bytes.
    EXPECT_EQ (state.getPortSetting (0), "NONE");
    EXPECT_EQ (fileBytes (dataFolder).size(), 17u);
}

TEST_F (MidiPorts, FindingByNameNeedsMoreThanTwoCharacters)
{
    instrument.setOtherDevices ({}, { "AB" });
    MidiCntrState state;

    // Results count NONE at 0: the two-character name is never matched and gives 0, the instrument
    // is found at 2 behind it in the output list and at 1 in the input list; an unknown or empty
    // name also gives 0.
    EXPECT_EQ (state.findMidiOutput ("AB"), 0);
    EXPECT_EQ (state.findMidiOutput (SimulatedInstrument::deviceName), 2);
    EXPECT_EQ (state.findMidiInput (SimulatedInstrument::deviceName), 1);
    EXPECT_EQ (state.findMidiInput ("Prophet 12"), 0);
    EXPECT_EQ (state.findMidiInput (""), 0);
}

TEST_F (MidiPorts, ChoosingNoneClosesTheOutputAndSavesNothingUntilConfirmed)
{
    auto& state = makeConnectedModel();
    // The file as the connected model left it, to show that choosing NONE does not write it by
    // itself.
    const auto saved = fileBytes (dataFolder);

    state.selectMidiOutput (0);
    EXPECT_FALSE (state.getPorts().isOutputOpen());
    // A closed output reports index -1, while its setting becomes NONE.
    EXPECT_EQ (state.getPorts().getOutputIndex(), -1);
    EXPECT_FALSE (instrument.isOutputOpened());
    EXPECT_EQ (state.getPortSetting (1), "NONE");
    EXPECT_EQ (fileBytes (dataFolder), saved);

    state.requestGlobalDump();
    EXPECT_EQ (instrument.getNumBytesReceived(), 0u);

    // Saving is a separate step; only now does the file change.
    state.loadOrSavePortSettings (1);
    EXPECT_NE (fileBytes (dataFolder), saved);

    // Choosing the instrument again opens it.
    state.selectMidiOutput (1);
    EXPECT_TRUE (state.getPorts().isOutputOpen());
    state.requestGlobalDump();
    // The reopened output carries the request to the instrument again.
    EXPECT_TRUE (instrument.waitForMessages (1));
}

TEST_F (MidiPorts, OpenPortsSurviveAChangedDeviceList)
{
    auto& state = makeConnectedModel();
    auto& ports = state.getPorts();

    // A device plugged in before the instrument moves it one place down the list.
    instrument.setOtherDevices ({ "New In" }, { "New Out" });
    // true refreshes the input list and false the output list; each must keep its open device, now
    // at position 1.
    ports.refreshDeviceList (true);
    ports.refreshDeviceList (false);

    EXPECT_TRUE (ports.isOutputOpen());
    EXPECT_EQ (ports.getOutputIndex(), 1);
    EXPECT_EQ (ports.getInputIndex(), 1);
    EXPECT_TRUE (instrument.isInputOpenedAndStarted());

    state.requestGlobalDump();
    ASSERT_TRUE (instrument.waitForMessages (1));
    // Waiting until the instrument is idle lets its answer come in, which shows the input still
    // delivers after the refresh.
    ASSERT_TRUE (instrument.waitUntilIdle());
    EXPECT_TRUE (state.isGlobalDumpReceived());

    // Closing by the index the port object reports closes the instrument, not the newcomer.
    ports.closeDevice (false, ports.getOutputIndex());
    EXPECT_FALSE (instrument.isOutputOpened());

    // An open device that leaves the list is closed with it.
    instrument.setListed (false);
    // Refreshing the input list while the instrument is unlisted closes the open input and resets
    // its index to -1.
    ports.refreshDeviceList (true);
    EXPECT_FALSE (ports.isInputOpen());
    EXPECT_EQ (ports.getInputIndex(), -1);
    EXPECT_FALSE (instrument.isInputOpenedAndStarted());
}

TEST_F (MidiPorts, DeviceThatFailsToOpenLeavesThePortClosedButKeepsTheChoice)
{
    MidiCntrState state;
    instrument.setRefuseOpen (true);

    // Index 1 is the first device after NONE, here the instrument, which now refuses to open.
    state.selectMidiInput (1);
    state.selectMidiOutput (1);
    EXPECT_FALSE (state.getPorts().isInputOpen());
    EXPECT_FALSE (state.getPorts().isOutputOpen());
    // The chosen name is kept as the setting even though the port stayed closed.
    EXPECT_EQ (state.getPortSetting (0), SimulatedInstrument::deviceName);
    EXPECT_EQ (state.getPortSetting (1), SimulatedInstrument::deviceName);

    // A choice past the list changes nothing.
    state.selectMidiInput (7);
    EXPECT_EQ (state.getPortSetting (0), SimulatedInstrument::deviceName);
}

TEST_F (MidiPorts, ClosingTheInputWaitsForTheCallbackAndStopsDelivery)
{
    auto& state = makeConnectedModel();
    instrument.sendNoteOn (1, 60, 100);
    ASSERT_TRUE (instrument.waitUntilIdle());
    // With the input open, the note reaches the state as one event.
    EXPECT_EQ (state.takeEvents().size(), 1u);

    // Choosing NONE closes the input; once the call returns the device is no longer started and a
    // later note yields no event.
    state.selectMidiInput (0);
    EXPECT_FALSE (instrument.isInputOpenedAndStarted());
    instrument.sendNoteOn (1, 61, 100);
    ASSERT_TRUE (instrument.waitUntilIdle());
    EXPECT_TRUE (state.takeEvents().empty());
}

TEST (MidiPortsWithoutDevices, ThePluginRunsWithTheSystemsEmptyMidi)
{
    // No simulated instrument: the system's devices, which on a machine without a
    // MIDI service are none at all.
    MidiLinkFixture::DataFolder folder;
    // A data folder without a saved file and no simulated instrument; every call below must run
    // with whatever devices the system has.
    VeltroAudioProcessor processor;
    auto& state = processor.getSynthState();

    state.selectMidiInput (1);
    state.selectMidiOutput (1);
    state.requestGlobalDump();
    state.sendNoteOn (1, 60, 100);
    state.selectProgram (5, true, true);

    // Checked only when the system lists no outputs, since on a machine with devices index 1 may
    // open a real one.
    if (state.getPorts().getOutputNames().isEmpty())
    {
        EXPECT_FALSE (state.getPorts().isOutputOpen());
    }

    if (state.getPorts().getInputNames().isEmpty())
    {
        EXPECT_FALSE (state.getPorts().isInputOpen());
    }

    // No instrument answered, so no global dump was received.
    EXPECT_FALSE (state.isGlobalDumpReceived());
}
