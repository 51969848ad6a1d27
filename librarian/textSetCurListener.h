#pragma once

/** Told of the answer in the SET CURRENT naming box (TextSetCurCont).
    Message thread. */
class textSetCurListener
{
public:
    virtual ~textSetCurListener() = default;
    virtual void textSetCurAccepted (int targetSlot) = 0;
    virtual void textSetCurCancelled() = 0;
};
