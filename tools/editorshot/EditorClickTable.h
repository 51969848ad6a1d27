#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** Where to click in the editor window to open its views, in window
    coordinates, from the editor's own geometry: the top bar's function
    buttons are fixed pixels (the bar at x 267, buttons 46 wide from y 3,
    16 high), the section frames scale with the panel (frame at trunc(x × s),
    54 + trunc(y × s), title bar 16 × s high), the MIDI set-up's buttons are
    fixed pixels from the window's top left corner. Any thread. */
class EditorClickTable
{
public:
    enum class Button
    {
        left = 1,
        right = 3
    };

    struct Target
    {
        juce::String name;
        Button button;
        juce::Point<int> position;
        juce::String what;
    };

    /** Every named target at the panel scale. */
    static std::vector<Target> targetsAt (float scale);
    /** False when no target has the name. */
    static bool find (const juce::String& name, float scale, Target& target);
};
