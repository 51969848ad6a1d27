// quillon_artgen <output folder>: draws every picture the widgets use and
// writes the PNG files and IMAGES.md there.
// quillon_artgen --preview <folder>: writes contact sheets of the pictures
// put together as the widgets paint them.

#include "ArtKit.h"
#include "ArtPreview.h"
#include "PictureBook.h"

#include <iostream>

static int run (int argc, char* argv[])
{
    const auto preview = argc == 3 && juce::String (argv[1]) == "--preview";

    if (argc != 2 && ! preview)
    {
        std::cerr << "usage: quillon_artgen <output folder>\n"
                  << "       quillon_artgen --preview <folder>\n";
        return 2;
    }

    // Text in the pictures must come out the same on every machine.
    if (! ArtKit::hasLiberationSans())
    {
        std::cerr << "quillon_artgen: the font \"Liberation Sans\" is missing (Debian: fonts-liberation2)\n";
        return 1;
    }

    auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[argc - 1]));
    juce::String error;

    if (! (preview ? ArtPreview::writeSheets (folder, error) : PictureBook::writeAll (folder, error)))
    {
        std::cerr << "quillon_artgen: " << error << "\n";
        return 1;
    }

    std::cout << (preview ? "contact sheets" : "pictures") << " written to " << folder.getFullPathName() << "\n";
    return 0;
}

int main (int argc, char* argv[])
{
    // Fonts and glyph caches are JUCE singletons: let JUCE set them up and tear them down.
    juce::ScopedJuceInitialiser_GUI juce;
    auto result = run (argc, argv);
    ArtKit::releaseFonts();
    return result;
}
