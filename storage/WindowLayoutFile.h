#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

/** The editor's window layout file: 100 bytes of unsigned 16-bit big-endian
    values (main window, editor panel and keyboard strip rectangles, the two
    scales times 1000), the rest zero.

    Threads: message thread (the main component reads and writes it).
*/
class WindowLayoutFile
{
public:
    static constexpr size_t fileSize = 100;
    /** Bytes a file must hold for every value to be read. */
    static constexpr size_t valueBytes = 28;

    struct Layout
    {
        juce::Rectangle<int> mainBounds, panelBounds, keyboardBounds;
        float panelScale = 0.0f;
        float keyboardScale = 0.0f;
    };

    static std::vector<uint8_t> encode (const Layout& layout);
    /** False (layout untouched) for data too short to hold every value. */
    static bool decode (const uint8_t* data, size_t size, Layout& layout);
    static bool decode (const std::vector<uint8_t>& data, Layout& layout) { return decode (data.data(), data.size(), layout); }

    static bool load (const juce::File& file, Layout& layout);
    static bool save (const juce::File& file, const Layout& layout);
};
