#pragma once

#include "synth/MidiCntrState.h"
#include "synth/SynthEvent.h"

#include <utility>
#include <vector>

/** Parameter ids and values of the parameter-changed events the model posted since the
    last call; other events are dropped. */
inline std::vector<std::pair<int, int>> takeSentParameterChanges (MidiCntrState& model)
{
    std::vector<std::pair<int, int>> changes;

    for (auto code : model.takeEvents())
        if (SynthEvent::isParameterChanged (code))
            changes.emplace_back (SynthEvent::parameterIdOf (code), SynthEvent::parameterValueOf (code));

    return changes;
}
