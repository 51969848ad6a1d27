#pragma once

#include "storage/WindowLayoutFile.h"

/** The window layout file that makes the editor open at a chosen
    user-interface scale and window size: the main component reads it when it
    is built and sizes its panel (scale × 640 + 70 high) and the keyboard strip
    (172 high, under the panel) from it. Written before the plug-in opens its
    editor. Message thread only. */
class EditorLayoutSeed
{
public:
    static constexpr int sectionRowsHeight = 640;
    static constexpr int panelExtraHeight = 70;
    static constexpr int keyboardHeight = 172;
    static constexpr int defaultWidth = 1200;

    /** The editor panel's height at the scale, as the main component computes it. */
    static int panelHeight (float scale);
    /** A window that shows the whole panel and the keyboard strip under it, and
        as much of the section strip at this scale as 1200 pixels show at scale 1. */
    static juce::Point<int> defaultWindowSize (float scale);

    static WindowLayoutFile::Layout layoutFor (float scale, juce::Point<int> windowSize);

    /** Writes the layout into the plug-in's layout file under the current
        application-data folder; false when it cannot be written. */
    static bool write (float scale, juce::Point<int> windowSize);
    static juce::File getLayoutFile();
};
