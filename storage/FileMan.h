#pragma once

#include "synth/Bank_Program.h"
#include "synth/DSI_Program.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

/** One file operation the user starts: the file kind's dialog title and
    patterns, the open or save dialog (through the FileDialog seam), reading
    the chosen file, and the System Exclusive program and bank files.

    Threads: message thread. Lives on the stack for one operation, or with the
    main component for its menus.
*/
class FileMan
{
public:
    enum FileKind
    {
        loadProgramKind = 1,
        loadMainSettingsKind = 2,
        loadProgramBankKind = 3,
        loadLibraryKind = 4,
        loadSequenceTemplatesKind = 5,
        loadDataKind = 6,
        loadSysexKind = 7,
        loadPresetBankKind = 10,
        loadPresetKind = 11,
        saveProgramKind = 101,
        saveMainSettingsKind = 102,
        saveProgramBankKind = 103,
        saveLibraryKind = 104,
        saveSequenceTemplatesKind = 105,
        saveDataKind = 106,
        savePresetBankKind = 110,
        savePresetKind = 111
    };

    static constexpr int openMode = 98;
    static constexpr int saveMode = 99;
    /** Files smaller than this hold no message worth reading. */
    static constexpr size_t minimumSysexFileSize = 10;
    /** Read cap for user-chosen files: past it nothing is a program or a bank. */
    static constexpr size_t readLimit = (size_t) 32 * 1024 * 1024;

    FileMan() = default;

    /** Title and patterns of a kind; an unknown kind clears the patterns and keeps the title. */
    void setFileKind (int kind);
    /** The patterns joined with ";", or "*" when there are none. */
    juce::String getJoinedPatterns() const;

    /** Runs the dialog: mode 98 opens, 99 saves. True when confirmed (chosenPath
        set; a save gains the kind's extension when its own is shorter than 4
        characters with the dot); false when cancelled or for another mode. */
    bool browse (int mode, int kind, const juce::String& defaultName);

    /** Clears fileBytes and returns the whole file (empty when missing, a folder or no path). */
    std::vector<uint8_t> loadFileBytes (const juce::File& file);

    /** fileBytes = every 1178-byte F0..F7 message of the file; true when one was found. */
    bool readSysexBankFile (const juce::File& file);
    /** programBytes = the first F0..F7 message; the program is loaded from it. */
    bool readSysexProgramFile (const juce::File& file);
    bool chooseSysexBankFile();
    bool chooseSysexProgramFile();

    /** The two readers on bytes already in memory. */
    bool readSysexBankBytes (const std::vector<uint8_t>& bytes);
    bool readSysexProgramBytes (const std::vector<uint8_t>& bytes);

    /** A program file: one edit-buffer dump of the record. */
    static bool writeSysexProgramFile (const juce::File& file, const uint8_t* record, size_t size);
    /** A bank file: the 99 slots as program dumps in slot order (bank byte = bankNumber). */
    static bool writeSysexBankFile (const juce::File& file, const Bank_Program& bank, int bankNumber);

    /** Save dialog (kind 101, default name = the program's name), then the program file. */
    bool saveSysexProgramFile (const uint8_t* record, size_t size);
    /** Save dialog (kind 103, default name = the bank's name), then the bank file. */
    bool saveSysexBankFile (const Bank_Program& bank, int bankNumber);

    const juce::String& getTitle() const noexcept { return title; }
    const juce::StringArray& getPatterns() const noexcept { return patterns; }
    const juce::String& getChosenPath() const noexcept { return chosenPath; }
    const std::vector<uint8_t>& getFileBytes() const noexcept { return fileBytes; }
    const std::vector<uint8_t>& getProgramBytes() const noexcept { return programBytes; }
    /** The program of the last System Exclusive read; nullptr before one. */
    DSI_Program* getProgram() const noexcept { return program.get(); }
    int getDumpCount() const noexcept { return program != nullptr ? program->getDumpCount() : 0; }

private:
    juce::String title;
    juce::StringArray patterns;
    juce::String chosenPath;
    std::vector<uint8_t> fileBytes;
    std::vector<uint8_t> programBytes;
    std::unique_ptr<DSI_Program> program;

    JUCE_DECLARE_NON_COPYABLE (FileMan)
};
