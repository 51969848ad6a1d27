#include "EditorLayoutSeed.h"
#include "EditorShotRunner.h"
#include "HostedEditorWindow.h"
#include "HostedPlugin.h"
#include "X11Screen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <malloc.h>
#include <unistd.h>

// Opening a plug-in's editor through the VST3 hosting path and painting it
// once: from the host asking for the editor until the X server holds the
// plug-in's first picture. The real editor against the slider probe, a JUCE
// plug-in whose editor holds as many juce::Sliders at the same bounds.
X11Screen* editorBenchScreen = nullptr;

namespace
{
    constexpr int paintTimeoutMs = 30000;

    benchmark::Counter bytes (double value)
    {
        return benchmark::Counter (value, benchmark::Counter::kDefaults, benchmark::Counter::OneK::kIs1024);
    }

    // Both copies of the framework and the plug-ins allocate from the one heap.
    double heapInUse()
    {
        return (double) mallinfo2().uordblks;
    }

    double residentBytes()
    {
        long pages = 0, resident = 0;

        if (auto* statm = std::fopen ("/proc/self/statm", "r"))
        {
            if (std::fscanf (statm, "%ld %ld", &pages, &resident) != 2)
                resident = 0;

            std::fclose (statm);
        }

        return (double) resident * (double) sysconf (_SC_PAGESIZE);
    }

    void openAndPaint (benchmark::State& state, const juce::File& bundle)
    {
        if (editorBenchScreen == nullptr || ! editorBenchScreen->isOpen())
        {
            state.SkipWithError ("no X display");
            return;
        }

        juce::String error;
        auto plugin = HostedPlugin::load (bundle, error);

        if (plugin == nullptr)
        {
            state.SkipWithError (("cannot load " + bundle.getFullPathName() + ": " + error).toRawUTF8());
            return;
        }

        double heapGrowth = 0.0, residentGrowth = 0.0, heapLeft = 0.0;
        juce::Rectangle<int> area;

        for (auto _ : state)
        {
            // The real editor sizes itself from the layout file each time it opens.
            EditorLayoutSeed::write (1.0f, EditorLayoutSeed::defaultWindowSize (1.0f));
            EditorShotRunner::runMessageLoop (20);

            const auto heapBefore = heapInUse();
            const auto residentBefore = residentBytes();
            const auto start = juce::Time::getHighResolutionTicks();
            bool painted = false;
            {
                HostedEditorWindow window (plugin->getInstance(), { 0, 0 });
                const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) paintTimeoutMs;

                while (! (painted = editorBenchScreen->showsContent (EditorShotRunner::areaOf (*editorBenchScreen, window)))
                       && juce::Time::getMillisecondCounter() < deadline)
                    EditorShotRunner::runMessageLoop (1);

                state.SetIterationTime (juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - start));
                heapGrowth = heapInUse() - heapBefore;
                residentGrowth = residentBytes() - residentBefore;
                area = EditorShotRunner::areaOf (*editorBenchScreen, window);
            }

            EditorShotRunner::runMessageLoop (100);
            heapLeft = heapInUse() - heapBefore;

            if (! painted)
            {
                state.SkipWithError ("the editor painted nothing");
                break;
            }
        }

        state.counters["width"] = area.getWidth();
        state.counters["height"] = area.getHeight();
        // Taken at the first picture of the last opening; what is left after
        // closing is the heap the opening did not give back.
        state.counters["editor_heap"] = bytes (heapGrowth);
        state.counters["editor_rss"] = bytes (residentGrowth);
        state.counters["heap_left_after_close"] = bytes (heapLeft);

        plugin->getInstance().releaseResources();
    }

    void useProbeLayout (const char* file)
    {
        if (file != nullptr)
            setenv ("QUILLON_SLIDER_PROBE_LAYOUT", file, 1);
        else
            unsetenv ("QUILLON_SLIDER_PROBE_LAYOUT");
    }
}

static void BM_OpenAndPaintQuillonEditor (benchmark::State& state)
{
    openAndPaint (state, juce::File (QUILLON_BUNDLE_PATH));
}

// The editor description (quillon-editor-layout) gives the real editor's size
// and the bounds of each of its visible controls.
static void BM_OpenAndPaintSliderProbeAsTheEditor (benchmark::State& state)
{
    const auto* description = std::getenv ("QUILLON_EDITOR_DESCRIPTION");

    if (description == nullptr || ! juce::File (juce::String::fromUTF8 (description)).existsAsFile())
    {
        state.SkipWithError ("QUILLON_EDITOR_DESCRIPTION names no editor description (run quillon-editor-layout)");
        return;
    }

    useProbeLayout (description);
    openAndPaint (state, juce::File (QUILLON_SLIDER_PROBE_BUNDLE_PATH));
    useProbeLayout (nullptr);
}

// The fixed grid of SliderProbeLayout::defaultGrid: 132 knobs in 1200 × 882.
static void BM_OpenAndPaintSliderProbe132Knobs (benchmark::State& state)
{
    useProbeLayout (nullptr);
    openAndPaint (state, juce::File (QUILLON_SLIDER_PROBE_BUNDLE_PATH));
}

BENCHMARK (BM_OpenAndPaintQuillonEditor)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (10);
BENCHMARK (BM_OpenAndPaintSliderProbeAsTheEditor)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (10);
BENCHMARK (BM_OpenAndPaintSliderProbe132Knobs)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (10);
