#include "HostedPlugin.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

// Unloading a plug-in as a DAW does: an instance created and prepared through
// the VST3 hosting path, then destroyed. The real plug-in against the empty
// probe, a JUCE plug-in with as many parameters and programs and nothing else.
// Alone, the last instance also takes the plug-in's framework and library down; beside
// another instance of the same bundle only the instance goes. Only the
// instrument's MIDI port or the editor change a bank (host MIDI is dropped, a
// state restore fills the host programs, not the banks), so an instance with a
// changed bank is timed in-process, in the processor benchmark.
namespace
{
    const juce::PluginDescription* describe (benchmark::State& state, const char* bundlePath)
    {
        static std::map<juce::String, juce::PluginDescription> described;
        const juce::File bundle (bundlePath);

        if (described.count (bundle.getFullPathName()) == 0)
        {
            juce::String error;
            juce::PluginDescription description;

            if (! HostedPlugin::describe (bundle, description, error))
            {
                state.SkipWithError (error.toRawUTF8());
                return nullptr;
            }

            described[bundle.getFullPathName()] = description;
        }

        return &described[bundle.getFullPathName()];
    }

    std::unique_ptr<HostedPlugin> create (benchmark::State& state, const juce::PluginDescription& description)
    {
        juce::String error;
        auto plugin = HostedPlugin::create (description, error);

        if (plugin == nullptr)
            state.SkipWithError (("cannot create " + description.name + ": " + error).toRawUTF8());

        return plugin;
    }

    // What the host's message loop has to deliver after an unload, untimed.
    void settle()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    double secondsSince (std::chrono::steady_clock::time_point start)
    {
        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }

    void unload (benchmark::State& state, const char* bundlePath, bool besideAnother)
    {
        const auto* description = describe (state, bundlePath);

        if (description == nullptr)
            return;

        const auto other = besideAnother ? create (state, *description) : nullptr;

        for (auto _ : state)
        {
            auto plugin = create (state, *description);

            if (plugin == nullptr)
                break;

            const auto start = std::chrono::steady_clock::now();
            plugin.reset();
            state.SetIterationTime (secondsSince (start));
            settle();
        }
    }

    void loadAndUnload (benchmark::State& state, const char* bundlePath, bool besideAnother)
    {
        const auto* description = describe (state, bundlePath);

        if (description == nullptr)
            return;

        const auto other = besideAnother ? create (state, *description) : nullptr;

        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            auto plugin = create (state, *description);

            if (plugin == nullptr)
                break;

            plugin.reset();
            state.SetIterationTime (secondsSince (start));
            settle();
        }
    }

    constexpr int iterations = 200;
}

// Nothing changed in the instance: the data files under the scratch home stay as they are.
BENCHMARK_CAPTURE (unload, QuillonUnchanged, QUILLON_BUNDLE_PATH, false)
    ->UseManualTime()->Unit (benchmark::kMicrosecond)->Iterations (iterations);
BENCHMARK_CAPTURE (unload, EmptyProbe, QUILLON_EMPTY_PROBE_BUNDLE_PATH, false)
    ->UseManualTime()->Unit (benchmark::kMicrosecond)->Iterations (iterations);
BENCHMARK_CAPTURE (unload, QuillonUnchangedBesideAnother, QUILLON_BUNDLE_PATH, true)
    ->UseManualTime()->Unit (benchmark::kMicrosecond)->Iterations (iterations);
BENCHMARK_CAPTURE (unload, EmptyProbeBesideAnother, QUILLON_EMPTY_PROBE_BUNDLE_PATH, true)
    ->UseManualTime()->Unit (benchmark::kMicrosecond)->Iterations (iterations);

BENCHMARK_CAPTURE (loadAndUnload, QuillonUnchanged, QUILLON_BUNDLE_PATH, false)
    ->UseManualTime()->Unit (benchmark::kMicrosecond)->Iterations (iterations);
BENCHMARK_CAPTURE (loadAndUnload, EmptyProbe, QUILLON_EMPTY_PROBE_BUNDLE_PATH, false)
    ->UseManualTime()->Unit (benchmark::kMicrosecond)->Iterations (iterations);
BENCHMARK_CAPTURE (loadAndUnload, QuillonUnchangedBesideAnother, QUILLON_BUNDLE_PATH, true)
    ->UseManualTime()->Unit (benchmark::kMicrosecond)->Iterations (iterations);
BENCHMARK_CAPTURE (loadAndUnload, EmptyProbeBesideAnother, QUILLON_EMPTY_PROBE_BUNDLE_PATH, true)
    ->UseManualTime()->Unit (benchmark::kMicrosecond)->Iterations (iterations);
