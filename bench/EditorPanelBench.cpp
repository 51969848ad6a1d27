#include "editor/EditorPanel.h"
#include "plugin/VeltroAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

// Building the editor panel (all sections of both layers) and painting it once
// at scale 1, against a component with as many rotary juce::Sliders with value
// text at the same bounds, built and painted the same way.

namespace
{
    constexpr int panelWidth = 1200;
    constexpr int panelHeight = 710;

    /** Bounds, in panel coordinates, of every parameter control of every frame. */
    std::vector<juce::Rectangle<int>> controlBounds (VeltroAudioProcessor& processor)
    {
        EditorPanel panel (&processor);
        panel.setSize (panelWidth, panelHeight);
        std::vector<juce::Rectangle<int>> bounds;

        for (auto* groups : { &panel.groupsA, &panel.groupsB })
            for (auto* frame : *groups)
                for (auto* control : frame->controls)
                    bounds.push_back (panel.getLocalArea (control, control->getLocalBounds()));

        return bounds;
    }

    struct SliderPanel : juce::Component
    {
        explicit SliderPanel (const std::vector<juce::Rectangle<int>>& bounds)
        {
            for (const auto& area : bounds)
            {
                auto* slider = sliders.add (new juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow));
                slider->setRange (0.0, 127.0, 1.0);
                slider->setValue (64.0, juce::dontSendNotification);
                addAndMakeVisible (slider);
                slider->setBounds (area);
            }

            setOpaque (true);
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

        juce::OwnedArray<juce::Slider> sliders;
    };

    void paintOnce (juce::Component& component, juce::Image& image)
    {
        juce::Graphics g (image);
        component.paintEntireComponent (g, true);
    }

    long long heapInUse()
    {
        const auto info = mallinfo2();
        return (long long) info.uordblks + (long long) info.hblkhd;
    }
}

static void EditorPanel_BuildAndPaint (benchmark::State& state)
{
    VeltroAudioProcessor processor;
    processor.getSynthState().getImages().loadKnobImages();
    juce::Image image (juce::Image::ARGB, panelWidth, panelHeight, true);

    for (auto _ : state)
    {
        EditorPanel panel (&processor);
        panel.setSize (panelWidth, panelHeight);
        panel.setScale (1.0f);
        panel.refreshProgram();
        paintOnce (panel, image);
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    }

    state.counters["controls"] = (double) controlBounds (processor).size();
}
BENCHMARK (EditorPanel_BuildAndPaint)->Unit (benchmark::kMillisecond);

static void JuceSliders_BuildAndPaint (benchmark::State& state)
{
    VeltroAudioProcessor processor;
    const auto bounds = controlBounds (processor);
    juce::Image image (juce::Image::ARGB, panelWidth, panelHeight, true);

    for (auto _ : state)
    {
        SliderPanel panel (bounds);
        panel.setSize (panelWidth, panelHeight);
        paintOnce (panel, image);
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    }

    state.counters["controls"] = (double) bounds.size();
}
BENCHMARK (JuceSliders_BuildAndPaint)->Unit (benchmark::kMillisecond);

// Heap a built and painted panel holds: the first panel of an instance also
// decodes the shared pictures; a second one shows what a panel costs by itself
// (controls, frames and the images they are buffered to), the pictures being shared.
static void EditorPanel_Memory (benchmark::State& state)
{
    VeltroAudioProcessor processor;
    juce::Image image (juce::Image::ARGB, panelWidth, panelHeight, true);

    const auto makePanel = [&processor, &image]
    {
        auto panel = std::make_unique<EditorPanel> (&processor);
        panel->setSize (panelWidth, panelHeight);
        panel->refreshProgram();
        paintOnce (*panel, image);
        return panel;
    };

    for (auto _ : state)
    {
        const auto start = heapInUse();
        processor.getSynthState().getImages().loadKnobImages();
        auto first = makePanel();
        const auto afterFirst = heapInUse();
        auto second = makePanel();
        const auto afterSecond = heapInUse();

        state.counters["firstPanelKiB"] = (double) (afterFirst - start) / 1024.0;
        state.counters["panelKiB"] = (double) (afterSecond - afterFirst) / 1024.0;
    }
}
BENCHMARK (EditorPanel_Memory)->Iterations (1);
