#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** A VST3 bundle loaded through JUCE's VST3 hosting, as a DAW loads it, with the
    small set of queries the headless host and the end-to-end tests need.
    Message thread only (the tests and the host tool have no other thread). */
class HostedPlugin
{
public:
    /** Loads the first plug-in of the bundle; returns nullptr and sets error on failure. */
    static std::unique_ptr<HostedPlugin> load (const juce::File& bundle, juce::String& error,
                                               double sampleRate = 44100.0, int blockSize = 512);

    /** The first plug-in of the bundle as a host's scan lists it; false and error set when there is none. */
    static bool describe (const juce::File& bundle, juce::PluginDescription& description, juce::String& error);

    /** A new, prepared instance of a plug-in the host has listed, as a track gets it;
        nullptr and error set on failure. */
    static std::unique_ptr<HostedPlugin> create (const juce::PluginDescription& description, juce::String& error,
                                                 double sampleRate = 44100.0, int blockSize = 512);

    juce::AudioPluginInstance& getInstance() noexcept { return *instance; }
    const juce::PluginDescription& getDescription() const noexcept { return description; }

    /** Lines naming the plug-in as the host sees it. */
    juce::StringArray describeIdentity() const;
    /** "index: name = text" for one host parameter. */
    juce::String describeParameter (int index) const;
    juce::StringArray describePrograms() const;

    juce::MemoryBlock saveState() const;
    void restoreState (const juce::MemoryBlock& state);

    /** Runs one block of the given size through the plug-in. */
    void processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi);

private:
    HostedPlugin (std::unique_ptr<juce::AudioPluginInstance> instanceToUse, const juce::PluginDescription& desc);

    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::PluginDescription description;
};
