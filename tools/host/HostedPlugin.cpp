/*
 * Loads a VST3 bundle through JUCE's VST3PluginFormat in two steps, describe and then create,
 * which load chains. create enables all buses and prepares the instance at the given rate and
 * block size before wrapping it together with its description. The other members read the
 * identity, parameters and programs as text, save and restore the plug-in state, and pass audio
 * blocks straight to the instance.
 */
#include "HostedPlugin.h"

std::unique_ptr<HostedPlugin> HostedPlugin::load (const juce::File& bundle, juce::String& error,
                                                  double sampleRate, int blockSize)
{
    juce::PluginDescription description;

    if (! describe (bundle, description, error))
        return nullptr;

    return create (description, error, sampleRate, blockSize);
}

bool HostedPlugin::describe (const juce::File& bundle, juce::PluginDescription& description, juce::String& error)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    // A bundle can list several plug-in types; only the first one is used.
    format.findAllTypesForFile (found, bundle.getFullPathName());

    if (found.isEmpty())
    {
        error = "no VST3 plug-in found in " + bundle.getFullPathName();
        return false;
    }

    // The first description is copied; the OwnedArray deletes all entries when it goes out of
    // scope.
    description = *found[0];
    return true;
}

std::unique_ptr<HostedPlugin> HostedPlugin::create (const juce::PluginDescription& description, juce::String& error,
                                                    double sampleRate, int blockSize)
{
    juce::VST3PluginFormat format;
    // On failure the format fills error, which is handed back to the caller unchanged.
    auto instance = format.createInstanceFromDescription (description, sampleRate, blockSize, error);

    if (instance == nullptr)
        return nullptr;

    // Buses are enabled before prepareToPlay, so the channel counts reported later include every
    // bus.
    instance->enableAllBuses();
    instance->prepareToPlay (sampleRate, blockSize);
    return std::unique_ptr<HostedPlugin> (new HostedPlugin (std::move (instance), description));
}

HostedPlugin::HostedPlugin (std::unique_ptr<juce::AudioPluginInstance> instanceToUse, const juce::PluginDescription& desc)
    : instance (std::move (instanceToUse)), description (desc)
{
}

juce::StringArray HostedPlugin::describeIdentity() const
{
    juce::StringArray lines;
    lines.add ("name: " + description.name);
    lines.add ("vendor: " + description.manufacturerName);
    lines.add ("version: " + description.version);
    lines.add ("format: " + description.pluginFormatName);
    lines.add ("category: " + description.category);
    lines.add ("instrument: " + juce::String (description.isInstrument ? "yes" : "no"));
    lines.add ("processor name: " + instance->getName());
    lines.add ("accepts midi: " + juce::String (instance->acceptsMidi() ? "yes" : "no"));
    lines.add ("produces midi: " + juce::String (instance->producesMidi() ? "yes" : "no"));
    lines.add ("audio inputs: " + juce::String (instance->getTotalNumInputChannels()));
    lines.add ("audio outputs: " + juce::String (instance->getTotalNumOutputChannels()));
    lines.add ("parameters: " + juce::String (instance->getParameters().size()));
    lines.add ("programs: " + juce::String (instance->getNumPrograms()));
    return lines;
}

juce::String HostedPlugin::describeParameter (int index) const
{
    const auto& parameters = instance->getParameters();

    // An index out of range gives a line such as "7: (none)" rather than failing.
    if (! juce::isPositiveAndBelow (index, parameters.size()))
        return juce::String (index) + ": (none)";

    const auto* parameter = parameters[index];
    // The parameter name is cut to at most 128 characters.
    return juce::String (index) + ": " + parameter->getName (128) + " = " + parameter->getCurrentValueAsText();
}

juce::StringArray HostedPlugin::describePrograms() const
{
    juce::StringArray lines;

    for (int i = 0; i < instance->getNumPrograms(); ++i)
        lines.add ("program " + juce::String (i) + ": " + instance->getProgramName (i));

    return lines;
}

juce::MemoryBlock HostedPlugin::saveState() const
{
    juce::MemoryBlock block;
    instance->getStateInformation (block);
    return block;
}

void HostedPlugin::restoreState (const juce::MemoryBlock& state)
{
    instance->setStateInformation (state.getData(), (int) state.getSize());
}

void HostedPlugin::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    // The buffer and MIDI go straight to the instance; the block should not be larger than the
    // blockSize it was prepared with.
    instance->processBlock (audio, midi);
}
