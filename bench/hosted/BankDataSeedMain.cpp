#include "plugin/VeltroAudioProcessor.h"

// Leaves the data files of an earlier session under HOME, as a user has them:
// the settings and the whole bank data file. One instance restores factory
// contents into the first user bank (what it held anyway) and is unloaded.
int main()
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    VeltroAudioProcessor processor;
    processor.getSynthState().loadFactoryBankInto (0, 0);
    return 0;
}
