#pragma once

#include "widgets/KeyOverlay.h"
#include "widgets/PianoKey.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MidiCntrState;

/** The 65-key on-screen piano of the keyboard strip (C to the E five octaves up,
    38 white and 27 black keys, 175 px per octave at scale 1), with the overlay
    that takes its mouse events. Each key is its own opaque component.

    Thread: message thread only.
*/
class PianoPad : public juce::Component
{
public:
    static constexpr int numKeys = 65;
    static constexpr int numWhiteKeys = 38;

    explicit PianoPad (MidiCntrState& model);
    ~PianoPad() override;

    /** Places the piano in the strip and lays out every key and the overlay at the scale. */
    void setScale (float newScale);

    float getScale() const noexcept { return scale; }
    PianoKey& getKey (int index) { return *keys[(size_t) juce::jlimit (0, numKeys - 1, index)]; }
    KeyOverlay& getOverlay() noexcept { return overlay; }

    /** Semitone pattern of an octave: whether it is black, and a black key's offset from the octave's left edge. */
    static bool isBlackSemitone (int semitone) noexcept;
    static int blackKeyOffset (int semitone) noexcept;

    void paint (juce::Graphics& g) override;

private:
    MidiCntrState& model;
    std::array<std::unique_ptr<PianoKey>, numKeys> keys;
    float scale = 1.0f;
    KeyOverlay overlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoPad)
};
