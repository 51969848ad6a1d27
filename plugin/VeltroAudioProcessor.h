#pragma once

#include "synth/MidiCntrState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

/** The plug-in instance the host creates: owns the synthesizer model, presents
    882 legacy index-based parameters and the 99 slots of the "Program Bank" as
    host programs, and reports changes to the host inside gestures.

    Threads: message thread for construction, editor, timer and change callbacks;
    audio thread for block processing and host automation; MIDI input thread for
    program changes from the instrument (parameterChanged with an immediate end).
*/
class VeltroAudioProcessor : public juce::AudioProcessor,
                             public juce::ChangeListener,
                             public CableListener,
                             public juce::Timer,
                             public juce::ChangeBroadcaster
{
public:
    static constexpr int numHostParameters = 882;
    static constexpr int numHostPrograms = 99;
    static constexpr int firstControllerIndex = 624;
    static constexpr int firstAftertouchIndex = 752;
    static constexpr int pitchBendIndex = 880;
    static constexpr int channelPressureIndex = 881;
    static constexpr int modWheelIndex = 625;
    static constexpr int volumeIndex = 631;
    static constexpr int gestureTimeoutMs = 200;

    VeltroAudioProcessor();
    ~VeltroAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return numHostPrograms; }
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    // The legacy index-based parameter API: parameter ids are the host indices.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    int getNumParameters() override { return numHostParameters; }
    using juce::AudioProcessor::getParameterName;
    using juce::AudioProcessor::getParameterText;
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    const juce::String getParameterText (int index) override;
    void setParameter (int index, float newValue) override;
    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int) const override { return true; }
    bool isOutputChannelStereoPair (int) const override { return true; }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void parameterChanged (int parameterId, int value, bool endGestureNow, bool sendToSynth, bool postEvent) override;
    void timerCallback() override;

    MidiCntrState& getSynthState() noexcept { return synthState; }
    const MidiCntrState& getSynthState() const noexcept { return synthState; }

    /** Stored value of a controller host parameter (624..881), 0 for any other index. */
    int getControllerValue (int hostIndex) const noexcept;
    bool isGestureOpen (int hostIndex) const noexcept;

private:
    void beginGesture (int hostIndex);
    void endGesture (int hostIndex);
    void deferGestureEnd (int hostIndex, bool openedHere);
    void notifyHost (int hostIndex, float normalisedValue);
    void applyControllerFromInstrument (int hostIndex, int value);
    void sendController (int hostIndex, int value);

    MidiCntrState synthState;

    std::array<std::atomic<int>, numHostParameters> controllerValues {};
    std::array<std::atomic<uint8_t>, 2000> gestureOpen {};
    std::vector<uint16_t> pendingGestureEnds;
    double lastDeferredChangeMs = 0.0;
    std::vector<uint32_t> drainedHostChanges;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltroAudioProcessor)
};
