#include "MidiLinkFixture.h"
#include "TestRecords.h"

#include "librarian/KyrFile.h"
#include "librarian/LibClass.h"
#include "librarian/LibraryFile.h"
#include "librarian/TextInputCont.h"
#include "storage/DataFileWriteScheduler.h"
#include "storage/DataPaths.h"
#include "storage/FileData.h"
#include "storage/SettingsBlock.h"

#include <gtest/gtest.h>

// Several plug-in instances on one data folder, hosts that crash, and files
// too large to read whole: nothing received or stored may be lost.
namespace
{
    using Record = Bank_Program::Record;

    std::vector<uint8_t> bankOfImage (const std::vector<uint8_t>& image, int bank)
    {
        const auto start = (size_t) Bank_Program::bankDataTagSize + (size_t) bank * (size_t) Bank_Program::bankSize;

        if (image.size() < start + (size_t) Bank_Program::bankSize)
            return {};

        return { image.begin() + (std::ptrdiff_t) start, image.begin() + (std::ptrdiff_t) (start + (size_t) Bank_Program::bankSize) };
    }

    std::vector<uint8_t> patternBank (int bank)
    {
        std::vector<uint8_t> bytes;

        for (int p = 0; p < Bank_Program::numSlots; ++p)
        {
            const auto record = SimulatedInstrument::makePattern (bank, p);
            bytes.insert (bytes.end(), record.begin(), record.end());
        }

        return bytes;
    }

    struct FileSnapshot
    {
        explicit FileSnapshot (const juce::File& f)
            : file (f), bytes (FileData::readFileData (f)), modified (f.getLastModificationTime())
        {
        }

        bool unchanged() const
        {
            return FileData::readFileData (file) == bytes && file.getLastModificationTime() == modified;
        }

        juce::File file;
        std::vector<uint8_t> bytes;
        juce::Time modified;
    };

    // A file written a while ago, so that any rewrite shows in its time.
    void writeAgedFile (const juce::File& file, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE (FileData::writeFileData (file, bytes));
        file.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (3));
    }

    class SharedDataFiles : public MidiLinkFixture
    {
    protected:
        juce::File bankFile() const { return dataFolder.plugSettings (DataPaths::bankDataFileName); }
        std::vector<uint8_t> bankOnDisk (int bank) const { return bankOfImage (FileData::readFileData (bankFile()), bank); }

        std::vector<uint8_t> bankInModel (MidiCntrState& state, int bank)
        {
            const juce::ScopedLock sl (state.getLock());
            return state.getBank (bank).getSlotBytes();
        }

        /** An instance with no MIDI ports: made before the instrument's names are saved. */
        static std::unique_ptr<VeltroAudioProcessor> makeUnconnected()
        {
            return std::make_unique<VeltroAudioProcessor>();
        }

        /** Receives one bank from the instrument and ends the transfer as the window does. */
        void receiveBank (MidiCntrState& state, int bank)
        {
            instrument.fillWithPatterns();
            instrument.clearReceived();
            state.beginTransfer (MidiCntrState::receiveOneBank, bank);
            ASSERT_TRUE (instrument.waitForMessages ((size_t) Bank_Program::numSlots, 10000));
            ASSERT_TRUE (instrument.waitUntilIdle());
            ASSERT_EQ (bankInModel (state, bank), patternBank (bank));
            state.endTransfer();
        }
    };
}

//==============================================================================
TEST_F (SharedDataFiles, AReceivedBankSurvivesAnUnchangedInstanceInEitherUnloadOrder)
{
    struct Order { bool receiverFirst; const char* name; };

    for (const auto& order : { Order { true, "receiver unloaded first" }, Order { false, "unchanged instance unloaded first" } })
    {
        SCOPED_TRACE (order.name);
        bankFile().deleteFile();
        dataFolder.plugSettings ("pro12plports.dat").deleteFile();

        // The unchanged instance was loaded first, and still holds the old banks.
        auto unchanged = makeUnconnected();
        auto& receiver = makeConnectedProcessor();
        receiveBank (receiver.getSynthState(), 2);
        EXPECT_NE (bankInModel (unchanged->getSynthState(), 2), patternBank (2));

        if (order.receiverFirst)
        {
            processor.reset();
            unchanged.reset();
        }
        else
        {
            unchanged.reset();
            processor.reset();
        }

        MidiCntrState third;
        EXPECT_EQ (bankInModel (third, 2), patternBank (2));
    }
}

TEST_F (SharedDataFiles, TwoInstancesChangingDifferentBanksKeepBothChanges)
{
    const auto pasted = patternRecord (41);
    const auto written = patternRecord (42);

    auto first = std::make_unique<MidiCntrState>();
    auto second = std::make_unique<MidiCntrState>();

    // A paste into user bank 2 here; a bank file into user bank 3, the write dialog
    // into user bank 4 and factory contents into factory bank 4 there.
    first->storeProgram (true, 1, 7, pasted.data(), pasted.size());

    std::vector<uint8_t> dumps;
    for (int p = 0; p < 3; ++p)
    {
        const auto record = SimulatedInstrument::makePattern (5, p);
        const auto dump = ProgramPacking::makeProgramDump (record.data(), record.size(), 0x2A, 0, (uint8_t) p);
        dumps.insert (dumps.end(), dump.begin(), dump.end());
    }
    ASSERT_EQ (second->importSysexBank (2, dumps), 3);
    second->getProgramBank().setEditBuffer (written.data(), written.size());
    ASSERT_TRUE (second->writeEditBufferToProgram (3, 98, "Written There"));
    second->loadFactoryBankInto (7, 1);

    const auto expected = [&] (MidiCntrState& state)
    {
        EXPECT_EQ (state.getBank (1).getSlot (7), pasted);
        EXPECT_EQ (state.getBank (2).getSlot (2), SimulatedInstrument::makePattern (5, 2));
        EXPECT_EQ (state.getBank (3).getSlotName (98), "Written There");
        EXPECT_EQ (state.getBank (7).getSlotBytes(), state.getBank (5).getSlotBytes());
    };

    // Both write while alive, each only its own banks into what the other wrote.
    ASSERT_TRUE (pumpUntil ([&] { return ! first->hasUnsavedBankChanges() && ! second->hasUnsavedBankChanges(); }));
    {
        MidiCntrState whileAlive;
        expected (whileAlive);
    }

    first.reset();
    second.reset();

    MidiCntrState third;
    expected (third);
}

TEST_F (SharedDataFiles, TwoInstancesChangingDifferentSlotsOfOneBankKeepBothChanges)
{
    const auto pastedHere = patternRecord (51);
    const auto pastedThere = patternRecord (52);

    auto first = std::make_unique<MidiCntrState>();
    auto second = std::make_unique<MidiCntrState>();

    // Both started from the same user bank 2; each changes other slots of it, and
    // a three-program bank file there leaves the rest of that bank alone.
    first->storeProgram (true, 1, 3, pastedHere.data(), pastedHere.size());
    first->setBankSlotCategory (1, 10, 5);
    second->storeProgram (true, 1, 7, pastedThere.data(), pastedThere.size());

    std::vector<uint8_t> dumps;
    for (int p = 0; p < 3; ++p)
    {
        const auto record = SimulatedInstrument::makePattern (6, p);
        const auto dump = ProgramPacking::makeProgramDump (record.data(), record.size(), 0x2A, 1, (uint8_t) p);
        dumps.insert (dumps.end(), dump.begin(), dump.end());
    }
    ASSERT_EQ (second->importSysexBank (1, dumps), 3);

    const auto expected = [&] (MidiCntrState& state)
    {
        EXPECT_EQ (state.getBank (1).getSlot (3), pastedHere);
        EXPECT_EQ (state.getBank (1).getSlotCategory (10), 5);
        EXPECT_EQ (state.getBank (1).getSlot (7), pastedThere);
        EXPECT_EQ (state.getBank (1).getSlot (2), SimulatedInstrument::makePattern (6, 2));
    };

    ASSERT_TRUE (pumpUntil ([&] { return ! first->hasUnsavedBankChanges() && ! second->hasUnsavedBankChanges(); }));
    {
        MidiCntrState whileAlive;
        expected (whileAlive);
    }

    second.reset();
    first.reset();

    MidiCntrState third;
    expected (third);
}

TEST_F (SharedDataFiles, AReceivedBankIsOnDiskWhileTheInstanceLives)
{
    auto& receiver = makeConnectedProcessor();
    auto& state = receiver.getSynthState();
    EXPECT_FALSE (bankFile().exists());

    receiveBank (state, 5);

    // The host may die from here on: the bank is already on disk.
    ASSERT_TRUE (pumpUntil ([&] { return bankOnDisk (5) == patternBank (5); }));
    EXPECT_FALSE (state.hasUnsavedBankChanges());
    EXPECT_EQ (bankOnDisk (0), bankInModel (state, 0));

    const auto programOnDisk = [&] (int bankIndex, int program, const Record& record)
    {
        const auto bank = bankOnDisk (bankIndex);
        return bank.size() == (size_t) Bank_Program::bankSize
               && std::equal (record.begin(), record.end(), bank.begin() + program * Bank_Program::programSize);
    };

    // So is a single program the instrument sends outside a receive.
    auto record = patternRecord (9);
    instrument.setProgram (0, 4, record);
    instrument.sendProgramDump (0, 4);
    ASSERT_TRUE (pumpUntil ([&] { return programOnDisk (0, 4, record); }));

    // And one that comes in after the transfer ended but before receive mode did.
    const auto late = patternRecord (10);
    state.setTransferState (false, true, MidiCntrState::receiveOneBank);
    instrument.setProgram (3, 60, late);
    instrument.sendProgramDump (3, 60);
    ASSERT_TRUE (pumpUntil ([&] { return programOnDisk (3, 60, late); }));
}

TEST_F (SharedDataFiles, AFailedWriteIsTriedAgainWithoutAnotherChange)
{
    // Something stands where the file goes, so the write fails.
    ASSERT_TRUE (bankFile().getChildFile ("in the way").create());

    MidiCntrState state;
    const auto stored = patternRecord (61);
    {
        const juce::ScopedLock sl (state.getLock());
        state.getBank (2).setSlot (30, stored.data(), stored.size());
    }
    state.markSlotChanged (2, 30);
    EXPECT_FALSE (state.saveBankDataFile());
    EXPECT_TRUE (state.hasUnsavedBankChanges());

    // Once it is out of the way the program reaches the disk, with nothing else changed.
    ASSERT_TRUE (bankFile().deleteRecursively());
    ASSERT_TRUE (pumpUntil ([&] { return bankOnDisk (2).size() == (size_t) Bank_Program::bankSize; }));
    const auto bank = bankOnDisk (2);
    EXPECT_TRUE (std::equal (stored.begin(), stored.end(), bank.begin() + 30 * Bank_Program::programSize));
    EXPECT_FALSE (state.hasUnsavedBankChanges());
}

TEST_F (SharedDataFiles, ACancelledReceiveKeepsWhatArrived)
{
    auto& state = makeConnectedProcessor().getSynthState();
    instrument.fillWithPatterns();
    instrument.stopAnsweringProgramRequestsAfter (10);

    state.beginTransfer (MidiCntrState::receiveOneBank, 1);
    ASSERT_TRUE (instrument.waitForMessages (11));
    ASSERT_TRUE (instrument.waitUntilIdle());
    state.endTransfer();

    ASSERT_TRUE (pumpUntil ([&] { return ! state.hasUnsavedBankChanges(); }));
    const auto onDisk = bankOnDisk (1);
    ASSERT_EQ (onDisk.size(), (size_t) Bank_Program::bankSize);
    const auto tenth = SimulatedInstrument::makePattern (1, 9);
    EXPECT_TRUE (std::equal (tenth.begin(), tenth.end(), onDisk.begin() + 9 * 1024));
}

TEST_F (SharedDataFiles, AnUnchangedInstanceWritesNoFileAtUnload)
{
    // Files another instance wrote, all different from what this one would write.
    std::vector<uint8_t> image (811034, 0x11);
    std::vector<uint8_t> settings (400, 0x22);
    settings[6] = 9;
    WindowLayoutFile::Layout layout;
    layout.mainBounds = { 10, 20, 900, 700 };
    layout.panelScale = 0.9f;

    writeAgedFile (bankFile(), image);
    writeAgedFile (dataFolder.plugSettings (DataPaths::settingsFileName), settings);
    writeAgedFile (dataFolder.plugSettings (DataPaths::windowLayoutFileName), WindowLayoutFile::encode (layout));

    const FileSnapshot bankData (bankFile());
    const FileSnapshot settingsFile (dataFolder.plugSettings (DataPaths::settingsFileName));
    const FileSnapshot layoutFile (dataFolder.plugSettings (DataPaths::windowLayoutFileName));

    {
        auto instance = makeUnconnected();
        auto& state = instance->getSynthState();

        // Browsing, a window opened and closed without a change, a host save.
        state.loadWindowLayout();
        state.saveWindowLayout();
        juce::MemoryBlock chunk;
        instance->getStateInformation (chunk);
        state.selectProgram (150, false, false);
        EXPECT_FALSE (state.hasUnsavedBankChanges());
    }

    EXPECT_TRUE (bankData.unchanged());
    EXPECT_TRUE (settingsFile.unchanged());
    EXPECT_TRUE (layoutFile.unchanged());
}

TEST_F (SharedDataFiles, SettingsAndLayoutKeepTheOtherInstancesNewerValues)
{
    auto first = std::make_unique<MidiCntrState>();
    auto second = std::make_unique<MidiCntrState>();
    first->loadWindowLayout();
    second->loadWindowLayout();

    // The second instance saves a channel and a panel scale first.
    second->setMidiChannel (7);
    second->loadSaveSettingsFile (1);
    auto secondLayout = second->getWindowLayout();
    secondLayout.panelScale = 0.6f;
    second->setWindowLayout (secondLayout);
    second->saveWindowLayout();
    second.reset();

    // The first, loaded before, changes the option and the window size only.
    first->setProgramChangeWithAutomation (true);
    auto firstLayout = first->getWindowLayout();
    firstLayout.mainBounds = { 0, 0, 1200, 760 };
    first->setWindowLayout (firstLayout);
    first->saveWindowLayout();
    first.reset();

    MidiCntrState third;
    third.loadWindowLayout();
    EXPECT_EQ (third.getMidiChannel(), 7);
    EXPECT_TRUE (third.isProgramChangeWithAutomation());
    EXPECT_FLOAT_EQ (third.getSavedWindowLayout().panelScale, 0.6f);
    EXPECT_EQ (third.getWindowLayout().mainBounds, juce::Rectangle<int> (0, 0, 1200, 760));
}

TEST_F (SharedDataFiles, ASettingsSaveKeepsTheChannelAnotherInstanceSavedOverAValidOne)
{
    // The file already holds a valid channel, so no start-up repair takes the
    // file's channel for this instance's.
    SettingsBlock existing;
    existing.resetToDefaults();
    existing.writeByte (SettingsBlock::midiChannelByte, 3);
    writeAgedFile (dataFolder.plugSettings (DataPaths::settingsFileName), existing.getBytes());

    auto first = std::make_unique<MidiCntrState>();
    auto second = std::make_unique<MidiCntrState>();
    ASSERT_EQ (first->getMidiChannel(), 3);

    second->setMidiChannel (7);
    second->loadSaveSettingsFile (1);
    second.reset();

    // The first, loaded before, saves another value only; then unloads.
    first->setProgramChangeWithAutomation (true);
    first->loadSaveSettingsFile (1);
    first.reset();

    MidiCntrState third;
    EXPECT_EQ (third.getMidiChannel(), 7);
    EXPECT_TRUE (third.isProgramChangeWithAutomation());
}

//==============================================================================
TEST_F (SharedDataFiles, ABurstOfWriteRequestsGivesOneWriteAfterTheLast)
{
    int writes = 0;
    DataFileWriteScheduler scheduler ([&] { ++writes; }, 50);

    // From another thread too, as the MIDI input thread asks.
    std::thread midiThread ([&] { scheduler.requestWrite(); });
    midiThread.join();

    for (int i = 0; i < 5; ++i)
        scheduler.requestWrite();

    EXPECT_EQ (writes, 0);
    EXPECT_TRUE (scheduler.isPending());
    // One write, and nothing left that could make another.
    ASSERT_TRUE (pumpUntil ([&] { return writes > 0; }));
    EXPECT_EQ (writes, 1);
    EXPECT_FALSE (scheduler.isPending());

    // flush runs a pending write at once, and only a pending one.
    scheduler.requestWrite();
    scheduler.flush();
    scheduler.flush();
    EXPECT_EQ (writes, 2);
}

TEST_F (SharedDataFiles, WriteRequestsThatNeverPauseAreStillWrittenEverySecond)
{
    std::atomic<int> writes { 0 };
    DataFileWriteScheduler scheduler ([&] { ++writes; }, 200, 1000);

    // Requests every 30 ms for 3 s, as programs streaming in from the MIDI input
    // thread make them: each comes before the short delay of the last runs out.
    std::atomic<bool> streamOver { false };
    std::thread midiThread ([&]
    {
        for (int i = 0; i < 100; ++i)
        {
            scheduler.requestWrite();
            juce::Thread::sleep (30);
        }

        streamOver = true;
    });

    const auto streamEnded = pumpUntil ([&] { return streamOver.load(); }, 120000);
    midiThread.join();
    ASSERT_TRUE (streamEnded);

    // One write about each second, not one after the stream.
    EXPECT_GE (writes.load(), 2);
    EXPECT_TRUE (pumpUntil ([&] { return ! scheduler.isPending(); }));
}

//==============================================================================
TEST_F (SharedDataFiles, ALibraryAboveTheReadLimitIsNeverShortened)
{
    // 70,000 programs: more than 64 MiB.
    const auto file = DataPaths::getDefaultLibraryFile();
    constexpr size_t count = 70000;
    {
        file.getParentDirectory().createDirectory();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        out.write ("Mopho  Libr >", 13);
        std::vector<uint8_t> record (1024, 0);
        for (size_t i = 0; i < count; ++i)
        {
            record[0] = (uint8_t) i;
            record[1] = (uint8_t) (i >> 8);
            record[2] = (uint8_t) (i >> 16);
            out.write (record.data(), record.size());
        }
        out.write ("< Mopho  Libr", 13);
    }
    const auto size = file.getSize();
    ASSERT_GT (size, (juce::int64) FileData::defaultReadLimit);
    file.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (3));
    const auto aged = file.getLastModificationTime();

    VeltroAudioProcessor owner;
    {
        auto page = std::make_unique<LibClass> (&owner);
        page->loadDefaultLibrary();

        // Said plainly, and nothing half loaded.
        ASSERT_NE (page->getMessageBox(), nullptr);
        EXPECT_TRUE (page->getMessageBox()->isVisible());
        EXPECT_TRUE (page->getMessageBox()->getMessage().contains ("64 MiB"));
        EXPECT_EQ (page->getList().getNumRecords(), 0);

        // Even a library changed here does not go over that file.
        const auto added = patternRecord (3);
        page->getList().addProgram ("Added", added.data(), added.size());
    }

    EXPECT_EQ (file.getSize(), size);
    EXPECT_EQ (file.getLastModificationTime(), aged);
}
