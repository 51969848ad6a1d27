#include "storage/AppDataFolder.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The message manager must exist for processors and asynchronous updates; no test
// may touch the user's own data folder.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const auto dataFolder = juce::File::createTempFile ("quillon-stress-data");
    dataFolder.createDirectory();
    AppDataFolder::setOverride (dataFolder);

    const auto result = RUN_ALL_TESTS();

    AppDataFolder::clearOverride();
    dataFolder.deleteRecursively();
    return result;
}
