#include "RatioReporter.h"
#include "ScratchHome.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
    // The data files of an earlier session, written by the plug-in's own code in
    // a program of its own (this one hosts the plug-in's bundle, not its classes).
    bool seedDataFiles (const ScratchHome& home)
    {
        juce::ChildProcess seed;

        if (! seed.start (juce::StringArray { QUILLON_BANK_DATA_SEED_PATH }, 0) || ! seed.waitForProcessToFinish (60000)
            || seed.getExitCode() != 0)
            return false;

        return home.getFolder().getChildFile (".config/PlugSettings/Ph12_data.dat").existsAsFile();
    }

    std::vector<RatioReporter::Ratio> ratios()
    {
        std::vector<RatioReporter::Ratio> list;

        for (const std::string benchmark : { "unload", "loadAndUnload" })
            for (const std::string where : { "", "BesideAnother" })
                list.push_back ({ benchmark + "/QuillonUnchanged" + where, benchmark + "/EmptyProbe" + where,
                                  benchmark + (where.empty() ? " alone:" : " beside another instance:") + " an unchanged instance takes",
                                  "times the empty plug-in's time" });

        return list;
    }
}

// The plug-ins keep their data files under a scratch home that already holds
// an earlier session's files.
int main (int argc, char** argv)
{
    ScratchHome home;

    if (! home.isValid() || ! seedDataFiles (home))
    {
        std::cerr << "hosted unload bench: cannot leave the data files under " << home.getFolder().getFullPathName() << std::endl;
        return 1;
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    RatioReporter reporter (ratios());
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
