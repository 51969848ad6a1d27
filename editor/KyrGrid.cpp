/*
 * Holds the shown list as two parallel vectors of bank and program numbers, filled by setList, and
 * draws the window of it that starts at topRow. Painting copies each visible slot under the
 * model's lock and turns its bytes into row texts. setTopRow keeps topRow, scrollPosition and
 * lastScrollPosition equal, clamped so the last page stays full. Clicks, drags and the wheel
 * select or scroll. Picks and right clicks set eventCode and the clicked location, then call the
 * listeners, and stop if one of them deleted the grid.
 */
#include "editor/KyrGrid.h"

#include "synth/KyrResor.h"
#include "synth/MidiCntrState.h"
#include "synth/ParDes.h"
#include "widgets/QuillonLookAndFeel.h"

KyrGrid::KyrGrid (MidiCntrState* modelToUse)
    : model (modelToUse)
{
    // The grid starts as the list of bank 0, matching the default listKind and listIndex, so it
    // has rows before any setList call.
    for (int p = 0; p < Bank_Program::numSlots; ++p)
    {
        rowPrograms.push_back (p);
        rowBanks.push_back (0);
    }

    rowCount = (int) rowPrograms.size();
    rowImage = KyrResor::loadPicture (rowImageFile);
    thumbImage = KyrResor::loadPicture (thumbImageFile);
    setWantsKeyboardFocus (true);
}

KyrGrid::~KyrGrid() = default;

void KyrGrid::setColumnWidths (const std::vector<int>& widths)
{
    columnWidths = widths;
    columnCount = (int) widths.size();
    selectedRow = -1;
    topRow = 0;
    scrollPosition = 0;
    lastScrollPosition = 0;
}

void KyrGrid::setDefaults()
{
    // The cap of 99 can leave entries in the vectors past rowCount; getRowLocation bounds by both,
    // so those entries are unreachable.
    rowCount = juce::jmin (99, (int) rowPrograms.size());
    rowHeight = 46;
    textSize = 14;
    columnCount = 2;
}

void KyrGrid::setDefaultColours()
{
    // A colour of 0 makes paint skip that fill, so with these defaults only the selected row gets
    // a background.
    rowColour = 0;
    selectedRowColour = 0x22038fbe;
    locationColour = 0xffd6d6d6;
    nameColour = 0xffd6d6d6;
    categoryColour = 0xff35c5f4;
    selectedLocationColour = 0xffffffff;
    selectedNameColour = 0xffffffff;
    selectedCategoryColour = 0xff76d8f8;
}

void KyrGrid::setList (int kind, int index)
{
    listKind = kind;
    listIndex = index;
    // The selection and scroll always reset here; refill is the path that restores the view
    // afterwards.
    selectedRow = -1;
    topRow = 0;
    scrollPosition = 0;
    lastScrollPosition = 0;
    rowPrograms.clear();
    rowBanks.clear();

    if (kind == bankList)
    {
        for (int p = 0; p < Bank_Program::numSlots; ++p)
        {
            rowPrograms.push_back (p);
            rowBanks.push_back (index);
        }
    }
    else if (kind == categoryList && model != nullptr)
    {
        // The category bytes are read under the model's lock: a bank receive
        // replaces slots on the MIDI input thread meanwhile.
        const juce::ScopedLock sl (model->getLock());

        // Rows come in bank order, then program order. A category that no slot has gives an empty
        // list with rowCount 0.
        for (int b = 0; b < Bank_Program::numFactoryBanks; ++b)
            for (int p = 0; p < Bank_Program::numSlots; ++p)
                if (model->getBank (b).getSlotCategory (p) == index)
                {
                    rowPrograms.push_back (p);
                    rowBanks.push_back (b);
                }
    }

    rowCount = (int) rowPrograms.size();
    repaint();
}

void KyrGrid::refill()
{
    const auto shownTop = topRow;
    // The selection is remembered as its bank and program, not its row index, because category
    // changes can move rows. For example, slot (2, 10) at row 5 becomes row 4 if an earlier slot
    // left the category.
    const auto selected = getRowLocation (selectedRow);

    setList (listKind, listIndex);

    // A negative bank means nothing was selected, so the search is skipped and selectedRow stays
    // at -1 from setList.
    for (int row = 0; row < rowCount && selected.first >= 0; ++row)
    {
        if (getRowLocation (row) == selected)
        {
            selectedRow = row;
            break;
        }
    }

    // setTopRow clamps the old top row to the new list, which may be shorter.
    setTopRow (shownTop);
}

std::pair<int, int> KyrGrid::getRowLocation (int row) const
{
    if (! juce::isPositiveAndBelow (row, juce::jmin (rowCount, (int) rowPrograms.size())))
        return { -1, -1 };

    return { rowBanks[(size_t) row], rowPrograms[(size_t) row] };
}

juce::String KyrGrid::getLocationText (int row) const
{
    const auto [bank, program] = getRowLocation (row);

    if (bank < 0)
        return {};

    // Banks 4 and up show as F with bank - 3, and lower banks as U with bank + 1. For example,
    // bank 4, program 0 gives "F1 P 1", and bank 3, program 0 gives "U4 P 1".
    if (bank >= 4)
        return "F" + juce::String (bank - 3) + " P " + juce::String (program + 1);

    return "U" + juce::String (bank + 1) + " P " + juce::String (program + 1);
}

Bank_Program::Record KyrGrid::copySlot (int bank, int program) const
{
    if (model == nullptr)
        return {};

    // The lock is held only for the copy, so paint draws from a private record.
    const juce::ScopedLock sl (model->getLock());
    return model->getBank (bank).getSlot (program);
}

KyrGrid::RowTexts KyrGrid::makeRowTexts (const Bank_Program::Record& slot)
{
    RowTexts texts;

    // Names are 8-bit text: one character per byte, a byte 0 giving none.
    for (int i = 0; i < Bank_Program::nameLength; ++i)
        if (const auto c = slot[(size_t) (Bank_Program::nameOffset + i)]; c != 0)
            texts.name += juce::String::charToString ((juce::juce_wchar) c);

    // Trailing spaces are dropped, so names padded with spaces fit the row.
    texts.name = texts.name.trimEnd();
    texts.category = ParDes::getCategoryName (slot[(size_t) Bank_Program::categoryOffset]);

    // A nonzero value in either of the two arp-on bytes marks the row.
    if (slot[(size_t) Bank_Program::arpOnOffsetA] != 0 || slot[(size_t) Bank_Program::arpOnOffsetB] != 0)
        texts.arpMark = "(A)";

    switch (slot[(size_t) Bank_Program::abModeOffset])
    {
        case 0:  texts.layer = "NOR"; break;
        case 1:  texts.layer = "A + B"; break;
        case 2:  texts.layer = "A | B"; break;
        // Any other mode byte leaves the layer text empty.
        default: break;
    }

    return texts;
}

int KyrGrid::maxScrollPosition() const noexcept
{
    return juce::jmax (0, rowCount - getVisibleRows());
}

void KyrGrid::setTopRow (int row)
{
    // Example: with rowCount 99 and 10 visible rows, row 95 gives min(98, 95) = 95, then min(95,
    // 89) = 89. With 5 rows and 10 visible, or with an empty list, the result is 0.
    topRow = juce::jmax (0, juce::jmin (juce::jmin (rowCount - 1, row), rowCount - getVisibleRows()));
    // The thumb follows the first visible row, so the next wheel step or drag
    // goes on from what is shown.
    scrollPosition = topRow;
    lastScrollPosition = topRow;
}

void KyrGrid::setScrollPosition (int position)
{
    const auto clamped = juce::jlimit (0, maxScrollPosition(), position);

    // Repeated wheel or drag events at an end change nothing and cause no repaint.
    if (clamped == scrollPosition && clamped == lastScrollPosition && clamped == topRow)
        return;

    setTopRow (clamped);
    repaint();
}

void KyrGrid::scrollToRow (int row)
{
    // A negative row is ignored, so dragging above the top at row 0 does nothing.
    if (row < 0)
        return;

    setTopRow (row);
    repaint();
}

void KyrGrid::setSelectedRow (int row)
{
    // Unlike selectRow, this does not notify listeners. A row of -1 clears the selection without
    // scrolling.
    selectedRow = row;

    if (row >= 0)
        scrollToRow (row);

    repaint();
}

void KyrGrid::selectRow (int row)
{
    const auto [bank, program] = getRowLocation (row);

    if (bank < 0)
        return;

    selectedRow = row;
    clickedBank = bank;
    clickedProgram = program;
    eventCode = rowPicked;

    // The repaint happens only when the grid still exists after the listener calls.
    if (notifyListeners())
        repaint();
}

void KyrGrid::sendRightClick (int column)
{
    eventCode = column == 2 ? rightClickOnCategory : rightClick;
    notifyListeners();
}

bool KyrGrid::notifyListeners()
{
    return listeners.callBackwards (*this, [this] (GridListener& l) { l.gridCellClicked (this); });
}

void KyrGrid::resized()
{
    // paint and the mouse handlers read these cached sizes.
    width = getWidth();
    height = getHeight();

    // A row chosen while the grid had another height stays inside the list.
    if (topRow > maxScrollPosition())
        setTopRow (topRow);
}

void KyrGrid::paint (juce::Graphics& g)
{
    if (rowHeight <= 0)
        return;

    const auto visibleRows = getVisibleRows();
    // The row area leaves room for the scroll bar plus a 15-pixel margin.
    const auto rowsWidth = width - scrollBarWidth - 15;

    g.setOpacity (0x40 / 255.0f);

    // The background picture is drawn for every visible row, even past the end of a short list.
    for (int i = 0; i < visibleRows; ++i)
        g.drawImage (rowImage, 0, i * rowHeight, rowsWidth, rowHeight, 0, 0, rowImage.getWidth(), rowImage.getHeight());

    g.setOpacity (1.0f);

    const auto columnWidth = [this] (int i) { return i < (int) columnWidths.size() ? columnWidths[(size_t) i] : 0; };
    // An unselected row's fill spans the first three columns plus 4 pixels.
    const auto unselectedFillWidth = columnWidth (0) + columnWidth (1) + columnWidth (2) + 4;
    const auto font = QuillonLookAndFeel::getArialFont ((float) textSize);
    const auto boldFont = QuillonLookAndFeel::getArialFont ((float) textSize, juce::Font::bold);
    const auto smallFont = QuillonLookAndFeel::getArialFont ((float) (textSize - 2));

    // Only rows of the list are drawn: a short list leaves the rest empty.
    const auto rowsToDraw = juce::jmin (visibleRows, rowCount - topRow);

    for (int i = 0; i < rowsToDraw; ++i)
    {
        const auto row = topRow + i;
        const auto [bank, program] = getRowLocation (row);

        if (bank < 0)
            break;

        const auto texts = makeRowTexts (copySlot (bank, program));
        const auto y0 = i * rowHeight;
        // y1 is the baseline of the upper text line, and the name and category sit 18 pixels
        // lower. With rowHeight 46 and textSize 14, row i = 2 has y0 = 92, y1 = 110 and the name
        // at 128.
        const auto y1 = y0 + textSize + 4;
        const auto selected = row == selectedRow;

        if (selected)
        {
            if (selectedRowColour != 0)
            {
                g.setColour (juce::Colour (selectedRowColour));
                g.fillRect (0, y0, rowsWidth, rowHeight + 3);
            }
        }
        else if (rowColour != 0)
        {
            g.setColour (juce::Colour (rowColour));
            g.fillRect (0, y0, unselectedFillWidth, rowHeight - 1);
        }

        g.setFont (selected ? boldFont : font);
        g.setColour (juce::Colour (selected ? selectedLocationColour : locationColour));
        g.drawSingleLineText (getLocationText (row), 7, y1);
        g.setColour (juce::Colour (selected ? selectedNameColour : nameColour));
        g.drawSingleLineText (texts.name, 7, y1 + 18);

        g.setFont (smallFont);
        g.setColour (juce::Colour (selected ? selectedCategoryColour : categoryColour));
        g.drawSingleLineText (texts.category, 170, y1 + 18);
        g.setColour (juce::Colour (layerTextColour));
        g.drawSingleLineText (texts.layer, 170, y1);
        g.setColour (juce::Colour (arpMarkColour));
        g.drawSingleLineText (texts.arpMark, 216, y1);
    }

    // Scroll bar.
    const auto x0 = width - scrollBarWidth;
    const auto visibleHeight = visibleRows * rowHeight;
    const auto travel = height - thumbHeight;
    // The factor is rows per pixel of thumb travel. With height 460, rowHeight 46 and 99 rows,
    // travel is 429 and the factor is 89 / 429, so position 89 puts the thumb at 429, the bottom.
    scrollFactor = travel > 0 ? (float) (rowCount - visibleRows) / (float) travel : 0.0f;

    if (rowColour != 0)
    {
        g.setColour (juce::Colour (rowColour));
        g.fillRect (x0, 0, scrollBarWidth - 2, visibleHeight);
    }

    // No bar is drawn when the whole list fits.
    if (rowCount * rowHeight <= visibleHeight || scrollFactor <= 0.0f)
        return;

    const juce::Rectangle<float> bar ((float) x0, 0.0f, (float) (scrollBarWidth - 2), (float) visibleHeight);
    g.setColour (juce::Colour (0xff1f2224));
    g.fillRoundedRectangle (bar, 2.0f);
    g.setColour (juce::Colour (0x55808040));
    g.drawRoundedRectangle (bar, 2.0f, 1.0f);

    g.setOpacity (0xcc / 255.0f);
    g.drawImage (thumbImage, x0 + scrollBarWidth / 18, (int) ((float) scrollPosition / scrollFactor), scrollBarWidth, thumbHeight,
                 0, 0, 18, 31);
}

void KyrGrid::mouseDown (const juce::MouseEvent& e)
{
    // Focus is grabbed only while the grid is on screen.
    if (isShowing())
        grabKeyboardFocus();

    draggingRows = false;
    draggingScrollBar = false;

    if (e.x >= width - scrollBarWidth)
    {
        // A press on the bar moves nothing; the position follows the drags that come after it.
        draggingScrollBar = true;
        return;
    }

    if (e.x <= 0 || rowHeight <= 0)
        return;

    draggingRows = true;

    // A click below the last row of a short list, or on an empty list, picks
    // nothing and reports nothing.
    const auto row = e.y >= 0 ? e.y / rowHeight + topRow : -1;

    if (! juce::isPositiveAndBelow (row, rowCount))
        return;

    const auto [bank, program] = getRowLocation (row);
    selectedRow = row;
    clickedProgram = program;
    clickedBank = bank;
    eventCode = rowPicked;

    if (! notifyListeners())
        return;

    repaint();

    // A right click has already been reported as a pick, so listeners get 91 first, then 90 or 88.
    if (! e.mods.isRightButtonDown())
        return;

    // The side of the click: the first column i whose span from the widths
    // before it to the next column's width holds x.
    const auto widthAt = [this] (int i) { return i < (int) columnWidths.size() ? columnWidths[(size_t) i] : 0; };
    // Example: with widths {60, 110, 90} and x 120, span 0 (0 to 110) misses and span 1 (60 to
    // 150) holds x, giving column 1. When no span matches, the column stays columnCount, which is
    // sent as a plain right click.
    int column = columnCount;
    int before = 0;

    for (int i = 0; i < columnCount; ++i)
    {
        if (before < e.x && e.x < before + widthAt (i + 1))
        {
            column = i;
            break;
        }

        before += widthAt (i);
    }

    sendRightClick (column);
}

void KyrGrid::mouseDrag (const juce::MouseEvent& e)
{
    if (draggingScrollBar && rowHeight > 0)
    {
        const auto visibleRows = getVisibleRows();
        // The travel is recomputed from the height of the whole visible rows.
        const auto travel = rowHeight * visibleRows - thumbHeight;

        if (travel <= 0)
            return;

        const auto factor = (float) (rowCount - visibleRows) / (float) travel;
        scrollFactor = factor;
        const auto along = juce::jmax (0, e.y - thumbHeight);
        // Example: with 10 visible rows of 46 pixels the travel is 429, and y 245 gives along 214,
        // then 214 * 89 / 429 = 44. Going past the travel uses 430, which maps to 89, the last
        // position.
        setScrollPosition ((int) ((float) (along > travel ? travel + 1 : along) * factor));
    }
    else if (draggingRows)
    {
        // Dragging past the bottom or top edge scrolls one row per drag event.
        if (e.y > height)
            scrollToRow (topRow + 1);
        else if (e.y < 0)
            scrollToRow (topRow - 1);
    }
}

void KyrGrid::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (e.y < 0)
        return;

    // Each wheel event moves exactly one row, whatever the delta's size.
    if (wheel.deltaY < 0.0f)
        setScrollPosition (scrollPosition + 1);
    else if (wheel.deltaY > 0.0f)
        setScrollPosition (scrollPosition - 1);
}
