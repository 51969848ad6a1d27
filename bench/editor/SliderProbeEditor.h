#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The plainest editor a JUCE plug-in can have: rotary sliders with their
    value text, one per control of the editor description, nothing else; the
    yardstick the editor benchmark measures the real editor against.
    Message thread only. */
class SliderProbeEditor : public juce::AudioProcessorEditor
{
public:
    explicit SliderProbeEditor (juce::AudioProcessor& owner);

    void paint (juce::Graphics& g) override;

private:
    std::vector<std::unique_ptr<juce::Slider>> sliders;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderProbeEditor)
};
