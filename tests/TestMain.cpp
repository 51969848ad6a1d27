#include "StoringProcess.h"
#include "XErrorTolerance.h"
#include "storage/AppDataFolder.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The message manager must exist for processors, timers and components.
int main (int argc, char** argv)
{
    // The process tests start this program again as a separate storing process.
    if (StoringProcess::isChildCommand (argc, argv))
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        return StoringProcess::runChild (argc, argv);
    }

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    tolerateXErrors();

    // No test may touch the user's own data folder: the whole run gets a fresh one.
    const auto dataFolder = juce::File::createTempFile ("quillon-test-data");
    dataFolder.createDirectory();
    AppDataFolder::setOverride (dataFolder);

    const auto result = RUN_ALL_TESTS();

    AppDataFolder::clearOverride();
    dataFolder.deleteRecursively();
    return result;
}
