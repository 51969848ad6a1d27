#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The scrolling list of program rows that both librarian pages show: each row
    a rounded panel with its 1-based number, the program name and, right-aligned,
    its category; the selected row lighter. Owns the drawing, the scroll bar with
    its thumb, wheel and click-repeat scrolling; the subclass owns the rows, the
    selection and what a press or a double click does.

    The first visible row is the scroll position: one value, always inside
    0 .. max (0, rows - visible rows), so the thumb and the rows never disagree.

    Thread: message thread only (the click-repeat timer runs there too).
*/
class LibListView : public juce::Component,
                    public juce::Timer
{
public:
    static constexpr int defaultRowHeight = 34;
    static constexpr int defaultListWidth = 302;

    LibListView();
    ~LibListView() override;

    /** Row width 302 and bounds (20, 10, 334, height). */
    void setListBounds (int height);
    void setDefaultColours();
    void setDefaultMetrics();

    int getVisibleRows() const noexcept;
    bool needsScrollBar() const noexcept;
    int getFirstVisibleRow() const noexcept { return firstVisibleRow; }
    int getScrollTarget() const noexcept { return firstVisibleRow; }
    int getThumbY() const noexcept;

    /** First visible row = target, clamped to the rows that can be at the top. */
    void scrollTo (int target);
    /** Brings the row to the top as far as the list allows. */
    void keepRowVisible (int row);

    /** One row as an opaque picture (listWidth - 4) x rowHeight. */
    juce::Image renderRow (int row, bool selected) const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress&) override { return false; }
    void timerCallback() override;

    // Look, set by the owning page.
    juce::Colour background { 0xff373535 };
    juce::Colour trackColour { 0x00000000 };
    juce::Colour numberColour { 0xffaaaaaa }, nameColour { 0xffcccccc }, categoryColour { 0xffbbbbbb };
    juce::Colour selectedNumberColour { 0xffeeeeee }, selectedNameColour { 0xffffffff }, selectedCategoryColour { 0xffffffff };
    int rowHeight = defaultRowHeight;
    int listWidth = 242;
    float numberFontHeight = 14.0f, nameFontHeight = 15.0f, categoryFontHeight = 12.0f;
    /** Unselected rows in bold type too (the preset list). */
    bool boldRows = false;

    static constexpr int thumbHeight = 43;
    static constexpr int barWidth = 36;

protected:
    virtual int getNumRows() const = 0;
    virtual int getSelectedListRow() const = 0;
    virtual juce::String getRowName (int row) const = 0;
    virtual int getRowCategory (int row) const = 0;
    /** A press on the rows area at a row inside 0 .. rows - 1. */
    virtual void rowPressed (int row, const juce::MouseEvent& e) = 0;
    virtual void listDoubleClicked() = 0;

    /** The list's rows changed: the first row goes back to the top. */
    void resetScroll();

private:
    int maxFirstRow() const noexcept;
    int rowAt (int y) const noexcept;
    void scrollByThumb (int y);

    int firstVisibleRow = 0;
    int repeatDirection = 0;
    bool listDrag = false, thumbDrag = false;
    juce::Image thumb;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibListView)
};
