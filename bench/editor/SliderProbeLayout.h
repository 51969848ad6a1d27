#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** Where the slider probe puts its sliders: an editor size and one rectangle
    per control, read from an editor description file (the text that
    quillon-editor-layout writes: "editor W H", then "x y w h" per control),
    or, without one, the fixed grid documented at defaultGrid.
    Any thread. */
class SliderProbeLayout
{
public:
    juce::Point<int> editorSize;
    std::vector<juce::Rectangle<int>> controls;

    /** False, layout untouched, when the text holds no editor line. */
    static bool parse (const juce::String& text, SliderProbeLayout& layout);

    /** 132 knobs of 65 × 72 in rows across a 1200 × 882 editor: the controls of
        the two sections the editor shows first at scale 1 (OSCILLATORS, 61,
        and CHARACTER, 5), in both layers. */
    static SliderProbeLayout defaultGrid();

    /** The description named by the environment variable QUILLON_SLIDER_PROBE_LAYOUT,
        else the default grid. */
    static SliderProbeLayout fromEnvironment();
};
