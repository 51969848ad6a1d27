#pragma once

class KyrGrid;

/** Told of a click on a program grid; the receiver reads the grid's event code,
    clicked bank and program. Message thread. */
class GridListener
{
public:
    virtual ~GridListener() = default;
    virtual void gridCellClicked (KyrGrid* grid) = 0;
};
