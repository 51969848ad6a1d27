/*
 * Tests MainComp in two ways. First come its static helpers for window geometry, bank-slot
 * captions and key targets. Then, through a fixture joined to a simulated instrument, come its
 * live behaviour: online status, bank transfers, every menu's build and apply pair, sub-panels and
 * dialogs, layout, and what happens when the window closes mid-action. Each fixture test owns its
 * window through `main`, so deleting it with `main.reset()` plays the part of the host closing the
 * editor. Before counting traffic, tests let the instrument go idle and drain earlier events or
 * MIDI, because opening the window itself sends a request and posts events.
 */
#include "MainWindowFixture.h"
#include "TestRecords.h"
#include "WidgetTestSupport.h"

#include "editor/BankComp.h"
#include "editor/EditorPanel.h"
#include "editor/KyrGrid.h"
#include "editor/MainComp.h"
#include "librarian/Lib_Manager_Comp.h"
#include "librarian/Lib_Manager_Win.h"
#include "plugin/VeltroAudioProcessorEditor.h"
#include "storage/FileDialog.h"
#include "storage/FileMan.h"
#include "storage/WindowLayoutFile.h"
#include "synth/DSI_Program.h"
#include "widgets/KeyBrd.h"
#include "widgets/PianoKey.h"
#include "widgets/PianoPad.h"
#include "widgets/ProgBar.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
    // Plays the user's part in a file dialog; may run a job while "open" (the host closing the window).
    struct ScriptedDialog : FileDialog
    {
        // Installs itself as the dialog override for exactly its own lifetime. Each test's dialog
        // must therefore be created after the window, so that it is gone again before the fixture
        // tears down.
        ScriptedDialog() { FileDialog::setOverride (this); }
        ~ScriptedDialog() override { FileDialog::setOverride (nullptr); }

        // Runs the optional job first, so the window can be deleted while the "dialog" is still on
        // screen. It then reports the scripted file, and true unless cancelled.
        bool browseForFileToOpen (const juce::String&, const juce::String&, juce::File& chosen) override
        {
            if (whileOpen)
                whileOpen();

            chosen = answer;
            return ! cancel;
        }

        bool browseForFileToSave (const juce::String&, const juce::File&, const juce::String&, juce::File& chosen) override
        {
            if (whileOpen)
                whileOpen();

            chosen = answer;
            return ! cancel;
        }

        juce::File answer;
        bool cancel = false;
        std::function<void()> whileOpen;
    };

    // Lists top-level items only, with separators as "---". Submenu contents are not included, so
    // the counts here are of the visible top level.
    juce::StringArray itemTexts (const juce::PopupMenu& menu)
    {
        juce::StringArray texts;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            texts.add (it.getItem().isSeparator ? juce::String ("---") : it.getItem().text);

        return texts;
    }

    // Passes true to the iterator so submenus are searched too. This is why the voice-parameter
    // items inside "Voice Parameters" can be found by ID.
    const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, int id)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().itemID == id)
                return &it.getItem();

        return nullptr;
    }
}

class MainCompTest : public MidiLinkFixture
{
protected:
    // Fills the instrument's banks before connecting, so any dump it sends from then on carries
    // known pattern data.
    void SetUp() override
    {
        instrument.fillWithPatterns();
        makeConnectedProcessor();
    }

    // Deletes the window before the fixture's own teardown, so the window never outlives the
    // processor and instrument it talks to.
    void TearDown() override
    {
        main.reset();
    }

    MainComp& openWindow()
    {
        main = std::make_unique<MainComp> (processor.get());
        return *main;
    }

    // Runs the message loop for a fixed time, so that async updates, change messages and deferred
    // deletions get handled.
    void pump (int ms = 20) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    std::unique_ptr<MainComp> main;
};

//==============================================================================
TEST (MainCompGeometry, SavedWindowSizeFitsTheDisplay)
{
    struct Case
    {
        juce::Rectangle<int> saved, display;
        juce::Point<int> expected;
    };

    // Each case gives a saved window, a display and the expected size. 50 × 60 is replaced by 1200
    // × 730, or by the display less 10 on each side when the display is smaller. A width of 100 is
    // kept while a height of 99 becomes 730, so width and height are judged on their own.
    const Case cases[] {
        { { 0, 0, 50, 60 }, { 0, 0, 1920, 1080 }, { 1200, 730 } },
        { { 0, 0, 50, 60 }, { 0, 0, 1100, 700 }, { 1090, 690 } },
        { { 0, 0, 1500, 900 }, { 0, 0, 1920, 1080 }, { 1500, 900 } },
        { { 0, 0, 1200, 730 }, { 0, 0, 1200, 730 }, { 1200, 730 } },   // exactly as large: unchanged
        { { 0, 0, 100, 99 }, { 0, 0, 1920, 1080 }, { 100, 730 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (MainComp::initialWindowSize (c.saved, c.display), c.expected) << c.saved.toString() << " on " << c.display.toString();
}

TEST (MainCompGeometry, PanelScaleAndCornerDragLimits)
{
    // The expected heights fit 70 + 640 × scale: 1.5 gives 1030, 1.0 gives 710 and 0.5 gives 390.
    // So 2.0 is held at the 1.5 height, while 0.05 gives the 1.0 height rather than the 0.5 one.
    EXPECT_EQ (MainComp::panelHeightForScale (MainComp::usablePanelScale (2.0f)), 1030);
    EXPECT_EQ (MainComp::panelHeightForScale (MainComp::usablePanelScale (0.05f)), 710);
    EXPECT_EQ (MainComp::panelHeightForScale (MainComp::usablePanelScale (0.5f)), 390);

    // A small drag is raised to 200, and 500 passes unchanged. The cap on a huge drag steps with
    // the display height: 900 and 1000 give 710, 1080 and 1201 give 838, and 1212 gives 1030.
    EXPECT_FLOAT_EQ (MainComp::panelHeightForDrag (100, 1080), 200.0f);
    EXPECT_FLOAT_EQ (MainComp::panelHeightForDrag (5000, 1080), 838.0f);
    EXPECT_FLOAT_EQ (MainComp::panelHeightForDrag (5000, 900), 710.0f);
    EXPECT_FLOAT_EQ (MainComp::panelHeightForDrag (5000, 1000), 710.0f);
    EXPECT_FLOAT_EQ (MainComp::panelHeightForDrag (5000, 1201), 838.0f);
    EXPECT_FLOAT_EQ (MainComp::panelHeightForDrag (5000, 1212), 1030.0f);
    EXPECT_FLOAT_EQ (MainComp::panelHeightForDrag (500, 1080), 500.0f);
}

TEST (MainCompCommands, BankSlotCaptions)
{
    // Banks 0–3 are captioned U1–U4 and banks 4–7 F1–F4. The program number is shown one-based, so
    // bank 3, program 98 is "U4:99".
    const std::vector<std::tuple<int, int, const char*>> cases {
        { 0, 4, "U1:5" }, { 0, 0, "U1:1" }, { 3, 98, "U4:99" }, { 4, 0, "F1:1" }, { 5, 98, "F2:99" }, { 7, 10, "F4:11" },
    };

    for (const auto& [bank, program, text] : cases)
        EXPECT_EQ (MainComp::formatBankSlot (bank, program), text);
}

TEST (MainCompCommands, DigitKeysAndVoiceItemsScrollToTheSameTargets)
{
    // Key commands 727–735 and voice items 101–109 map, in order, to the same nine section
    // targets. Targets 8 and 9 are skipped.
    const int targets[] { 1, 2, 3, 4, 5, 6, 7, 10, 11 };

    for (int k = 0; k < 9; ++k)
    {
        EXPECT_EQ (MainComp::sectionTargetForKeyCommand (SynthEvent::keyCommand (727 + k)), targets[k]) << k;
        EXPECT_EQ (MainComp::sectionTargetForVoiceItem (101 + k), targets[k]) << k;
    }

    // The codes just outside each range have no target.
    EXPECT_EQ (MainComp::sectionTargetForKeyCommand (SynthEvent::keyCommand (726)), -1);
    EXPECT_EQ (MainComp::sectionTargetForKeyCommand (SynthEvent::keyCommand (736)), -1);
    EXPECT_EQ (MainComp::sectionTargetForVoiceItem (110), -1);
}

//==============================================================================
TEST_F (MainCompTest, StatusIsOfflineUntilTheGlobalsArrive)
{
    // The instrument holds its answer to the opening's request until released.
    instrument.waitUntilIdle();
    // Holds back the instrument's answer to the request the window sends on opening, so the
    // offline state can be seen on both the window and the keyboard strip.
    InstrumentPause pause (instrument);
    auto& window = openWindow();
    EXPECT_EQ (window.getStatusText(), MainComp::offlineText);
    EXPECT_TRUE (pumpUntil ([&] { return window.getKeyboardStrip()->getStatusText() == MainComp::offlineText; }));
    EXPECT_EQ (window.getStatusText(), MainComp::offlineText);

    pause.release();
    ASSERT_TRUE (pumpUntil ([&] { return window.getStatusText() == MainComp::onlineText; }));
    EXPECT_EQ (window.getKeyboardStrip()->getStatusText(), MainComp::onlineText);

    // A later request says off-line again until its own answer is in.
    model().postEvent (SynthEvent::globalDumpRequested);
    // Handles the queue right away instead of waiting for the async call, so the offline text is
    // checked before any answer can be processed.
    window.handleAsyncUpdate();
    EXPECT_EQ (window.getStatusText(), MainComp::offlineText);
    instrument.sendGlobalDump();
    ASSERT_TRUE (pumpUntil ([&] { return window.getStatusText() == MainComp::onlineText; }));
}

TEST_F (MainCompTest, EventsQueuedWhileClosedAreDroppedAtOpening)
{
    // No window: the queue is bounded and nobody drains it.
    for (int i = 0; i < 10000; ++i)
        model().postEvent (SynthEvent::programReceived (0, i % 99));

    auto& window = openWindow();
    std::vector<uint32_t> left;
    // Drains what is left after opening. The 10000 program events posted with no window must not
    // be waiting there, or they would be replayed as a transfer.
    model().takeEvents (left);

    // Only what the opening itself posted is left.
    EXPECT_LE (left.size(), 2u);
    // None of the dropped program events may open a progress box.
    EXPECT_EQ (window.getProgressBox(), nullptr);
}

TEST_F (MainCompTest, BankReceiveShowsEachSlotAndEndsOnTheLastProgram)
{
    auto& window = openWindow();

    // The instrument pauses before the last program, so the caption can be read.
    instrument.stopAnsweringProgramRequestsAfter (98);
    // Menu IDs 1–8 are banks U1–F4, so ID 5 is the first factory bank, bank 4.
    window.applyMidiTransferMenu (5);   // "Factory Bank 1"
    ASSERT_NE (window.getProgressBox(), nullptr);
    EXPECT_TRUE (model().isTransferActive());

    // Allows up to 20 seconds, since a full bank takes 98 round trips with the instrument.
    ASSERT_TRUE (pumpUntil ([&] { return window.getProgressBox()->getCaption() == "F1:98"; }, 20000));
    EXPECT_EQ (window.getProgressBox()->getValue(), 97);
    // The bar is 3 pixels per step, so a value of 97 gives a bar 291 pixels wide.
    EXPECT_EQ (window.getProgressBox()->getBarBounds().getWidth(), 3 * 97);

    instrument.sendProgramDump (4, 98);
    // The last program ends the transfer on its own, and the box is removed.
    ASSERT_TRUE (pumpUntil ([&] { return window.getProgressBox() == nullptr; }));
    EXPECT_FALSE (model().isTransferActive());

    for (int p = 0; p < 99; p += 7)
    {
        const juce::ScopedLock sl (model().getLock());
        EXPECT_EQ (model().getBank (4).getSlot (p), SimulatedInstrument::makePattern (4, p)) << p;
    }
}

TEST_F (MainCompTest, StalledReceiveWaitsForCancelAndLateEventsAreHarmless)
{
    // Answers stop after program 5, so the receive stalls with the caption at U1:5 and the value
    // at 4.
    instrument.stopAnsweringProgramRequestsAfter (5);
    auto& window = openWindow();

    window.startTransfer (MidiCntrState::receiveOneBank, 0);
    ASSERT_TRUE (pumpUntil ([&] { return window.getProgressBox() != nullptr && window.getProgressBox()->getCaption() == "U1:5"; }));

    // A stray change message is no reason to end it; nothing times out.
    juce::ChangeBroadcaster stranger;
    // A change message from an unrelated broadcaster must not be taken as the end of the transfer.
    window.changeListenerCallback (&stranger);
    pump (200);
    ASSERT_NE (window.getProgressBox(), nullptr);
    EXPECT_EQ (window.getProgressBox()->getCaption(), "U1:5");
    EXPECT_EQ (window.getProgressBox()->getValue(), 4);
    EXPECT_TRUE (model().isTransferActive());

    // CANCEL, from inside the button's own click: the box goes after the callback.
    window.kyrbutClicked (&window.getProgressBox()->getCancelButton());
    // The box is already gone when the click handler returns, even though the click came from the
    // box's own button.
    EXPECT_EQ (window.getProgressBox(), nullptr);
    EXPECT_FALSE (model().isTransferActive());
    EXPECT_FALSE (model().isBankReceiveMode());

    // A late dump and a second end change nothing.
    model().postEvent (SynthEvent::programReceived (0, 6));
    model().postEvent (SynthEvent::bankReceiveDone);
    pump (50);
    EXPECT_EQ (window.getProgressBox(), nullptr);
    // A second end of the transfer, with none active, must be harmless.
    window.endTransfer();

    // What arrived before the cancel stays in the bank.
    const juce::ScopedLock sl (model().getLock());
    EXPECT_EQ (model().getBank (0).getSlot (4), SimulatedInstrument::makePattern (0, 4));
}

TEST_F (MainCompTest, ReopeningAbandonsATransferOfTheClosedWindow)
{
    instrument.stopAnsweringProgramRequestsAfter (3);
    openWindow().startTransfer (MidiCntrState::receiveOneBank, 1);
    ASSERT_TRUE (model().isTransferActive());

    // Deleting the first window leaves its transfer in the model. The new window must clear it on
    // opening instead of resuming it.
    main.reset();
    auto& window = openWindow();

    EXPECT_EQ (window.getProgressBox(), nullptr);
    EXPECT_FALSE (model().isTransferActive());
    EXPECT_FALSE (model().isBankReceiveMode());
}

TEST_F (MainCompTest, TransmitSendsTheShownBankToTheChosenBank)
{
    auto& window = openWindow();
    // Program index = bank × 99 + program, so 2 × 99 + 5 shows bank 2 (U3), program 5.
    model().setProgramIndex (2 * 99 + 5);   // U3 shown
    {
        const juce::ScopedLock sl (model().getLock());
        model().getBank (2).setSlot (7, patternRecord (77).data(), 1024);
    }

    EXPECT_TRUE (itemTexts (window.buildMidiTransferMenu()).contains ("Transmit Program User Bank 3 to:"));

    // ID 101 picks U2 (bank 1) as the destination for the shown bank's programs.
    window.applyMidiTransferMenu (101);   // to U2
    ASSERT_NE (window.getProgressBox(), nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return window.getProgressBox()->getCaption() == "U2:9"; }, 20000));

    // The instrument has the first programs; CANCEL stops the rest.
    ASSERT_TRUE (instrument.waitUntilIdle());
    // Slot 7 of U3 arrived in slot 7 of U2 on the instrument, which shows that the source is the
    // shown bank and the target the chosen one.
    EXPECT_EQ (instrument.getProgram (1, 7), patternRecord (77));
    window.kyrbutClicked (&window.getProgressBox()->getCancelButton());
    EXPECT_EQ (window.getProgressBox(), nullptr);
    EXPECT_FALSE (model().isTransferActive());
}

//==============================================================================
TEST_F (MainCompTest, EditMenuCopyThenPasteIntoAGridRowSlot)
{
    // Names in menu captions are padded to 16 characters, as in "Warm Pad" followed by eight
    // spaces.
    auto& window = openWindow();
    setEditBuffer (model(), namedRecord (3, "Warm Pad"));

    // Before any copy: "Paste " alone, and choosing it changes nothing.
    auto before = itemTexts (window.buildEditMenu());
    EXPECT_EQ (before[0], "Copy Program: Warm Pad        ");
    EXPECT_EQ (before[1], "Paste ");
    setEditBuffer (model(), namedRecord (4, "Other"));
    // With an empty clipboard, Paste (ID 2) must leave the edit buffer as it is.
    window.applyEditMenu (2);
    EXPECT_EQ (editBufferOf (model()), namedRecord (4, "Other"));

    setEditBuffer (model(), namedRecord (3, "Warm Pad"));
    // ID 1 copies the edit buffer. The Paste caption then carries the copied program's name.
    window.applyEditMenu (1);
    EXPECT_TRUE (window.isClipboardFull());
    EXPECT_EQ (itemTexts (window.buildEditMenu())[1], "Paste Warm Pad        ");

    // The instrument's answer to the opening's request must be in before the paste is counted.
    instrument.waitUntilIdle();
    std::vector<uint32_t> events;
    model().takeEvents (events);

    // The grid row's menu: paste stores into that bank slot and redraws.
    EXPECT_EQ (itemTexts (window.buildProgramMenu (1, 20))[1], "Paste Warm Pad        ");
    // Pastes (item 2) into bank 1, slot 20, the same row and bank whose menu was built above.
    window.applyProgramMenu (2, 1, 20);
    {
        const juce::ScopedLock sl (model().getLock());
        EXPECT_EQ (model().getBank (1).getSlot (20), namedRecord (3, "Warm Pad"));
    }

    model().takeEvents (events);
    // Exactly two events, in this order: the slot was stored, then the edit buffer was reloaded.
    EXPECT_EQ (events, (std::vector<uint32_t> { SynthEvent::bankSlotStored, SynthEvent::editBufferLoaded }));

    // The EDIT menu's paste goes into the edit buffer.
    setEditBuffer (model(), namedRecord (5, "Third"));
    // The same clipboard pasted from the Edit menu overwrites the edit buffer, not a bank slot.
    window.applyEditMenu (2);
    EXPECT_EQ (editBufferOf (model()), namedRecord (3, "Warm Pad"));
}

TEST_F (MainCompTest, EditMenuHasTheVoiceParameterItems)
{
    auto& window = openWindow();
    const auto menu = window.buildEditMenu();

    const auto texts = itemTexts (menu);
    // Copy, Paste, a separator and the "Voice Parameters" submenu. Its items are not counted,
    // because itemTexts does not descend into submenus.
    ASSERT_EQ (texts.size(), 4);
    EXPECT_EQ (texts[2], "---");
    EXPECT_EQ (texts[3], "Voice Parameters ");

    // Voice items sit inside the submenu, so only the recursive search finds them. IDs 101–109
    // match the digit-key targets tested above.
    ASSERT_NE (findItem (menu, 105), nullptr);
    EXPECT_EQ (findItem (menu, 105)->text, "VCA                           [5] ");
    ASSERT_NE (findItem (menu, 108), nullptr);
    EXPECT_EQ (findItem (menu, 108)->text, "MODS                        [8] ");
}

TEST_F (MainCompTest, FileAndSendMenus)
{
    auto& window = openWindow();
    setEditBuffer (model(), namedRecord (6, "Lead One"));
    {
        const juce::ScopedLock sl (model().getLock());
        model().getProgramBank().setSlot (0, namedRecord (7, "Slot Zero").data(), 1024);
    }

    EXPECT_EQ (itemTexts (window.buildFileMenu()),
               juce::StringArray ({ "Load Single Program", "Save Lead One        ", "---", "About" }));

    // A slot of -1 is set to show that building the Send menu moves the current slot to 0 as a
    // side effect.
    model().setCurrentSlot (-1);
    EXPECT_EQ (itemTexts (window.buildSendMenu()),
               juce::StringArray ({ "Current Preset: Lead One        ", "FX Bank Preset: Slot Zero" }));
    EXPECT_EQ (model().getCurrentSlot(), 0);

    // SEND's items: the edit buffer stays, or takes the host's slot (each is then transmitted).
    window.applySendMenu (1);
    EXPECT_EQ (editBufferOf (model()), namedRecord (6, "Lead One"));
    // Item 2 copies the host's current slot into the edit buffer. Item 1, above, kept the buffer
    // as it was.
    window.applySendMenu (2);
    EXPECT_EQ (editBufferOf (model()), namedRecord (7, "Slot Zero"));
}

TEST_F (MainCompTest, FileMenuLoadsAndSavesSingleProgramFiles)
{
    auto& window = openWindow();
    ScriptedDialog dialog;
    const auto file = dataFolder.folder.getChildFile ("one.syx");

    setEditBuffer (model(), namedRecord (8, "Saved Sound"));
    dialog.answer = file;
    // ID 2 saves the edit buffer to the scripted file. ID 1, below, loads it back.
    window.applyFileMenu (2);
    ASSERT_TRUE (file.existsAsFile());

    setEditBuffer (model(), namedRecord (9, "Something Else"));
    window.applyFileMenu (1);
    EXPECT_EQ (editBufferOf (model()), namedRecord (8, "Saved Sound"));

    // Cancelled: nothing changes.
    setEditBuffer (model(), namedRecord (9, "Something Else"));
    dialog.cancel = true;
    // A cancelled dialog must leave the edit buffer unchanged even though a file is still set as
    // the answer.
    window.applyFileMenu (1);
    EXPECT_EQ (editBufferOf (model()), namedRecord (9, "Something Else"));
}

TEST_F (MainCompTest, ChannelMenuSetsChannelAndSettingsByte)
{
    auto& window = openWindow();
    const auto texts = itemTexts (MainComp::buildChannelMenu());
    ASSERT_EQ (texts.size(), 16);
    EXPECT_EQ (texts[9], "Channel 10");

    // The channel is stored both as the model's channel and as settings byte 6.
    window.applyChannelMenu (10);
    EXPECT_EQ (model().getMidiChannel(), 10);
    EXPECT_EQ (model().getSettingsByte (6), 10);
}

TEST_F (MainCompTest, ProgramSelectMenuPicksBankAndProgram)
{
    auto& window = openWindow();
    // Index 41 is bank 0, program 41, so the ticked bank is the first one.
    model().setProgramIndex (41);

    const auto menu = window.buildProgramSelectMenu();
    // Bank items are numbered 100000 + bank, and program items 1000 + program.
    ASSERT_NE (findItem (menu, 100000), nullptr);
    EXPECT_TRUE (findItem (menu, 100000)->isTicked);
    EXPECT_EQ (findItem (menu, 100002)->text, "User Bank 3");
    EXPECT_FALSE (findItem (menu, 100002)->isTicked);
    // Four bank items, one separator and 99 program items.
    EXPECT_EQ (itemTexts (menu).size(), 4 + 1 + 99);

    instrument.waitUntilIdle();
    takeReceived();
    // Picking a bank keeps the program, loads that slot into the edit buffer, and sends bank
    // select then program change.
    window.applyProgramSelectMenu (100002);

    EXPECT_EQ (model().getCurrentBank(), 2);
    EXPECT_EQ (model().getCurrentProgram(), 41);
    {
        const juce::ScopedLock sl (model().getLock());
        EXPECT_EQ (model().getProgramBank().getEditBuffer(), model().getBank (2).getSlot (41));
    }

    ASSERT_TRUE (instrument.waitForMessages (2));
    const auto received = takeReceived();
    ASSERT_GE (received.size(), 2u);
    // Bank-select controller 32 carries value 2 on channel 1, then program change 41 follows on
    // status 0xC0.
    EXPECT_EQ (received[0], cc (1, 32, 2));
    EXPECT_EQ (received[1], (Bytes { 0xC0, 41 }));

    // ID 1007 changes only the program, to 7, and leaves the bank at 2.
    window.applyProgramSelectMenu (1000 + 7);
    EXPECT_EQ (model().getCurrentBank(), 2);
    EXPECT_EQ (model().getCurrentProgram(), 7);
}

TEST_F (MainCompTest, CategoryForABankSlotChangesThatByteOnly)
{
    auto& window = openWindow();
    const auto before = [&]
    {
        const juce::ScopedLock sl (model().getLock());
        return model().getBank (3).getSlot (12);
    }();

    instrument.waitUntilIdle();
    std::vector<uint32_t> events;
    model().takeEvents (events);
    takeReceived();

    // Category item 8 writes 7 into byte 426 of bank 3, slot 12. Every other byte must stay as it
    // was.
    window.applyCategoryMenu (8, MainComp::categoryOfBankSlot, 3, 12);

    auto expected = before;
    expected[426] = 7;
    {
        const juce::ScopedLock sl (model().getLock());
        EXPECT_EQ (model().getBank (3).getSlot (12), expected);
    }

    model().takeEvents (events);
    // A category change on a bank slot posts no event and sends nothing to the instrument.
    EXPECT_TRUE (events.empty());
    EXPECT_TRUE (takeReceived().empty());

    // The same menu aimed at the edit buffer writes item minus one as well: 4 gives 3.
    window.applyCategoryMenu (4, MainComp::categoryOfEditBuffer, 0, 0);
    EXPECT_EQ (editBufferOf (model())[426], 3);
}

TEST_F (MainCompTest, PresetsMenuFillsOrInitialisesTheShownBank)
{
    auto& window = openWindow();

    model().setProgramIndex (2 * 99);   // U3
    auto menu = window.buildPresetsMenu();
    ASSERT_NE (findItem (menu, 99), nullptr);
    EXPECT_EQ (findItem (menu, 99)->text, "Initialize User Program Bank 3");
    EXPECT_EQ (findItem (menu, 100)->text, "User Bank 1");

    // ID 99 fills every slot of the shown user bank with the init program. Slots 0, 50 and 98 are
    // sampled.
    window.applyPresetsMenu (99);
    {
        const juce::ScopedLock sl (model().getLock());
        for (int p : { 0, 50, 98 })
            EXPECT_EQ (model().getBank (2).getSlot (p), DSI_Program::getInitProgram()) << p;
    }

    model().setProgramIndex (99);   // U2
    // ID 100 fills the shown bank with what loadFactoryBank(0) produces, here into U2.
    window.applyPresetsMenu (100);

    Bank_Program factory ("factory");
    factory.loadFactoryBank (0);
    {
        const juce::ScopedLock sl (model().getLock());
        EXPECT_EQ (model().getBank (1).getSlotBytes(), factory.getSlotBytes());
    }

    model().setProgramIndex (5 * 99);   // F2
    // A factory bank being shown removes the initialise item altogether.
    EXPECT_EQ (findItem (window.buildPresetsMenu(), 99), nullptr);
}

TEST_F (MainCompTest, MidiMenuItemsStartTheirTransfers)
{
    auto& window = openWindow();
    const auto menu = window.buildMidiTransferMenu();

    EXPECT_EQ (findItem (menu, 1)->text, "User Bank 1");
    EXPECT_EQ (findItem (menu, 8)->text, "Factory Bank 4");
    EXPECT_EQ (findItem (menu, 200)->text, "Receive All User Banks");
    EXPECT_EQ (findItem (menu, 250)->text, "Receive All Factory Banks");
    EXPECT_EQ (findItem (menu, 300)->text, "Transmit All User Banks");
    EXPECT_EQ (findItem (menu, 350)->text, "Transmit All Factory Banks");

    // Answering stops after the first program, so each receive started below stays open until
    // endTransfer.
    instrument.stopAnsweringProgramRequestsAfter (0);
    const std::vector<std::pair<int, int>> kinds { { 3, MidiCntrState::receiveOneBank }, { 200, MidiCntrState::receiveAllUserBanks },
                                                   { 250, MidiCntrState::receiveAllFactoryBanks } };

    for (const auto& [id, kind] : kinds)
    {
        window.applyMidiTransferMenu (id);
        EXPECT_EQ (model().getTransferKind(), kind) << id;
        EXPECT_TRUE (model().isBankReceiveMode()) << id;
        // Closes each transfer before the next one starts, so each item's kind is checked from a
        // fresh start.
        window.endTransfer();
    }
}

TEST_F (MainCompTest, BankFileMenuLoadsAndSavesUserBanks)
{
    auto& window = openWindow();
    ScriptedDialog dialog;
    const auto file = dataFolder.folder.getChildFile ("bank.syx");

    EXPECT_EQ (itemTexts (MainComp::buildBankFileMenu()),
               juce::StringArray ({ "Load Program Bank To Bank U1", "Load Program Bank To Bank U2", "Load Program Bank To Bank U3",
                                    "Load Program Bank To Bank U4", "---", "Save Program Bank U1", "Save Program Bank U2",
                                    "Save Program Bank U3", "Save Program Bank U4" }));

    {
        const juce::ScopedLock sl (model().getLock());
        for (int p = 0; p < 99; ++p)
            model().getBank (1).setSlot (p, patternRecord ((unsigned) p + 500).data(), 1024);
    }

    dialog.answer = file;
    // IDs 200 and up save a user bank and IDs 100 and up load one. The last digit picks the bank,
    // so 201 saves U2 and 103 loads U4.
    window.applyBankFileMenu (201);
    ASSERT_TRUE (file.existsAsFile());

    window.applyBankFileMenu (103);
    const juce::ScopedLock sl (model().getLock());
    // The file saved from U2 and loaded into U4 makes the two banks' slot bytes equal.
    EXPECT_EQ (model().getBank (3).getSlotBytes(), model().getBank (1).getSlotBytes());
}

TEST_F (MainCompTest, ReloadAndReceiveCommands)
{
    auto& window = openWindow();
    instrument.waitUntilIdle();
    takeReceived();

    // The receive command sends this one request, and nothing else is expected first.
    window.appBarCommand (MainComp::receiveCommand);
    ASSERT_TRUE (instrument.waitForMessages (1));
    EXPECT_EQ (takeReceived().front(), (Bytes { 0xF0, 0x01, 0x2A, 0x06, 0xF7 }));

    // The instrument's answer to the request must be in before the reload is counted.
    instrument.waitUntilIdle();
    std::vector<uint32_t> events;
    model().takeEvents (events);
    // Reloading posts a single edit-buffer event and sends no request.
    window.appBarCommand (MainComp::reloadCommand);
    model().takeEvents (events);
    EXPECT_EQ (events, std::vector<uint32_t> { SynthEvent::editBufferLoaded });
}

//==============================================================================
TEST_F (MainCompTest, ClosingTheWindowSavesItsLayoutAndLeavesTheModel)
{
    // The layout is written when the window is deleted, so the size set here is what the file must
    // hold.
    openWindow().setSize (1000, 640);
    main.reset();

    WindowLayoutFile::Layout saved;
    // The layout file lives in the plug-in settings folder under this name.
    ASSERT_TRUE (WindowLayoutFile::load (dataFolder.plugSettings ("pro12ltwh.dat"), saved));
    EXPECT_EQ (saved.mainBounds.getWidth(), 1000);
    EXPECT_EQ (saved.mainBounds.getHeight(), 640);

    // Events after the close reach no window.
    model().postEvent (SynthEvent::editBufferLoaded);
    pump();

    // A new window opens at the saved size.
    EXPECT_EQ (openWindow().getBounds().getWidth(), 1000);
    EXPECT_EQ (main->getHeight(), 640);
}

TEST_F (MainCompTest, ClosingTheWindowWhileAMenuIsOpen)
{
    auto& window = openWindow();
    window.setVisible (true);
    window.addToDesktop (0);

    // Queues the window's deletion for a moment when the menu's loop is running.
    juce::MessageManager::callAsync ([this] { main.reset(); });
    window.showEditMenu();

    // The window was deleted during showEditMenu. From here on only `main` may be checked, never
    // `window`.
    EXPECT_EQ (main, nullptr);
    pump();
}

TEST_F (MainCompTest, ClosingTheWindowWhileAFileDialogIsOpen)
{
    auto& window = openWindow();
    ScriptedDialog dialog;
    dialog.answer = dataFolder.folder.getChildFile ("never.syx");
    // The window is deleted from inside the dialog, before any file is chosen.
    dialog.whileOpen = [this] { main.reset(); };

    const auto before = editBufferOf (model());
    window.applyFileMenu (1);
    EXPECT_EQ (main, nullptr);
    EXPECT_EQ (editBufferOf (model()), before);

    // The bank-file load (ID 100) must also give up at once when its window is deleted during the
    // dialog.
    openWindow().applyBankFileMenu (100);
    EXPECT_EQ (main, nullptr);
}

//==============================================================================
TEST_F (MainCompTest, EditorFrameHoldsTheMainComponentAndItsSize)
{
    // The editor frame holds MainComp and takes its size. It is the only part here that goes
    // through the processor's own createEditor.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    auto& frame = dynamic_cast<VeltroAudioProcessorEditor&> (*editor);
    auto& content = frame.getMainComp();

    EXPECT_EQ (content.getParentComponent(), &frame);
    EXPECT_EQ (frame.getWidth(), content.getWidth());
    EXPECT_EQ (frame.getHeight(), content.getHeight());

    // A size MainComp asks for becomes the frame's.
    content.setSize (900, 500);
    // Only the change message resizes the frame. setSize alone changes just the content.
    content.sendSynchronousChangeMessage();
    EXPECT_EQ (frame.getWidth(), 900);
    EXPECT_EQ (frame.getHeight(), 500);

    // Dragging the corner is held at the limits.
    frame.getConstrainer().setBoundsForComponent (&frame, { 0, 0, 100, 100 }, false, false, true, true);
    // The frame's size limits are 454 × 298 at the least and 4000 × 1202 at the most. The content
    // is resized with the frame to fill it.
    EXPECT_EQ (frame.getWidth(), 454);
    EXPECT_EQ (frame.getHeight(), 298);
    frame.getConstrainer().setBoundsForComponent (&frame, { 0, 0, 5000, 5000 }, false, false, true, true);
    EXPECT_EQ (frame.getWidth(), 4000);
    EXPECT_EQ (frame.getHeight(), 1202);
    EXPECT_EQ (content.getBounds(), frame.getLocalBounds());
}

//==============================================================================
TEST_F (MainCompTest, InstrumentEventsMoveWheelsControlsAndSections)
{
    auto& window = openWindow();
    auto& strip = *window.getKeyboardStrip();
    auto& panel = *window.getEditorPanel();

    // A bend away from the wheel's rest (64), so that one left unshown would fail.
    model().postEvent (SynthEvent::controlChange (1, 1, 100));
    // The wheel shows the bend's top seven bits: 0x3000 = 12288, and 12288 / 128 = 96.
    model().postEvent (SynthEvent::pitchBend (1, 0x3000));
    model().postEvent (SynthEvent::controlChange (1, 7, 20));
    window.handleAsyncUpdate();
    EXPECT_EQ (strip.getModWheel().getValue(), 100);
    EXPECT_EQ (strip.getPitchWheel().getValue(), 96);

    // Handled in the order posted: the program load after a single value shows the buffer.
    auto* pitch = panel.groupsA[1]->findControl (0);
    ASSERT_NE (pitch, nullptr);
    model().postEvent (SynthEvent::parameterChanged (0, 30));
    window.handleAsyncUpdate();
    EXPECT_EQ (pitch->getValue(), 30);

    model().setParameterValue (0, 50);
    model().postEvent (SynthEvent::parameterChanged (0, 31));
    model().postEvent (SynthEvent::editBufferLoaded);
    window.handleAsyncUpdate();
    // The single value 31 arrives before the program load, so the load wins and the control shows
    // the buffer's 50.
    EXPECT_EQ (pitch->getValue(), 50);

    // Digit key 8 scrolls to the modulation section.
    model().postStateEvent (SynthEvent::keyCommand (734));
    window.handleAsyncUpdate();
    // Key 734 is the eighth digit key and goes to target 10. Target 10 lines up with groupsA[11],
    // the group scrolled to x = 0.
    EXPECT_EQ (panel.groupsA[11]->getX(), 0);

    // The status line is on the keyboard strip.
    model().postEvent (SynthEvent::globalDumpReceived);
    window.handleAsyncUpdate();
    EXPECT_EQ (strip.getStatusText(), MainComp::onlineText);
}

TEST_F (MainCompTest, SliderEventsShowWhatTheInstrumentSent)
{
    auto& window = openWindow();

    model().setSentSliderValue (MidiCntrState::sliderPressureId, 70);
    model().setSentSliderValue (MidiCntrState::slider1Id, 40);
    model().postEvent (SynthEvent::sliderChanged);
    window.handleAsyncUpdate();

    EXPECT_EQ (model().getSliderValue (MidiCntrState::slider1Id), 40);
    EXPECT_EQ (model().getSliderValue (MidiCntrState::sliderPressureId), 70);
    // Only the sliders the instrument sent are taken into the model. Slider 2 keeps 0.
    EXPECT_EQ (model().getSliderValue (MidiCntrState::slider2Id), 0);

    model().setParameterValue (MidiCntrState::sliderLatch2Id, 1);
    model().postEvent (SynthEvent::sliderLatch2Changed);
    window.handleAsyncUpdate();
    // The latch value is shown by the second control of the first group.
    EXPECT_EQ (window.getEditorPanel()->groupsA[0]->controls[1]->getValue(), 1);
}

TEST_F (MainCompTest, PanelAndKeyboardFollowTheSavedLayout)
{
    WindowLayoutFile::Layout layout;
    layout.mainBounds = { 0, 0, 1100, 800 };
    layout.panelScale = 0.8f;
    layout.keyboardScale = 1.0f;
    layout.keyboardBounds = { 0, 0, 1100, 20 };
    // The layout is saved before the window opens, so the window reads it as it is built.
    ASSERT_TRUE (WindowLayoutFile::save (dataFolder.plugSettings ("pro12ltwh.dat"), layout));

    auto& window = openWindow();
    auto& panel = *window.getEditorPanel();
    auto& strip = *window.getKeyboardStrip();

    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (0, 0, 1100, 800));
    // A panel scale of 0.8 gives 70 + 640 × 0.8 = 582, which matches the scale fit of the geometry
    // test.
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 1100, 582));
    EXPECT_EQ (panel.cornerButton->getPercent(), 80);
    EXPECT_EQ (strip.getY(), 582);
    EXPECT_EQ (strip.getHeight(), 172);

    // The bank panel reduces the editor panel to its top bar and gives its height back.
    window.showBankPanel (true);
    // With the bank panel shown, only the 54-pixel top bar is left. The keyboard strip moves up to
    // sit below the reference panel.
    EXPECT_EQ (panel.getHeight(), 54);
    EXPECT_EQ (strip.getY(), window.getReferencePanelBounds().getBottom());
    window.showBankPanel (false);
    EXPECT_EQ (panel.getHeight(), 582);
    EXPECT_EQ (strip.getY(), 582);

    // A wider window keeps the heights.
    window.setSize (1300, 800);
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 1300, 582));
    EXPECT_EQ (strip.getBounds().getY(), 582);
}

TEST_F (MainCompTest, CornerDragScalesThePanelWithinTheDisplayCap)
{
    auto& window = openWindow();
    auto& panel = *window.getEditorPanel();
    // A 1080-pixel display caps a long drag at 838, or 120 %.
    model().setDisplayArea ({ 0, 0, 1920, 1080 });

    juce::ChangeBroadcaster* heard = nullptr;
    struct Ear : juce::ChangeListener
    {
        explicit Ear (juce::ChangeBroadcaster*& h) : heardRef (h) {}
        void changeListenerCallback (juce::ChangeBroadcaster* source) override { heardRef = source; }
        juce::ChangeBroadcaster*& heardRef;
    } ear (heard);
    window.addChangeListener (&ear);

    // The window grows by exactly the panel's new height, with the strip placed straight under the
    // panel.
    window.cornerButtonChanged (5000);
    EXPECT_EQ (panel.getHeight(), 838);
    EXPECT_EQ (panel.cornerButton->getPercent(), 120);
    EXPECT_NEAR (model().getEditorScale(), 1.2f, 0.001f);
    EXPECT_EQ (window.getHeight(), window.getKeyboardStrip()->getHeight() + 838);
    EXPECT_EQ (window.getKeyboardStrip()->getY(), 838);

    // The window tells its listeners about its new size through an async change message.
    ASSERT_TRUE (pumpUntil ([&] { return heard == &window; }));
    window.removeChangeListener (&ear);

    // A tiny drag is raised to the 200-pixel floor.
    window.cornerButtonChanged (10);
    EXPECT_EQ (panel.getHeight(), 200);
}

TEST_F (MainCompTest, ChannelMenuUpdatesTheLabel)
{
    auto& window = openWindow();
    EXPECT_EQ (window.getEditorPanel()->appBar->channelLabel->getText(), "Chan: 1");
    window.applyChannelMenu (10);
    EXPECT_EQ (window.getEditorPanel()->appBar->channelLabel->getText(), "Chan: 10");
}

TEST_F (MainCompTest, VoiceParameterItemsScrollThePanel)
{
    auto& window = openWindow();
    auto& panel = *window.getEditorPanel();

    window.applyEditMenu (105);   // "VCA ... [5]": the feedback column
    // Voice items scroll by the same targets as the digit keys, so item 105 (target 5) puts
    // groupsA[6] at x = 0.
    EXPECT_EQ (panel.groupsA[6]->getX(), 0);
    window.applyEditMenu (108);   // "MODS ... [8]"
    EXPECT_EQ (panel.groupsA[11]->getX(), 0);
}

TEST_F (MainCompTest, FunctionButtonsReachTheirCommands)
{
    auto& window = openWindow();
    auto& appBar = *window.getEditorPanel()->appBar;

    instrument.waitUntilIdle();
    takeReceived();

    for (auto* button : appBar.functionButtons)
        if (button->getId() == MainComp::receiveCommand)
            window.kyrbutClicked (button);

    // The function button with the receive ID sends the same request as the receive command.
    ASSERT_TRUE (instrument.waitForMessages (1));
    EXPECT_EQ (takeReceived().front(), (Bytes { 0xF0, 0x01, 0x2A, 0x06, 0xF7 }));

    for (auto* button : appBar.functionButtons)
        if (button->getId() == MainComp::banksCommand)
            window.kyrbutClicked (button);

    // A section tab, below, closes the bank panel that this button opened.
    EXPECT_TRUE (window.isBankPanelShown());

    // A section tab closes the bank panel.
    window.kyrbutClicked (appBar.tabs[3]);
    EXPECT_FALSE (window.isBankPanelShown());
}

//==============================================================================
TEST_F (MainCompTest, MidiSetUpCoversTheWindowShowsTheStatusAndClosesOnOk)
{
    // Waits for the opening's request to be answered, so the later check sees a status won back
    // from offline.
    auto& window = openWindow();
    ASSERT_TRUE (pumpUntil ([&] { return window.getStatusText() == MainComp::onlineText; }));

    window.appBarCommand (MainComp::midiCommand);
    auto* setup = window.getMidiSetup();
    ASSERT_NE (setup, nullptr);
    EXPECT_EQ (setup->getBounds(), window.getLocalBounds());
    // The set-up fills the whole window and opens with the simulated instrument's port selected.
    EXPECT_EQ (setup->getSelectedInputName(), SimulatedInstrument::deviceName);

    // Opening asks the instrument again: off-line until it answers.
    ASSERT_TRUE (pumpUntil ([&] { return setup->getStatusLine().getText() == MainComp::onlineText; }));

    window.setSize (1000, 700);
    EXPECT_EQ (setup->getBounds(), window.getLocalBounds());

    // OK, as the set-up reports it.
    const auto portFile = dataFolder.plugSettings ("pro12plports.dat");
    portFile.deleteFile();
    // Command 203 is the set-up's OK. It closes the set-up and writes the port file, which was
    // deleted just before so that the check is meaningful.
    window.handleMidiSetupCommand (203, 0);
    EXPECT_FALSE (window.isMidiSetupShown());
    EXPECT_TRUE (portFile.existsAsFile());
    pump();
}

TEST_F (MainCompTest, WriteDialogBlocksOtherPanelsAndWritesTheEditBuffer)
{
    auto& window = openWindow();
    setEditBuffer (model(), namedRecord (21, "To Be Written"));

    window.appBarCommand (MainComp::writeCommand);
    auto* dialog = window.getWriteDialog();
    ASSERT_NE (dialog, nullptr);
    // The write dialog sits just below the top bar.
    EXPECT_EQ (dialog->getY(), MainComp::topBarHeight);

    // While the write dialog is open, none of these commands may open its panel.
    for (auto id : { MainComp::midiCommand, MainComp::banksCommand, MainComp::aboutCommand })
        window.appBarCommand (id);

    EXPECT_FALSE (window.isMidiSetupShown());
    EXPECT_FALSE (window.isBankPanelShown());
    EXPECT_FALSE (window.isAboutShown());

    dialog->getLcd().setPosition (1, 12);
    instrument.waitUntilIdle();
    takeReceived();

    // Writing stores the edit buffer at the LCD's bank and program, 1 and 12, on the instrument.
    // It also makes that the current bank and program.
    window.kyrbutClicked (&dialog->getWriteButton());
    EXPECT_FALSE (window.isWriteDialogShown());
    EXPECT_EQ (model().getCurrentBank(), 1);
    EXPECT_EQ (model().getCurrentProgram(), 12);

    ASSERT_TRUE (instrument.waitUntilIdle());
    EXPECT_EQ (instrument.getProgram (1, 12), namedRecord (21, "To Be Written"));
    pump();
}

TEST_F (MainCompTest, MessageBoxOkAndCancelTakeTheOneClosePath)
{
    auto& window = openWindow();

    // The message box runs modally, so it must be closed through its own buttons.
    window.showMessage ("Hello");
    ASSERT_TRUE (window.isMessageShown());
    EXPECT_TRUE (window.getMessageBox()->isCurrentlyModal());

    // A real click: the box's own button calls while the box goes.
    WidgetTestSupport::click (window.getMessageBox()->getOkButton(), 5, 5);
    EXPECT_FALSE (window.isMessageShown());

    window.showMessage ("Again");
    // Cancel goes through the same close as OK and leaves no box behind.
    window.kyrbutClicked (&window.getMessageBox()->getCancelButton());
    EXPECT_FALSE (window.isMessageShown());
    pump();
}

TEST_F (MainCompTest, AboutPanelOpensModalAndClosesOnItsMessage)
{
    auto& window = openWindow();

    // File menu item 3 is About.
    window.applyFileMenu (3);
    auto* about = window.getAboutPanel();
    ASSERT_NE (about, nullptr);
    EXPECT_TRUE (about->isCurrentlyModal());
    EXPECT_EQ (about->getBounds(), window.getLocalBounds());
    // The about box is centred across the window's width.
    EXPECT_EQ (about->getBoxBounds().getX(), (window.getWidth() - AboutPanel::boxWidth) / 2);

    // The about panel's change message is its request to close.
    window.changeListenerCallback (about);
    EXPECT_FALSE (window.isAboutShown());
    pump();
}

TEST_F (MainCompTest, ConnectionCheckEndsWithTheWindow)
{
    auto& window = openWindow();
    window.appBarCommand (MainComp::midiCommand);
    // Command 211 from the set-up starts a connection scan.
    window.handleMidiSetupCommand (211, 0);
    EXPECT_TRUE (model().isScanActive());
    ASSERT_NE (window.getConnectionCheck(), nullptr);

    // Deleting the window must stop the scan it started.
    main.reset();
    EXPECT_FALSE (model().isScanActive());
    pump();
}

TEST_F (MainCompTest, MenuButtonShowsTheLibrarianAndItsCloseToolHidesIt)
{
    auto& window = openWindow();

    // A change message from the panel's menu button opens the librarian window.
    window.changeListenerCallback (window.getEditorPanel()->menuButton.get());
    auto* librarian = window.getLibraryWindow();
    ASSERT_NE (librarian, nullptr);
    EXPECT_TRUE (librarian->isVisible());
    EXPECT_TRUE (librarian->isAlwaysOnTop());
    // The librarian opens always on top, with 1000 × 620 content.
    EXPECT_EQ (librarian->getContent().getWidth(), 1000);
    EXPECT_EQ (librarian->getContent().getHeight(), 620);

    // The top bar's hidden tool is ignored; the librarian's own hides the window.
    window.winToolCommand (window.getEditorPanel()->appBar->windowTools.get(), 122);
    EXPECT_TRUE (librarian->isVisible());
    window.winToolCommand (&librarian->getContent().getCloseButton(), 122);
    EXPECT_FALSE (librarian->isVisible());

    // Shown again, the same window.
    window.showLibraryWindow();
    EXPECT_EQ (window.getLibraryWindow(), librarian);
    EXPECT_TRUE (librarian->isVisible());
}

TEST_F (MainCompTest, GridRowPickSelectsOnTheInstrumentOrLoadsTheStoredCopy)
{
    auto& window = openWindow();
    // A grid built apart from the window, with the window as its listener, so row picks reach it
    // exactly as from the bank browser.
    KyrGrid grid (&model());
    grid.addListener (&window);
    grid.setList (KyrGrid::bankList, 2);

    instrument.waitUntilIdle();
    takeReceived();

    // Picking a row selects that bank and program on the instrument: bank select, then program
    // change.
    grid.selectRow (5);
    EXPECT_EQ (model().getCurrentBank(), 2);
    EXPECT_EQ (model().getCurrentProgram(), 5);
    ASSERT_TRUE (instrument.waitForMessages (2));
    auto received = takeReceived();
    EXPECT_EQ (received[0], cc (1, 32, 2));
    EXPECT_EQ (received[1], (Bytes { 0xC0, 5 }));

    // "Use Loaded Data": the edit buffer takes the stored slot and nothing is sent.
    {
        const juce::ScopedLock sl (model().getLock());
        model().getBank (2).setSlot (9, patternRecord (99).data(), 1024);
    }

    // With "Use Loaded Data" on, a pick loads the stored slot into the edit buffer and sends
    // nothing.
    model().setUseLoadedData (true);
    grid.selectRow (9);
    EXPECT_EQ (editBufferOf (model()), patternRecord (99));
    EXPECT_EQ (model().getCurrentProgram(), 9);
    instrument.waitUntilIdle();
    EXPECT_TRUE (takeReceived().empty());
    model().setUseLoadedData (false);
}

TEST_F (MainCompTest, ClosingTheWindowLeavesNoNoteHanging)
{
    auto& window = openWindow();
    instrument.waitUntilIdle();
    takeReceived();

    // A pressed key sends a note-on, status 0x90 on channel 1.
    window.getKeyboardStrip()->getPiano().getKey (10).press (100);
    ASSERT_TRUE (instrument.waitForMessages (1));
    const auto noteOn = takeReceived().front();
    ASSERT_EQ (noteOn[0], 0x90);

    // Deleting the window while the key is held must release it.
    main.reset();
    ASSERT_TRUE (instrument.waitForMessages (1));
    const auto after = takeReceived();
    ASSERT_FALSE (after.empty());
    // Masks off the channel bits, so any note-off status counts as long as it is for the same
    // note.
    EXPECT_EQ (after.back()[0] & 0xF0, 0x80);
    EXPECT_EQ (after.back()[1], noteOn[1]);
}

TEST_F (MainCompTest, BankBrowserShowsTheCurrentBankAndPicksThroughTheWindow)
{
    auto& window = openWindow();
    // A taller window gives the browser room for its grid.
    window.setSize (1200, 882);
    model().setProgramIndex (1 * 99 + 40);

    window.showBankPanel (true);
    auto& browser = *window.getBankBrowser();
    auto& grid = *browser.getGrid();

    // The browser covers the strip under the top bar; the keyboard sits below it.
    EXPECT_TRUE (browser.isVisible());
    // The browser starts below the 54-pixel top bar, and the keyboard strip follows its bottom
    // edge.
    EXPECT_EQ (browser.getBounds(), juce::Rectangle<int> (0, 54, 1200, 882 - 74));
    EXPECT_EQ (window.getEditorPanel()->getHeight(), 54);
    EXPECT_EQ (window.getKeyboardStrip()->getY(), browser.getBottom());
    EXPECT_EQ (grid.getListKind(), (int) KyrGrid::bankList);
    EXPECT_EQ (grid.getListIndex(), 1);
    // Index 1 × 99 + 40 shows bank 1, and the grid's visible rows include the selected row 40.
    EXPECT_EQ (grid.getSelectedRow(), 40);
    EXPECT_LE (grid.getTopRow(), 40);
    EXPECT_GT (grid.getTopRow() + grid.getVisibleRows(), 40);

    instrument.waitUntilIdle();
    takeReceived();

    // A bank button takes that bank, keeps the program and selects it on the instrument.
    browser.kyrbutClicked (browser.getBankButton (3));
    // The bank change goes through the window, so the test waits for it. The program stays at 40.
    ASSERT_TRUE (pumpUntil ([&] { return model().getCurrentBank() == 3; }));
    EXPECT_EQ (model().getCurrentProgram(), 40);
    ASSERT_TRUE (instrument.waitForMessages (2));
    const auto received = takeReceived();
    EXPECT_EQ (received[0], cc (1, 32, 3));
    EXPECT_EQ (received[1], (Bytes { 0xC0, 40 }));

    // The switch sets the model's flag from what it shows, never toggles it.
    // Two quick messages arrive merged: the flag still follows the switch.
    browser.getUseLoadedDataSwitch()->setOn (true);
    // Both messages for one change of the switch must leave the flag on. A toggle on each message
    // would have turned it back off.
    browser.changeListenerCallback (browser.getUseLoadedDataSwitch());
    browser.changeListenerCallback (browser.getUseLoadedDataSwitch());
    ASSERT_TRUE (pumpUntil ([&] { return model().getUseLoadedData(); }));
    model().setUseLoadedData (false);

    // OK closes the browser and gives the panel its height back.
    const auto panelHeight = window.getEditorPanel()->getHeight();
    // OK closes the browser and gives the panel back its height from before the browser was shown.
    window.kyrbutClicked (browser.getOkButton());
    EXPECT_FALSE (window.isBankPanelShown());
    EXPECT_FALSE (browser.isVisible());
    EXPECT_GT (window.getEditorPanel()->getHeight(), panelHeight);
    EXPECT_EQ (window.getKeyboardStrip()->getY(), window.getEditorPanel()->getBottom());
}
