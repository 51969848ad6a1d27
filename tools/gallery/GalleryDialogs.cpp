// The dialogs and overlays of the editor: MIDI set-up, connection check, write
// dialog, about panel and message box, each over a stand-in of the window behind it.

#include "Gallery.h"

#include "editor/AboutPanel.h"
#include "editor/MIDI_Setup.h"
#include "editor/MIDI_scan.h"
#include "editor/MsgCont.h"
#include "editor/WriteSnd.h"
#include "widgets/QuillonLookAndFeel.h"

namespace
{
    const char* const onlineText = "DSI:  PROPHET 12 KBD ON-LINE";

    /** The overlay over a plain stand-in of the editor, so its dimming shows as in the window. */
    juce::Image paintOverWindow (juce::Component& overlay, float scale)
    {
        // No clamping here; galleryPaintWith raises a zero size to one pixel.
        const auto width = juce::roundToInt ((float) overlay.getWidth() * scale);
        const auto height = juce::roundToInt ((float) overlay.getHeight() * scale);

        return galleryPaintWith (width, height, [&] (juce::Graphics& g)
        {
            // The transform comes first, so the backdrop and the overlay both scale; panels every
            // 120 px from x 20 give five on a 600 wide overlay, at 20, 140, 260, 380 and 500.
            g.addTransform (juce::AffineTransform::scale (scale));
            g.fillAll (juce::Colour (0xff2b2f36));
            g.setColour (juce::Colour (0xff3c424b));

            for (int x = 20; x < overlay.getWidth(); x += 120)
                g.fillRoundedRectangle ((float) x, 60.0f, 100.0f, 60.0f, 6.0f);

            g.setColour (juce::Colour (0xffd0d4da));
            g.setFont (QuillonLookAndFeel::getArialFont (13.0f));
            g.drawText ("OSCILLATORS", 20, 30, 200, 20, juce::Justification::centredLeft, false);

            // Painted last so the overlay covers the backdrop.
            overlay.paintEntireComponent (g, true);
        });
    }

    /** A global dump as an instrument set up for CC rather than NRPN would send it. */
    void receiveGlobalDump (MidiCntrState& model)
    {
        // A fixed body of 100 bytes, zero wherever no setting is listed, so the message is 4 + 100
        // + 1 = 105 bytes long.
        std::vector<uint8_t> globals (100, 0);
        const std::pair<int, int> settings[] { { 0, 12 }, { 1, 50 }, { 2, 1 }, { 4, 1 }, { 5, 1 }, { 6, 2 }, { 7, 0 },
                                               { 8, 1 }, { 9, 2 }, { 10, 2 }, { 16, 2 }, { 17, 3 }, { 18, 1 },
                                               { 19, 1 }, { 22, 1 } };

        for (const auto& [index, value] : settings)
            globals[(size_t) index] = (uint8_t) value;

        std::vector<uint8_t> dump { 0xF0, 0x01, 0x2A, 0x0F };
        dump.insert (dump.end(), globals.begin(), globals.end());
        dump.push_back (0xF7);
        model.handleSysex (dump.data(), dump.size());
    }

    void addMidiSetup (Gallery& gallery)
    {
        auto& model = gallery.processor.getSynthState();

        for (auto scale : GalleryStyle::scales)
        {
            // A new set-up per scale, since its port lists, selections and open flags are set
            // directly on the object before layout.
            MIDI_Setup setup (&model);
            setup.setPortLists ({ "Prophet 12 MIDI 1", "USB MIDI Interface", "loopMIDI Port" },
                                { "Prophet 12 MIDI 1", "USB MIDI Interface", "Microsoft GS Wavetable Synth" });
            setup.selectedInput = 1;
            setup.selectedOutput = 1;
            setup.inputOpen = true;
            setup.outputOpen = true;
            setup.layoutControls (820, 490);
            setup.setStatusText (onlineText);
            gallery.add ("MIDI set-up, ports open, instrument on-line x" + juce::String (scale, 1), paintOverWindow (setup, scale));
        }

        MIDI_Setup closed (&model);
        closed.setPortLists ({ "USB MIDI Interface" }, { "USB MIDI Interface" });
        closed.selectedInput = 1;
        closed.inputOpen = false;
        closed.layoutControls (820, 490);
        closed.setStatusText ("OFF-LINE");
        gallery.add ("MIDI set-up, input failed to open, output NONE x1.0", paintOverWindow (closed, 1.0f));

        // The set-ups above are painted before this file's dump reaches the shared model; the ones
        // below are painted after it.
        receiveGlobalDump (model);

        for (auto scale : GalleryStyle::scales)
        {
            MIDI_Setup withGlobals (&model);
            withGlobals.setPortLists ({ "Prophet 12 MIDI 1" }, { "Prophet 12 MIDI 1" });
            withGlobals.selectedInput = withGlobals.selectedOutput = 1;
            withGlobals.inputOpen = withGlobals.outputOpen = true;
            withGlobals.layoutControls (820, 650);
            withGlobals.setStatusText (onlineText);
            withGlobals.toggleGlobalSettings();
            // Set again after toggleGlobalSettings, so the painted status is onlineText whatever
            // the toggle left.
            withGlobals.setStatusText (onlineText);
            gallery.add ("MIDI set-up with GLOBALS open, a global dump received x" + juce::String (scale, 1),
                         paintOverWindow (withGlobals, scale));
        }
    }

    /** A connection check in one of its states, painted inside a stand-in of the set-up. */
    juce::Image paintCheck (MIDI_scan& check, float scale)
    {
        // A plain parent sized to centre the box across its width, with 20 pixels below it;
        // painting the parent paints check at its position.
        juce::Component window;
        check.setTopLeftPosition (MIDI_scan::boxX, 140);
        window.setSize (MIDI_scan::boxX * 2 + MIDI_scan::boxWidth, check.getBottom() + 20);
        window.addAndMakeVisible (check);
        const auto image = paintOverWindow (window, scale);
        // Detached before window goes out of scope, so check outlives the call without a parent.
        window.removeChildComponent (&check);
        return image;
    }

    void addConnectionCheck (Gallery& gallery)
    {
        auto& model = gallery.processor.getSynthState();

        for (auto scale : GalleryStyle::scales)
        {
            const auto suffix = " x" + juce::String (scale, 1);

            // Scanning: the first request is out, the timer is not run here.
            MIDI_scan scanning (&model);
            scanning.startScan();
            // Stopping the timer right after startScan keeps callbacks from changing the state
            // while it is painted.
            scanning.stopTimer();
            gallery.add ("connection check scanning" + suffix, paintCheck (scanning, scale));

            MIDI_scan silent (&model);
            silent.setRetryPlan (1, 1, 1);
            silent.startScan();
            silent.stopTimer();

            // Drives the scan by hand; the loop has no bound of its own and ends only when the
            // retry plan brings the scan to not connected.
            while (! silent.isNotConnected())
                silent.timerCallback();

            gallery.add ("connection check NOT CONNECTED" + suffix, paintCheck (silent, scale));
        }

        // The warning after a global dump with all three settings unsuitable.
        receiveGlobalDump (model);

        for (auto scale : GalleryStyle::scales)
        {
            MIDI_scan warning (&model);
            // checkGlobalSettings reads the model, which now holds this file's dump.
            warning.checkGlobalSettings();

            // A wrong count is reported, but the warning is still painted.
            if (warning.getProblems().size() != 3)
                gallery.fail ("connection check: the dump's three unsuitable settings were not all listed");

            gallery.add ("connection check WARNING, three settings x" + juce::String (scale, 1), paintCheck (warning, scale));
        }
    }

    /** A user bank of the gallery's model as a musician's bank: named programs of several categories,
        some layered, some with the arpeggiator on. */
    void fillUserBank (MidiCntrState& model, int bankIndex, int shift)
    {
        const char* const names[] { "Velvet Choir", "Night Drive", "Glass Bells", "Brass Section", "Deep Sub", "Dusty Keys",
                                    "Shimmer Pad", "Analog Lead", "Pluck Garden", "Warm Strings", "Formant Vox", "Rubber Bass" };
        const int categories[] { 17, 16, 18, 12, 11, 1, 24, 5, 20, 3, 17, 10 };
        auto& bank = model.getBank (bankIndex);
        // The model's lock is held for every slot write, until the function returns.
        const juce::ScopedLock sl (model.getLock());

        for (int slot = 0; slot < Bank_Program::numSlots; ++slot)
        {
            // Shift rotates the names and categories together: with shift 5, slot 0 gets "Dusty
            // Keys" and category 1.
            const auto i = (size_t) (slot + shift) % std::size (names);
            auto record = bank.getSlot (slot);
            // Slot 1 gives 1, slot 3 gives 2, and slot 10 gives 2 (10 % 5 is 0, 10 % 7 is 3); the
            // % 5 test wins, so slot 31 gives 1.
            record[425] = (uint8_t) (slot % 5 == 1 ? 1 : (slot % 7 == 3 ? 2 : 0));
            record[296] = (uint8_t) (slot % 4 == 2 ? 1 : 0);
            record[808] = 0;
            bank.setSlot (slot, record.data(), record.size());
            // Slots from 12 on get a number after the name, slot / 12 + 1, so with shift 5 slot 12
            // becomes "Dusty Keys 2" and slot 24 becomes "Dusty Keys 3".
            bank.setSlotName (slot, juce::String (names[i]) + (slot < (int) std::size (names) ? "" : " " + juce::String (slot / 12 + 1)));
            bank.setSlotCategory (slot, categories[i]);
        }
    }

    void addWriteDialog (Gallery& gallery)
    {
        auto& model = gallery.processor.getSynthState();
        // Both user banks are filled before any WriteSnd is built, each with a different rotation.
        fillUserBank (model, 0, 5);
        fillUserBank (model, 1, 0);

        for (auto scale : GalleryStyle::scales)
        {
            WriteSnd dialog (&model, 1, 6, "Velvet Choir", 17);
            dialog.layoutControls (0, 680, 560);
            dialog.getGrid().selectRow (6);
            gallery.add ("write dialog, bank U2 x" + juce::String (scale, 1), galleryPaintComponent (dialog, scale, false));
        }

        WriteSnd renaming (&model, 5, 20, "Glass Pad", 24);
        renaming.layoutControls (0, 680, 400);
        renaming.showRenameBox ("Glass Pad       ");
        gallery.add ("write dialog from a factory bank, renaming x1.0", galleryPaintComponent (renaming, 1.0f, false));
    }

    void addAboutAndMessage (Gallery& gallery)
    {
        for (auto scale : GalleryStyle::scales)
        {
            const auto suffix = " x" + juce::String (scale, 1);

            // Fresh panels per scale, both painted over the backdrop.
            AboutPanel about (600, 0);
            about.setBounds (0, 0, 600, 610);
            gallery.add ("about panel" + suffix, paintOverWindow (about, scale));

            MsgCont message ("Bank U1 received: 99 programs", 640, 260);
            gallery.add ("message box" + suffix, paintOverWindow (message, scale));
        }
    }

    // Order 400 runs this page after the others shown here; it also writes a global dump and two
    // user banks into the processor's model.
    const GalleryPage dialogsPage ("dialogs", 400, [] (Gallery& gallery)
    {
        addMidiSetup (gallery);
        addConnectionCheck (gallery);
        addWriteDialog (gallery);
        addAboutAndMessage (gallery);
    });
}
