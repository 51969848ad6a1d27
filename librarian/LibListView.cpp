/*
 * Draws a scrolling list of numbered program rows and handles the mouse for it, while the subclass
 * supplies the rows, the selection and what a press does. The only scroll state is
 * firstVisibleRow, which scrollTo clamps; painting, the thumb position and row hit tests are all
 * derived from it. A press is routed by its x: the rows area sends rowPressed, and the scroll bar
 * either starts a thumb drag or steps one row and starts the repeat timer. mouseUp ends both drags
 * and the repeat.
 */
#include "librarian/LibListView.h"
#include "widgets/QuillonLookAndFeel.h"

#include "synth/KyrResor.h"
#include "synth/ParDes.h"

namespace
{
    // Delay between repeated one-row steps while a press on the bar's track is held; the first
    // step happens at the press itself.
    constexpr int repeatIntervalMs = 200;
    // The mouse holds the thumb this far below its top edge while dragging it.
    constexpr int thumbGrip = 20;
}

LibListView::LibListView()
{
    setOpaque (true);
    setWantsKeyboardFocus (true);
    thumb = KyrResor::loadPicture ("list_thumb.png");
}

LibListView::~LibListView()
{
    // Stops the click-repeat timer so no step can run during or after destruction.
    stopTimer();
}

void LibListView::setListBounds (int height)
{
    // Replaces the member default width of 242 with the page width.
    listWidth = defaultListWidth;
    setBounds (20, 10, 334, height);
}

void LibListView::setDefaultColours()
{
    background = juce::Colour (0xff373535);
    numberColour = juce::Colour (0xffaaaaaa);
    nameColour = juce::Colour (0xffcccccc);
    categoryColour = juce::Colour (0xffbbbbbb);
    selectedNumberColour = juce::Colour (0xffeeeeee);
    selectedNameColour = juce::Colour (0xffffffff);
    selectedCategoryColour = juce::Colour (0xffffffff);
    repaint();
}

void LibListView::setDefaultMetrics()
{
    rowHeight = defaultRowHeight;
    numberFontHeight = 14.0f;
    nameFontHeight = 15.0f;
    categoryFontHeight = 12.0f;
    repaint();
}

int LibListView::getVisibleRows() const noexcept
{
    // Integer division drops a partly shown row: a height of 300 with 34-pixel rows gives 8 rows.
    // A zero row height gives 0 instead of dividing.
    return rowHeight > 0 ? juce::jmax (0, getHeight() / rowHeight) : 0;
}

bool LibListView::needsScrollBar() const noexcept
{
    return getNumRows() > getVisibleRows();
}

int LibListView::maxFirstRow() const noexcept
{
    // With 20 rows and 8 visible, row 12 is the lowest that can be at the top.
    return juce::jmax (0, getNumRows() - getVisibleRows());
}

int LibListView::getThumbY() const noexcept
{
    const auto hidden = getNumRows() - getVisibleRows();

    if (hidden <= 0)
        return 0;

    // The thumb moves over height - thumbHeight pixels in proportion to the scroll. For example,
    // height 300 and 12 hidden rows at row 6 give 6 * 257 / 12 = 128. The 64-bit product keeps the
    // multiply from overflowing.
    return (int) ((juce::int64) firstVisibleRow * juce::jmax (0, getHeight() - thumbHeight) / hidden);
}

void LibListView::scrollTo (int target)
{
    const auto clamped = juce::jlimit (0, maxFirstRow(), target);

    // Repaints only on a real change; timerCallback relies on an unchanged value to know that the
    // end has been reached.
    if (clamped != firstVisibleRow)
    {
        firstVisibleRow = clamped;
        repaint();
    }
}

void LibListView::keepRowVisible (int row)
{
    // scrollTo then limits the row to maxFirstRow, so a row near the end stays below the top.
    if (row >= 0 && getNumRows() > 0)
        scrollTo (juce::jmin (row, getNumRows() - 1));
}

void LibListView::resetScroll()
{
    // Zero is always a valid position, so no clamping is needed.
    firstVisibleRow = 0;
    repaint();
}

juce::Image LibListView::renderRow (int row, bool selected) const
{
    // Each row image is 4 pixels narrower than the rows, and its panel is inset 4 pixels at the
    // top and bottom.
    const auto width = juce::jmax (1, listWidth - 4);
    const auto height = juce::jmax (1, rowHeight);
    juce::Image image (juce::Image::RGB, width, height, false);
    juce::Graphics g (image);

    g.fillAll (background);
    const juce::Rectangle<float> panel (0.0f, 4.0f, (float) width, (float) juce::jmax (0, height - 8));
    g.setColour (juce::Colour (selected ? 0xff7b7f95 : 0xff3b3b43));
    g.fillRoundedRectangle (panel, 4.0f);
    g.setColour (juce::Colour (0xff000000));
    g.drawRoundedRectangle (panel, 4.0f, 2.0f);

    const auto style = (selected || boldRows) ? juce::Font::bold : juce::Font::plain;
    // Text baselines follow the number font: a height of 14 puts the number at y 18 and the name
    // at y 22.
    const auto numberTop = (int) numberFontHeight;

    g.setFont (QuillonLookAndFeel::getArialFont (numberFontHeight, style));
    g.setColour (selected ? selectedNumberColour : numberColour);
    g.drawSingleLineText (juce::String (row + 1), 7, numberTop + 4);

    g.setFont (QuillonLookAndFeel::getArialFont (nameFontHeight, style));
    g.setColour (selected ? selectedNameColour : nameColour);
    g.drawSingleLineText (getRowName (row), 44, numberTop + 8);

    g.setFont (QuillonLookAndFeel::getArialFont (categoryFontHeight, style));
    g.setColour (selected ? selectedCategoryColour : categoryColour);
    g.drawText (ParDes::getCategoryName (getRowCategory (row)), juce::Rectangle<int> (0, numberTop - 8, listWidth - 20, 20),
                juce::Justification::bottomRight, true);
    return image;
}

void LibListView::paint (juce::Graphics& g)
{
    g.fillAll (background);

    const auto rows = getNumRows();
    const auto visible = getVisibleRows();
    const auto selected = getSelectedListRow();

    // Each visible row is rendered afresh on every paint; the check below skips slots past the
    // last row.
    for (int i = 0; i < juce::jmin (rows, visible); ++i)
    {
        const auto row = firstVisibleRow + i;

        if (row < rows)
            g.drawImageAt (renderRow (row, row == selected), 0, i * rowHeight);
    }

    if (rows <= visible)
        return;

    // barWidth / 18 puts the bar 2 pixels right of the rows.
    const auto barX = listWidth + barWidth / 18;

    if (! trackColour.isTransparent())
    {
        g.setColour (trackColour);
        g.fillRect (listWidth, 0, barWidth - 2, visible * rowHeight);
    }

    const juce::Rectangle<float> track ((float) barX + 1.0f, 0.0f, (float) (barWidth - 12), (float) getHeight());
    g.setColour (juce::Colour (0x50323030));
    g.fillRoundedRectangle (track, 3.0f);
    g.setColour (juce::Colour (0x5a4b4f57));
    g.drawRoundedRectangle (track, 3.0f, 2.1f);

    g.setOpacity (1.0f);
    g.drawImageAt (thumb, barX, getThumbY());
}

void LibListView::resized()
{
    // A shorter list may now show more rows: keep the first row reachable.
    scrollTo (firstVisibleRow);
}

int LibListView::rowAt (int y) const noexcept
{
    const auto rows = getNumRows();
    // Negative y counts as the top, and the result is clamped to the last row. For example, y 100
    // with 34-pixel rows and first row 5 gives row 7, and a press below the last row picks the
    // last row.
    const auto row = (rowHeight > 0 ? juce::jmax (0, y) / rowHeight : 0) + firstVisibleRow;
    return juce::jlimit (0, juce::jmax (0, rows - 1), row);
}

void LibListView::mouseDown (const juce::MouseEvent& e)
{
    listDrag = false;
    thumbDrag = false;

    if (isShowing())
        grabKeyboardFocus();

    const auto x = e.x;
    const auto y = e.y;
    // A press at x <= 0 or exactly at rowsEnd falls into neither branch and does nothing.
    const auto rowsEnd = listWidth - 30;

    if (x > 0 && x < rowsEnd)
    {
        listDrag = true;

        if (getNumRows() > 0)
            rowPressed (rowAt (y), e);

        return;
    }

    if (x > rowsEnd && needsScrollBar())
    {
        const auto thumbTop = getThumbY();

        if (y > thumbTop && y < thumbTop + thumbHeight)
        {
            thumbDrag = true;
            return;
        }

        // Direction 1 means up, for a press at or above the thumb's top; it steps once now, and
        // the timer keeps stepping.
        repeatDirection = y <= thumbTop ? 1 : 0;
        scrollTo (firstVisibleRow + (repeatDirection == 1 ? -1 : 1));
        startTimer (repeatIntervalMs);
    }
}

void LibListView::scrollByThumb (int y)
{
    const auto travel = getVisibleRows() * rowHeight - thumbHeight;
    const auto hidden = getNumRows() - getVisibleRows();

    if (travel <= 0 || hidden <= 0)
        return;

    // The thumb's top follows the mouse less thumbHeight - thumbGrip. For example, y 100 gives
    // position 77; with a travel of 229 and 12 hidden rows, 77 * 12 / 229 truncates to row 4.
    const auto position = juce::jmin (juce::jmax (0, y + thumbGrip - thumbHeight), travel + 1);
    const auto rowsPerPixel = (float) hidden / (float) travel;
    scrollTo ((int) ((float) position * rowsPerPixel));
}

void LibListView::mouseDrag (const juce::MouseEvent& e)
{
    if (thumbDrag)
    {
        scrollByThumb (e.y);
        return;
    }

    if (! listDrag)
        return;

    // Dragging past an edge moves the list one row per event; the selection stays.
    if (e.y > getHeight())
        scrollTo (firstVisibleRow + 1);
    else if (e.y < 0)
        scrollTo (firstVisibleRow - 1);
}

void LibListView::mouseUp (const juce::MouseEvent&)
{
    stopTimer();
    thumbDrag = false;
    listDrag = false;
}

void LibListView::mouseDoubleClick (const juce::MouseEvent&)
{
    listDoubleClicked();
}

void LibListView::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Each wheel event moves exactly one row, whatever its size.
    if (! needsScrollBar())
        return;

    if (wheel.deltaY > 0.0f)
        scrollTo (firstVisibleRow - 1);
    else if (wheel.deltaY < 0.0f)
        scrollTo (firstVisibleRow + 1);
}

void LibListView::timerCallback()
{
    // Steps in the direction chosen by mouseDown, at every timer interval.
    const auto before = firstVisibleRow;
    scrollTo (firstVisibleRow + (repeatDirection == 1 ? -1 : 1));

    // Nothing left to scroll: the repeat has done its work.
    if (firstVisibleRow == before)
        stopTimer();
}
