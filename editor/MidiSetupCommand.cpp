/*
 * Carries out the MIDI set-up's command codes on the model and reports back to the owner what it
 * must do next. perform maps each code to model calls and returns done, closeSetup or
 * reopenConnectionCheck, which the owner acts on. Port choices are resolved by device name through
 * choosePort. Several codes share the step that requests the global dump and saves the settings
 * file.
 */
#include "editor/MidiSetupCommand.h"

#include "editor/MIDI_Setup.h"
#include "synth/MidiCntrState.h"

// Only confirm returns closeSetup, and only openConnectionCheck returns reopenConnectionCheck;
// every other code returns done.
MidiSetupCommand::Result MidiSetupCommand::perform (MidiCntrState& model, MIDI_Setup& setup, int code, int value)
{
    switch (code)
    {
        case requestGlobals:
            model.requestGlobalDump();
            return Result::done;

        case confirm:
            // Confirm also saves the port settings, which the other saving codes do not.
            model.requestGlobalDump();
            model.loadSaveSettingsFile (1);
            model.loadOrSavePortSettings (1);
            return Result::closeSetup;

        case programChangeWithAutomation:
            // Only a value of exactly 1 turns the option on; any other value turns it off.
            model.setProgramChangeWithAutomation (value == 1);
            requestGlobalsAndSaveSettings (model);
            return Result::done;

        case openConnectionCheck:
            return Result::reopenConnectionCheck;

        case saveSettings:
            requestGlobalsAndSaveSettings (model);
            return Result::done;

        case midiInChosen:
        case midiOutChosen:
            choosePort (model, setup, code == midiInChosen, value);
            // Only the set-up's main box area is repainted to show the new choice.
            setup.repaint (MIDI_Setup::getMainBoxArea());
            requestGlobalsAndSaveSettings (model);
            return Result::done;

        case sendGlobalSetting3:
            model.sendNrpn (1024 + 3, value);
            return Result::done;

        // A check-box click and any unknown code change nothing.
        case checkBoxClicked:
        default:
            return Result::done;
    }
}

void MidiSetupCommand::choosePort (MidiCntrState& model, MIDI_Setup& setup, bool isInput, int listIndex)
{
    // The menu listed the devices as they were when the set-up opened; the device is
    // found again by name, so a list that changed since opens the one the user saw.
    const auto& shownNames = isInput ? setup.getInputNames() : setup.getOutputNames();
    const auto chosenName = shownNames[listIndex];
    // An index of 0 or below means no port and skips the name search; otherwise the port is found
    // by the name the list showed.
    const auto position = listIndex <= 0 ? 0 : (isInput ? model.findMidiInput (chosenName) : model.findMidiOutput (chosenName));

    // A failed search (position 0 or below) leaves the current selection alone, but the label
    // still shows the chosen name; index 2 with a name no longer found selects nothing.
    if (listIndex <= 0 || position > 0)
    {
        if (isInput)
            model.selectMidiInput (position);
        else
            model.selectMidiOutput (position);
    }

    // Index 0 or below shows "NONE".
    setup.showPortChoice (isInput, listIndex <= 0 ? juce::String ("NONE") : chosenName);
}

void MidiSetupCommand::requestGlobalsAndSaveSettings (MidiCntrState& model)
{
    // Shared by the codes that change a setting: the globals are requested, then the settings file
    // is saved.
    model.requestGlobalDump();
    model.loadSaveSettingsFile (1);
}
