#pragma once

// Where the "SLIDERS" frame meets the touch sliders and the X/Y pad. Until those
// widget classes are in the tree they are stood in for by empty components and
// their slots stay null, so the frame builds and places its latches alone.

#include "synth/MidiCntrState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#if __has_include("widgets/P_Slider.h") && __has_include("widgets/P_Pad.h")
 #include "widgets/P_Pad.h"
 #include "widgets/P_Slider.h"
 #define QUILLON_HAS_SLIDER_WIDGETS 1
#else
 #define QUILLON_HAS_SLIDER_WIDGETS 0
class P_Slider : public juce::Component, public juce::ChangeBroadcaster {};
class P_Pad : public juce::Component, public juce::ChangeBroadcaster {};
#endif

class GroupClass;

/** Construction and placement of the "SLIDERS" frame's sliders and pad.
    Thread: message thread only. */
class SectionWidgets
{
public:
    static std::unique_ptr<P_Slider> makeSlider (MidiCntrState& model, int number);
    static std::unique_ptr<P_Pad> makePad (MidiCntrState& model);
    /** Scale and bounds of both sliders and the pad, those present. */
    static void placeSliders (GroupClass& frame, float scale);
};
