#pragma once

/** Told of key-command events posted with postStateEvent. Called on the posting
    thread: an implementation only schedules work. */
class stateListener
{
public:
    virtual ~stateListener() = default;
    virtual void stateChanged() = 0;
    virtual void stateEvent (int eventCode) = 0;
};
