#pragma once

/** An opened MIDI input device behind the device seam: the system's MIDI input
    in the plug-in, a simulated instrument in the tests. It calls the callback it
    was opened with on its own thread between start and stop.

    Threads: opened, started, stopped and deleted on the message thread.
*/
class MidiInputPort
{
public:
    /** Deleting an input stops it first. */
    virtual ~MidiInputPort() = default;

    virtual void start() = 0;
    /** Once this returns, no callback of this input runs or will run. */
    virtual void stop() = 0;
};
