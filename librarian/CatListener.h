#pragma once

/** Told of a category chosen in the category panel: 0..25 a category, 26 all.
    Message thread. */
class CatListener
{
public:
    virtual ~CatListener() = default;
    virtual void categoryChosen (int index) = 0;
};
