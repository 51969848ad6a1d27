#include "EditorClickTable.h"

namespace
{
    constexpr int appBarX = 267;
    constexpr int functionButtonWidth = 46;
    constexpr int functionButtonY = 3;
    constexpr int functionButtonHeight = 16;
    constexpr int topBarHeight = 54;
    constexpr int frameTitleHeight = 16;

    juce::Point<int> functionButtonCentre (int index)
    {
        return { appBarX + functionButtonWidth * index + functionButtonWidth / 2, functionButtonY + functionButtonHeight / 2 };
    }

    // The middle of a layer-A frame's title bar: a right click there asks the
    // panel to show the section enlarged, and hits no control.
    juce::Point<int> frameTitleCentre (int unscaledX, int unscaledWidth, float scale)
    {
        const auto x = (int) ((float) unscaledX * scale);
        const auto width = (int) ((float) unscaledWidth * scale);
        return { x + width / 2, topBarHeight + (int) ((float) frameTitleHeight * scale) / 2 };
    }
}

std::vector<EditorClickTable::Target> EditorClickTable::targetsAt (float scale)
{
    return {
        { "banks", Button::left, functionButtonCentre (0), "the top bar's BANKS button: the bank browser" },
        { "midi", Button::left, functionButtonCentre (3), "the top bar's MIDI button: the MIDI set-up" },
        { "write", Button::left, functionButtonCentre (6), "the top bar's WRITE button: the write dialog" },
        // The set-up covers the window from its top left corner; GLOBALS at (690, 200), 74 x 18.
        { "globals", Button::left, { 690 + 74 / 2, 200 + 18 / 2 }, "the MIDI set-up's GLOBALS button: the global settings page" },
        // CHARACTER (x 954, 246 wide) is the second frame of the strip as it opens
        // (on the OSC tab), and small enough to be shown enlarged whole.
        { "section", Button::right, frameTitleCentre (954, 246, scale), "right click on the CHARACTER frame: the section enlarged" },
    };
}

bool EditorClickTable::find (const juce::String& name, float scale, Target& target)
{
    for (const auto& candidate : targetsAt (scale))
    {
        if (candidate.name == name)
        {
            target = candidate;
            return true;
        }
    }

    return false;
}
