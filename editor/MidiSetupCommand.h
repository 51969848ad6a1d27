#pragma once

class MidiCntrState;
class MIDI_Setup;

/** The MIDI set-up's command codes and what they do to the model and the set-up.
    The owner forwards the set-up's code and value to perform, then does what the
    result asks of it: close the set-up (OK) or (re)open the connection check.

    Thread: message thread only (settings and port files are saved here, never on
    the MIDI input thread).
*/
class MidiSetupCommand
{
public:
    enum Code
    {
        requestGlobals = 201,
        confirm = 203,
        programChangeWithAutomation = 206,
        openConnectionCheck = 211,
        checkBoxClicked = 212,
        midiInChosen = 300,
        saveSettings = 301,
        midiOutChosen = 302,
        sendGlobalSetting3 = 303
    };

    enum class Result
    {
        done,
        closeSetup,
        reopenConnectionCheck
    };

    static Result perform (MidiCntrState& model, MIDI_Setup& setup, int code, int value);

private:
    static void choosePort (MidiCntrState& model, MIDI_Setup& setup, bool isInput, int listIndex);
    static void requestGlobalsAndSaveSettings (MidiCntrState& model);
};
