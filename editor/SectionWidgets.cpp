#include "editor/SectionWidgets.h"

#include "editor/GroupClass.h"
#include "plugin/VeltroAudioProcessor.h"

namespace
{
    [[maybe_unused]] int truncated (float v) noexcept { return (int) v; }
}

//==============================================================================
std::unique_ptr<P_Slider> SectionWidgets::makeSlider ([[maybe_unused]] MidiCntrState& model, [[maybe_unused]] int number)
{
#if QUILLON_HAS_SLIDER_WIDGETS
    return std::make_unique<P_Slider> (&model, number);
#else
    return {};
#endif
}

std::unique_ptr<P_Pad> SectionWidgets::makePad ([[maybe_unused]] MidiCntrState& model)
{
#if QUILLON_HAS_SLIDER_WIDGETS
    return std::make_unique<P_Pad> (&model);
#else
    return {};
#endif
}

void SectionWidgets::placeSliders (GroupClass& frame, [[maybe_unused]] float s)
{
#if QUILLON_HAS_SLIDER_WIDGETS
    if (frame.slider1 != nullptr)
    {
        frame.slider1->setScale (s);
        frame.slider1->setBounds (truncated (16 * s), truncated (60 * s), truncated (36 * s), truncated (130 * s));
    }

    if (frame.slider2 != nullptr)
    {
        frame.slider2->setScale (s);
        frame.slider2->setBounds (truncated (72 * s), truncated (60 * s), truncated (36 * s), truncated (130 * s));
    }

    if (frame.pad != nullptr)
    {
        frame.pad->setScale (s);
        frame.pad->setBounds (truncated (18 * s), truncated (210 * s), truncated (90 * s), truncated (90 * s));
    }
#else
    juce::ignoreUnused (frame);
#endif
}

//==============================================================================
std::unique_ptr<ShapeClass> SectionWidgets::makeShapeIcon ([[maybe_unused]] int y)
{
#if QUILLON_HAS_SHAPE_ICONS
    return std::make_unique<ShapeClass> (y);
#else
    return {};
#endif
}

void SectionWidgets::scaleShapeIcons (GroupClass& frame, [[maybe_unused]] float s)
{
#if QUILLON_HAS_SHAPE_ICONS
    for (auto& icon : frame.shapeIcons)
        if (icon != nullptr)
            icon->setScale (s);
#else
    juce::ignoreUnused (frame);
#endif
}

void SectionWidgets::showShape ([[maybe_unused]] ShapeClass& icon, [[maybe_unused]] int shape, [[maybe_unused]] int amount)
{
#if QUILLON_HAS_SHAPE_ICONS
    icon.setShape (shape);
    icon.setAmount (amount);
#endif
}

void SectionWidgets::showShapeAmount ([[maybe_unused]] ShapeClass& icon, [[maybe_unused]] int amount)
{
#if QUILLON_HAS_SHAPE_ICONS
    icon.setAmount (amount);
#endif
}

//==============================================================================
std::unique_ptr<Envel> SectionWidgets::makeEnvelopeGraph ([[maybe_unused]] VeltroAudioProcessor* processor,
                                                          [[maybe_unused]] int sectionId)
{
#if QUILLON_HAS_ENVELOPE_GRAPH
    auto graph = std::make_unique<Envel> (processor);
    graph->sectionId = sectionId;
    return graph;
#else
    return {};
#endif
}

void SectionWidgets::setEnvelopeScale ([[maybe_unused]] Envel& graph, [[maybe_unused]] float s)
{
#if QUILLON_HAS_ENVELOPE_GRAPH
    graph.setScale (s);
#endif
}

void SectionWidgets::showEnvelopeValue ([[maybe_unused]] Envel& graph, [[maybe_unused]] int which, [[maybe_unused]] int value)
{
#if QUILLON_HAS_ENVELOPE_GRAPH
    graph.setValue (which, value);
#endif
}

int SectionWidgets::envelopeReason ([[maybe_unused]] const Envel& graph)
{
#if QUILLON_HAS_ENVELOPE_GRAPH
    return graph.reason;
#else
    return 0;
#endif
}

std::array<int, 4> SectionWidgets::envelopeValues ([[maybe_unused]] const Envel& graph)
{
#if QUILLON_HAS_ENVELOPE_GRAPH
    return { (int) graph.attack, (int) graph.decay, (int) graph.sustain, (int) graph.release };
#else
    return {};
#endif
}

//==============================================================================
std::unique_ptr<ZoneKeyClass> SectionWidgets::makeSplitStrip()
{
#if QUILLON_HAS_SPLIT_DISPLAYS
    return std::make_unique<ZoneKeyClass>();
#else
    return {};
#endif
}

std::unique_ptr<ZoneKeyClassB> SectionWidgets::makeSplitKeyboard()
{
#if QUILLON_HAS_SPLIT_DISPLAYS
    auto keyboard = std::make_unique<ZoneKeyClassB>();
    keyboard->setScale (1.0f);
    return keyboard;
#else
    return {};
#endif
}

void SectionWidgets::setSplitStripScale ([[maybe_unused]] ZoneKeyClass& strip, [[maybe_unused]] float s)
{
#if QUILLON_HAS_SPLIT_DISPLAYS
    strip.setScale (s);
#endif
}

void SectionWidgets::showSplitStripNote ([[maybe_unused]] ZoneKeyClass& strip, [[maybe_unused]] int note)
{
#if QUILLON_HAS_SPLIT_DISPLAYS
    strip.shownNote = note;
    strip.repaint();
#endif
}

void SectionWidgets::showSplitKeyboardNote ([[maybe_unused]] ZoneKeyClassB& keyboard, [[maybe_unused]] int note)
{
#if QUILLON_HAS_SPLIT_DISPLAYS
    keyboard.setSplitNote (note);
#endif
}

void SectionWidgets::copySplitNote ([[maybe_unused]] ZoneKeyClass& strip, [[maybe_unused]] ZoneKeyClassB& keyboard)
{
#if QUILLON_HAS_SPLIT_DISPLAYS
    if (strip.shownNote != keyboard.lastNote)
    {
        keyboard.shownNote = strip.shownNote;
        keyboard.lastNote = strip.shownNote;
        keyboard.repaint();
    }
#endif
}

int SectionWidgets::splitKeyboardReason ([[maybe_unused]] const ZoneKeyClassB& keyboard)
{
#if QUILLON_HAS_SPLIT_DISPLAYS
    return keyboard.reason;
#else
    return 0;
#endif
}

int SectionWidgets::splitKeyboardNote ([[maybe_unused]] const ZoneKeyClassB& keyboard)
{
#if QUILLON_HAS_SPLIT_DISPLAYS
    return keyboard.shownNote;
#else
    return 0;
#endif
}
