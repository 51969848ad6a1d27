#pragma once

#include "storage/AppDataFolder.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <cstring>
#include <vector>

// Shared set-up of the fuzz targets: JUCE initialised once, and a data folder
// of their own so no run ever touches the user's files.
namespace FuzzSupport
{
    // JUCE and the long-lived objects of a target are never torn down: at exit
    // JUCE's own statics may already be gone.
    inline void initialiseOnce()
    {
        static auto* juceInitialiser = new juce::ScopedJuceInitialiser_GUI();
        juce::ignoreUnused (juceInitialiser);
        static const auto folder = []
        {
            auto f = juce::File::createTempFile ("quillon-fuzz-data");
            f.createDirectory();
            AppDataFolder::setOverride (f);
            return f;
        }();
        juce::ignoreUnused (folder);
    }

    /** The input cut or zero-padded to an exact size. */
    inline std::vector<uint8_t> resized (const uint8_t* data, size_t size, size_t wanted)
    {
        std::vector<uint8_t> bytes (wanted, 0);
        std::memcpy (bytes.data(), data, std::min (size, wanted));
        return bytes;
    }

    /** A heap copy of exactly the input, so reads past its end are caught. */
    /** The bytes as text, one character per byte (never invalid UTF-8). */
    inline juce::String textOf (const uint8_t* data, size_t size)
    {
        juce::String text;

        for (size_t i = 0; i < size; ++i)
            text += juce::String::charToString ((juce::juce_wchar) data[i]);

        return text;
    }

    inline std::vector<uint8_t> exactCopy (const uint8_t* data, size_t size)
    {
        return { data, data + size };
    }

    [[noreturn]] inline void fail (const char* what)
    {
        std::fprintf (stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}
