/*
 * Writes the open ports' list positions into the settings, then saves the file.
 */
#include "synth/MidiCntrState.h"

void MidiCntrState::saveConnectionToSettings()
{
    storeConnectionInSettings();
}
