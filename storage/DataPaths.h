#pragma once

#include <juce_core/juce_core.h>

/** The fixed places of the plug-in's data files under the application-data
    folder (AppDataFolder). When the system reports no such folder every path
    is the empty File: nothing is then read or written anywhere else.

    Threads: any.
*/
class DataPaths
{
public:
    static constexpr const char* settingsFolderName = "PlugSettings";
    static constexpr const char* settingsFileName = "ph12plugstV2.dat";
    static constexpr const char* bankDataFileName = "Ph12_data.dat";
    static constexpr const char* windowLayoutFileName = "pro12ltwh.dat";
    static constexpr const char* midiPortsFileName = "pro12plports.dat";
    static constexpr const char* defaultLibraryFileName = "p12Lib.p12l";
    static constexpr const char* libraryFolderName = "Library";
    static constexpr const char* programLibraryFolderName = "Prophet 12";
    static constexpr const char* presetPatchFileName = "preset.prop12patch";

    /** "PlugSettings": home of the data files and start folder of the save dialogs. */
    static juce::File getPlugSettingsFolder();
    static juce::File getSettingsFile();
    static juce::File getBankDataFile();
    static juce::File getWindowLayoutFile();
    static juce::File getMidiPortsFile();
    static juce::File getDefaultLibraryFile();
    /** "Library"/"Prophet 12"/"preset.prop12patch": the start-up program file. */
    static juce::File getPresetPatchFile();

private:
    static juce::File underBase (const juce::StringArray& parts);
};
