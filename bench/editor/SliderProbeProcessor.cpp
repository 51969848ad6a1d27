/*
 * Processor half of the slider probe plug-in, with stereo input and output enabled by default.
 * Each editor request gets a fresh SliderProbeEditor, and createPluginFilter is the entry the JUCE
 * wrapper calls for each instance.
 */
#include "SliderProbeProcessor.h"

#include "SliderProbeEditor.h"

SliderProbeProcessor::SliderProbeProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

juce::AudioProcessorEditor* SliderProbeProcessor::createEditor()
{
    return new SliderProbeEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new SliderProbeProcessor();
}
