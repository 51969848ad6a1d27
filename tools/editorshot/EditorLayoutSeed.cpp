/*
 * Derives the panel height and default window size from the user-interface scale, builds a layout
 * with the panel on top and the keyboard strip below it across the window's full width, and saves
 * that layout to the data-path layout file.
 */
#include "EditorLayoutSeed.h"

#include "storage/DataPaths.h"

int EditorLayoutSeed::panelHeight (float scale)
{
    // The result is truncated toward zero: at scale 1.5 the height is 1.5 × 640 + 70 = 1030, and
    // at scale 0.6 it is 384 + 70 = 454.
    return (int) (scale * (float) sectionRowsHeight + (float) panelExtraHeight);
}

juce::Point<int> EditorLayoutSeed::defaultWindowSize (float scale)
{
    // Below scale 1 the width stays 1200. At scale 0.6 the window is 1200 × 626; at scale 1.5 it
    // is 1800 × 1202.
    return { (int) ((float) defaultWidth * juce::jmax (1.0f, scale)), panelHeight (scale) + keyboardHeight };
}

WindowLayoutFile::Layout EditorLayoutSeed::layoutFor (float scale, juce::Point<int> windowSize)
{
    const auto panel = panelHeight (scale);

    WindowLayoutFile::Layout layout;
    layout.mainBounds = { 0, 0, windowSize.x, windowSize.y };
    layout.panelBounds = { 0, 0, windowSize.x, panel };
    layout.keyboardBounds = { 0, panel, windowSize.x, keyboardHeight };
    layout.panelScale = scale;
    layout.keyboardScale = 1.0f;
    return layout;
}

bool EditorLayoutSeed::write (float scale, juce::Point<int> windowSize)
{
    const auto file = getLayoutFile();
    // An empty file means the layout file has no path, so nothing is saved and the call returns
    // false.
    return file != juce::File() && WindowLayoutFile::save (file, layoutFor (scale, windowSize));
}

juce::File EditorLayoutSeed::getLayoutFile()
{
    return DataPaths::getWindowLayoutFile();
}
