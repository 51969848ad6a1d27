#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Contact sheets that put the pictures together the way the widgets paint
    them (knob with plate and shadow, keys side by side, value box with its
    arrow and glass, ...), enlarged pixel for pixel, for judging the artwork.
    Thread: the generator's main thread only. */
class ArtPreview
{
public:
    /** Renders the pictures and writes sheet_*.png into the folder. */
    static bool writeSheets (const juce::File& folder, juce::String& error);

private:
    static juce::Image sheetKnobs();
    static juce::Image sheetKeyboard();
    static juce::Image sheetControls();
    static juce::Image sheetPanels();
    static juce::Image sheetZoom();
    static juce::Image enlarged (const juce::Image& image, int factor);
};
