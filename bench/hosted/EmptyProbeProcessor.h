#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The yardstick of the unload benchmark: a JUCE plug-in that shows a host
    what the real one shows (882 legacy parameters, 99 programs, stereo in and
    out, MIDI in and out) and does nothing else. Threads: as any processor
    (audio thread in processBlock and automation, message thread otherwise). */
class EmptyProbeProcessor : public juce::AudioProcessor
{
public:
    static constexpr int numHostParameters = 882;
    static constexpr int numHostPrograms = 99;

    EmptyProbeProcessor();

    const juce::String getName() const override { return "Empty Probe"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }

    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    double getTailLengthSeconds() const override { return 0.0; }

    int getNumPrograms() override { return numHostPrograms; }
    int getCurrentProgram() override { return currentProgram; }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    int getNumParameters() override { return numHostParameters; }
    float getParameter (int index) override;
    void setParameter (int index, float newValue) override;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

private:
    std::array<std::atomic<float>, numHostParameters> values {};
    int currentProgram = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EmptyProbeProcessor)
};
