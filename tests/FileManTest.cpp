/*
 * Tests FileMan's table of file kinds, its open and save browsing through the FileDialog override,
 * and its sysex program and bank readers and writers, using real files in a temporary folder.
 * ScriptedDialog installs itself as the dialog override for its lifetime, logs each dialog it is
 * asked to show and answers with a preset file or a cancel, so it must exist before any FileMan
 * call that browses. programDumpOf and writeTestFile build program dumps from test records and put
 * byte sequences on disk, so each reader works through the same file path a user would choose.
 */
#include "TempDataFolder.h"
#include "TestRecords.h"

#include "storage/FileData.h"
#include "storage/FileDialog.h"
#include "storage/FileMan.h"
#include "synth/InitProgramTable.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
    // Plays the user's part in the dialogs: a chosen file, or a cancel.
    struct ScriptedDialog : FileDialog
    {
        // The override is tied to this object's scope: constructing registers it and destroying
        // clears it, so no dialog answers leak from one test into the next.
        ScriptedDialog() { FileDialog::setOverride (this); }
        ~ScriptedDialog() override { FileDialog::setOverride (nullptr); }

        bool browseForFileToOpen (const juce::String& title, const juce::String& patterns, juce::File& chosen) override
        {
            // Each dialog is logged as "mode|title|patterns", so tests can check by index which
            // dialog opened and with which filter.
            calls.add ("open|" + title + "|" + patterns);
            chosen = answer;
            return ! cancel;
        }

        bool browseForFileToSave (const juce::String& title, const juce::File& startFile,
                                  const juce::String& patterns, juce::File& chosen) override
        {
            calls.add ("save|" + title + "|" + patterns);
            // The suggested start file is kept so tests can check both the folder and the default
            // name FileMan proposes.
            lastStartFile = startFile;
            chosen = answer;
            return ! cancel;
        }

        juce::File answer;
        bool cancel = false;
        juce::StringArray calls;
        juce::File lastStartFile;
    };

    std::vector<uint8_t> programDumpOf (const Bank_Program::Record& record)
    {
        // Judging by the bank test, each such dump is 1178 bytes: two of them fill 2356 bytes,
        // with the second starting at offset 1178.
        return ProgramPacking::makeProgramDump (record.data(), record.size(), 0x2A, 0, 0);
    }

    juce::File writeTestFile (const TempDataFolder& folder, const juce::String& name, const std::vector<uint8_t>& bytes)
    {
        const auto file = folder.get().getChildFile (name);
        // EXPECT rather than ASSERT, so a failed write is reported but the path is still returned
        // and the test goes on.
        EXPECT_TRUE (FileData::writeFileData (file, bytes));
        return file;
    }
}

// Load kinds use codes 1 to 11 and save kinds 101 to 111, with 8 and 9 unused; joined patterns are
// the kind's patterns separated by ';'.
TEST (FileMan, KindTableTitlesAndPatterns)
{
    struct Kind { int code; const char* title; const char* joined; };
    const Kind kinds[] = {
        {   1, "Load Single Prophet 12 Program",  "*.p12p;*.syx" },
        {   2, "Load Prophet 12 Main Settings",   "*.p12m;*.syx" },
        {   3, "Load Prophet 12 Program Bank",    "*.p12b;*.syx" },
        {   4, "Load Program 12 Library",         "*.p12l;*.p12b" },
        {   5, "Load Sequence Templates",         "*.p12s" },
        {   6, "Load Prophet 12 Data",            ".p_12" },
        {   7, "Load Sysex File",                 "*.syx" },
        {  10, "Load FX Preset Bank",             "*.fxb" },
        {  11, "Load FX Preset",                  "*.fxp" },
        { 101, "Save Prophet 12 Program",         "*.p12p;*.syx" },
        { 102, "Save Prophet 12 Main Settings",   "*.p12m;*.syx" },
        { 103, "Save Prophet 12 Program Bank",    "*.p12b;*.syx" },
        { 104, "Save Prophet 12 Program Library", "*.p12l" },
        { 105, "Save Sequence Templates",         "*.p12s" },
        { 106, "Save Prophet 12 Data",            "*.p_12" },
        { 110, "Save FX Preset Bank",             "*.fxb" },
        { 111, "Save FX Preset",                  "*.fxp" },
    };

    FileMan fileMan;

    for (const auto& kind : kinds)
    {
        // One FileMan is reused for every code, so each setFileKind must replace both the title
        // and the patterns left by the code before.
        fileMan.setFileKind (kind.code);
        EXPECT_EQ (fileMan.getTitle(), kind.title) << kind.code;
        EXPECT_EQ (fileMan.getJoinedPatterns(), kind.joined) << kind.code;
    }

    // An unknown code clears the patterns and keeps the title.
    fileMan.setFileKind (8);
    // The title is still the one set by code 111, the last entry in the loop, and an empty pattern
    // list joins to "*".
    EXPECT_TRUE (fileMan.getPatterns().isEmpty());
    EXPECT_EQ (fileMan.getTitle(), "Save FX Preset");
    EXPECT_EQ (fileMan.getJoinedPatterns(), "*");
}

TEST (FileMan, OpenDialogConfirmCancelAndOtherModes)
{
    TempDataFolder folder;
    ScriptedDialog dialog;
    FileMan fileMan;

    dialog.answer = folder.get().getChildFile ("bank.syx");
    // Kind 4 with a confirmed dialog returns true and stores the answer's full path as the chosen
    // path.
    EXPECT_TRUE (fileMan.browse (FileMan::openMode, 4, {}));
    EXPECT_EQ (fileMan.getChosenPath(), dialog.answer.getFullPathName());
    EXPECT_EQ (dialog.calls[0], "open|Load Program 12 Library|*.p12l;*.p12b");

    dialog.cancel = true;
    dialog.answer = folder.get().getChildFile ("other.syx");
    // A cancelled dialog returns false and leaves the chosen path from the earlier confirmed
    // browse.
    EXPECT_FALSE (fileMan.browse (FileMan::openMode, 1, {}));
    EXPECT_EQ (fileMan.getChosenPath(), folder.get().getChildFile ("bank.syx").getFullPathName());

    dialog.cancel = false;
    // Mode 97 is neither open nor save, so browse returns false without showing a dialog and the
    // call count stays at 2.
    EXPECT_FALSE (fileMan.browse (97, 1, {}));
    EXPECT_EQ (dialog.calls.size(), 2);

    // Kind 8 is unknown, so the dialog still shows the title of kind 1 from the cancelled browse,
    // with "*" as its patterns.
    EXPECT_TRUE (fileMan.browse (FileMan::openMode, 8, {}));
    EXPECT_EQ (dialog.calls[2], "open|Load Single Prophet 12 Program|*");
}

TEST (FileMan, SaveDialogStartsInPlugSettingsAndAddsTheKindsExtension)
{
    TempDataFolder folder;
    ScriptedDialog dialog;
    FileMan fileMan;
    const auto plugSettings = folder.get().getChildFile ("PlugSettings");

    struct Case { const char* typed; const char* saved; };
    // Only a final ".fxp" or ".syx" stops ".fxp" from being added: "Lead.x" becomes "Lead.x.fxp",
    // and the dot in "my.dir" belongs to a folder, so "Lead" in it still gets the extension.
    const Case cases[] = { { "Lead", "Lead.fxp" }, { "Lead.x", "Lead.x.fxp" }, { "name.ab", "name.ab.fxp" },
                           { "name.syx", "name.syx" }, { "name.fxp", "name.fxp" }, { "my.dir/Lead", "my.dir/Lead.fxp" } };

    for (const auto& c : cases)
    {
        dialog.answer = plugSettings.getChildFile (c.typed);
        ASSERT_TRUE (fileMan.browse (FileMan::saveMode, FileMan::savePresetKind, "Lead"));
        EXPECT_EQ (fileMan.getChosenPath(), plugSettings.getChildFile (c.saved).getFullPathName()) << c.typed;
    }

    // The start file is the suggested name inside the PlugSettings folder of the temporary data
    // folder, here "Lead" from the last browse.
    EXPECT_EQ (dialog.lastStartFile, plugSettings.getChildFile ("Lead"));
    EXPECT_EQ (dialog.calls[0], "save|Save FX Preset|*.fxp");

    dialog.answer = plugSettings.getChildFile ("Bank");
    // The bank kind appends ".p12b", the first pattern of code 103, and starts from the bank name
    // given as the third argument.
    ASSERT_TRUE (fileMan.browse (FileMan::saveMode, FileMan::saveProgramBankKind, "User Bank 1"));
    EXPECT_EQ (fileMan.getChosenPath(), plugSettings.getChildFile ("Bank.p12b").getFullPathName());
    EXPECT_EQ (dialog.lastStartFile, plugSettings.getChildFile ("User Bank 1"));
}

TEST (FileMan, BankReaderTakesEveryWholeDumpInFileOrder)
{
    TempDataFolder folder;
    const auto a = programDumpOf (patternRecord (1));
    const auto b = programDumpOf (patternRecord (2));

    // A short seven-byte message comes before the first dump and a six-byte one sits between the
    // two dumps; neither is counted or kept.
    std::vector<uint8_t> bytes { 0xF0, 0x01, 0x2A, 0x05, 0x00, 0x01, 0xF7 };
    bytes.insert (bytes.end(), a.begin(), a.end());
    bytes.insert (bytes.end(), { 0xF0, 0x7E, 0x00, 0x06, 0x01, 0xF7 });
    bytes.insert (bytes.end(), b.begin(), b.end());

    FileMan fileMan;
    ASSERT_TRUE (fileMan.readSysexBankFile (writeTestFile (folder, "two.syx", bytes)));
    EXPECT_EQ (fileMan.getDumpCount(), 2);
    // Only the two whole dumps are kept, back to back: 2 × 1178 = 2356 bytes, so b starts at
    // offset 1178.
    ASSERT_EQ (fileMan.getFileBytes().size(), 2356u);
    EXPECT_TRUE (std::equal (b.begin(), b.end(), fileMan.getFileBytes().begin() + 1178));

    // 3000 bytes with no message framing give false, and the bytes and count from the previous
    // read are cleared rather than kept.
    EXPECT_FALSE (fileMan.readSysexBankFile (writeTestFile (folder, "none.syx", std::vector<uint8_t> (3000, 0x42))));
    EXPECT_TRUE (fileMan.getFileBytes().empty());
    EXPECT_EQ (fileMan.getDumpCount(), 0);
}

TEST (FileMan, ProgramReaderTakesTheFirstMessage)
{
    TempDataFolder folder;
    const auto record = patternRecord (3);
    FileMan fileMan;

    const auto programDump = programDumpOf (record);
    ASSERT_TRUE (fileMan.readSysexProgramFile (writeTestFile (folder, "p.syx", programDump)));
    // getProgram decodes the stored message back into the same record the dump was made from.
    EXPECT_EQ (fileMan.getProgram()->getData(), record);
    EXPECT_EQ (fileMan.getProgramBytes(), programDump);

    // Two stray bytes, then an edit-buffer dump, then a program dump: the first framed message
    // wins, so the 1176-byte edit dump is kept.
    auto withJunk = std::vector<uint8_t> { 0x00, 0x11 };
    const auto editDump = ProgramPacking::makeEditBufferDump (record.data(), record.size());
    withJunk.insert (withJunk.end(), editDump.begin(), editDump.end());
    withJunk.insert (withJunk.end(), programDump.begin(), programDump.end());
    ASSERT_TRUE (fileMan.readSysexProgramFile (writeTestFile (folder, "e.syx", withJunk)));
    EXPECT_EQ (fileMan.getProgramBytes().size(), 1176u);
    EXPECT_EQ (fileMan.getProgram()->getData(), record);

    // A raw record framed as a message is taken as a record.
    std::vector<uint8_t> raw (record.begin(), record.end());
    // Setting 0xF0 first, 0xF7 last and no other 0xF7 makes the raw record parse as exactly one
    // message.
    raw.front() = 0xF0;
    std::replace (raw.begin() + 1, raw.end(), (uint8_t) 0xF7, (uint8_t) 0x00);
    raw.back() = 0xF7;
    ASSERT_TRUE (fileMan.readSysexProgramFile (writeTestFile (folder, "r.syx", raw)));
    EXPECT_EQ (fileMan.getProgram()->getData()[500], raw[500]);

    // When a six-byte request-like message comes first, that message is taken and refused, yet it
    // stays in the program bytes.
    std::vector<uint8_t> requestFirst { 0xF0, 0x01, 0x2A, 0x05, 0x00, 0xF7 };
    requestFirst.insert (requestFirst.end(), programDump.begin(), programDump.end());
    EXPECT_FALSE (fileMan.readSysexProgramFile (writeTestFile (folder, "q.syx", requestFirst)));
    EXPECT_EQ (fileMan.getProgramBytes().size(), 6u);

    auto unterminated = programDump;
    // Without a closing 0xF7 the dump is not a whole message and is refused.
    unterminated.back() = 0x00;
    EXPECT_FALSE (fileMan.readSysexProgramFile (writeTestFile (folder, "u.syx", unterminated)));
    EXPECT_FALSE (fileMan.readSysexProgramFile (writeTestFile (folder, "n.syx", std::vector<uint8_t> (500, 0x01))));
}

TEST (FileMan, TinyMissingAndFolderFilesAreRefusedByBothReaders)
{
    TempDataFolder folder;
    FileMan fileMan;

    // Nine bytes framed as one message are too short for either reader.
    const std::vector<uint8_t> nine { 0xF0, 1, 2, 3, 4, 5, 6, 7, 0xF7 };
    const auto file = writeTestFile (folder, "nine.syx", nine);
    EXPECT_FALSE (fileMan.readSysexBankFile (file));
    EXPECT_FALSE (fileMan.readSysexProgramFile (file));

    // A folder, a missing file and a default File all read as no data, so loadFileBytes returns an
    // empty vector.
    for (const auto& f : { folder.get(), folder.get().getChildFile ("missing.syx"), juce::File() })
    {
        EXPECT_FALSE (fileMan.readSysexBankFile (f));
        EXPECT_FALSE (fileMan.readSysexProgramFile (f));
        EXPECT_TRUE (fileMan.loadFileBytes (f).empty());
    }
}

TEST (FileMan, SavedProgramAndBankFilesReadBack)
{
    TempDataFolder folder;
    ScriptedDialog dialog;

    Bank_Program bank ("User Bank 3");
    ASSERT_TRUE (bank.loadFactoryBank (2));

    // Slots 0, 7, …, 98 are overwritten with distinct records, so the saved bank mixes factory and
    // test data.
    for (int slot = 0; slot < 99; slot += 7)
    {
        const auto record = patternRecord ((unsigned) slot + 50);
        bank.setSlot (slot, record.data(), record.size());
    }

    bank.setSlotName (5, "Night Drive");
    const auto program = bank.getSlot (5);

    {
        FileMan fileMan;
        dialog.answer = folder.get().getChildFile ("PlugSettings").getChildFile ("Night");
        ASSERT_TRUE (fileMan.saveSysexProgramFile (program.data(), program.size()));
        // The save dialog starts at the program's name inside PlugSettings, and the typed "Night"
        // gains ".p12p".
        EXPECT_EQ (dialog.lastStartFile, folder.get().getChildFile ("PlugSettings").getChildFile ("Night Drive"));

        const juce::File saved (fileMan.getChosenPath());
        EXPECT_EQ (saved.getFileName(), "Night.p12p");
        // 1176 bytes, the same size as the edit-buffer dump read earlier.
        EXPECT_EQ (saved.getSize(), 1176);

        dialog.answer = saved;
        FileMan reader;
        ASSERT_TRUE (reader.chooseSysexProgramFile());
        EXPECT_EQ (reader.getProgram()->getData(), program);
        // The name comes back padded with spaces to 16 characters: 11 letters plus 5 spaces.
        EXPECT_EQ (reader.getProgram()->getNameText(), "Night Drive     ");
    }

    {
        FileMan fileMan;
        dialog.answer = folder.get().getChildFile ("bank3.syx");
        ASSERT_TRUE (fileMan.saveSysexBankFile (bank, 2));

        const auto bytes = FileData::readFileData (dialog.answer);
        // 99 slots × 1178 bytes = 116622; each dump carries the bank number passed to
        // saveSysexBankFile at byte 4 and its slot index at byte 5.
        ASSERT_EQ (bytes.size(), 116622u);

        for (int slot = 0; slot < 99; ++slot)
        {
            const auto* dump = bytes.data() + slot * 1178;
            EXPECT_EQ (dump[0], 0xF0);
            EXPECT_EQ (dump[2], 0x2A);
            EXPECT_EQ (dump[3], 0x02);
            EXPECT_EQ (dump[4], 2);
            EXPECT_EQ (dump[5], slot);
            EXPECT_EQ (dump[1177], 0xF7);
        }

        FileMan reader;
        ASSERT_TRUE (reader.chooseSysexBankFile());
        EXPECT_EQ (reader.getDumpCount(), 99);

        Bank_Program back ("User Bank 1");
        // The reading bank's own name does not matter; all 99 dumps load and every slot's bytes
        // match.
        EXPECT_EQ (back.loadSysexBank (reader.getFileBytes()), 99);
        EXPECT_EQ (back.getSlotBytes(), bank.getSlotBytes());
    }

    {
        FileMan fileMan;
        // With cancel set, saving and both choose methods return false.
        dialog.cancel = true;
        EXPECT_FALSE (fileMan.saveSysexBankFile (bank, 2));
        EXPECT_FALSE (fileMan.chooseSysexProgramFile());
        EXPECT_FALSE (fileMan.chooseSysexBankFile());
    }
}
