#pragma once

#include "librarian/KyrFileListener.h"
#include "librarian/LibListView.h"
#include "librarian/LibraryChangeLog.h"
#include "librarian/LibraryFile.h"
#include "widgets/WidgetListeners.h"

#include <array>
#include <functional>
#include <vector>

class Bank_Program;

/** The program library and the list that shows it on the library page: one
    growing block of 1024-byte records in insertion order, the import buffer
    every import passes through, the category filter with its counters, and the
    rows of the current filter with the selection.

    Thread: message thread only.
*/
class KyrFile : public LibListView
{
public:
    static constexpr int rowSelected = 201;
    static constexpr int countsChanged = 202;
    static constexpr int allCounters = 100;
    static constexpr int numCounters = 30;
    /** An import never takes more than a bank's slots from one bank or bank file. */
    static constexpr int maxBankImport = 99;

    KyrFile();
    ~KyrFile() override;

    void addListener (KyrFileListener* listener) { listeners.add (listener); }
    void notifyListeners (int code, int value);

    //==============================================================================
    const LibraryFile::Block& getLibrary() const noexcept { return library; }
    const LibraryFile::Block& getImportBuffer() const noexcept { return importBuffer; }
    int getNumRecords() const noexcept { return LibraryFile::getNumRecords (library); }
    int getNumImported() const noexcept { return LibraryFile::getNumRecords (importBuffer); }

    int getFilterMode() const noexcept { return filterMode; }
    int getFilterCategory() const noexcept { return filterCategory; }
    void setFilterCategory (int category) noexcept { filterCategory = category; }
    int getCategoryCount (int category) const noexcept;

    int getRowCount() const noexcept { return (int) rows.size(); }
    int getRowRecord (int row) const noexcept;
    int getSelectedRow() const noexcept { return selectedRow; }
    int getSelectedRecord() const noexcept { return selectedRecord; }
    /** A row is selected and it names a record of the library. */
    bool hasValidSelection() const noexcept;

    //==============================================================================
    /** Mode 1 lists the records of the filter category, any other mode all; clears the selection. */
    void rebuildRows (int mode);
    void countCategories();
    /** Selects a row of the list and notifies 201 with its record; nothing for a row outside the list. */
    void selectRow (int row);
    /** The row of a record in the current list, or -1. */
    int findRowOfRecord (int recordIndex) const noexcept;

    /** Names the record and appends it unless an equal one exists; then selects the
        row of the new or the equal record when the filter shows it. True when appended. */
    bool addProgram (const juce::String& name, const uint8_t* record, size_t size);
    /** Writes a record's name and category byte; the rows are not rebuilt. */
    void renameRecord (int recordIndex, const juce::String& name, int category);
    void deleteSelected();
    void clearLibrary();

    /** Import buffer = the distinct whole records after the first `start` bytes. */
    void importRecords (const uint8_t* data, size_t size, int start);
    void importRecords (const std::vector<uint8_t>& image, int start) { importRecords (image.data(), image.size(), start); }
    /** Import buffer = the bank's first `count` programs (at most 99), zeros past its stored bytes.
        A model bank is read under the model's lock by the caller. */
    void importBank (const Bank_Program& bank, int count);
    /** Import buffer = the program dumps of a System Exclusive bank image (at most 99). */
    void importSysExBankImage (const std::vector<uint8_t>& image);
    /** The open dialog for a program bank file, then its dumps; false when cancelled or without a dump. */
    bool importSysExBankFile();
    /** A chosen file: a library file, or a System Exclusive bank when it starts with F0 and not with the library header. */
    void importFileImage (const std::vector<uint8_t>& image);
    void importFile (const juce::File& file);
    void clearImport() { importBuffer.clear(); }
    /** Appends the import to the library or replaces the library by it; nothing when the import is empty. */
    void mergeImport (bool append);

    LibraryFile::Block buildFileImage() const { return LibraryFile::buildImage (library); }
    /** Writes the library whole; an empty library writes nothing. True when written. */
    bool saveToFile (const juce::File& file) const;
    /** The save dialog, then saveToFile; false when cancelled or not written. */
    bool saveAs();
    /** The default-file rule: the whole records after the header replace the library
        when there is at least one; the list is rebuilt either way. */
    void loadFileImage (const std::vector<uint8_t>& image);
    /** The same on a bare block of records. */
    void loadLibraryImage (const LibraryFile::Block& records);

    /** This list's changes to its records since they last reached the default
        library file; a load from a file starts it afresh. */
    LibraryChangeLog& getChangeLog() noexcept { return changeLog; }
    /** Called after every change of the records that the change log took. */
    std::function<void()> onRecordsChanged;

    /** The record of a list row as the library holds it. */
    LibraryFile::Record getRecordOfRow (int row) const;

protected:
    int getNumRows() const override { return getRowCount(); }
    int getSelectedListRow() const override { return selectedRow; }
    juce::String getRowName (int row) const override;
    int getRowCategory (int row) const override;
    void rowPressed (int row, const juce::MouseEvent& e) override;
    void listDoubleClicked() override;

private:
    WidgetListeners<KyrFileListener> listeners;
    int filterMode = 0;
    std::array<int, numCounters> categoryCounts {};
    int filterCategory = 0;
    LibraryFile::Block library;
    LibraryFile::Block importBuffer;
    int selectedRow = -1;
    std::vector<int> rows;
    int selectedRecord = -1;
    LibraryChangeLog changeLog;

    void recordsChanged();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KyrFile)
};
