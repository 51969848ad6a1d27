#pragma once

/** Told of the global-settings page's commands; the page sends only its close box,
    `globalCommand` (closeCommand, 0). Message thread. */
class Global_Listener
{
public:
    static constexpr int closeCommand = 2222; // GlobalSettingsCloseCode

    virtual ~Global_Listener() = default;
    virtual void globalCommand (int commandId, int value) = 0;
};
