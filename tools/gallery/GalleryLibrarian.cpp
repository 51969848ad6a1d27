// The librarian window: both pages with a realistic library and preset bank,
// a selection, a filter and each of the boxes that cover a page.

#include "Gallery.h"

#include "librarian/LibClass.h"
#include "librarian/Lib_Manager_Comp.h"
#include "librarian/Plugin_Bank.h"
#include "synth/DSI_Program.h"

namespace
{
    // The category number is written into the record's category byte in makeLibrary and into the
    // slot category in namePresets.
    struct NamedProgram
    {
        const char* name;
        int category;
    };

    // There are 48 entries. makeLibrary makes one library record from each, and namePresets cycles
    // through them over the preset slots.
    constexpr NamedProgram programs[] = {
        { "Velvet Keys", 1 },     { "Tine Piano", 1 },      { "Drawbar Dream", 2 },  { "Gospel Organ", 2 },
        { "Silk Strings", 3 },    { "Slow Ensemble", 3 },   { "Flute Lead", 4 },     { "Whistle Lead", 4 },
        { "Saw Stack Lead", 5 },  { "Laser Lead", 5 },      { "Acid Squelch", 6 },   { "Sync Sweep", 7 },
        { "Hard Sync Lead", 7 },  { "Round Bass", 8 },      { "Finger Bass", 8 },    { "Growl Bass", 9 },
        { "Reso Pluck Bass", 10 },{ "Deep Sub", 11 },       { "Brass Section", 12 }, { "Horn Stabs", 12 },
        { "Kalimba", 13 },        { "Nylon Guitar", 13 },   { "Slow Evolution", 14 },{ "Glacier", 14 },
        { "Pulse Motion", 15 },   { "Rhythm Gate", 15 },    { "Classic Poly", 16 },  { "Bright Poly", 16 },
        { "Choir Pad", 17 },      { "Vocal Formant", 17 },  { "Glass Bells", 18 },   { "Tubular Bells", 18 },
        { "Harmonic Drift", 19 }, { "Step Sequence", 20 },  { "Ostinato 16", 20 },   { "Analog Kick", 21 },
        { "Snare Noise", 21 },    { "Wind Noise", 22 },     { "Sci-Fi Zap", 23 },    { "Riser FX", 23 },
        { "Warm Pad", 24 },       { "Dark Pad", 24 },       { "Shimmer Pad", 24 },   { "Analog Strings Pad", 24 },
        { "Arp Sparkle", 25 },    { "Arp Bass Run", 25 },   { "Unfiled Sketch", 0 }, { "Init Copy", 0 },
    };

    // The library is the records laid end to end, all starting as the init program. Each record
    // gets its category byte, and the byte at seed % 300 is raised by 1 + seed so the records
    // differ: for seed 5, byte 5 goes up by 6, wrapping in uint8_t. The name is set by record
    // index, which is the seed before it is incremented.
    LibraryFile::Block makeLibrary()
    {
        LibraryFile::Block library;
        int seed = 0;

        for (const auto& program : programs)
        {
            auto record = DSI_Program::getInitProgram();
            record[(size_t) Bank_Program::categoryOffset] = (uint8_t) program.category;
            record[(size_t) (seed % 300)] = (uint8_t) (record[(size_t) (seed % 300)] + 1 + seed);
            library.insert (library.end(), record.begin(), record.end());
            LibraryFile::setLibProgramName (library, seed++, program.name);
        }

        return library;
    }

    // Under the state lock, each slot takes a name and category from programs, wrapping at 48:
    // slot 50 gets entry 2, "Drawbar Dream".
    void namePresets (VeltroAudioProcessor& processor)
    {
        auto& state = processor.getSynthState();
        const juce::ScopedLock sl (state.getLock());
        auto& bank = state.getProgramBank();

        for (int slot = 0; slot < Bank_Program::numSlots; ++slot)
        {
            const auto& program = programs[(size_t) slot % std::size (programs)];
            bank.setSlotName (slot, program.name);
            bank.setSlotCategory (slot, program.category);
        }
    }

    // The window content always has the fixed size 1000 x 620.
    std::unique_ptr<Lib_Manager_Comp> makeWindowContent (VeltroAudioProcessor& processor)
    {
        auto content = std::make_unique<Lib_Manager_Comp> (&processor);
        content->setSize (1000, 620);
        return content;
    }

    // For each scale a fresh content is built and prepare runs on it, so no exhibit inherits the
    // scroll, selection or open box of another.
    void addExhibit (Gallery& gallery, const juce::String& caption, const std::function<void (Lib_Manager_Comp&)>& prepare)
    {
        for (auto scale : GalleryStyle::scales)
        {
            auto content = makeWindowContent (gallery.processor);
            prepare (*content);
            gallery.add (caption + " x" + juce::String (scale, 1), galleryPaintComponent (*content, scale, false));
        }
    }

    // Presets are named and program index 6 is made current before any exhibit is built, so every
    // preset page exhibit shows them; the caption names it preset 7.
    const GalleryPage librarianPage ("librarian", 900, [] (Gallery& gallery)
    {
        namePresets (gallery.processor);
        gallery.processor.setCurrentProgram (6);

        addExhibit (gallery, "preset bank page, current preset 7", [] (Lib_Manager_Comp&) {});

        // The list is scrolled to 40 first so that the selected row 44 ("Arp Sparkle") is in view
        // under the RENAME box.
        addExhibit (gallery, "preset bank scrolled, RENAME box", [] (Lib_Manager_Comp& content)
        {
            auto& page = *content.getPresetPage();
            page.getList().scrollTo (40);
            page.getList().setSelectedRow (44);
            page.askRenamePreset();
        });

        addExhibit (gallery, "preset bank SET CURRENT box", [] (Lib_Manager_Comp& content)
        {
            content.getPresetPage()->showSetCurrentDialog();
        });

        // The library image is loaded after showLibrary. Row 12 is "Hard Sync Lead". updateButtons
        // runs after the selection, and libButEntered then acts as if the pointer entered the
        // add-current button.
        addExhibit (gallery, "library page, all programs, row selected", [] (Lib_Manager_Comp& content)
        {
            content.showLibrary();
            auto& page = *content.getLibraryPage();
            page.getList().loadLibraryImage (makeLibrary());
            page.getList().scrollTo (8);
            page.getList().selectRow (12);
            page.updateButtons();
            page.libButEntered (&page.getButton (LibClass::addCurrentButton), LibBut::addCurrentId);
        });

        addExhibit (gallery, "library page filtered by Pads", [] (Lib_Manager_Comp& content)
        {
            content.showLibrary();
            auto& page = *content.getLibraryPage();
            page.getList().loadLibraryImage (makeLibrary());
            // Category 24 holds four entries in programs: Warm, Dark, Shimmer and Analog Strings
            // Pad.
            page.categoryChosen (24);
        });

        addExhibit (gallery, "library page, Append Programs? box", [] (Lib_Manager_Comp& content)
        {
            content.showLibrary();
            auto& page = *content.getLibraryPage();
            page.getList().loadLibraryImage (makeLibrary());
            page.showMessageBox ("Append Programs?", "CANCEL", "YES", "NO", LibClass::appendOrSaveRequest, LibClass::appendType);
        });

        addExhibit (gallery, "library page, RENAME box with category", [] (Lib_Manager_Comp& content)
        {
            content.showLibrary();
            auto& page = *content.getLibraryPage();
            page.getList().loadLibraryImage (makeLibrary());
            // Row 40 is "Warm Pad", category 24, so the RENAME box opens with a category to show.
            page.getList().selectRow (40);
            page.libButClicked (&page.getButton (LibClass::renameButton), LibBut::renameId);
        });
    });
}
