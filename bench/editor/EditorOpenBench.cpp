#include "HostedEditorWindow.h"
#include "HostedPlugin.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>

// Opening the editor through the hosting path and waiting until its window is
// painted once, for the real bundle and for the slider yardstick in the same run.
// Counters: the editor's heap bytes while open.
namespace
{
    std::unique_ptr<HostedPlugin> load (const char* path)
    {
        juce::String error;
        auto plugin = HostedPlugin::load (juce::File (path), error);

        if (plugin == nullptr)
            std::cerr << "cannot load " << path << ": " << error << '\n';

        return plugin;
    }

    size_t heapInUse() { return mallinfo2().uordblks; }

    void openAndPaint (benchmark::State& state, const char* bundle)
    {
        auto plugin = load (bundle);

        if (plugin == nullptr)
        {
            state.SkipWithError ("bundle not loaded");
            return;
        }

        double bytes = 0.0;

        for (auto _ : state)
        {
            const auto before = heapInUse();
            HostedEditorWindow window (plugin->getInstance(), { 0, 0 }, 0);
            window.waitUntilPainted();
            bytes += (double) heapInUse() - (double) before;

            state.PauseTiming();
            window.close();
            HostedEditorWindow::pump (20);
            state.ResumeTiming();
        }

        state.counters["editor_bytes"] = benchmark::Counter (bytes / (double) state.iterations());
    }

    void BM_OpenQuillonEditor (benchmark::State& state) { openAndPaint (state, QUILLON_BUNDLE_PATH); }
    void BM_OpenSliderReferenceEditor (benchmark::State& state) { openAndPaint (state, QUILLON_REFERENCE_BUNDLE_PATH); }

    BENCHMARK (BM_OpenQuillonEditor)->Unit (benchmark::kMillisecond)->Iterations (10);
    BENCHMARK (BM_OpenSliderReferenceEditor)->Unit (benchmark::kMillisecond)->Iterations (10);
}

int main (int argc, char** argv)
{
    const auto home = juce::File::createTempFile ("quillon-bench-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        benchmark::Initialize (&argc, argv);

        if (benchmark::ReportUnrecognizedArguments (argc, argv))
            result = 1;
        else
            benchmark::RunSpecifiedBenchmarks();

        benchmark::Shutdown();
    }

    home.deleteRecursively();
    return result;
}
