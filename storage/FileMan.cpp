/*
 * Carries out one user file operation. browse looks up the kind's dialog title and patterns, runs
 * the active dialog and stores chosenPath. The readers load the chosen file through FileData with
 * readLimit, fill fileBytes (bank) or programBytes (program), and replace program. The writers
 * pack records with DSI_Program and hand the bytes to FileData's replace-by-temporary write. The
 * choose and save methods chain browse with a reader or a writer and stop when the dialog is
 * cancelled.
 */
#include "storage/FileMan.h"

#include "storage/DataPaths.h"
#include "storage/FileData.h"
#include "storage/FileDialog.h"
#include "synth/ProgramPacking.h"

namespace
{
    // One table row; the second pattern slot is nullptr when a kind has only one pattern.
    struct KindEntry
    {
        int kind;
        const char* title;
        const char* patterns[2];
    };

    // Titles and patterns as the dialogs show them, typing slips included.
    const KindEntry kindTable[] = {
        {   1, "Load Single Prophet 12 Program",  { "*.p12p", "*.syx" } },
        {   2, "Load Prophet 12 Main Settings",   { "*.p12m", "*.syx" } },
        {   3, "Load Prophet 12 Program Bank",    { "*.p12b", "*.syx" } },
        {   4, "Load Program 12 Library",         { "*.p12l", "*.p12b" } },
        {   5, "Load Sequence Templates",         { "*.p12s", nullptr } },
        {   6, "Load Prophet 12 Data",            { ".p_12", nullptr } },
        {   7, "Load Sysex File",                 { "*.syx", nullptr } },
        {  10, "Load FX Preset Bank",             { "*.fxb", nullptr } },
        {  11, "Load FX Preset",                  { "*.fxp", nullptr } },
        { 101, "Save Prophet 12 Program",         { "*.p12p", "*.syx" } },
        { 102, "Save Prophet 12 Main Settings",   { "*.p12m", "*.syx" } },
        { 103, "Save Prophet 12 Program Bank",    { "*.p12b", "*.syx" } },
        { 104, "Save Prophet 12 Program Library", { "*.p12l", nullptr } },
        { 105, "Save Sequence Templates",         { "*.p12s", nullptr } },
        { 106, "Save Prophet 12 Data",            { "*.p_12", nullptr } },
        { 110, "Save FX Preset Bank",             { "*.fxb", nullptr } },
        { 111, "Save FX Preset",                  { "*.fxp", nullptr } },
    };

    juce::String withSaveExtension (const juce::String& path, const juce::StringArray& patterns)
    {
        // An empty path, or a kind with no patterns, is returned unchanged.
        if (path.isEmpty() || patterns.isEmpty())
            return path;

        // Only the name after the last separator is examined, so a dot in a folder name is not
        // taken as the extension.
        const auto fileName = path.fromLastOccurrenceOf (juce::File::getSeparatorString(), false, false);
        // The extension includes its dot; a name without a dot gets an empty one, so "Bank"
        // becomes "Bank.p12b" for kind 103.
        const auto extension = fileName.containsChar ('.') ? fileName.fromLastOccurrenceOf (".", true, false) : juce::String();

        // Counted with its dot: "Lead.x" and "name.ab" gain the kind's extension, "name.syx" keeps its own.
        if (extension.length() < 4)
            return path + (patterns[0].startsWithChar ('*') ? patterns[0].substring (1) : patterns[0]);

        return path;
    }
}

void FileMan::setFileKind (int kind)
{
    // Clearing first makes an unknown kind leave no patterns, while the previous title stays.
    patterns.clear();

    for (const auto& entry : kindTable)
    {
        if (entry.kind != kind)
            continue;

        // Each kind appears once in the table, so at most one row sets the title and patterns.
        title = entry.title;

        for (const auto* pattern : entry.patterns)
            if (pattern != nullptr)
                patterns.add (pattern);
    }
}

juce::String FileMan::getJoinedPatterns() const
{
    // With "*", the dialog shows every file.
    return patterns.isEmpty() ? juce::String ("*") : patterns.joinIntoString (";");
}

bool FileMan::browse (int mode, int kind, const juce::String& defaultName)
{
    // The kind is applied before the mode check, so even a rejected mode updates the title and
    // patterns.
    setFileKind (kind);

    if (mode != openMode && mode != saveMode)
        return false;

    auto& dialog = FileDialog::getActive();
    juce::File chosen;

    if (mode == openMode)
    {
        if (! dialog.browseForFileToOpen (title, getJoinedPatterns(), chosen))
            return false;

        // An opened path is stored as chosen, with no extension added.
        chosenPath = chosen.getFullPathName();
        return true;
    }

    const auto folder = DataPaths::getPlugSettingsFolder();
    const auto legalName = juce::File::createLegalFileName (defaultName);
    // The save dialog starts at the settings folder, or at a child with the legal form of the
    // default name; when the folder is empty or the name cleans to nothing, it starts at the
    // folder itself.
    const auto startFile = (folder == juce::File() || legalName.isEmpty()) ? folder : folder.getChildFile (legalName);

    if (! dialog.browseForFileToSave (title, startFile, getJoinedPatterns(), chosen))
        return false;

    // chosenPath changes only when the user confirms.
    chosenPath = withSaveExtension (chosen.getFullPathName(), patterns);
    return true;
}

std::vector<uint8_t> FileMan::loadFileBytes (const juce::File& file)
{
    // fileBytes is cleared before reading, so a failed bank read leaves no bytes from an earlier
    // file.
    fileBytes.clear();
    return FileData::readFileData (file, readLimit);
}

bool FileMan::readSysexBankFile (const juce::File& file)
{
    return readSysexBankBytes (loadFileBytes (file));
}

bool FileMan::readSysexBankBytes (const std::vector<uint8_t>& bytes)
{
    // A too-short input is rejected before a new program is made, so getProgram still returns the
    // previous one.
    if (bytes.size() < minimumSysexFileSize)
        return false;

    // The old program is replaced before parsing, so after a failed split getProgram returns the
    // new program, not the earlier one.
    program = std::make_unique<DSI_Program>();

    // A count of 0 means no dump was found in the bytes.
    if (program->splitProgramDumps (bytes.data(), bytes.size()) == 0)
        return false;

    fileBytes = program->getRawData();
    return true;
}

bool FileMan::readSysexProgramFile (const juce::File& file)
{
    return readSysexProgramBytes (loadFileBytes (file));
}

bool FileMan::readSysexProgramBytes (const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < minimumSysexFileSize)
        return false;

    // Bytes before the first start marker are skipped.
    const auto start = std::find (bytes.begin(), bytes.end(), ProgramPacking::sysexStart);

    if (start == bytes.end())
        return false;

    // The search starts at the start marker, so the end marker found always lies after it.
    const auto end = std::find (start, bytes.end(), ProgramPacking::sysexEnd);

    if (end == bytes.end())
        return false;

    // end + 1 includes the end marker; only the first message is kept, and any later ones are
    // ignored.
    programBytes.assign (start, end + 1);
    program = std::make_unique<DSI_Program>();
    return program->loadFromData (programBytes);
}

bool FileMan::chooseSysexBankFile()
{
    if (! browse (openMode, loadProgramBankKind, {}))
        return false;

    return readSysexBankFile (juce::File (chosenPath));
}

bool FileMan::chooseSysexProgramFile()
{
    // Cleared first, so a cancelled or failed choice leaves no program bytes from before.
    programBytes.clear();

    if (! browse (openMode, loadProgramKind, {}))
        return false;

    return readSysexProgramFile (juce::File (chosenPath));
}

//==============================================================================
bool FileMan::writeSysexProgramFile (const juce::File& file, const uint8_t* record, size_t size)
{
    // An edit-buffer dump: sent to the instrument it lands in the edit buffer
    // and overwrites no stored program.
    return FileData::writeFileData (file, DSI_Program::packEditBufferDump (record, size));
}

bool FileMan::writeSysexBankFile (const juce::File& file, const Bank_Program& bank, int bankNumber)
{
    std::vector<uint8_t> bytes;
    // The reserve holds one dump of programDumpSize bytes per slot.
    bytes.reserve ((size_t) Bank_Program::numSlots * ProgramPacking::programDumpSize);

    for (int slot = 0; slot < Bank_Program::numSlots; ++slot)
    {
        const auto record = bank.getSlot (slot);
        // Each slot is packed with the bank number and its slot index, and appended in slot order.
        const auto dump = DSI_Program::packProgramDump (record.data(), record.size(), bankNumber, slot);
        bytes.insert (bytes.end(), dump.begin(), dump.end());
    }

    return FileData::writeFileData (file, bytes);
}

bool FileMan::saveSysexProgramFile (const uint8_t* record, size_t size)
{
    juce::String defaultName;

    // Only name bytes inside the record and not below 32 are kept, so control bytes drop out.
    for (int i = 0; i < DSI_Program::nameLength; ++i)
    {
        const auto position = (size_t) (DSI_Program::nameOffset + i);

        if (record != nullptr && position < size && record[position] >= 32)
            defaultName += juce::String::charToString ((juce::juce_wchar) record[position]);
    }

    // Trimming removes padding spaces; a name of only spaces, or a null record, falls back to
    // "Program".
    defaultName = defaultName.trim();

    if (defaultName.isEmpty())
        defaultName = "Program";

    if (! browse (saveMode, saveProgramKind, defaultName))
        return false;

    return writeSysexProgramFile (juce::File (chosenPath), record, size);
}

bool FileMan::saveSysexBankFile (const Bank_Program& bank, int bankNumber)
{
    if (! browse (saveMode, saveProgramBankKind, bank.getName()))
        return false;

    return writeSysexBankFile (juce::File (chosenPath), bank, bankNumber);
}
