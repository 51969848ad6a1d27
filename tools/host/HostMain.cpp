/*
 * Loads the VST3 bundle named by the first argument through HostedPlugin, prints its identity,
 * then walks the remaining arguments left to right against that one instance. Options therefore
 * act in the order given, and later ones see the effects of an earlier --set or --restore-state.
 * An option's value is the next argument, and a missing value becomes an empty string. The exit
 * code is 2 for a bad command line, 1 for a failed load or file, and 0 after the instance releases
 * its resources.
 */
#include "HostedPlugin.h"

#include <iostream>

// A headless host: loads a VST3 bundle as a DAW does and prints what a host sees.
namespace
{
    void print (const juce::String& line)
    {
        std::cout << line.toStdString() << '\n';
    }

    int usage()
    {
        print ("usage: quillon-host BUNDLE.vst3 [--param N]... [--all-params] [--programs]");
        print ("                    [--set N=VALUE]... [--save-state FILE] [--restore-state FILE] [--process]");
        return 2;
    }
}

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    // The bundle path must come first; a leading option gets usage and exit code 2.
    if (args.isEmpty() || args[0].startsWith ("--"))
        return usage();

    const auto bundle = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);
    juce::String error;
    auto plugin = HostedPlugin::load (bundle, error);

    if (plugin == nullptr)
    {
        std::cerr << "cannot load: " << error.toStdString() << '\n';
        return 1;
    }

    for (const auto& line : plugin->describeIdentity())
        print (line);

    auto& instance = plugin->getInstance();

    for (int i = 1; i < args.size(); ++i)
    {
        const auto& option = args[i];
        // next advances i past the value it returns, so the loop does not treat that value as an
        // option.
        const auto next = [&]() -> juce::String { return i + 1 < args.size() ? args[++i] : juce::String(); };

        if (option == "--param")
        {
            // A missing or non-numeric value gives index 0.
            print ("param " + plugin->describeParameter (next().getIntValue()));
        }
        else if (option == "--all-params")
        {
            for (int p = 0; p < instance.getParameters().size(); ++p)
                print ("param " + plugin->describeParameter (p));
        }
        else if (option == "--programs")
        {
            for (const auto& line : plugin->describePrograms())
                print (line);
        }
        else if (option == "--set")
        {
            const auto assignment = next();
            // "--set 5=0.25" gives index 5 and value 0.25. An index outside the parameter list
            // gives a null pointer from the juce::Array, so that assignment is skipped without
            // output.
            const auto index = assignment.upToFirstOccurrenceOf ("=", false, false).getIntValue();

            if (auto* parameter = instance.getParameters()[index])
            {
                parameter->setValueNotifyingHost (assignment.fromFirstOccurrenceOf ("=", false, false).getFloatValue());
                print ("set " + plugin->describeParameter (index));
            }
        }
        else if (option == "--save-state")
        {
            const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (next());
            const auto state = plugin->saveState();

            // A failed write exits with 1 right away, and no later option runs.
            if (! file.replaceWithData (state.getData(), state.getSize()))
            {
                std::cerr << "cannot write " << file.getFullPathName().toStdString() << '\n';
                return 1;
            }

            print ("saved state: " + juce::String ((int) state.getSize()) + " bytes");
        }
        else if (option == "--restore-state")
        {
            juce::MemoryBlock state;

            if (! juce::File::getCurrentWorkingDirectory().getChildFile (next()).loadFileAsData (state))
            {
                std::cerr << "cannot read state file\n";
                return 1;
            }

            plugin->restoreState (state);
            print ("restored state: " + juce::String ((int) state.getSize()) + " bytes");
        }
        else if (option == "--process")
        {
            // The buffer has as many channels as the larger of input and output, with 512 samples.
            // Each channel holds a ramp s % 64 / 64 that repeats every 64 samples, so sample 65 is
            // 1/64.
            juce::AudioBuffer<float> audio (juce::jmax (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels()), 512);
            for (int c = 0; c < audio.getNumChannels(); ++c)
                for (int s = 0; s < audio.getNumSamples(); ++s)
                    audio.setSample (c, s, (float) (s % 64) / 64.0f);

            juce::MidiBuffer midi;
            // A note on for channel 1, note 60, velocity 100, at sample 0.
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
            plugin->processBlock (audio, midi);

            bool passed = true;
            // Only the input channels are compared with the ramp. processBlock works in place, so
            // "passed" means those channels came back unchanged.
            for (int c = 0; c < instance.getTotalNumInputChannels(); ++c)
                for (int s = 0; s < audio.getNumSamples(); ++s)
                    passed = passed && audio.getSample (c, s) == (float) (s % 64) / 64.0f;

            // After processBlock the same MIDI buffer holds what the plugin left in it, and that
            // is what gets counted.
            print ("process: audio " + juce::String (passed ? "passed" : "changed") + ", midi out events "
                   + juce::String (midi.getNumEvents()));
        }
        else
        {
            // An unknown option stops the run with usage and exit code 2.
            return usage();
        }
    }

    instance.releaseResources();
    return 0;
}
