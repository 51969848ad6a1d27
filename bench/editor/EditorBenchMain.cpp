#include "RatioReporter.h"
#include "ScratchHome.h"
#include "X11Screen.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

extern X11Screen* editorBenchScreen;

// The plug-ins keep their data files under a scratch home; the editors need
// the message loop and an X display.
int main (int argc, char** argv)
{
    ScratchHome home;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    X11Screen screen;
    editorBenchScreen = &screen;

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    // The figure the benchmark exists for: how much longer the real editor takes
    // than the same number of plain sliders.
    RatioReporter reporter ({ { "BM_OpenAndPaintQuillonEditor", "BM_OpenAndPaintSliderProbeAsTheEditor",
                                "the editor opens and paints in", "times the time of as many sliders at the same bounds" } });
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    editorBenchScreen = nullptr;
    return 0;
}
