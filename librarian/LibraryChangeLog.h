#pragma once

#include "librarian/LibraryFile.h"
#include "storage/DataFileLock.h"

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

/** The library changes one plug-in instance made since it last wrote the
    default library file, kept as operations rather than as a list: several
    instances share that file, so a write re-reads it under the data folder's
    lock and applies these operations to it as it is, and never puts a stale
    copy of this instance's list over another instance's programs.

    A program is recognised by its record without the name and category bytes:
    a rename or a category change elsewhere leaves it the same program. Among
    programs of one such key, the one that still reads exactly as this instance
    knew it comes first; where none does, the k-th of this instance's list maps
    to the k-th in the file. A delete or CLEAR ALL removes a program only where
    the file still holds it exactly as this instance knew it: one that another
    instance renamed or re-categorised meanwhile stays. A rename writes only
    the fields it changed, so the other field keeps another instance's change.

    Thread: message thread only.
*/
class LibraryChangeLog
{
public:
    using Block = LibraryFile::Block;
    using Record = LibraryFile::Record;

    enum class WriteResult
    {
        nothingToWrite,     // no change since the last write
        written,            // the file holds the changes (also when it already did)
        nothingWouldRemain, // an empty library is never written: the file keeps what it holds
        tooLarge,           // the file on disk is over the read limit: never written over
        busy,               // another process held the folder's lock
        failed              // no lock file, or the file could not be read or written
    };

    LibraryChangeLog();
    ~LibraryChangeLog();

    bool isEmpty() const noexcept { return operations.empty(); }
    /** Forgets every unwritten change (the library was read afresh). */
    void clear();

    //==============================================================================
    // Each is recorded before the list itself changes, against the list as it stands.
    void recordAdd (const uint8_t* record);
    void recordAppend (const Block& records);
    void recordDelete (const Block& library, int index);
    /** The record at index becomes `changed`, which differs in name or category only. */
    void recordChange (const Block& library, int index, const Record& changed);
    void recordClear (const Block& library);

    //==============================================================================
    /** The records of the file with this instance's changes applied; the log is unchanged. */
    Block applyTo (const Block& fileRecords) const;

    /** Under the data folder's lock: reads the file, applies the changes, writes
        the result whole through a temporary file. The changes are forgotten only
        once the file holds them; otherwise they stay for the next try. */
    WriteResult writeTo (const juce::File& file, DataFileLock::Wait wait);

    /** The key of a record: every byte but the name and the category. */
    static bool sameProgram (const uint8_t* a, const uint8_t* b) noexcept;

private:
    enum class Kind { add, append, remove, change, clearShown };

    struct Operation
    {
        Kind kind;
        Block records;          // add: the record; append, clearShown: the records; remove, change: the record as known
        Record changed {};      // change: the record afterwards
        bool nameChanged = false, categoryChanged = false;
        int exactOccurrence = 0;    // equal records before it in this instance's list
        int keyOccurrence = 0;      // records of the same program before it
    };

    // A program whose renaming met another instance's change reads in the file
    // otherwise than in this instance's list: what the file holds for it.
    using Alias = std::pair<Record, Record>;

    class Application;

    Block apply (Block fileRecords, std::vector<Alias>& aliasesToUpdate) const;
    void recordWholeRecords (Kind kind, const Block& records);

    std::vector<Operation> operations;
    std::vector<Alias> aliases;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibraryChangeLog)
};
