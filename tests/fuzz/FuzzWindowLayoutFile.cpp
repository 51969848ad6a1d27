/*
 * Decodes the input as a window layout, checks its length rule and that a refused decode leaves
 * the layout alone, then encodes it and decodes the result to compare the three bounds.
 */
#include "FuzzSupport.h"

#include "storage/WindowLayoutFile.h"

// The window layout file: any length, any values, and the write-back of what was read.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::initialiseOnce();

    const auto raw = FuzzSupport::exactCopy (data, size);
    WindowLayoutFile::Layout layout;
    // Marker value that a refused decode must leave in place.
    layout.panelScale = 0.25f;

    const auto read = WindowLayoutFile::decode (raw.data(), raw.size(), layout);

    if (read != (size >= WindowLayoutFile::valueBytes))
        FuzzSupport::fail ("accepted length");

    if (! read && layout.panelScale != 0.25f)
        FuzzSupport::fail ("refused file changed the layout");

    const auto encoded = WindowLayoutFile::encode (layout);
    WindowLayoutFile::Layout back;

    // Whatever was decoded, the encoded form has the fixed file size and must decode again.
    if (encoded.size() != WindowLayoutFile::fileSize || ! WindowLayoutFile::decode (encoded, back))
        FuzzSupport::fail ("encode");

    // Only the bounds are compared; panelScale is not checked.
    if (read && (back.mainBounds != layout.mainBounds || back.panelBounds != layout.panelBounds
                  || back.keyboardBounds != layout.keyboardBounds))
        FuzzSupport::fail ("round trip");

    return 0;
}
