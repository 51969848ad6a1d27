#pragma once

#include "editor/GridListener.h"
#include "synth/Bank_Program.h"
#include "widgets/WidgetListeners.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class MidiCntrState;

/** The scrolling program list of the bank browser and of the write dialog: the 99
    programs of one bank, or every user-bank program of one category. Each row
    shows location, name, category, layer mode and arpeggiator mark, computed
    while painting from a copy of the slot taken under the model's lock.
    A pick reports 91 to the GridListener list; a right click on a row reports 91,
    then 90 (or 88 on the category side).

    Thread: message thread only.
*/
class KyrGrid : public juce::Component,
                public juce::ChangeListener
{
public:
    enum GridEvent
    {
        rightClickOnCategory = 88,
        rightClick = 90,
        rowPicked = 91
    };

    enum GridListKind
    {
        bankList = 0,
        categoryList = 1
    };

    explicit KyrGrid (MidiCntrState* model);
    ~KyrGrid() override;

    /** Stores the widths; the column count is their number; selection and scroll reset. */
    void setColumnWidths (const std::vector<int>& widths);
    /** 99 rows of 46 pixels, text size 14, two columns. */
    void setDefaults();
    void setDefaultColours();
    void setScrollBarWidth (int newWidth) { scrollBarWidth = juce::jmax (0, newWidth); }

    /** Kind 0: the 99 programs of bank index; kind 1: every user-bank program of category index. */
    void setList (int kind, int index);
    /** Reads the rows of the list shown again (after slots changed) and keeps the
        view: the same first row and the same selected program, where they still exist. */
    void refill();
    void setSelectedRow (int row);
    void scrollToRow (int row);
    void setScrollPosition (int position);
    /** Selects a row of the list and reports it as picked; rows outside the list are ignored. */
    void selectRow (int row);
    void sendRightClick (int column);

    /** "U1 P 5" for bank 0, program 4; "F4 P 99" for bank 7, program 98. */
    juce::String getLocationText (int row) const;

    void addListener (GridListener* listener) { listeners.add (listener); }
    /** Returns false when a listener deleted the grid. */
    bool notifyListeners();

    int getEventCode() const noexcept { return eventCode; }
    int getClickedBank() const noexcept { return clickedBank; }
    int getClickedProgram() const noexcept { return clickedProgram; }
    int getListKind() const noexcept { return listKind; }
    int getListIndex() const noexcept { return listIndex; }
    int getRowCount() const noexcept { return rowCount; }
    int getSelectedRow() const noexcept { return selectedRow; }
    int getTopRow() const noexcept { return topRow; }
    int getScrollPosition() const noexcept { return scrollPosition; }
    int getRowHeight() const noexcept { return rowHeight; }
    int getScrollBarWidth() const noexcept { return scrollBarWidth; }
    /** Whole rows that fit the grid's height. */
    int getVisibleRows() const noexcept { return rowHeight > 0 ? height / rowHeight : 0; }
    /** Bank and program shown by a row; (-1, -1) outside the list. */
    std::pair<int, int> getRowLocation (int row) const;

    /** The texts of one slot as a row shows them. */
    struct RowTexts
    {
        juce::String name, category, layer, arpMark;
    };

    static RowTexts makeRowTexts (const Bank_Program::Record& slot);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    static constexpr juce::uint32 layerTextColour = 0xffffc2a6;
    static constexpr juce::uint32 arpMarkColour = 0xffff5e5e;

    static constexpr const char* rowImageFile = "lcd_background.png";
    static constexpr const char* thumbImageFile = "grid_thumb.png";

private:
    Bank_Program::Record copySlot (int bank, int program) const;
    /** Highest scroll position: rows beyond the visible ones, at least 0. */
    int maxScrollPosition() const noexcept;
    void setTopRow (int row);

    MidiCntrState* model = nullptr;
    WidgetListeners<GridListener> listeners;

    int width = 0;
    int height = 0;
    int selectedRow = -1;
    int rowCount = 0;
    int columnCount = 0;
    int clickedProgram = 0;
    int clickedBank = 0;
    int eventCode = 0;
    std::vector<int> rowPrograms, rowBanks;
    int listKind = bankList;
    int listIndex = 0;
    int thumbHeight = 31;
    int scrollBarWidth = 18;
    juce::Image rowImage, thumbImage;

    juce::uint32 rowColour = 0;
    juce::uint32 selectedRowColour = 0;
    juce::uint32 locationColour = 0, nameColour = 0, categoryColour = 0;
    juce::uint32 selectedLocationColour = 0, selectedNameColour = 0, selectedCategoryColour = 0;

    int topRow = 0;
    int rowHeight = 46;
    float scrollFactor = 0.0f;
    int lastScrollPosition = 0;
    int scrollPosition = 0;
    int textSize = 14;
    std::vector<int> columnWidths;
    bool draggingRows = false;
    bool draggingScrollBar = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KyrGrid)
};
