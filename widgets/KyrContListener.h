#pragma once

/** Told by a parameter control of a right click, or of any click while the
    control is shown too small to edit. Message thread. */
class KyrContListener
{
public:
    virtual ~KyrContListener() = default;
    virtual void controlClicked (int parameterId) = 0;
};
