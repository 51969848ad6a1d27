#pragma once

/** Told by the preset list (Plugin_File): code 65 when a row was pressed and
    selected, then 88 or 90 for a right click; and of a double click.
    Message thread. */
class PlugFileListener
{
public:
    virtual ~PlugFileListener() = default;
    virtual void plugFileChanged (int code, int value) = 0;
    virtual void plugFileDoubleClicked (int, int) = 0;
};
