#include "storage/DataPaths.h"

#include "storage/AppDataFolder.h"

juce::File DataPaths::underBase (const juce::StringArray& parts)
{
    auto file = AppDataFolder::get();

    // Without a data folder a relative path would land in whatever folder the
    // host runs in; such a path is left empty instead.
    if (file == juce::File())
        return {};

    for (const auto& part : parts)
        file = file.getChildFile (part);

    return file;
}

juce::File DataPaths::getPlugSettingsFolder()
{
    return underBase ({ settingsFolderName });
}

juce::File DataPaths::getSettingsFile()
{
    return underBase ({ settingsFolderName, settingsFileName });
}

juce::File DataPaths::getBankDataFile()
{
    return underBase ({ settingsFolderName, bankDataFileName });
}

juce::File DataPaths::getWindowLayoutFile()
{
    return underBase ({ settingsFolderName, windowLayoutFileName });
}

juce::File DataPaths::getMidiPortsFile()
{
    return underBase ({ settingsFolderName, midiPortsFileName });
}

juce::File DataPaths::getDefaultLibraryFile()
{
    return underBase ({ settingsFolderName, defaultLibraryFileName });
}

juce::File DataPaths::getPresetPatchFile()
{
    return underBase ({ libraryFolderName, programLibraryFolderName, presetPatchFileName });
}
