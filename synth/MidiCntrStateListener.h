#pragma once

class MidiCntrState;

/** Told that the model's event queue has grown. Called on whichever thread posted
    the event: an implementation only schedules work (e.g. an AsyncUpdater). */
class MidiCntrStateListener
{
public:
    virtual ~MidiCntrStateListener() = default;
    virtual void midiCntrStateChanged (MidiCntrState* state) = 0;
};
