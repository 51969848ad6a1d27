#include "ScratchHome.h"
#include "X11Screen.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <map>

extern X11Screen* editorBenchScreen;

namespace
{
    // The console report, followed by the figure the benchmark exists for: how
    // much longer the real editor takes than the same number of plain sliders.
    class RatioReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& reports) override
        {
            // With repetitions the median stands for the benchmark.
            for (const auto& run : reports)
                if (! run.error_occurred
                    && (run.run_type == Run::RT_Iteration || (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")))
                    milliseconds[run.run_name.function_name] = run.GetAdjustedRealTime();

            benchmark::ConsoleReporter::ReportRuns (reports);
        }

        void Finalize() override
        {
            benchmark::ConsoleReporter::Finalize();
            const auto editor = find ("BM_OpenAndPaintQuillonEditor");
            const auto probe = find ("BM_OpenAndPaintSliderProbeAsTheEditor");

            if (editor > 0.0 && probe > 0.0)
                std::cout << "ratio: the editor opens and paints in " << editor / probe
                          << " times the time of as many sliders at the same bounds" << std::endl;
        }

    private:
        double find (const std::string& prefix) const
        {
            for (const auto& [name, time] : milliseconds)
                if (name.rfind (prefix, 0) == 0)
                    return time;

            return 0.0;
        }

        std::map<std::string, double> milliseconds;
    };
}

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

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    editorBenchScreen = nullptr;
    return 0;
}
