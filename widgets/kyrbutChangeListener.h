#pragma once

class KyrBut;

/** Told of a click on a KyrBut; receivers compare the pointer with their own
    buttons or read its id. Message thread. */
class kyrbutChangeListener
{
public:
    virtual ~kyrbutChangeListener() = default;
    virtual void kyrbutClicked (KyrBut* button) = 0;
};
