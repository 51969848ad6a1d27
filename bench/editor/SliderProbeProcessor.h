#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A plug-in with no sound and no parameters whose only purpose is its
    editor (SliderProbeEditor). Threads: as any processor (audio thread in
    processBlock, message thread otherwise). */
class SliderProbeProcessor : public juce::AudioProcessor
{
public:
    SliderProbeProcessor();

    const juce::String getName() const override { return "Slider Probe"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderProbeProcessor)
};
