#pragma once

class WinMovCan;

/** Told of a click on a window tool: 120 minimise, 121 full screen, 122 close.
    Message thread. */
class winToolListener
{
public:
    virtual ~winToolListener() = default;
    virtual void winToolCommand (WinMovCan* source, int command) = 0;
};
