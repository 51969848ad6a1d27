#pragma once

/** Receives the computer-keyboard player's mouse presses, drags and releases,
    in the coordinates of the player's parent, so that the player's message line
    can serve as a drag handle. Thread: message thread. */
class KeyPlayListener
{
public:
    virtual ~KeyPlayListener() = default;

    /** Reserved; the player never calls it. */
    virtual void keyPlayEvent (int eventCode) = 0;
    virtual void keyPlayMouseDown (int x, int y) = 0;
    virtual void keyPlayMouseUp (int x, int y) = 0;
    virtual void keyPlayMouseDrag (int x, int y) = 0;
};
