/*
 * Gives the empty probe its processing, program list and legacy index-based parameters.
 * processBlock only clears MIDI and any outputs beyond the inputs, and programs just record a
 * bounded index. Parameter values sit in an atomic array, so a write on one thread and a read on
 * another each see whole floats. The deprecation guard spans the legacy parameter overrides.
 */
#include "EmptyProbeProcessor.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

EmptyProbeProcessor::EmptyProbeProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // Each of the 882 values is set to 0 before the host can read any.
    for (auto& value : values)
        value = 0.0f;
}

void EmptyProbeProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    midi.clear();

    // Input channels pass through untouched; only output channels with no matching input are
    // cleared. With stereo in and out the loop runs zero times.
    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
}

void EmptyProbeProcessor::setCurrentProgram (int index)
{
    // Out-of-range indices, negatives included, leave the current program as it was.
    if (juce::isPositiveAndBelow (index, numHostPrograms))
        currentProgram = index;
}

// Every program has a name, as every slot of the real plug-in has, for the host's program list.
const juce::String EmptyProbeProcessor::getProgramName (int index)
{
    // Names are 1-based: index 0 gives "Program 1", 98 gives "Program 99", and any other index
    // gives an empty string.
    return juce::isPositiveAndBelow (index, numHostPrograms) ? "Program " + juce::String (index + 1) : juce::String();
}

float EmptyProbeProcessor::getParameter (int index)
{
    // Out-of-range reads return 0 without touching the array; out-of-range writes below are
    // ignored.
    return juce::isPositiveAndBelow (index, numHostParameters) ? values[(size_t) index].load() : 0.0f;
}

void EmptyProbeProcessor::setParameter (int index, float newValue)
{
    if (juce::isPositiveAndBelow (index, numHostParameters))
        values[(size_t) index] = newValue;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new EmptyProbeProcessor();
}
