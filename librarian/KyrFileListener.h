#pragma once

/** Told by the library list (KyrFile) of its changes: code 201 with the record
    index when a row was selected; code 202 with 100 when every category counter
    is to be refreshed, or with a category 0..25 when only that one changed; and
    of a double click. Message thread. */
class KyrFileListener
{
public:
    virtual ~KyrFileListener() = default;
    virtual void kyrFileChanged (int code, int value) = 0;
    virtual void kyrFileDoubleClicked (int, int) = 0;
};
