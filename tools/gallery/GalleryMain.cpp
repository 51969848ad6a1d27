// Paints every widget kind and every picture at scale 1 and 1.5 into sheets,
// so a broken draw shows (and fails the run) before anyone opens the plug-in.
// The pages come from the registered GalleryPage objects of this folder.

#include "Gallery.h"

#include "storage/AppDataFolder.h"
#include "widgets/QuillonLookAndFeel.h"

#include <algorithm>
#include <iostream>

namespace
{
    bool writeSheet (Gallery& gallery, const juce::File& output)
    {
        const auto sheet = gallery.makeSheet();
        output.deleteFile();
        juce::FileOutputStream stream (output);
        juce::PNGImageFormat png;

        if (! stream.openedOk() || ! png.writeImageToStream (sheet, stream))
        {
            gallery.fail ("cannot write " + output.getFullPathName());
            return false;
        }

        stream.flush();
        std::cout << "gallery: " << gallery.exhibits.size() << " exhibits, " << sheet.getWidth() << " x "
                  << sheet.getHeight() << " -> " << output.getFullPathName() << std::endl;
        return true;
    }

    juce::File sheetFile (const juce::File& mainOutput, const juce::String& sheet)
    {
        if (sheet == "widgets")
            return mainOutput;

        return mainOutput.getSiblingFile (mainOutput.getFileNameWithoutExtension() + "-" + sheet + ".png");
    }
}

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const juce::File output = juce::File::getCurrentWorkingDirectory()
                                  .getChildFile (argc > 1 ? juce::String (argv[1]) : juce::String ("gallery.png"));

    bool ok = true;

    // The processor reads and writes its data files: keep them away from the user's.
    const auto dataFolder = juce::File::createTempFile ("quillon-gallery");
    dataFolder.createDirectory();

    {
        const AppDataFolder::ScopedOverride folderOverride (dataFolder);
        const QuillonLookAndFeel::ScopedDefault look;
        auto processor = std::make_unique<VeltroAudioProcessor>();
        processor->getSynthState().getImages().loadKnobImages();

        // Static registration runs in no fixed order across files: sort by the pages' own order.
        auto pages = GalleryPage::all();
        std::stable_sort (pages.begin(), pages.end(), [] (const auto& a, const auto& b) { return a.order < b.order; });
        juce::StringArray sheets;

        for (const auto& page : pages)
            sheets.addIfNotAlreadyThere (page.sheet);

        for (const auto& sheet : sheets)
        {
            Gallery gallery (*processor);

            for (const auto& page : pages)
                if (page.sheet == sheet)
                    page.addExhibits (gallery);

            writeSheet (gallery, sheetFile (output, sheet));
            ok = ok && ! gallery.failed;
        }
    }

    dataFolder.deleteRecursively();

    return ok ? 0 : 1;
}
