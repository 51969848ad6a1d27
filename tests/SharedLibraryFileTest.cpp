/*
 * Exercises the default library file that several plug-in instances share, driving each instance's
 * librarian page through its buttons and message box the way a musician would. `Instance` pairs a
 * processor with its editor. The fixture builds the file from patterned records, opens or closes
 * editors, and reads the file back as "name/category/seed" strings. Every test waits on the page's
 * pending-write flag or on the file's contents, because changes reach disk after the operation
 * returns. Closing an editor writes whatever change is still pending.
 */
#include "MidiLinkFixture.h"
#include "ScriptedFileDialog.h"
#include "TestRecords.h"
#include "WidgetTestSupport.h"

#include "editor/MainComp.h"
#include "librarian/LibClass.h"
#include "librarian/Lib_Manager_Comp.h"
#include "librarian/Lib_Manager_Win.h"
#include "librarian/LibraryChangeLog.h"
#include "storage/DataFileLock.h"
#include "storage/DataPaths.h"
#include "storage/FileData.h"

#include <gtest/gtest.h>

#include <functional>

// Plug-in instances in several DAW projects share one default library file: each
// change of each instance reaches it soon, applied to the file as it then is.
namespace
{
    using Record = Bank_Program::Record;
    using Names = std::vector<juce::String>;
    using namespace WidgetTestSupport;

    // Highest seed `describe` tries when identifying a body; it must cover every seed passed to
    // `program`, here 1 to 7.
    constexpr unsigned lastSeed = 20;

    // Builds a record from the seed's pattern, then overwrites the 16 name bytes from offset 402
    // and the category byte at 426.
    Record program (unsigned seed, const char* name, int category)
    {
        auto record = patternRecord (seed);
        // `paddedRight` fills short names with spaces up to 16 characters, e.g. "Slow Pad" gets 8
        // spaces. `describe` trims them off again. Only the first 16 characters are copied.
        const auto padded = juce::String (name).paddedRight (' ', 16);

        for (int i = 0; i < 16; ++i)
            record[(size_t) (402 + i)] = (uint8_t) padded[i];

        record[426] = (uint8_t) category;
        return record;
    }

    LibraryFile::Block blockOf (const std::vector<Record>& records)
    {
        // Concatenates whole records in order, so record i starts at i times the record size.
        LibraryFile::Block block;

        for (const auto& r : records)
            block.insert (block.end(), r.begin(), r.end());

        return block;
    }

    // "name/category/seed of its body": a rename that lands on the wrong program shows.
    juce::String describe (const LibraryFile::Block& block, int index)
    {
        // The expected strings such as "Grand Keys/1/1" rely on `sameProgram` matching the seed's
        // pattern even though `program` rewrote the name and category bytes.
        const auto record = LibraryFile::getLibProgram (block, index);
        juce::String body = "?";

        // If no seed up to `lastSeed` matches, the body stays "?"; if several match, the highest
        // seed wins.
        for (unsigned seed = 1; seed <= lastSeed; ++seed)
            if (LibraryChangeLog::sameProgram (patternRecord (seed).data(), record.data()))
                body = juce::String (seed);

        // The category is read back from byte 426, e.g. 24 for Slow Pad.
        return LibraryFile::getLibProgramName (block, index).trimEnd() + "/" + juce::String (record[426]) + "/" + body;
    }

    // Each program's seed and category are what its expected string below encodes: `keys` becomes
    // "Grand Keys/1/1".
    const Record keys = program (1, "Grand Keys", 1);
    const Record slow = program (2, "Slow Pad", 24);
    const Record glass = program (3, "Glass Pad", 24);
    const Record horn = program (4, "Horn Stack", 12);
    const Record bass = program (5, "Bass Drop", 2);
    const Record syncLead = program (6, "Sync Lead", 10);
    const Record bell = program (7, "Bell Tree", 3);

    const juce::String keysName = "Grand Keys/1/1", slowName = "Slow Pad/24/2", glassName = "Glass Pad/24/3",
                       hornName = "Horn Stack/12/4", bassName = "Bass Drop/2/5", syncName = "Sync Lead/10/6", bellName = "Bell Tree/3/7";

    /** One plug-in instance with its editor open on the librarian's LIBRARY page. */
    struct Instance
    {
        const char* name;
        std::unique_ptr<VeltroAudioProcessor> processor;
        std::unique_ptr<MainComp> window;
    };

    // Two instances, A and B, each open their own editor on the same library file kept in the
    // fixture's data folder.
    class SharedLibraryFile : public MidiLinkFixture
    {
    protected:
        // Closes A's editor and then B's while both processors and the dialog still exist. Member
        // destruction alone would tear B down completely, window then processor, before A's editor
        // closed.
        ~SharedLibraryFile() override
        {
            a.window.reset();
            b.window.reset();
        }

        // The path every instance's LIBRARY page reads and writes.
        juce::File libraryFile() const { return dataFolder.plugSettings ("p12Lib.p12l"); }

        void writeLibrary (const std::vector<Record>& records)
        {
            ASSERT_TRUE (FileData::writeFileData (libraryFile(), LibraryFile::buildImage (blockOf (records))));
        }

        Names onDisk() const
        {
            // Parses the file as it is now, so each call reflects the latest write by either
            // instance.
            const auto records = LibraryFile::readRecords (FileData::readFileData (libraryFile()));
            Names names;

            for (int i = 0; i < LibraryFile::getNumRecords (records); ++i)
                names.push_back (describe (records, i));

            return names;
        }

        /** The editor opens, the librarian opens from it and its LIBRARY tab is chosen. */
        void open (Instance& instance)
        {
            // A processor that already exists is kept, so reopening after `close` returns to the
            // same instance state.
            if (instance.processor == nullptr)
                instance.processor = std::make_unique<VeltroAudioProcessor>();

            // A fresh editor builds a fresh librarian page, which reads the file as it is at this
            // moment.
            instance.window = std::make_unique<MainComp> (instance.processor.get());
            instance.window->showLibraryWindow();
            instance.window->getLibraryWindow()->getContent().showLibrary();
            ASSERT_NE (instance.window->getLibraryWindow()->getContent().getLibraryPage(), nullptr);
        }

        /** The host closes the editor, and the librarian with it. */
        static void close (Instance& instance) { instance.window.reset(); }

        static LibClass& page (Instance& instance)
        {
            return *instance.window->getLibraryWindow()->getContent().getLibraryPage();
        }

        // Clicks five pixels inside the button, enough for `mouseDown` to act as a press.
        static void press (LibBut& button) { button.mouseDown (mouseAt (button, 5, 5)); }

        static TextInputCont& box (Instance& instance)
        {
            auto* messageBox = page (instance).getMessageBox();
            // Every operation below goes through this box, so a missing or hidden box is reported
            // here.
            EXPECT_TRUE (messageBox != nullptr && messageBox->isVisible());
            return *messageBox;
        }

        static void selectProgram (Instance& instance, const juce::String& name)
        {
            auto& libraryPage = page (instance);
            // Lists all categories first so that the search finds the program whatever its
            // category.
            libraryPage.categoryChosen (CatContainer::listAllIndex);
            auto& list = libraryPage.getList();

            for (int row = 0; row < list.getRowCount(); ++row)
            {
                // Rows map to record indexes through `getRowRecord`, so the name is read from the
                // page's own copy of the library, not from disk.
                if (LibraryFile::getLibProgramName (list.getLibrary(), list.getRowRecord (row)).trimEnd() == name)
                {
                    list.selectRow (row);
                    return;
                }
            }

            // `FAIL` returns only from this helper, so the caller's button presses still run
            // afterwards.
            FAIL() << instance.name << " shows no " << name;
        }

        //==============================================================================
        // The musician's operations, through the page's buttons and its box.
        static void addCurrent (Instance& instance, const Record& record)
        {
            // The program to add goes into the edit buffer; "Add Current" takes it from there.
            auto& state = instance.processor->getSynthState();
            {
                // Holds the synth state's lock while the edit buffer is replaced.
                const juce::ScopedLock sl (state.getLock());
                state.getProgramBank().setEditBuffer (record.data(), record.size());
            }

            press (page (instance).getButton (LibClass::addCurrentButton));
            ASSERT_EQ (box (instance).getMessage(), "Program name:");
            // Accepts the suggested name unchanged, which is why the added program shows its
            // record's own name, e.g. "Horn Stack".
            press (box (instance).getOkButton());
        }

        static void remove (Instance& instance, const juce::String& name)
        {
            selectProgram (instance, name);
            press (page (instance).getButton (LibClass::deleteButton));
            press (box (instance).getOkButton());
        }

        static void rename (Instance& instance, const juce::String& name, const juce::String& newName, int category)
        {
            selectProgram (instance, name);
            press (page (instance).getButton (LibClass::renameButton));
            // The rename box sets the name and category together; passing the old name changes
            // only the category, as in "category / renamed there".
            box (instance).getEditor().setText (newName);
            box (instance).setCategory (category);
            press (box (instance).getOkButton());
        }

        static void clearAll (Instance& instance)
        {
            press (page (instance).getButton (LibClass::clearAllButton));
            ASSERT_EQ (box (instance).getMessage(), "Save Current Library?");
            // Declines to save the current library first, then lets the clear go ahead.
            press (box (instance).getNoButton());
        }

        void importAppending (Instance& instance, const std::vector<Record>& records)
        {
            // The import source sits in the data folder; the scripted dialog hands it to the page
            // in place of a user's choice.
            const auto file = dataFolder.folder.getChildFile ("import.p12l");
            ASSERT_TRUE (FileData::writeFileData (file, LibraryFile::buildImage (blockOf (records))));
            dialog.answer = file;
            // Loading from a library file asks whether to append, and OK appends the records after
            // the existing ones.
            page (instance).handleLoadChoice (LibClass::fromLibraryFile);
            ASSERT_EQ (box (instance).getMessage(), "Append Programs?");
            press (box (instance).getOkButton());
        }

        /** Waits until the page's write has run: the change is on disk while the instance lives. */
        static void settle (Instance& instance)
        {
            // `pumpUntil` keeps the message loop running, so the page's deferred write can run
            // during the wait.
            ASSERT_TRUE (pumpUntil ([&] { return ! page (instance).isLibraryWritePending(); })) << instance.name;
        }

        ScriptedFileDialog dialog;
        Instance a { "A" }, b { "B" };
    };
}

//==============================================================================
TEST_F (SharedLibraryFile, AProgramAddedIsOnDiskWhileTheEditorIsOpen)
{
    writeLibrary ({ keys, slow, glass });
    open (a);

    addCurrent (a, horn);
    // The write has not happened yet; it is queued rather than done inside the button press.
    EXPECT_TRUE (page (a).isLibraryWritePending());

    // The host may crash from here on: the program is already in the file.
    settle (a);
    // Settling alone puts Horn Stack on disk, with the editor still open.
    EXPECT_EQ (onDisk(), (Names { keysName, slowName, glassName, hornName }));
    ASSERT_NE (a.window, nullptr);
}

TEST_F (SharedLibraryFile, TwoInstancesTakingTurnsKeepEachOthersChangesInEitherClosingOrder)
{
    // Each closing order starts again from a freshly written file, with both editors reopened on
    // it.
    for (const auto aClosesFirst : { true, false })
    {
        SCOPED_TRACE (aClosesFirst ? "A closes first" : "B closes first");
        writeLibrary ({ keys, slow, glass });
        open (a);
        open (b);

        // Each step settles the instance that acted before checking, so every expectation shows
        // the other instance's earlier changes kept.
        const auto step = [&] (Instance& instance, const std::function<void()>& operation, const Names& expected)
        {
            operation();
            settle (instance);
            EXPECT_EQ (onDisk(), expected) << instance.name;
        };

        step (a, [&] { addCurrent (a, horn); }, { keysName, slowName, glassName, hornName });
        step (b, [&] { addCurrent (b, bass); }, { keysName, slowName, glassName, hornName, bassName });
        step (a, [&] { remove (a, "Grand Keys"); }, { slowName, glassName, hornName, bassName });
        // B renames a program it still lists under the name it read at open, even though A has
        // changed the file since then.
        step (b, [&] { rename (b, "Glass Pad", "Bright Pad", 24); }, { slowName, "Bright Pad/24/3", hornName, bassName });
        step (a, [&] { rename (a, "Horn Stack", "Brass Wall", 12); }, { slowName, "Bright Pad/24/3", "Brass Wall/12/4", bassName });
        step (b, [&] { remove (b, "Slow Pad"); }, { "Bright Pad/24/3", "Brass Wall/12/4", bassName });

        // The issue's own case: both add, and the editors close before any write could run.
        addCurrent (a, syncLead);
        // Neither add is settled here, so both stay pending until the editors close.
        addCurrent (b, bell);
        // The first to close appends first.
        const Names expected { "Bright Pad/24/3", "Brass Wall/12/4", bassName,
                               aClosesFirst ? syncName : bellName, aClosesFirst ? bellName : syncName };

        // Each close writes its pending add on top of the file as the other close left it, so both
        // programs end up on disk.
        close (aClosesFirst ? a : b);
        close (aClosesFirst ? b : a);
        EXPECT_EQ (onDisk(), expected);
    }
}

// Each row starts from Grand Keys, Slow Pad and Glass Pad in both instances. B acts and settles
// first; then A acts on its own copy, which is now stale.
TEST_F (SharedLibraryFile, EachOperationKeepsWhatTheOtherInstanceDidMeanwhile)
{
    // Both open on Grand Keys, Slow Pad and Glass Pad; B's change is on disk before A's.
    struct Row
    {
        const char* what;
        std::function<void()> other, own;
        Names expected;
    };

    // Renames Slow Pad keeping its category, e.g. giving "Warm Pad/24/2" on disk.
    const auto warmPad = [&] { rename (b, "Slow Pad", "Warm Pad", 24); };
    const auto otherDeletes = [&] { remove (b, "Slow Pad"); };

    // Against a program B changed, A's deletes take effect only if B left it unchanged. A renamed
    // program survives, e.g. "Warm Pad/24/2". A's rename and category change touch only the field
    // A altered.
    const Row rows[] {
        // The other instance changed the same program.
        { "add / the same added there",          [&] { addCurrent (b, horn); },         [&] { addCurrent (a, horn); },
          { keysName, slowName, glassName, hornName } },
        { "delete / deleted there too",          otherDeletes,                          [&] { remove (a, "Slow Pad"); },
          { keysName, glassName } },
        { "delete / renamed there",              warmPad,                               [&] { remove (a, "Slow Pad"); },
          { keysName, "Warm Pad/24/2", glassName } },
        { "rename / renamed there",              [&] { rename (b, "Slow Pad", "Dark Pad", 24); }, [&] { rename (a, "Slow Pad", "Soft Pad", 24); },
          { keysName, "Soft Pad/24/2", glassName } },
        { "rename / category changed there",     [&] { rename (b, "Slow Pad", "Slow Pad", 5); },  [&] { rename (a, "Slow Pad", "Soft Pad", 24); },
          { keysName, "Soft Pad/5/2", glassName } },
        { "rename / deleted there",              otherDeletes,                          [&] { rename (a, "Slow Pad", "Soft Pad", 24); },
          { keysName, glassName } },
        { "category / renamed there",            [&] { rename (b, "Slow Pad", "Dark Pad", 24); }, [&] { rename (a, "Slow Pad", "Slow Pad", 5); },
          { keysName, "Dark Pad/5/2", glassName } },
        { "clear / renamed there",               warmPad,                               [&] { clearAll (a); },
          { "Warm Pad/24/2" } },
        { "clear / deleted there: nothing would remain, the file stays", otherDeletes,  [&] { clearAll (a); },
          { keysName, glassName } },
        { "import / the same imported there",    [&] { importAppending (b, { syncLead, bell }); }, [&] { importAppending (a, { syncLead, bell }); },
          { keysName, slowName, glassName, syncName, bellName, syncName, bellName } },

        // The other instance changed a different program.
        { "add / another added there",           [&] { addCurrent (b, bass); },         [&] { addCurrent (a, horn); },
          { keysName, slowName, glassName, bassName, hornName } },
        { "delete / another deleted there",      otherDeletes,                          [&] { remove (a, "Grand Keys"); },
          { glassName } },
        { "delete / another renamed there",      warmPad,                               [&] { remove (a, "Grand Keys"); },
          { "Warm Pad/24/2", glassName } },
        { "rename / another renamed there",      warmPad,                               [&] { rename (a, "Grand Keys", "Stage Keys", 1); },
          { "Stage Keys/1/1", "Warm Pad/24/2", glassName } },
        { "category / another deleted there",    otherDeletes,                          [&] { rename (a, "Grand Keys", "Grand Keys", 3); },
          { "Grand Keys/3/1", glassName } },
        { "clear / another added there",         [&] { addCurrent (b, bass); },         [&] { clearAll (a); },
          { bassName } },
        { "import / another deleted there",      [&] { remove (b, "Grand Keys"); },     [&] { importAppending (a, { syncLead, bell }); },
          { slowName, glassName, syncName, bellName } },
    };

    // Each row rewrites the file and reopens both editors, so the rows do not depend on one
    // another.
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        writeLibrary ({ keys, slow, glass });
        open (a);
        open (b);

        // B's change must be on disk before A acts, so that A's write meets a file newer than the
        // copy A read.
        row.other();
        settle (b);
        row.own();
        settle (a);
        EXPECT_EQ (onDisk(), row.expected);

        // Nothing is left for the close to write over it.
        close (a);
        // Closing both editors must leave the file as the settled writes made it.
        close (b);
        EXPECT_EQ (onDisk(), row.expected);
    }
}

//==============================================================================
TEST_F (SharedLibraryFile, AChangeWaitsWhileAnotherProcessHoldsTheLockAndIsWrittenAfter)
{
    // Only two records, so a third one on disk shows that the held-back add was written.
    writeLibrary ({ keys, slow });
    open (a);

    {
        // Holds the library's lock as a separate process would, for the rest of this block.
        const DataFileLock otherProcess (libraryFile());
        ASSERT_TRUE (otherProcess.isHeld());

        addCurrent (a, horn);
        // An immediate save attempt fails while the lock is held and leaves the file as it was.
        EXPECT_FALSE (page (a).saveDefaultLibrary());
        EXPECT_EQ (onDisk(), (Names { keysName, slowName }));
        // Kept, and tried again without another change.
        EXPECT_TRUE (page (a).isLibraryWritePending());
    }

    // Once the lock is released, the still-pending add is written with no further action by the
    // musician.
    ASSERT_TRUE (pumpUntil ([&] { return onDisk().size() == 3; }));
    EXPECT_EQ (onDisk(), (Names { keysName, slowName, hornName }));
}

TEST_F (SharedLibraryFile, AFailedWriteIsTriedAgainWithoutAnotherChange)
{
    // No library file is written first, so the page starts with an empty library.
    open (a);
    addCurrent (a, horn);

    // Something stands where the file goes.
    ASSERT_TRUE (libraryFile().getChildFile ("in the way").create());
    // Creating a child turned the library path into a folder, so the save cannot write the file.
    EXPECT_FALSE (page (a).saveDefaultLibrary());
    EXPECT_TRUE (page (a).isLibraryWritePending());

    ASSERT_TRUE (libraryFile().deleteRecursively());
    // With the folder gone, the retry writes a library holding only Horn Stack.
    ASSERT_TRUE (pumpUntil ([&] { return onDisk().size() == 1; }));
    EXPECT_EQ (onDisk(), (Names { hornName }));
}

TEST_F (SharedLibraryFile, NothingIsWrittenWithoutTheLockFileOrOverALibraryGrownPastTheReadLimit)
{
    // The file's bytes are kept so that any write at all, even by the close, would show.
    writeLibrary ({ keys, slow });
    const auto before = FileData::readFileData (libraryFile());

    // The lock file cannot be made: not even the close writes.
    const auto lockFile = DataFileLock::lockFileFor (libraryFile());
    // A folder standing at the lock file's path stops the lock from being taken.
    ASSERT_TRUE (lockFile.createDirectory());
    open (a);
    addCurrent (a, horn);
    EXPECT_FALSE (page (a).saveDefaultLibrary());
    close (a);
    // The close wrote nothing: the file's bytes are unchanged.
    EXPECT_EQ (FileData::readFileData (libraryFile()), before);
    ASSERT_TRUE (lockFile.deleteRecursively());

    // Another instance made the library larger than can be read whole since this page read it.
    open (a);
    addCurrent (a, horn);
    {
        // Opens the existing file for writing; the position set below lies past its end.
        juce::FileOutputStream out (libraryFile());
        ASSERT_TRUE (out.openedOk());
        // Pushes the write 1024 bytes beyond `defaultReadLimit`, so the file grows past what can
        // be read whole.
        ASSERT_TRUE (out.setPosition ((juce::int64) FileData::defaultReadLimit + 1024));
        // Writes 13 bytes at that position, leaving the file larger than the read limit.
        out.write ("< Mopho  Libr", 13);
    }
    const auto size = libraryFile().getSize();
    ASSERT_TRUE (FileData::isLargerThan (libraryFile()));

    // The page refuses to write over a file it cannot read whole, so the add goes unsaved.
    EXPECT_FALSE (page (a).saveDefaultLibrary());
    close (a);
    // The size is unchanged after the close, so neither the save nor the close overwrote the grown
    // file.
    EXPECT_EQ (libraryFile().getSize(), size);
}
