#include "widgets/PianoPad.h"

#include "synth/MidiCntrState.h"

namespace
{
    // Per semitone of an octave: black or not, and a black key's left edge in px at scale 1.
    constexpr bool blackPattern[12] { false, true, false, true, false, false, true, false, true, false, true, false };
    constexpr int offsetPattern[12] { 25, 15, 25, 44, 25, 25, 90, 25, 116, 25, 142, 25 };
}

PianoPad::PianoPad (MidiCntrState& modelToUse) : model (modelToUse)
{
    setOpaque (true);
    std::vector<PianoKey*> keyPointers;

    for (int i = 0; i < numKeys; ++i)
    {
        keys[(size_t) i] = std::make_unique<PianoKey> (model, i, isBlackSemitone (i % 12));
        addAndMakeVisible (*keys[(size_t) i]);
        keyPointers.push_back (keys[(size_t) i].get());
    }

    overlay.setKeys (std::move (keyPointers));
    addAndMakeVisible (overlay);
}

PianoPad::~PianoPad()
{
    // Keys release their notes as they go; the overlay must not outlive them in use.
    removeAllChildren();
}

bool PianoPad::isBlackSemitone (int semitone) noexcept
{
    return blackPattern[((semitone % 12) + 12) % 12];
}

int PianoPad::blackKeyOffset (int semitone) noexcept
{
    return offsetPattern[((semitone % 12) + 12) % 12];
}

void PianoPad::setScale (float newScale)
{
    scale = newScale;
    const auto d = (int) (25.0f * scale);
    setBounds ((int) (232.0f * scale), (int) (20.0f * scale), numWhiteKeys * d, (int) (151.0f * scale));

    int whiteX = 0;

    for (int i = 0; i < numKeys; ++i)
    {
        auto& key = *keys[(size_t) i];
        key.setScale (scale);

        if (! key.isBlackKey())
        {
            // A white key after a black one had its hit zone set by that black key.
            key.setBounds (whiteX, 0, d, (int) (152.0f * scale));

            if (i == 0 || ! isBlackSemitone ((i - 1) % 12))
                key.setHitLeft ((float) whiteX);

            whiteX += d;
        }
        else
        {
            const auto x = (int) ((float) (d * 7 * (i / 12)) + (float) blackKeyOffset (i % 12) * scale);
            const auto blackWidth = (int) (16.0f * scale);
            key.setBounds (x, 0, blackWidth, (int) (100.0f * scale));
            key.setHitLeft ((float) x);
            key.toFront (false);

            if (i + 1 < numKeys)
                keys[(size_t) i + 1]->setHitLeft ((float) (x + blackWidth) + 2.0f * scale);
        }
    }

    overlay.setBounds (0, 0, getWidth(), (int) (152.0f * scale));
    overlay.toFront (false);
    overlay.setKeyCount (numKeys);
}

void PianoPad::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
}
