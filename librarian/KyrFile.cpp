/*
 * Holds the library as one byte block of fixed-size records, plus a list of row-to-record indices
 * for the current filter. Every edit of the block first goes to the change log and then through
 * recordsChanged, so the owner can schedule a write. Each edit then calls rebuildRows, which
 * recomputes the rows, clears the selection and recounts the categories, ending in a 202 notice.
 * Imports never touch the library directly: they fill the import buffer, which mergeImport later
 * appends or puts in place of the library. A row selection notifies 201 with the record index.
 */
#include "librarian/KyrFile.h"

#include "librarian/OnTopSuspender.h"
#include "storage/FileData.h"
#include "storage/FileMan.h"
#include "synth/Bank_Program.h"
#include "synth/DSI_Program.h"

#include <cstring>

KyrFile::KyrFile() = default;

KyrFile::~KyrFile() = default;

void KyrFile::notifyListeners (int code, int value)
{
    listeners.callBackwards (*this, [code, value] (KyrFileListener& l) { l.kyrFileChanged (code, value); });
}

int KyrFile::getCategoryCount (int category) const noexcept
{
    // A category outside 0..29 counts as 0 instead of indexing past the array.
    return juce::isPositiveAndBelow (category, numCounters) ? categoryCounts[(size_t) category] : 0;
}

int KyrFile::getRowRecord (int row) const noexcept
{
    // Gives -1 for any row outside the current list.
    return juce::isPositiveAndBelow (row, getRowCount()) ? rows[(size_t) row] : -1;
}

bool KyrFile::hasValidSelection() const noexcept
{
    // Needs both rows and a selected record index inside the library; selectedRecord is -1 after
    // every rebuild.
    return getRowCount() > 0 && LibraryFile::isValidIndex (library, selectedRecord);
}

//==============================================================================
void KyrFile::rebuildRows (int mode)
{
    filterMode = mode;
    // Scroll and selection are reset because the old row numbers no longer name the same records.
    resetScroll();
    rows.clear();
    selectedRow = -1;
    selectedRecord = -1;

    const auto count = getNumRecords();
    rows.reserve ((size_t) count);

    // Records are visited in ascending order, so rows stays sorted; findRowOfRecord's binary
    // search depends on that.
    for (int i = 0; i < count; ++i)
        if (mode != 1 || LibraryFile::getLibProgramCategory (library, i) == filterCategory)
            rows.push_back (i);

    repaint();
    // Recounting here means every rebuild also ends in a 202 notice with 100.
    countCategories();
}

void KyrFile::countCategories()
{
    categoryCounts.fill (0);
    const auto count = getNumRecords();

    // A category byte of 30 or more is listed under "LIST ALL" but counted nowhere.
    for (int i = 0; i < count; ++i)
    {
        const auto category = LibraryFile::getLibProgramCategory (library, i);

        if (category < numCounters)
            ++categoryCounts[(size_t) category];
    }

    notifyListeners (countsChanged, allCounters);
}

void KyrFile::selectRow (int row)
{
    // A row outside the list leaves the selection and the listeners untouched.
    if (! juce::isPositiveAndBelow (row, getRowCount()))
        return;

    selectedRow = row;
    selectedRecord = rows[(size_t) row];
    repaint();
    // Listeners receive the record index, not the row number.
    notifyListeners (rowSelected, selectedRecord);
}

int KyrFile::findRowOfRecord (int recordIndex) const noexcept
{
    // A binary search over rows, valid only because rows is built in ascending record order. With
    // rows {2, 5, 9}, record 5 gives row 1 and record 6 gives -1.
    const auto found = std::lower_bound (rows.begin(), rows.end(), recordIndex);
    return (found != rows.end() && *found == recordIndex) ? (int) (found - rows.begin()) : -1;
}

bool KyrFile::addProgram (const juce::String& name, const uint8_t* record, size_t size)
{
    // The record is named through a DSI_Program. A result that is not exactly one record long
    // changes nothing and returns false.
    DSI_Program program;
    program.setData (record, size);
    program.setName (name);
    const auto& named = program.getRawData();

    if (named.size() != (size_t) LibraryFile::recordSize)
        return false;

    // A byte-equal record already in the library is reused rather than added, so the method
    // returns false for it yet still selects it.
    auto recordIndex = LibraryFile::findLibProgram (library, named.data());
    const auto appended = recordIndex < 0;

    if (appended)
    {
        // The log takes the add before the bytes are appended; recordsChanged then tells the
        // owner.
        changeLog.recordAdd (named.data());
        library.insert (library.end(), named.begin(), named.end());
        recordIndex = getNumRecords() - 1;
        recordsChanged();
    }

    // The rows are rebuilt even when nothing was appended, which drops the old selection before
    // the new one is made.
    rebuildRows (filterMode);

    // The row of the program that now stands for it: the new one, or the equal
    // one already there. A program the filter hides selects (and applies) nothing.
    const auto row = findRowOfRecord (recordIndex);

    if (row >= 0)
    {
        keepRowVisible (row);
        selectRow (row);
    }

    return appended;
}

void KyrFile::renameRecord (int recordIndex, const juce::String& name, int category)
{
    if (! LibraryFile::isValidIndex (library, recordIndex))
        return;

    // The record is copied into a one-record block so its name and category can be edited at index
    // 0. The log is given the library as it was, together with the new record, before the bytes
    // are copied back in place.
    const auto before = LibraryFile::getLibProgram (library, recordIndex);
    LibraryFile::Block changed (before.begin(), before.end());
    LibraryFile::setLibProgramName (changed, 0, name);
    LibraryFile::setLibProgramCategory (changed, 0, category);
    changeLog.recordChange (library, recordIndex, LibraryFile::getLibProgram (changed, 0));
    // Record n starts at n times recordSize bytes; for example, record 3 starts at byte 3072.
    std::copy (changed.begin(), changed.end(), library.begin() + (std::ptrdiff_t) recordIndex * LibraryFile::recordSize);
    recordsChanged();
    repaint();
}

void KyrFile::deleteSelected()
{
    if (! hasValidSelection())
        return;

    // Logged before removal, while the record is still in the library.
    changeLog.recordDelete (library, selectedRecord);
    LibraryFile::removeLibProgram (library, selectedRecord);
    recordsChanged();
    rebuildRows (filterMode);
}

void KyrFile::clearLibrary()
{
    changeLog.recordClear (library);
    library.clear();
    recordsChanged();
    // Mode 0, so after a clear the list shows all records whatever the filter was.
    rebuildRows (0);
}

//==============================================================================
void KyrFile::importRecords (const uint8_t* data, size_t size, int start)
{
    // A negative start is treated as 0.
    importBuffer = LibraryFile::readDistinctRecords (data, size, (size_t) juce::jmax (0, start));
}

void KyrFile::importBank (const Bank_Program& bank, int count)
{
    // The count is clamped to 0..99. For example, 99 gives a block of 99 * 1024 = 101376 bytes,
    // zero past what the bank stores, read from byte 0.
    const auto taken = juce::jlimit (0, maxBankImport, count);
    const auto& slotBytes = bank.getSlotBytes();
    std::vector<uint8_t> records ((size_t) taken * (size_t) LibraryFile::recordSize, 0);
    std::memcpy (records.data(), slotBytes.data(), std::min (records.size(), slotBytes.size()));
    importRecords (records, 0);
}

void KyrFile::importSysExBankImage (const std::vector<uint8_t>& image)
{
    // Emptied first, so a failed read leaves an empty import rather than the previous one.
    importBuffer.clear();
    FileMan reader;

    if (! reader.readSysexBankBytes (image))
        return;

    // Dump k goes to slot k; past the bank's 99 slots nothing is taken.
    Bank_Program bank { juce::String() };
    const auto taken = bank.loadSysexBank (reader.getFileBytes());
    importBank (bank, taken);
}

bool KyrFile::importSysExBankFile()
{
    importBuffer.clear();
    FileMan fileMan;
    // alive turns null if this list is deleted while the dialog is open; nothing is touched then.
    const SafePointer<KyrFile> alive (this);
    bool chosen = false;

    {
        // The suspender's scope covers only the browse call.
        const OnTopSuspender suspender (this);
        chosen = fileMan.browse (FileMan::openMode, FileMan::loadProgramBankKind, {});
    }

    if (alive == nullptr || ! chosen)
        return false;

    // The file is read up to FileMan::readLimit; true means at least one dump was taken.
    importSysExBankImage (FileData::readFileData (juce::File (fileMan.getChosenPath()), FileMan::readLimit));
    return getNumImported() > 0;
}

void KyrFile::importFileImage (const std::vector<uint8_t>& image)
{
    // A System Exclusive bank chosen through the library dialog ("*.p12b") is
    // taken as dumps, not cut into 1024-byte slices of dump bytes.
    if (! image.empty() && image[0] == 0xF0 && ! LibraryFile::hasLibraryHeader (image.data(), image.size()))
        importSysExBankImage (image);
    else
        importRecords (image, LibraryFile::tagSize);
}

void KyrFile::importFile (const juce::File& file)
{
    importFileImage (FileData::readFileData (file));
}

void KyrFile::mergeImport (bool append)
{
    // An empty import leaves the library untouched, on a replace as well as on an append.
    if (getNumImported() == 0)
        return;

    // A replace removes the programs this list showed, as CLEAR ALL does.
    if (! append)
    {
        // On a replace, the log takes the clear and then the append, as two separate entries.
        changeLog.recordClear (library);
        library.clear();
    }

    changeLog.recordAppend (importBuffer);
    // The import buffer is not emptied by a merge.
    library.insert (library.end(), importBuffer.begin(), importBuffer.end());
    recordsChanged();
    // The merged library is shown unfiltered.
    rebuildRows (0);
}

//==============================================================================
bool KyrFile::saveToFile (const juce::File& file) const
{
    // An empty library returns false and creates no file.
    if (getNumRecords() == 0)
        return false;

    return FileData::writeFileData (file, buildFileImage());
}

bool KyrFile::saveAs()
{
    FileMan fileMan;
    const SafePointer<KyrFile> alive (this);
    bool chosen = false;

    {
        const OnTopSuspender suspender (this);
        chosen = fileMan.browse (FileMan::saveMode, FileMan::saveLibraryKind, "Untitled");
    }

    if (alive == nullptr || ! chosen)
        return false;

    return saveToFile (juce::File (fileMan.getChosenPath()));
}

void KyrFile::loadFileImage (const std::vector<uint8_t>& image)
{
    // The header tag is skipped before the records are read.
    loadLibraryImage (LibraryFile::readRecords (image, (size_t) LibraryFile::tagSize));
}

void KyrFile::loadLibraryImage (const LibraryFile::Block& records)
{
    // Only whole records are taken: getNumRecords times recordSize bytes. A block with no record
    // leaves both the library and its change log as they were.
    if (LibraryFile::getNumRecords (records) > 0)
    {
        library.assign (records.begin(), records.begin() + (std::ptrdiff_t) LibraryFile::getNumRecords (records) * LibraryFile::recordSize);
        // The library now matches the file just read, so earlier changes are dropped from the log.
        changeLog.clear();
    }

    rebuildRows (0);
}

void KyrFile::recordsChanged()
{
    // With no callback set, changes are only logged.
    if (onRecordsChanged != nullptr)
        onRecordsChanged();
}

LibraryFile::Record KyrFile::getRecordOfRow (int row) const
{
    return LibraryFile::getLibProgram (library, getRowRecord (row));
}

//==============================================================================
juce::String KyrFile::getRowName (int row) const
{
    return LibraryFile::getLibProgramName (library, getRowRecord (row));
}

int KyrFile::getRowCategory (int row) const
{
    return LibraryFile::getLibProgramCategory (library, getRowRecord (row));
}

void KyrFile::rowPressed (int row, const juce::MouseEvent&)
{
    // Every press notifies, also on the row already selected.
    selectRow (row);
}

void KyrFile::listDoubleClicked()
{
    // A double click reports 0, 0 to every listener; LibClass treats it as a press of DONE.
    listeners.callBackwards (*this, [] (KyrFileListener& l) { l.kyrFileDoubleClicked (0, 0); });
}
