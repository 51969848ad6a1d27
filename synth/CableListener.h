#pragma once

/** Receives parameter changes bound for the host and the instrument.
    Called on the message thread, the audio thread or the MIDI input thread. */
class CableListener
{
public:
    virtual ~CableListener() = default;
    virtual void parameterChanged (int parameterId, int value, bool endGestureNow, bool sendToSynth, bool postEvent) = 0;
};
