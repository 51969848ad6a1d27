#pragma once

/** Told of a command of the global settings page; the page sends only
    GlobalSettingsCloseCode (its close box) with value 0. Message thread. */
class Global_Listener
{
public:
    virtual ~Global_Listener() = default;
    virtual void globalCommand (int commandId, int value) = 0;
};
