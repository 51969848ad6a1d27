#pragma once

class LibBut;

/** Told of a press on a librarian button (LibBut) and of the mouse entering and
    leaving it, with the button's id. Message thread. */
class LibButListener
{
public:
    virtual ~LibButListener() = default;
    virtual void libButClicked (LibBut* button, int buttonId) = 0;
    virtual void libButEntered (LibBut* button, int buttonId) = 0;
    virtual void libButExited (LibBut* button, int buttonId) = 0;
};
