/*
 * Turns an editor description into a size and control rectangles, or falls back to a fixed grid
 * when the environment names no usable file. parse builds into a local copy, so a failed parse
 * leaves the caller's layout untouched.
 */
#include "SliderProbeLayout.h"

#include <cstdlib>

bool SliderProbeLayout::parse (const juce::String& text, SliderProbeLayout& layout)
{
    SliderProbeLayout result;
    bool sized = false;

    for (const auto& line : juce::StringArray::fromLines (text))
    {
        const auto tokens = juce::StringArray::fromTokens (line.trim(), " ", "");

        if (tokens.isEmpty() || tokens[0].startsWithChar ('#'))
            continue;

        // Sizes are clamped to 1..8000, so "editor 0 99999" gives 1 × 8000. A later editor line
        // overwrites an earlier one.
        if (tokens[0] == "editor" && tokens.size() == 3)
        {
            result.editorSize = { juce::jlimit (1, 8000, tokens[1].getIntValue()), juce::jlimit (1, 8000, tokens[2].getIntValue()) };
            sized = true;
        }
        else if (tokens.size() == 4 && tokens[0].containsOnly ("-0123456789"))
        {
            // Reaching here needs exactly four tokens with the first made only of digits and minus
            // signs. Rectangles with zero or negative width or height, e.g. "10 10 0 5", are
            // dropped.
            const juce::Rectangle<int> bounds (tokens[0].getIntValue(), tokens[1].getIntValue(), tokens[2].getIntValue(), tokens[3].getIntValue());

            if (! bounds.isEmpty())
                result.controls.push_back (bounds);
        }
    }

    // A file with controls but no editor line is rejected whole.
    if (! sized)
        return false;

    layout = result;
    return true;
}

SliderProbeLayout SliderProbeLayout::defaultGrid()
{
    SliderProbeLayout layout;
    layout.editorSize = { 1200, 882 };
    constexpr int count = 132, width = 65, height = 72;
    // perRow is 1200 / 65 = 18, so the 132 knobs fill seven full rows and six of an eighth. The
    // last row sits at y 504 and ends at 576; the last column ends at x 1170.
    const auto perRow = layout.editorSize.x / width;

    for (int i = 0; i < count; ++i)
        layout.controls.push_back ({ (i % perRow) * width, (i / perRow) * height, width, height });

    return layout;
}

SliderProbeLayout SliderProbeLayout::fromEnvironment()
{
    if (const auto* path = std::getenv ("QUILLON_SLIDER_PROBE_LAYOUT"))
    {
        const juce::File file (juce::String::fromUTF8 (path));
        SliderProbeLayout layout;

        // Missing files, files of 4 MiB or more, and text without an editor line all fall through
        // to the default grid.
        if (file.existsAsFile() && file.getSize() < 4 * 1024 * 1024 && parse (file.loadFileAsString(), layout))
            return layout;
    }

    return defaultGrid();
}
