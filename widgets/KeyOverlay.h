#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class PianoKey;

/** A transparent layer over all keys of the on-screen piano that receives every
    mouse event of it and decides which key the pointer is on. In the black-key
    band a black key owns its width plus 2 × scale px to its right and the white
    keys what lies between; below it only white keys count.

    Mouse down presses the key under the pointer; a drag that reaches another key
    first releases the key it remembers and presses the new one on the next drag
    event; mouse up releases every key that is down.

    Thread: message thread only.
*/
class KeyOverlay : public juce::Component
{
public:
    KeyOverlay();

    void setKeys (std::vector<PianoKey*> keysToUse) { keys = std::move (keysToUse); }
    void setKeyCount (int count) noexcept { keyCount = count; }
    int getKeyCount() const noexcept { return keyCount; }
    int getHeldKey() const noexcept { return heldKey; }

    /** Key index under (x, y) of the overlay, or -1. */
    int keyIndexAt (int x, int y) const;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    PianoKey* keyAt (int index) const;

    std::vector<PianoKey*> keys;
    int keyCount = 0;
    int heldKey = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyOverlay)
};
