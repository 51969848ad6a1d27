/*
 * Checks the SEND command of the app bar. Each item of its menu first makes a program current in
 * the edit buffer, then the edit buffer goes to the simulated instrument as one SysEx dump. SetUp
 * gives the edit buffer and slot 3 records with different names, so the name the window shows and
 * the bytes the instrument gets reveal which item acted. A program that arrives from the
 * instrument is not echoed back, and with the output closed an item still acts but sends nothing.
 */
#include "MainWindowFixture.h"
#include "TestRecords.h"

#include "editor/AppBar.h"
#include "synth/ProgramPacking.h"
#include "widgets/LCD_Comp.h"

#include <gtest/gtest.h>

namespace
{
    // Copies the pattern record for the seed and overwrites its 16 name bytes at offset 402 with
    // the name, padded with spaces: "Host Slot" fills 9 bytes and 7 spaces, and only the first 16
    // characters of a longer name are used.
    Bank_Program::Record named (unsigned seed, const char* name)
    {
        auto record = patternRecord (seed);
        const auto text = juce::String (name).paddedRight (' ', 16);

        for (int i = 0; i < 16; ++i)
            record[(size_t) (402 + i)] = (uint8_t) text[i];

        return record;
    }

    class SendCommand : public MainWindowFixture
    {
    protected:
        void SetUp() override
        {
            makeConnectedProcessor();
            openWindowOnline();

            const juce::ScopedLock sl (model().getLock());
            auto& programBank = model().getProgramBank();
            // The edit buffer and slot 3 are written under the model's lock, and slot 3 is made
            // current so that an item loading from the slot has this record to take.
            programBank.setEditBuffer (editBuffer.data(), editBuffer.size());
            programBank.setSlot (slot, slotRecord.data(), slotRecord.size());
            model().setCurrentSlot (slot);
        }

        Bank_Program::Record editBufferNow()
        {
            const juce::ScopedLock sl (model().getLock());
            return model().getProgramBank().getEditBuffer();
        }

        /** SEND through its button and menu, choosing the item of that id; returns once
            the window has shown the program the item made current. */
        void send (int itemId, const Bank_Program::Record& expected)
        {
            // The script answers the popup with the item id. Clearing shown makes the wait below
            // see this menu, not one from an earlier send.
            menus.script = [itemId] (const juce::PopupMenu&) { return itemId; };
            menus.shown.clear();
            clickFunctionButton (window->getEditorPanel()->appBar->sendButtonIndex);

            // The name is read back from the expected record's name bytes with trailing spaces
            // trimmed, and the wait ends only once the LCD shows it, so the item's action has
            // reached the window. A timeout fails through the ASSERT.
            const auto name = juce::String (reinterpret_cast<const char*> (expected.data() + 402), 16).trimEnd();
            ASSERT_TRUE (pumpUntil ([&] { return ! menus.shown.empty()
                                                 && window->getEditorPanel()->lcd->getNameText().trimEnd() == name; }));
        }

        const Bank_Program::Record editBuffer = named (21, "Edit Buffer");
        const Bank_Program::Record slotRecord = named (22, "Host Slot");
        static constexpr int slot = 3;
    };
}

TEST_F (SendCommand, EachItemTransmitsTheEditBufferItMadeCurrentAsOneDump)
{
    struct Case
    {
        int id;
        const char* itemPrefix;
        bool fromSlot;
    };

    const Case cases[] { { 1, "Current Preset: ", false }, { 2, "FX Bank Preset: ", true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.itemPrefix);
        const auto& expected = c.fromSlot ? slotRecord : editBuffer;
        {
            const juce::ScopedLock sl (model().getLock());
            // Restoring the edit buffer before each case means the second case can reach
            // slotRecord only by loading slot 3.
            model().getProgramBank().setEditBuffer (editBuffer.data(), editBuffer.size());
        }

        send (c.id, expected);
        ASSERT_EQ (menus.shown.size(), 1u);
        EXPECT_TRUE (menus.shown[0][c.id - 1].startsWith (c.itemPrefix)) << menus.shown[0][c.id - 1];

        // The item's own action came first: the edit buffer is the program it names.
        EXPECT_EQ (editBufferNow(), expected);

        // Waiting for idle, pumping, then waiting again gives any later message time to arrive, so
        // the byte count shows that exactly one dump went out.
        ASSERT_TRUE (instrument.waitUntilIdle());
        pump (20);
        ASSERT_TRUE (instrument.waitUntilIdle());
        EXPECT_EQ (instrument.getNumBytesReceived(), ProgramPacking::editBufferDumpSize);

        const auto received = takeReceived();
        ASSERT_EQ (received.size(), 1u);
        const auto& dump = received[0];
        ASSERT_EQ (dump.size(), ProgramPacking::editBufferDumpSize);
        // A SysEx frame: F0 opens it, three header bytes follow, then the packed program from
        // offset 4, and F7 closes it.
        EXPECT_EQ (std::vector<uint8_t> (dump.begin(), dump.begin() + 4), (std::vector<uint8_t> { 0xF0, 0x01, 0x2A, 0x03 }));
        EXPECT_EQ (dump.back(), 0xF7);
        EXPECT_EQ (ProgramPacking::unpack (dump.data() + 4, ProgramPacking::packedSize), expected);

        // The instrument plays it from its edit buffer.
        EXPECT_EQ (instrument.getEditBuffer(), expected);
    }
}

TEST_F (SendCommand, AProgramTheInstrumentSentGoesBackOnlyOnSend)
{
    const auto fromInstrument = named (23, "From Synth");
    instrument.setEditBuffer (fromInstrument);
    instrument.sendEditBufferDump();
    ASSERT_TRUE (pumpUntil ([&] { return editBufferNow() == fromInstrument; }));
    pump (20);
    ASSERT_TRUE (instrument.waitUntilIdle());
    // The received program reached the edit buffer, yet nothing went back to the instrument.
    EXPECT_TRUE (takeReceived().empty());

    // Clearing the instrument's edit buffer makes the check below prove that the program came from
    // this send.
    instrument.setEditBuffer ({});
    send (1, fromInstrument);
    ASSERT_TRUE (instrument.waitForMessages (1));
    EXPECT_EQ (instrument.getEditBuffer(), fromInstrument);
}

TEST_F (SendCommand, NothingGoesOutWhileTheOutputIsClosedButTheItemStillActs)
{
    // Selecting output 0 leaves the MIDI output closed, as asserted next.
    model().selectMidiOutput (0);
    ASSERT_FALSE (model().getPorts().isOutputOpen());

    send (2, slotRecord);
    EXPECT_EQ (editBufferNow(), slotRecord);

    pump (20);
    ASSERT_TRUE (instrument.waitUntilIdle());
    EXPECT_EQ (instrument.getNumBytesReceived(), 0u);
    EXPECT_TRUE (takeReceived().empty());
}
