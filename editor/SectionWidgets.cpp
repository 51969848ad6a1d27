/*
 * Creates the slider frame's two touch sliders and its pad and places them scaled, when
 * QUILLON_HAS_SLIDER_WIDGETS is set. Without it, both factories return null and placement does
 * nothing.
 */
#include "editor/SectionWidgets.h"

#include "editor/GroupClass.h"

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

void SectionWidgets::placeSliders ([[maybe_unused]] GroupClass& frame, [[maybe_unused]] float s)
{
#if QUILLON_HAS_SLIDER_WIDGETS
    // Each scaled coordinate is truncated toward zero: at scale 1.5 the first slider lands at 24,
    // 90 with a size of 54 by 195.
    const auto scaled = [s] (int v) { return (int) ((float) v * s); };

    // Each widget is checked on its own, so a frame holding only some of them is placed without
    // touching the others.
    if (frame.slider1 != nullptr)
    {
        frame.slider1->setScale (s);
        frame.slider1->setBounds (scaled (16), scaled (60), scaled (36), scaled (130));
    }

    if (frame.slider2 != nullptr)
    {
        frame.slider2->setScale (s);
        frame.slider2->setBounds (scaled (72), scaled (60), scaled (36), scaled (130));
    }

    if (frame.pad != nullptr)
    {
        frame.pad->setScale (s);
        frame.pad->setBounds (scaled (18), scaled (210), scaled (90), scaled (90));
    }
#endif
}
