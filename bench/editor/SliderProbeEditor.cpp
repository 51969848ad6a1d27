/*
 * Builds one rotary slider per rectangle of the layout taken from the environment, either a
 * description file or the default grid, and gives the editor the layout's size. The sliders are
 * owned for the editor's lifetime, and painting adds only a black background.
 */
#include "SliderProbeEditor.h"

#include "SliderProbeLayout.h"

SliderProbeEditor::SliderProbeEditor (juce::AudioProcessor& owner)
    : juce::AudioProcessorEditor (owner)
{
    const auto layout = SliderProbeLayout::fromEnvironment();

    for (const auto& bounds : layout.controls)
    {
        auto slider = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
        // The value box spans the control's width and is a third of its height, capped at 16: 72
        // high gives 16, 30 high gives 10.
        slider->setTextBoxStyle (juce::Slider::TextBoxBelow, false, bounds.getWidth(), juce::jmin (16, bounds.getHeight() / 3));
        slider->setRange (0.0, 127.0, 1.0);
        // Values follow creation order and wrap at 128, so neighbouring sliders show different
        // text.
        slider->setValue ((double) (sliders.size() % 128), juce::dontSendNotification);
        slider->setBounds (bounds);
        addAndMakeVisible (*slider);
        sliders.push_back (std::move (slider));
    }

    setSize (layout.editorSize.x, layout.editorSize.y);
}

void SliderProbeEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}
