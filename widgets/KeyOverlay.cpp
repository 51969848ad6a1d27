/*
 * Maps a pointer position to a key index and presses or releases PianoKey objects through it; an
 * index counts only if it is below both keyCount and the size of the keys vector.
 */
#include "widgets/KeyOverlay.h"

#include "widgets/PianoKey.h"

KeyOverlay::KeyOverlay()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

int KeyOverlay::keyIndexAt (int x, int y) const
{
    // The black-key band ends at the bottom of keys[1]; with fewer than two keys nothing maps.
    if (keys.size() < 2)
        return -1;

    if (y < keys[1]->getBottom())
    {
        // The black-key band: the last key whose hit zone starts at or left of x.
        int index = 0;

        // The index starts at 0, so a point left of every hit zone maps to key 0.
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i]->getHitLeft() <= (float) x)
                index = (int) i;

        return index;
    }

    int index = -1;

    for (size_t i = 0; i < keys.size(); ++i)
        if (! keys[i]->isBlackKey() && keys[i]->getX() <= x)
            index = (int) i;

    return index;
}

PianoKey* KeyOverlay::keyAt (int index) const
{
    return juce::isPositiveAndBelow (index, juce::jmin (keyCount, (int) keys.size())) ? keys[(size_t) index] : nullptr;
}

void KeyOverlay::mouseDown (const juce::MouseEvent& e)
{
    if (auto* key = keyAt (keyIndexAt (e.x, e.y)))
        key->press (e.y);
}

void KeyOverlay::mouseDrag (const juce::MouseEvent& e)
{
    const auto index = keyIndexAt (e.x, e.y);
    auto* key = keyAt (index);

    if (key == nullptr || index == heldKey)
        return;

    // With no key remembered, press the key under the pointer and remember it; on a different key,
    // release the remembered one and forget it.
    if (heldKey < 0)
    {
        heldKey = index;
        key->press (e.y);
    }
    else
    {
        // The new key sounds on the next drag event over it.
        if (auto* held = keyAt (heldKey))
            held->release();

        heldKey = -1;
    }
}

void KeyOverlay::mouseUp (const juce::MouseEvent&)
{
    for (auto* key : keys)
        key->release();
}
