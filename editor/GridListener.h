#pragma once

class KyrGrid;

/** Told of a pick or a right click in a program grid; the receiver reads the
    grid's event code, clicked bank and program, list kind and index.
    Message thread. */
class GridListener
{
public:
    virtual ~GridListener() = default;
    virtual void gridCellClicked (KyrGrid* grid) = 0;
};
