#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/** The list of every picture the widgets draw from, with the painter of each,
    and the writer of the PNG files and of the picture list.
    Thread: the generator's main thread only. */
class PictureBook
{
public:
    struct Picture
    {
        juce::String file;
        int width = 0;
        int height = 0;
        bool alpha = true;
        int supersample = 4;                               // drawn this many times larger, then averaged down
        std::function<void (juce::Graphics&)> draw;        // draws in final pixel coordinates
        std::function<void (juce::Image&)> finish;         // optional pixel pass at the final size
        juce::String layout;                               // frames, source rectangles, fixed positions
        juce::String drawnBy;                              // the classes that draw it
    };

    static std::vector<Picture> all();

    static juce::Image render (const Picture& picture);

    /** Writes every PNG and IMAGES.md into the folder; false on the first failure. */
    static bool writeAll (const juce::File& folder, juce::String& error);

    static juce::String describe (const std::vector<Picture>& pictures);
};
