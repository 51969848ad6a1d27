// The bank browser (by bank, by category, scrolled) and the global settings page
// after a global dump, on a sheet of their own.

#include "Gallery.h"

#include "editor/BankComp.h"
#include "editor/Global_Container.h"
#include "synth/MidiCntrState.h"

namespace
{
    constexpr int browserWidth = 960;
    constexpr int browserHeight = 470;

    std::unique_ptr<BankComp> makeBrowser (MidiCntrState& state)
    {
        // The browser keeps a pointer to state, so state must outlive it; addWidget calls each
        // lambda below before addBankBrowser returns, while the local state still exists.
        auto browser = std::make_unique<BankComp> (&state);
        browser->layoutControls (0, browserWidth, browserHeight);
        return browser;
    }

    /** The user-bank category with the most programs, so its list scrolls. */
    int busiestCategory (MidiCntrState& state)
    {
        // Only categories 1 to 25 are counted; max_element returns the first maximum, so ties go
        // to the lowest category, and banks with no counted slot give 0.
        std::array<int, 26> counts {};

        for (int b = 0; b < 4; ++b)
            for (int p = 0; p < 99; ++p)
                if (const auto c = state.getBank (b).getSlotCategory (p); c > 0 && c < 26)
                    ++counts[(size_t) c];

        return (int) (std::max_element (counts.begin(), counts.end()) - counts.begin());
    }

    void receiveGlobalDump (MidiCntrState& state)
    {
        // As the instrument sends it: F0 01 2A 0F, the settings, F7.
        std::vector<uint8_t> dump { 0xF0, 0x01, 0x2A, 0x0F };
        const uint8_t settings[] { 12, 53, 1, 0, 1, 0, 0, 1, 1, 2, 3, 1, 0, 1, 0, 0, 2, 3, 1, 1, 2, 0, 1, 0, 0, 8 };
        dump.insert (dump.end(), std::begin (settings), std::end (settings));
        // Pads the body after the four header bytes with zeros up to globalParamsSize, then closes
        // the message with F7.
        dump.resize (4 + MidiCntrState::globalParamsSize, 0);
        dump.push_back (0xF7);
        state.handleSysex (dump.data(), dump.size());
    }

    /** Names, categories, layer modes and arpeggiators as a player's banks hold them. */
    void fillBanksWithNamedPrograms (MidiCntrState& state)
    {
        static const char* const names[] {
            "Glass Choir", "Midnight Keys", "Analog Brass", "Wobble Sub", "Crystal Bells", "Dusty Strings",
            "Solar Lead", "Hollow Pad", "Tape Echo Pluck", "Velvet Organ", "Rubber Bass", "Night Drive",
            "Frozen Lake", "Sync Screamer", "Harmonic Drift", "Warm Polysynth", "Metal Rain", "Soft Brass",
            "Arp Cascade", "Deep Space FX", "Broken Clock", "Vox Humana", "Cinema Swell", "Tight Pluck",
            "Acid Line", "Fifth Lead", "Bowed Glass", "Noise Sweep", "Reso Bass", "Breathing Pad",
            "Bright Stab", "Slow Motion", "Gated Choir", "Toy Piano", "Sub Thunder", "Wind Harp",
        };
        constexpr int categories[] { 22, 11, 4, 24, 14, 21, 3, 1, 20, 6, 16, 13, 1, 5, 7, 17, 12, 19, 10, 15, 9, 18, 8, 2 };

        for (int bank = 0; bank < MidiCntrState::numBanks; ++bank)
            for (int program = 0; program < Bank_Program::numSlots; ++program)
            {
                // For bank 1, program 2, k is 33: layer mode 0 (33 % 7 is 5, 33 % 11 is 0),
                // arpeggiator off (33 % 5 is 3), category categories[9], which is 6, and name
                // names[33], "Toy Piano".
                const auto k = bank * 31 + program;
                auto slot = state.getBank (bank).getSlot (program);
                // The % 7 test is checked first, so k = 3 gives 1 and k = 5 gives 2.
                slot[Bank_Program::abModeOffset] = (uint8_t) (k % 7 == 3 ? 1 : k % 11 == 5 ? 2 : 0);
                slot[Bank_Program::arpOnOffsetA] = (uint8_t) (k % 5 == 2 ? 1 : 0);
                slot[Bank_Program::categoryOffset] = (uint8_t) categories[(size_t) k % std::size (categories)];
                // Changed bytes only reach the bank through setSlot.
                state.getBank (bank).setSlot (program, slot.data(), slot.size());
                state.getBank (bank).setSlotName (program, names[(size_t) k % std::size (names)]);
            }
    }

    void addBankBrowser (Gallery& gallery)
    {
        // A model of its own (in the gallery's data folder), so the other sheets keep the processor's banks.
        MidiCntrState state;
        fillBanksWithNamedPrograms (state);

        // selectRow takes a zero-based row, so 3 is the caption's program 4.
        gallery.addWidget ("BankComp, bank U1, program 4 picked", [&state] (float)
        {
            auto browser = makeBrowser (state);
            browser->getGrid()->selectRow (3);
            return browser;
        });

        gallery.addWidget ("BankComp, bank F2 scrolled, Use Loaded Data on", [&state] (float)
        {
            auto browser = makeBrowser (state);
            auto* grid = browser->getGrid();
            grid->setList (KyrGrid::bankList, 5);
            grid->setSelectedRow (57);
            grid->setScrollPosition (52);
            browser->getUseLoadedDataSwitch()->setOn (true);
            return browser;
        });

        // Worked out once and captured by value, so the caption and both scales show the same
        // category.
        const auto category = busiestCategory (state);
        gallery.addWidget ("BankComp by category: " + ParDes::getCategoryName (category), [&state, category] (float)
        {
            auto browser = makeBrowser (state);
            browser->getGrid()->setList (KyrGrid::categoryList, category);
            browser->getGrid()->selectRow (1);
            return browser;
        });

        // Every slot's category comes from the categories table, which holds no 23, so this list
        // stays empty.
        gallery.addWidget ("BankComp, category " + ParDes::getCategoryName (23) + " (no program)", [&state] (float)
        {
            auto browser = makeBrowser (state);
            browser->getGrid()->setList (KyrGrid::categoryList, 23);
            return browser;
        });
    }

    void addGlobalPage (Gallery& gallery)
    {
        // Unlike the browser, this page writes into the processor's own model, so the dump stays
        // there for every page run after it.
        auto& state = gallery.processor.getSynthState();
        receiveGlobalDump (state);

        gallery.addWidget ("Global_Container after a global dump (750 x 350)", [&state] (float)
        {
            auto page = std::make_unique<Global_Container> (&state);
            // Only the size shapes the image: galleryPaintComponent paints in the component's own
            // coordinates, so the 38, 285 offset does not move it.
            page->setBounds (38, 285, 750, 350);
            page->setVisible (true);
            return page;
        });
    }

    // Orders 300 and 310 run these after the main page (100) and before the dialogs (400); each
    // sheet name gets its own file.
    const GalleryPage bankPage ("banks", 300, addBankBrowser);
    const GalleryPage globalsPage ("globals", 310, addGlobalPage);
}
