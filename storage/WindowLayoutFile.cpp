#include "storage/WindowLayoutFile.h"

#include "storage/FileData.h"

namespace
{
    // Values outside 0..65535 cannot be stored; they are held to that range so
    // a window never comes back thousands of pixels off screen.
    void putValue (std::vector<uint8_t>& bytes, size_t position, int value)
    {
        const auto stored = juce::jlimit (0, 65535, value);
        bytes[position] = (uint8_t) (stored / 256);
        bytes[position + 1] = (uint8_t) (stored % 256);
    }

    int getValue (const uint8_t* data, size_t position)
    {
        return data[position] * 256 + data[position + 1];
    }

    void putRectangle (std::vector<uint8_t>& bytes, size_t position, juce::Rectangle<int> r)
    {
        putValue (bytes, position, r.getX());
        putValue (bytes, position + 2, r.getY());
        putValue (bytes, position + 4, r.getWidth());
        putValue (bytes, position + 6, r.getHeight());
    }

    juce::Rectangle<int> getRectangle (const uint8_t* data, size_t position)
    {
        return { getValue (data, position), getValue (data, position + 2),
                 getValue (data, position + 4), getValue (data, position + 6) };
    }

    int scaleToStored (float scale)
    {
        // Multiplied in single precision and cut to an integer, as the file has always held it.
        const auto scaled = scale * 1000.0f;
        return std::isfinite (scaled) ? (int) juce::jlimit (-1.0f, 65536.0f, scaled) : 0;
    }
}

std::vector<uint8_t> WindowLayoutFile::encode (const Layout& layout)
{
    std::vector<uint8_t> bytes (fileSize, 0);
    putRectangle (bytes, 0, layout.mainBounds);
    putRectangle (bytes, 8, layout.panelBounds);
    putRectangle (bytes, 16, layout.keyboardBounds);
    putValue (bytes, 24, scaleToStored (layout.panelScale));
    putValue (bytes, 26, scaleToStored (layout.keyboardScale));
    return bytes;
}

bool WindowLayoutFile::decode (const uint8_t* data, size_t size, Layout& layout)
{
    // A file too short for all its values is ignored like an empty one.
    if (data == nullptr || size < valueBytes)
        return false;

    layout.mainBounds = getRectangle (data, 0);
    layout.panelBounds = getRectangle (data, 8);
    layout.keyboardBounds = getRectangle (data, 16);
    layout.panelScale = (float) getValue (data, 24) / 1000.0f;
    layout.keyboardScale = (float) getValue (data, 26) / 1000.0f;
    return true;
}

bool WindowLayoutFile::load (const juce::File& file, Layout& layout)
{
    return decode (FileData::readFileData (file, fileSize), layout);
}

bool WindowLayoutFile::save (const juce::File& file, const Layout& layout)
{
    return FileData::writeFileData (file, encode (layout));
}
