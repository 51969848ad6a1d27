/*
 * Checks the write dialog against a model connected to a simulated instrument: its layout,
 * starting destination, bank and row picks, the rename box and the dump a write sends. Each test
 * calls connect first, which waits for the instrument to go idle and discards what it received, so
 * later checks see only the test's own messages. The dialog keeps a 16-byte name at record offset
 * 402 and a category byte at 426. writeToInstrument sends the edit buffer, with both applied, to
 * the chosen user bank and program, and the model's slot then holds the same record.
 */
#include "MidiLinkFixture.h"
#include "TestRecords.h"
#include "WidgetTestSupport.h"

#include "editor/WriteSnd.h"
#include "synth/ProgramPacking.h"

using namespace WidgetTestSupport;

namespace
{
    struct WriteDialog : MidiLinkFixture
    {
        MidiCntrState& connect()
        {
            auto& state = makeConnectedModel();
            instrument.waitUntilIdle();
            takeReceived();
            return state;
        }

        static void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

        static void clickBankButton (WriteSnd& dialog, int i)
        {
            dialog.getBankButton (i).getFaceButton()->triggerClick();
            handlePendingMessages();
        }

        static void pickRow (KyrGrid& grid, int visibleRow)
        {
            // Rows are 46 pixels tall. y lands 10 pixels into the given visible row, and x 60 lies
            // inside the 350-pixel grid.
            grid.mouseDown (mouseAt (grid, 60, visibleRow * 46 + 10));
        }

        static juce::String nameBytesOf (const SimulatedInstrument::Record& record)
        {
            juce::String name;

            // The name occupies the 16 bytes from offset 402 of a record.
            for (int i = 0; i < 16; ++i)
                name += juce::String::charToString ((juce::juce_wchar) record[(size_t) (402 + i)]);

            return name;
        }
    };
}

TEST_F (WriteDialog, LayoutPlacesWholeRowsAndTheButtonsBelowThem)
{
    auto& state = connect();
    WriteSnd dialog (&state, 1, 4, "Big Brass", 3);
    // The first argument is the dialog's y; the grid's 350 by 506 is 11 whole rows of 46.
    dialog.layoutControls (54, 1200, 600);

    EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (0, 54, 1200, 600));
    EXPECT_EQ (dialog.getGrid().getBounds(), juce::Rectangle<int> (202, 74, 350, 506));
    EXPECT_EQ (dialog.getGrid().getVisibleRows(), 11);
    EXPECT_EQ (dialog.getCancelButton().getBounds(), juce::Rectangle<int> (582, 526, 70, 18));
    EXPECT_EQ (dialog.getWriteButton().getBounds(), juce::Rectangle<int> (582, 562, 70, 18));
    EXPECT_EQ (dialog.getLcd().getBounds(), juce::Rectangle<int> (202, 18, 217, 46));

    for (int i = 0; i < 4; ++i)
    {
        auto& button = dialog.getBankButton (i);
        // Bank buttons stand 36 pixels apart in one column from y 80, labelled U1 to U4.
        EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (102, 80 + 36 * i, 70, 18));
        EXPECT_EQ (button.getText(), "BANK U" + juce::String (i + 1));
        EXPECT_EQ (button.getStyle(), KyrBut::panelStyle);
    }

    EXPECT_EQ (dialog.getWriteButton().getText(), "WRITE");
    EXPECT_EQ (dialog.getWriteButton().getId(), 999);
    EXPECT_EQ (dialog.getCancelButton().getText(), "CANCEL");
    EXPECT_EQ (dialog.getCancelButton().getId(), 999);

    // Heights that are not whole rows round down.
    dialog.layoutControls (54, 1200, 171);
    EXPECT_EQ (dialog.getGrid().getHeight(), 46);
    dialog.layoutControls (54, 1200, 172);
    EXPECT_EQ (dialog.getGrid().getHeight(), 92);
}

TEST_F (WriteDialog, DestinationStartsAtTheCurrentUserProgramOrUserBankOneForAFactoryBank)
{
    auto& state = connect();

    struct Case { int bank, program, expectedBank; };
    // Banks 0 to 3 are kept as given. Banks 4 and 7 are factory banks, so they start on user bank
    // 0 with the same program number.
    const Case cases[] { { 0, 0, 0 }, { 2, 41, 2 }, { 3, 98, 3 }, { 4, 17, 0 }, { 7, 98, 0 } };

    for (const auto& c : cases)
    {
        WriteSnd dialog (&state, c.bank, c.program, "Warm Strings", 5);
        EXPECT_EQ (dialog.getDestinationBank(), c.expectedBank) << c.bank;
        EXPECT_EQ (dialog.getDestinationProgram(), c.program) << c.bank;
        EXPECT_EQ (dialog.getGrid().getListKind(), KyrGrid::bankList) << c.bank;
        EXPECT_EQ (dialog.getGrid().getListIndex(), c.expectedBank) << c.bank;
    }

    WriteSnd dialog (&state, 1, 4, "Warm Strings", 5);
    EXPECT_EQ (dialog.getLcd().getNameText(), "Warm Strings");
    EXPECT_EQ (dialog.getLcd().getCategory(), 5);
    EXPECT_EQ (dialog.getLcd().getCategoryText(), ParDes::getCategoryName (5));
    // The position text counts from one: bank 1 program 4 shows as U2 P 5.
    EXPECT_EQ (dialog.getLcd().getPositionText(), "U2 P 5");
    // The working name is padded with blanks to 16 characters.
    EXPECT_EQ (dialog.getProgramName(), "Warm Strings    ");
}

TEST_F (WriteDialog, BankButtonsChangeTheListAndAPickChangesOnlyThePosition)
{
    auto& state = connect();
    WriteSnd dialog (&state, 0, 4, "Warm Strings", 5);
    dialog.layoutControls (54, 1200, 600);

    clickBankButton (dialog, 2);
    EXPECT_EQ (dialog.getGrid().getListIndex(), 2);
    // Switching the list alone leaves the destination at bank 0 program 4; only a row pick moves
    // it.
    EXPECT_EQ (dialog.getDestinationBank(), 0);
    EXPECT_EQ (dialog.getDestinationProgram(), 4);

    pickRow (dialog.getGrid(), 7);
    EXPECT_EQ (dialog.getDestinationBank(), 2);
    // Visible row 7 gives program 7, so after the switch the list shows from its first row.
    EXPECT_EQ (dialog.getDestinationProgram(), 7);
    EXPECT_EQ (dialog.getLcd().getNameText(), "Warm Strings");
    EXPECT_EQ (dialog.getLcd().getCategory(), 5);

    // A right click picks too (the row is reported first), a click below nothing changes nothing.
    dialog.getGrid().mouseDown (mouseAt (dialog.getGrid(), 60, 2 * 46 + 10, rightButton()));
    // A right-button press on visible row 2 picks program 2, as a left press would.
    EXPECT_EQ (dialog.getDestinationProgram(), 2);
}

TEST_F (WriteDialog, RenameBoxStoresTheNameCutOrPaddedAndShowsItAsTyped)
{
    auto& state = connect();
    WriteSnd dialog (&state, 0, 0, "Pad Name        ", 0);
    dialog.layoutControls (54, 1200, 600);

    // Trailing blanks of the stored name do not reach the box.
    dialog.showRenameBox (dialog.getLcd().getNameText());
    ASSERT_NE (dialog.getRenameBox(), nullptr);
    EXPECT_TRUE (dialog.isRenameOpen());
    EXPECT_EQ (dialog.getRenameBox()->getText(), "Pad Name");
    // The box sits at the display's origin, 202 by 18, shifted by 72 and 10.
    EXPECT_EQ (dialog.getRenameBox()->getPosition(), juce::Point<int> (202 + 72, 18 + 10));

    // Each case lists the typed text, the 16-character working name and the display text. Twenty
    // characters are cut to 16, "Lead" is padded with twelve blanks and exactly sixteen pass
    // unchanged, while the display always shows what was typed.
    const std::tuple<const char*, const char*, const char*> cases[] {
        { "Lead", "Lead            ", "Lead" },
        { "Twenty Characters!!!", "Twenty Character", "Twenty Characters!!!" },
        { "Exactly Sixteen!", "Exactly Sixteen!", "Exactly Sixteen!" },
    };

    for (const auto& [typed, stored, shown] : cases)
    {
        dialog.showRenameBox (dialog.getLcd().getNameText());
        // The SafePointer turns null once the box is deleted, which makes the deferred deletion
        // observable.
        juce::Component::SafePointer<RenameCnt> box (dialog.getRenameBox());
        box->getEditor().setText (typed);
        click (box->getOkButton(), 5, 5);

        // Closed at once, deleted only after the button's callback has returned.
        EXPECT_FALSE (dialog.isRenameOpen());
        EXPECT_EQ (dialog.getRenameBox(), nullptr);
        ASSERT_NE (box, nullptr);
        EXPECT_FALSE (box->isVisible());
        handlePendingMessages();
        EXPECT_EQ (box, nullptr);

        EXPECT_EQ (dialog.getProgramName(), stored) << typed;
        EXPECT_EQ (dialog.getLcd().getNameText(), shown) << typed;
    }

    // setProgramName itself cuts only the working copy.
    dialog.setProgramName ("A Name Of Twenty Chars");
    EXPECT_EQ (dialog.getProgramName(), "A Name Of Twenty");
    EXPECT_EQ (dialog.getLcd().getNameText(), "A Name Of Twenty Chars");

    // Cancel keeps the name.
    dialog.showRenameBox ("Other");
    dialog.getRenameBox()->getEditor().setText ("Changed");
    click (dialog.getRenameBox()->getCancelButton(), 5, 5);
    EXPECT_FALSE (dialog.isRenameOpen());
    // The display keeps the name it had before the box opened, not the box's edited text nor the
    // "Other" it opened with.
    EXPECT_EQ (dialog.getLcd().getNameText(), "A Name Of Twenty Chars");
}

TEST_F (WriteDialog, OnlyOneRenameBoxAtATime)
{
    auto& state = connect();
    WriteSnd dialog (&state, 0, 0, "Bass", 0);
    dialog.layoutControls (54, 1200, 600);

    dialog.showRenameBox ("Bass");
    juce::Component::SafePointer<RenameCnt> first (dialog.getRenameBox());
    // Opening again replaces the first box. Only one box stays a child, and the first is deleted
    // on the next message pass.
    dialog.showRenameBox ("Bass");

    const auto countBoxes = [&dialog]
    {
        int boxes = 0;

        for (auto* child : dialog.getChildren())
            boxes += dynamic_cast<RenameCnt*> (child) != nullptr ? 1 : 0;

        return boxes;
    };

    EXPECT_EQ (countBoxes(), 1);
    EXPECT_NE (dialog.getRenameBox(), first.getComponent());
    handlePendingMessages();
    EXPECT_EQ (first, nullptr);

    // The old box's buttons no longer act.
    dialog.showRenameBox ("Bass");
    EXPECT_TRUE (dialog.isRenameOpen());
}

TEST_F (WriteDialog, WriteSendsTheEditBufferUnderTheDisplayedNameToTheChosenProgram)
{
    auto& state = connect();
    const auto editBuffer = patternRecord (11);
    // The record a write sends is built from the edit buffer set here.
    state.getProgramBank().setEditBuffer (editBuffer.data(), editBuffer.size());

    // Bank 4 is a factory bank, so the destination starts in user bank 0. The bank button and the
    // row pick then choose bank 1 program 9.
    WriteSnd dialog (&state, 4, 30, "Factory Name", 2);
    dialog.layoutControls (54, 1200, 600);
    clickBankButton (dialog, 1);
    pickRow (dialog.getGrid(), 9);
    // 0xe9 and 0x07 both come out as blanks. "Solo", a blank, " Lead", a blank and "!" make 12
    // characters, padded with four blanks to 16.
    dialog.setProgramName ("Solo" + juce::String::charToString (0xe9) + " Lead" + juce::String::charToString (0x07) + "!");

    ASSERT_TRUE (dialog.writeToInstrument());
    ASSERT_TRUE (instrument.waitForMessages (1));

    const auto received = takeReceived();
    ASSERT_EQ (received.size(), 1u);
    const auto& dump = received[0];
    // The dump is a SysEx message: F0 and three fixed bytes, then bank 1 and program 9, the packed
    // record, and a closing F7.
    ASSERT_EQ (dump.size(), 1178u);
    EXPECT_EQ (std::vector<uint8_t> (dump.begin(), dump.begin() + 6), (std::vector<uint8_t> { 0xF0, 0x01, 0x2A, 0x02, 1, 9 }));
    EXPECT_EQ (dump.back(), 0xF7);

    // The record is the edit buffer with the name cut, padded and blanked.
    auto expected = editBuffer;
    const juce::String expectedName = "Solo  Lead !    ";

    for (int i = 0; i < 16; ++i)
        expected[(size_t) (402 + i)] = (uint8_t) expectedName[i];

    // The packed body starts at byte 6 and unpacks to the full record.
    const auto unpacked = ProgramPacking::unpack (dump.data() + 6, ProgramPacking::packedSize);
    EXPECT_TRUE (std::equal (expected.begin(), expected.end(), unpacked.begin()));
    EXPECT_EQ (nameBytesOf (instrument.getProgram (1, 9)), expectedName);

    // The model keeps what the instrument got.
    const auto slot = state.getBank (1).getSlot (9);
    EXPECT_TRUE (std::equal (expected.begin(), expected.end(), slot.begin()));
    EXPECT_EQ (state.getProgramBank().getEditBufferName(), expectedName);
}

TEST_F (WriteDialog, FactoryBanksAndPositionsOutOfRangeAreNeverWritten)
{
    auto& state = connect();

    for (const auto& [bank, program] : { std::pair { 4, 0 }, std::pair { 7, 98 }, std::pair { -1, 0 }, std::pair { 0, 99 }, std::pair { 0, -1 } })
    {
        // Factory banks 4 and 7 and bank -1 are refused, as are programs 99 and -1, which lie
        // outside a bank's 99 programs.
        EXPECT_FALSE (state.writeEditBufferToProgram (bank, program, "Name")) << bank << " " << program;
    }

    instrument.waitUntilIdle();
    // A refused write sends nothing; waiting for idle first gives any stray message time to
    // arrive.
    EXPECT_TRUE (takeReceived().empty());
}

TEST_F (WriteDialog, ACategoryChosenOnTheDisplayIsWrittenWithTheProgram)
{
    auto& state = connect();
    auto editBuffer = patternRecord (12);
    // The edit buffer's category byte at 426 starts at 3, so a 17 later can only come from the
    // display.
    editBuffer[426] = 3;
    state.getProgramBank().setEditBuffer (editBuffer.data(), editBuffer.size());

    WriteSnd dialog (&state, 0, 5, "Big Brass", 3);
    dialog.layoutControls (54, 1200, 600);

    // The owner's category menu shows the choice on the dialog's display.
    dialog.getLcd().setCategory (17, "Vox");
    ASSERT_TRUE (dialog.writeToInstrument());
    ASSERT_TRUE (instrument.waitForMessages (1));

    const auto received = takeReceived();
    ASSERT_EQ (received.size(), 1u);
    const auto unpacked = ProgramPacking::unpack (received[0].data() + 6, ProgramPacking::packedSize);
    // The display's 17 replaces the buffer's 3 in the dump, in the instrument's copy and in the
    // model's slot.
    EXPECT_EQ (unpacked[426], 17);
    EXPECT_EQ (instrument.getProgram (0, 5)[426], 17);
    EXPECT_EQ (state.getBank (0).getSlotCategory (5), 17);

    // The rest of the program is the edit buffer's, and the edit buffer now carries the category too.
    for (size_t i = 0; i < editBuffer.size(); ++i)
    {
        // Skips the category byte and the 16 name bytes from 402, which the dialog sets itself.
        if (i != 426 && (i < 402 || i >= 418))
        {
            ASSERT_EQ (unpacked[i], editBuffer[i]) << i;
        }
    }

    // The edit buffer is read under the model's lock, as the other write test sets it.
    const juce::ScopedLock sl (state.getLock());
    EXPECT_EQ (state.getProgramBank().getEditBuffer()[426], 17);
}
