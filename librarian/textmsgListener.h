#pragma once

/** Told of the answer given in the message-and-name box (TextInputCont), with
    the request code and type it was set up with. Message thread. */
class textmsgListener
{
public:
    virtual ~textmsgListener() = default;
    virtual void textMsgOk (int requestCode, int requestType) = 0;
    virtual void textMsgNo (int requestCode, int requestType) = 0;
    virtual void textMsgCancel (int requestCode, int requestType) = 0;
};
