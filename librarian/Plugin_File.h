#pragma once

#include "librarian/LibListView.h"
#include "librarian/PlugFileListener.h"
#include "widgets/WidgetListeners.h"

#include <vector>

class Bank_Program;
class VeltroAudioProcessor;

/** The list of the preset-bank page: 128 rows, row r standing for slot r of the
    plug-in's "Program Bank". The bank has 99 slots: rows 100 to 128 show their
    numbers only, and pressing them selects and applies nothing. Every name and
    category is read from the bank when drawn, so changes made elsewhere show at
    the next repaint.

    Thread: message thread only.
*/
class Plugin_File : public LibListView
{
public:
    static constexpr int numRows = 128;
    static constexpr int rowPressed65 = 65;
    static constexpr int rightClickRight = 88;
    static constexpr int rightClickLeft = 90;

    Plugin_File (VeltroAudioProcessor* processor, const juce::String& name);
    ~Plugin_File() override;

    void addListener (PlugFileListener* listener) { listeners.add (listener); }
    void notifyListeners (int code);

    void setColumnWidths (const std::vector<int>& widths);
    const std::vector<int>& getColumnWidths() const noexcept { return columnWidths; }

    int getSelectedRow() const noexcept { return selectedRow; }
    int getSelectedSlot() const noexcept { return selectedSlot; }
    /** Selects a row that has a slot behind it and notifies 65; any other row does nothing. */
    void selectRow (int row);
    /** The same without notifying, when the row differs from the selected one; brings it into view. */
    void setSelectedRow (int row);

    /** Program Bank slot i = program i of the bank, for i below count (at most 99). */
    void importBankPrograms (const Bank_Program& bank, int count);
    /** The open dialog of a program bank file, then its dumps into slots 0 .. N - 1; true when one was found. */
    bool importSysExBankFile();

protected:
    int getNumRows() const override { return numRows; }
    int getSelectedListRow() const override { return selectedRow; }
    juce::String getRowName (int row) const override;
    int getRowCategory (int row) const override;
    void rowPressed (int row, const juce::MouseEvent& e) override;
    void listDoubleClicked() override;

private:
    VeltroAudioProcessor* processor = nullptr;
    WidgetListeners<PlugFileListener> listeners;
    std::vector<int> columnWidths { 50, 180 };
    int selectedRow = -1;
    int selectedSlot = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_File)
};
