#include "MidiLinkFixture.h"
#include "TestRecords.h"

#include "storage/DataFileLock.h"
#include "storage/DataPaths.h"
#include "storage/FileData.h"
#include "storage/SystemFileLock.h"
#include "storage/WindowLayoutFile.h"

#include <gtest/gtest.h>

#include <thread>

// The data folder's lock as another process sees it: a write of this instance
// never goes ahead while someone else holds it, by whatever path they reached
// the folder, and nothing is lost for waiting.
namespace
{
    constexpr int storedBank = 2;
    constexpr int storedSlot = 30;
    constexpr int savedChannel = 9;
    constexpr float savedScale = 0.7f;

    class DataFolderLock : public MidiLinkFixture
    {
    protected:
        juce::File plugSettingsFolder() const { return dataFolder.folder.getChildFile (DataPaths::settingsFolderName); }
        juce::File lockFile() const { return plugSettingsFolder().getChildFile (DataFileLock::lockFileName); }

        bool programOnDisk (const Bank_Program::Record& record, int bank = storedBank, int slot = storedSlot) const
        {
            const auto image = FileData::readFileData (DataPaths::getBankDataFile());
            const auto at = (size_t) Bank_Program::bankDataTagSize + (size_t) bank * (size_t) Bank_Program::bankSize
                            + (size_t) slot * (size_t) Bank_Program::programSize;
            return image.size() >= at + record.size()
                   && std::equal (record.begin(), record.end(), image.begin() + (std::ptrdiff_t) at);
        }

        static bool channelOnDisk (int channel)
        {
            const auto bytes = FileData::readFileData (DataPaths::getSettingsFile());
            return bytes.size() >= SettingsBlock::blockSize && bytes[(size_t) SettingsBlock::midiChannelByte] == channel;
        }

        static bool scaleOnDisk (float scale)
        {
            WindowLayoutFile::Layout layout;
            return WindowLayoutFile::load (DataPaths::getWindowLayoutFile(), layout)
                   && std::abs (layout.panelScale - scale) < 0.001f;
        }

        bool allOnDisk (const Bank_Program::Record& record) const
        {
            return programOnDisk (record) && channelOnDisk (savedChannel) && scaleOnDisk (savedScale);
        }

        bool noneOnDisk (const Bank_Program::Record& record) const
        {
            return ! programOnDisk (record) && ! channelOnDisk (savedChannel) && ! scaleOnDisk (savedScale);
        }

        /** A program stored as the write dialog does, and a channel and a panel
            scale saved as the window saves them: one change to each data file. */
        static void changeEveryFile (MidiCntrState& state, const Bank_Program::Record& record)
        {
            state.storeProgram (true, storedBank, storedSlot, record.data(), record.size());
            state.setMidiChannel (savedChannel);
            auto layout = state.getWindowLayout();
            layout.panelScale = savedScale;
            state.setWindowLayout (layout);
        }

        /** Every file changed and saved while no write may go ahead: all refused, all kept. */
        void expectEveryWriteRefused (MidiCntrState& state, const Bank_Program::Record& record) const
        {
            changeEveryFile (state, record);
            state.loadSaveSettingsFile (1);
            EXPECT_FALSE (state.saveBankDataFile());
            EXPECT_FALSE (state.saveWindowLayout());
            EXPECT_TRUE (state.hasUnsavedBankChanges());
            EXPECT_TRUE (noneOnDisk (record));
        }

        /** A fresh model with its layout read, as the window reads it. */
        static std::unique_ptr<MidiCntrState> makeModel()
        {
            auto state = std::make_unique<MidiCntrState>();
            state->loadWindowLayout();
            return state;
        }

        /** Tests may run as root, where a read-only folder stops no write: a folder
            in the lock file's place makes the lock file impossible all the same. */
        bool makeLockFileImpossible() const { return lockFile().deleteFile() && lockFile().createDirectory(); }

        /** For a negative check only: there is no event for a write that must not come. */
        static void pumpFor (int milliseconds)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
        }
    };

    class CapturingLogger : public juce::Logger
    {
    public:
        CapturingLogger() : previous (juce::Logger::getCurrentLogger()) { juce::Logger::setCurrentLogger (this); }
        ~CapturingLogger() override { juce::Logger::setCurrentLogger (previous); }

        juce::String getText() const
        {
            const juce::ScopedLock sl (lock);
            return text;
        }

    private:
        void logMessage (const juce::String& message) override
        {
            const juce::ScopedLock sl (lock);
            text << message << "\n";
        }

        juce::Logger* previous;
        juce::CriticalSection lock;
        juce::String text;
    };
}

//==============================================================================
TEST_F (DataFolderLock, AWriteWhileAnotherHolderHasTheLockWaitsAndFollowsTheReleaseByAnySpellingOfTheFolder)
{
    // The other holder reaches the folder by its own path, by a link to it, or
    // by a link to the folder above it, as a second host with another home would.
    const auto folderLink = dataFolder.folder.getChildFile ("settings-link");
    const auto homeLink = dataFolder.folder.getChildFile ("home-link");
    ASSERT_TRUE (plugSettingsFolder().createDirectory());
    ASSERT_TRUE (plugSettingsFolder().createSymbolicLink (folderLink, true));
    ASSERT_TRUE (dataFolder.folder.createSymbolicLink (homeLink, true));

    struct Spelling { const char* name; juce::File folder; };
    const Spelling spellings[] = {
        { "the folder's own path", plugSettingsFolder() },
        { "a link to the folder", folderLink },
        { "a link to the home folder", homeLink.getChildFile (DataPaths::settingsFolderName) },
    };

    unsigned seed = 70;

    for (const auto& spelling : spellings)
    {
        SCOPED_TRACE (spelling.name);
        DataPaths::getBankDataFile().deleteFile();
        DataPaths::getSettingsFile().deleteFile();
        DataPaths::getWindowLayoutFile().deleteFile();

        auto state = makeModel();
        const auto record = patternRecord (seed++);

        SystemFileLock other (spelling.folder.getChildFile (DataFileLock::lockFileName));
        ASSERT_TRUE (other.tryLock());

        expectEveryWriteRefused (*state, record);

        // The retries that come while it is held write nothing either.
        pumpFor (3 * DataFileWriteScheduler::busyRetryMs);
        EXPECT_TRUE (noneOnDisk (record));

        // Released: everything follows, without another change asking for it.
        other.unlock();
        EXPECT_TRUE (pumpUntil ([&] { return allOnDisk (record); }, 20000));
        EXPECT_FALSE (state->hasUnsavedBankChanges());
    }
}

TEST_F (DataFolderLock, NothingIsWrittenWhileTheLockFileCannotBeMadeAndTheChangesFollowOncePossible)
{
    auto state = makeModel();
    const auto record = patternRecord (80);
    const CapturingLogger log;

    ASSERT_TRUE (makeLockFileImpossible());

    expectEveryWriteRefused (*state, record);
    EXPECT_TRUE (log.getText().contains (lockFile().getFullPathName())) << log.getText();

    ASSERT_TRUE (lockFile().deleteRecursively());
    EXPECT_TRUE (pumpUntil ([&] { return allOnDisk (record); }, 20000));
    EXPECT_FALSE (state->hasUnsavedBankChanges());

    // Not even the last write at unload goes ahead without the lock.
    ASSERT_TRUE (makeLockFileImpossible());
    const auto later = patternRecord (81);
    state->storeProgram (true, storedBank, storedSlot + 1, later.data(), later.size());
    state.reset();
    EXPECT_FALSE (programOnDisk (later, storedBank, storedSlot + 1));
    EXPECT_TRUE (programOnDisk (record));
}

TEST_F (DataFolderLock, TheLastWriteAtUnloadGoesAheadWhenTheLockStaysHeld)
{
    auto state = makeModel();
    const auto record = patternRecord (90);

    // Another process that keeps the lock: held on its own thread, and let go
    // only after a generous cap, so an unload that waits for ever ends the test
    // all the same, and fails it.
    juce::WaitableEvent held, unloaded;
    std::atomic<bool> taken { false }, releasedAtCap { false };
    std::thread other ([&]
    {
        SystemFileLock lock (lockFile());
        taken = lock.tryLock();
        held.signal();

        if (taken && ! unloaded.wait (60 * 1000))
            releasedAtCap = true;
    });

    held.wait();
    ASSERT_TRUE (taken.load());

    changeEveryFile (*state, record);
    state->loadSaveSettingsFile (1);
    EXPECT_FALSE (state->saveBankDataFile());
    EXPECT_FALSE (state->saveWindowLayout());

    const auto unloadStart = juce::Time::getMillisecondCounter();
    state.reset();
    const auto unloadMs = (int) (juce::Time::getMillisecondCounter() - unloadStart);
    unloaded.signal();
    other.join();

    EXPECT_FALSE (releasedAtCap.load());
    EXPECT_TRUE (allOnDisk (record));

    // A bound on the waiting, not on speed: the three files owed share one wait
    // rather than taking one each, one after the other.
    EXPECT_LT (unloadMs, 2 * DataFileLock::unloadWaitMs);
}
