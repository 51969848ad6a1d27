#pragma once

// The one place where the section frames meet the performance widgets (touch
// sliders and pad, wave icons, envelope graph, split displays). A widget class
// that is not in the tree yet is stood in for by an empty component, so the
// frames build and place everything else; its slot then stays null.

#include "synth/MidiCntrState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#if __has_include("widgets/P_Slider.h") && __has_include("widgets/P_Pad.h")
 #include "widgets/P_Pad.h"
 #include "widgets/P_Slider.h"
 #define QUILLON_HAS_SLIDER_WIDGETS 1
#else
 #define QUILLON_HAS_SLIDER_WIDGETS 0
class P_Slider : public juce::Component, public juce::ChangeBroadcaster {};
class P_Pad : public juce::Component, public juce::ChangeBroadcaster {};
#endif

#if __has_include("widgets/ShapeClass.h")
 #include "widgets/ShapeClass.h"
 #define QUILLON_HAS_SHAPE_ICONS 1
#else
 #define QUILLON_HAS_SHAPE_ICONS 0
class ShapeClass : public juce::Component {};
#endif

#if __has_include("widgets/Envel.h")
 #include "widgets/Envel.h"
 #define QUILLON_HAS_ENVELOPE_GRAPH 1
#else
 #define QUILLON_HAS_ENVELOPE_GRAPH 0
class Envel : public juce::Component, public juce::ChangeBroadcaster {};
#endif

#if __has_include("widgets/ZoneKeyClass.h") && __has_include("widgets/ZoneKeyClassB.h")
 #include "widgets/ZoneKeyClass.h"
 #include "widgets/ZoneKeyClassB.h"
 #define QUILLON_HAS_SPLIT_DISPLAYS 1
#else
 #define QUILLON_HAS_SPLIT_DISPLAYS 0
class ZoneKeyClass : public juce::Component, public juce::ChangeBroadcaster {};
class ZoneKeyClassB : public juce::Component, public juce::ChangeBroadcaster {};
#endif

class GroupClass;
class VeltroAudioProcessor;

/** Construction, placement and value display of a frame's extra widgets.
    Thread: message thread only. */
class SectionWidgets
{
public:
    static constexpr int envelopeEditedReason = 1;
    static constexpr int envelopeEnlargeReason = 100;
    static constexpr int splitChosenReason = 65;
    static constexpr int splitDraggedReason = 68;

    template <typename Widget>
    static juce::Component* component (Widget* widget) noexcept { return widget; }

    template <typename Widget>
    static juce::ChangeBroadcaster* broadcaster (Widget* widget) noexcept { return widget; }

    template <typename Widget>
    static void listenTo (Widget* widget, juce::ChangeListener* listener)
    {
        if (auto* b = dynamic_cast<juce::ChangeBroadcaster*> (widget))
            b->addChangeListener (listener);
    }

    static std::vector<juce::Component*> components (std::initializer_list<juce::Component*> widgets)
    {
        std::vector<juce::Component*> present;

        for (auto* w : widgets)
            if (w != nullptr)
                present.push_back (w);

        return present;
    }

    static std::unique_ptr<P_Slider> makeSlider (MidiCntrState& model, int number);
    static std::unique_ptr<P_Pad> makePad (MidiCntrState& model);
    static std::unique_ptr<ShapeClass> makeShapeIcon (int y);
    static std::unique_ptr<Envel> makeEnvelopeGraph (VeltroAudioProcessor* processor, int sectionId);
    static std::unique_ptr<ZoneKeyClass> makeSplitStrip();
    static std::unique_ptr<ZoneKeyClassB> makeSplitKeyboard();

    static void placeSliders (GroupClass& frame, float scale);
    static void scaleShapeIcons (GroupClass& frame, float scale);
    static void setEnvelopeScale (Envel& graph, float scale);
    static void setSplitStripScale (ZoneKeyClass& strip, float scale);

    static void showShape (ShapeClass& icon, int shape, int amount);
    static void showShapeAmount (ShapeClass& icon, int amount);
    static void showEnvelopeValue (Envel& graph, int which, int value);
    static void showSplitStripNote (ZoneKeyClass& strip, int note);
    static void showSplitKeyboardNote (ZoneKeyClassB& keyboard, int note);
    /** Expanding: the large keyboard takes the note the strip shows when it differs. */
    static void copySplitNote (ZoneKeyClass& strip, ZoneKeyClassB& keyboard);

    static int envelopeReason (const Envel& graph);
    static std::array<int, 4> envelopeValues (const Envel& graph);
    static int splitKeyboardReason (const ZoneKeyClassB& keyboard);
    static int splitKeyboardNote (const ZoneKeyClassB& keyboard);
};
