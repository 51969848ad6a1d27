/*
 * Drives the controller's MIDI input path end to end. The simulated instrument sends raw bytes on
 * its own thread and the state model parses them. Each test then checks the model's banks, edit
 * buffer, globals, current program, posted events and what the model sent back. Every test starts
 * with connect so it sees only its own events and traffic, and calls settle before reading
 * results, because replies arrive asynchronously. Snapshot compares the whole model before and
 * after messages that must be refused, and programDump builds valid program dumps that cases then
 * corrupt byte by byte.
 */
#include "MidiLinkFixture.h"

#include "storage/FileData.h"

// The JUCE index-based calls used below, plugin.getParameter and getParameterName, are deprecated,
// so deprecated-declaration warnings are silenced for GCC-like compilers.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    using Bytes = std::vector<uint8_t>;
    using Record = ProgramPacking::Record;

    struct MidiInput : MidiLinkFixture
    {
        // Builds the model over saved port names so it opens the instrument at start-up. It then
        // drops the events and instrument traffic from that opening, so each test's expectations
        // start from empty lists.
        MidiCntrState& connect()
        {
            auto& state = makeConnectedModel();
            state.takeEvents();
            takeReceived();
            return state;
        }

        // Tests wrap this in ASSERT_TRUE so that a failed wait stops the test before it reads
        // state the input thread may still be changing.
        bool settle() { return instrument.waitUntilIdle(); }

        // Everything a refused message must leave alone.
        struct Snapshot
        {
            // All 8 banks of 99 slots, 792 records in bank-major order.
            std::vector<Record> slots;
            Record editBuffer;
            std::array<uint8_t, 100> globals;
            int bank, program;

            bool operator== (const Snapshot& other) const
            {
                return slots == other.slots && editBuffer == other.editBuffer && globals == other.globals
                       && bank == other.bank && program == other.program;
            }
        };

        // Copies under the model's lock, so the input thread cannot change a slot between the
        // first and the last copy.
        Snapshot snapshot()
        {
            Snapshot s;
            const juce::ScopedLock sl (model().getLock());

            for (int b = 0; b < 8; ++b)
                for (int p = 0; p < 99; ++p)
                    s.slots.push_back (model().getBank (b).getSlot (p));

            s.editBuffer = model().getProgramBank().getEditBuffer();
            s.globals = model().getGlobalParams();
            s.bank = model().getCurrentBank();
            s.program = model().getCurrentProgram();
            return s;
        }

        Record editBuffer()
        {
            const juce::ScopedLock sl (model().getLock());
            return model().getProgramBank().getEditBuffer();
        }

        Record slot (int bank, int program)
        {
            const juce::ScopedLock sl (model().getLock());
            return model().getBank (bank).getSlot (program);
        }
    };

    // The default device byte 0x2A is the one the connected model accepts; the refused cases vary
    // it.
    Bytes programDump (const Record& record, int bank, int program, uint8_t device = 0x2A)
    {
        return ProgramPacking::makeProgramDump (record.data(), record.size(), device, (uint8_t) bank, (uint8_t) program);
    }
}

TEST_F (MidiInput, GlobalDumpFillsTheGlobalsAndGoesOnline)
{
    auto& state = connect();

    // The four payload bytes 5, 1, 0, 3 fill globals 0 to 3, and the fifth global reads 0.
    instrument.sendBytes ({ 0xF0, 0x01, 0x2A, 0x0F, 5, 1, 0, 3, 0xF7 });
    ASSERT_TRUE (settle());

    const auto globals = state.getGlobalParams();
    EXPECT_EQ (Bytes (globals.begin(), globals.begin() + 5), (Bytes { 5, 1, 0, 3, 0 }));
    EXPECT_TRUE (state.isGlobalDumpReceived());
    EXPECT_EQ (state.takeEvents(), (std::vector<uint32_t> { SynthEvent::globalDumpReceived }));

    // A payload longer than the block stores its first 100 bytes; device 2B is accepted.
    Bytes longDump { 0xF0, 0x01, 0x2B, 0x0F };
    // The payload bytes are 0 to 149, masked to seven bits, so each of the 100 stored globals
    // holds its own index: global 99 reads 99, and index 100, past the block, reads 0.
    for (int i = 0; i < 150; ++i)
        longDump.push_back ((uint8_t) (i & 0x7F));
    longDump.push_back (0xF7);
    instrument.sendBytes (longDump);
    ASSERT_TRUE (settle());
    EXPECT_EQ (state.getGlobalParam (99), 99);
    EXPECT_EQ (state.getGlobalParam (100), 0);
}

TEST_F (MidiInput, TheWindowsRequestIsAnsweredWithTheInstrumentsGlobals)
{
    auto& state = connect();

    state.requestGlobalDump();
    ASSERT_TRUE (settle());

    EXPECT_TRUE (state.isGlobalDumpReceived());
    EXPECT_EQ (state.getGlobalParams(), instrument.getGlobals());
    // The request event is posted when the request is sent, and the reception event when the reply
    // is parsed, so they appear in that order.
    EXPECT_EQ (state.takeEvents(), (std::vector<uint32_t> { SynthEvent::globalDumpRequested, SynthEvent::globalDumpReceived }));
}

TEST_F (MidiInput, GlobalDumpDuringTheConnectionCheckLeavesTheSettingsFileToTheMessageThread)
{
    auto& state = connect();
    // While a connection scan is active, handling a global dump on the input thread must not write
    // settings, so both settings bytes stay at 255.
    state.setScanActive (true);

    state.requestGlobalDump();
    ASSERT_TRUE (settle());

    // The input thread writes no file; the check records the answering ports afterwards.
    EXPECT_EQ (state.getSettingsByte (0), 255);
    EXPECT_EQ (state.getSettingsByte (1), 255);

    // Run on the message thread here, this sets both settings bytes to 0 and also writes them to
    // the settings file.
    state.saveConnectionToSettings();

    EXPECT_EQ (state.getSettingsByte (0), 0);
    EXPECT_EQ (state.getSettingsByte (1), 0);
    const auto file = FileData::readFileData (dataFolder.plugSettings ("ph12plugstV2.dat"));
    ASSERT_GE (file.size(), 2u);
    EXPECT_EQ (file[0], 0);
    EXPECT_EQ (file[1], 0);
}

TEST_F (MidiInput, ProgramDumpOutsideAReceiveBecomesTheCurrentProgram)
{
    auto& state = connect();
    const auto record = SimulatedInstrument::makePattern (4, 7);

    // A dump for bank 4, program 7 with no transfer running is stored in that slot, loaded as the
    // edit buffer, and moves the current bank and program there.
    instrument.sendBytes (programDump (record, 4, 7));
    ASSERT_TRUE (settle());

    EXPECT_EQ (state.getCurrentBank(), 4);
    EXPECT_EQ (state.getCurrentProgram(), 7);
    EXPECT_EQ (slot (4, 7), record);
    EXPECT_EQ (editBuffer(), record);
    EXPECT_EQ (state.takeEvents(), (std::vector<uint32_t> { SynthEvent::bankSlotStored, SynthEvent::editBufferLoaded }));

    // The edit buffer dump replaces the edit buffer only.
    const auto other = SimulatedInstrument::makePattern (1, 1);
    instrument.setEditBuffer (other);
    // Request code 6 asks for the edit buffer; the instrument answers with the pattern just set on
    // it.
    state.sendRequest (6, 0, 0);
    ASSERT_TRUE (settle());
    EXPECT_EQ (editBuffer(), other);
    EXPECT_EQ (slot (4, 7), record);
    EXPECT_EQ (state.takeEvents(), (std::vector<uint32_t> { SynthEvent::editBufferLoaded }));
}

TEST_F (MidiInput, RefusedMessagesChangeNothing)
{
    connect();
    const auto record = SimulatedInstrument::makePattern (2, 2);
    const auto dump = programDump (record, 2, 2);
    const auto before = snapshot();

    // withByte corrupts one byte of the valid dump: index 2 is the device, 3 the command, 4 the
    // bank and 5 the program. shortened keeps a prefix and ends it with F7, so only the length is
    // wrong.
    auto withByte = [&] (size_t index, uint8_t value) { auto copy = dump; copy[index] = value; return copy; };
    auto shortened = [&] (size_t size) { Bytes copy (dump.begin(), dump.begin() + (long) size); copy.back() = 0xF7; return copy; };

    // Every case must be ignored: wrong lengths, a bank of 8 or more, program 99, an unknown
    // device or command, foreign or truncated system exclusive, channel messages the model does
    // not act on, and lone status bytes.
    const std::vector<std::pair<const char*, Bytes>> cases {
        { "1177 bytes", shortened (1177) },
        { "edit buffer of 1175 bytes", [&] { auto e = ProgramPacking::makeEditBufferDump (record.data(), record.size()); e.erase (e.begin() + 10); return e; }() },
        { "bank 8", withByte (4, 8) },
        { "program 99", withByte (5, 99) },
        { "bank 127", withByte (4, 127) },
        { "device 2C", withByte (2, 0x2C) },
        { "other command", withByte (3, 0x04) },
        { "identity reply", { 0xF0, 0x7E, 0x7F, 0x06, 0x02, 0x01, 0x2A, 0x01, 0xF7 } },
        { "two bytes", { 0xF0, 0xF7 } },
        { "three bytes", { 0xF0, 0x2A, 0xF7 } },
        { "command only", { 0xF0, 0x01, 0x2A, 0xF7 } },
        { "polyphonic pressure", { 0xA0, 1, 2 } },
        { "controller 0", { 0xB0, 0, 5 } },
        { "bank select 9 then program 3", { 0xB0, 32, 9 } },
        { "stray end", { 0xF7 } },
        { "active sensing", { 0xFE } },
    };

    for (const auto& [what, bytes] : cases)
        instrument.sendBytes (bytes);

    // The identity reply ends the stream and, like the cases, must change nothing and make the
    // model send nothing back.
    instrument.sendIdentityReply();
    ASSERT_TRUE (settle());

    // The equality covers all 792 slots, the edit buffer, the 100 globals and the current bank and
    // program.
    EXPECT_TRUE (snapshot() == before);
    EXPECT_TRUE (model().takeEvents().empty());
    EXPECT_TRUE (takeReceived().empty());
}

TEST_F (MidiInput, UnterminatedAndOversizedSystemExclusiveIsBoundedAndDropped)
{
    connect();
    const auto before = snapshot();

    // An F0 that never ends, then a flood of other messages: dropped, not kept.
    instrument.sendBytes ({ 0xF0, 0x01, 0x2A, 0x02, 0x01 });
    // Each data byte is masked with i & 0x7F so it stays a valid data byte, and only the
    // unfinished F0 is malformed.
    for (int i = 0; i < 3000; ++i)
        instrument.sendBytes ({ 0xD0, (uint8_t) (i & 0x7F) });

    // A huge whole message is looked at in place and refused by its kind.
    Bytes huge (200000, 0x55);
    huge.front() = 0xF0;
    huge[1] = 0x01;
    huge[2] = 0x2A;
    // Command byte 7F matches none of the commands handled, so the 200000-byte message is refused.
    huge[3] = 0x7F;
    huge.back() = 0xF7;
    instrument.sendBytes (huge);
    ASSERT_TRUE (settle());

    EXPECT_TRUE (snapshot() == before);
    EXPECT_TRUE (model().takeEvents().empty());
}

TEST_F (MidiInput, SystemExclusiveInPiecesIsAssembled)
{
    auto& state = connect();

    // The start of a global dump as one message, the rest as a following one.
    instrument.sendBytes ({ 0xF0, 0x01, 0x2A, 0x0F, 9, 8 });
    instrument.sendBytes ({ 0xF7 });
    ASSERT_TRUE (settle());
    EXPECT_EQ (state.getGlobalParam (0), 9);
    EXPECT_EQ (state.getGlobalParam (1), 8);

    // An unfinished message is handed on whole when the device reports a partial one.
    instrument.sendBytes ({ 0xF0, 0x01, 0x2A, 0x0F, 4, 4, 4 });
    instrument.sendPartialSysex ({ 0x00 });
    ASSERT_TRUE (settle());
    EXPECT_EQ (state.getGlobalParam (0), 4);
    EXPECT_EQ (state.getGlobalParam (1), 4);

    // A partial report with nothing collected does nothing.
    state.takeEvents();
    instrument.sendPartialSysex ({ 0xF0, 0x01 });
    ASSERT_TRUE (settle());
    EXPECT_TRUE (state.takeEvents().empty());
}

TEST_F (MidiInput, ReceivingAllUserBanksRequestsEveryProgramAndEndsOnce)
{
    auto& state = connect();
    instrument.fillWithPatterns();

    // Starts at bank 0 and covers the four user banks, 4 × 99 = 396 requests, each sent after the
    // previous program arrives.
    state.beginTransfer (MidiCntrState::receiveAllUserBanks, 0);
    ASSERT_TRUE (instrument.waitForMessages (396, 20000));
    ASSERT_TRUE (settle());

    std::vector<uint32_t> expected;
    // There is one programReceived event per slot in order, then a single bankSlotStored and a
    // single bankReceiveDone for the whole run, not one per bank.
    for (int b = 0; b < 4; ++b)
        for (int p = 0; p < 99; ++p)
            expected.push_back (SynthEvent::programReceived (b, p));
    expected.push_back (SynthEvent::bankSlotStored);
    expected.push_back (SynthEvent::bankReceiveDone);
    EXPECT_EQ (state.takeEvents(), expected);

    // The requests, byte for byte: bank 2's last program leads to F0 01 2A 05 03 00 F7.
    const auto requests = takeReceived();
    ASSERT_EQ (requests.size(), 396u);
    // Request i names bank i / 99 and program i % 99. For example, i = 297 gives bank 3, program
    // 0, the request that follows bank 2's last program.
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ (requests[i], (Bytes { 0xF0, 0x01, 0x2A, 0x05, (uint8_t) (i / 99), (uint8_t) (i % 99), 0xF7 }));

    for (int b = 0; b < 4; ++b)
        for (int p = 0; p < 99; ++p)
            ASSERT_EQ (slot (b, p), SimulatedInstrument::makePattern (b, p)) << b << " " << p;

    // The edit buffer and the current program stay; the factory banks are untouched.
    EXPECT_EQ (state.getCurrentBank(), 0);
    // The instrument holds patterns in every bank, so bank 4 differing from its pattern shows that
    // it was never received.
    EXPECT_NE (slot (4, 0), SimulatedInstrument::makePattern (4, 0));
    state.endTransfer();
}

TEST_F (MidiInput, ReceivingOneFactoryBankEndsAfterIt)
{
    auto& state = connect();
    instrument.fillWithPatterns();

    state.beginTransfer (MidiCntrState::receiveOneBank, 6);
    ASSERT_TRUE (instrument.waitForMessages (99, 10000));
    ASSERT_TRUE (settle());

    const auto events = state.takeEvents();
    // The 101 events are 99 per-program events plus two more, the last being bankReceiveDone.
    ASSERT_EQ (events.size(), 101u);
    EXPECT_EQ (events.back(), SynthEvent::bankReceiveDone);
    EXPECT_EQ (slot (6, 98), SimulatedInstrument::makePattern (6, 98));
    EXPECT_EQ (instrument.getNumMessages(), 99u);
}

TEST_F (MidiInput, ReceivingTheLastFactoryBanksStopsAtTheEighth)
{
    auto& state = connect();
    instrument.fillWithPatterns();

    // Receive-all-user started at a factory bank: there is no bank after the eighth.
    state.beginTransfer (MidiCntrState::receiveAllUserBanks, 7);
    ASSERT_TRUE (instrument.waitForMessages (99, 10000));
    ASSERT_TRUE (settle());

    EXPECT_EQ (state.takeEvents().back(), SynthEvent::bankReceiveDone);
    EXPECT_EQ (instrument.getNumMessages(), 99u);
}

TEST_F (MidiInput, AnAbandonedReceiveWaitsWithoutHangingAndCanBeCancelled)
{
    auto& state = connect();
    instrument.fillWithPatterns();
    // The instrument answers only the first 10 program requests, so the 11th request waits for a
    // reply that never comes.
    instrument.stopAnsweringProgramRequestsAfter (10);

    state.beginTransfer (MidiCntrState::receiveOneBank, 1);
    // The 11 messages are the ten answered requests plus the unanswered eleventh.
    ASSERT_TRUE (instrument.waitForMessages (11));
    ASSERT_TRUE (settle());

    const auto events = state.takeEvents();
    EXPECT_EQ (events.size(), 10u);
    EXPECT_EQ (events.back(), SynthEvent::programReceived (1, 9));
    // The receive is still active after the instrument went quiet; here only endTransfer ends it.
    EXPECT_TRUE (state.isTransferActive());

    // The window's CANCEL ends it; a dump arriving late is then an ordinary dump.
    state.endTransfer();
    EXPECT_FALSE (state.isTransferActive());
    EXPECT_FALSE (state.isBankReceiveMode());
    EXPECT_EQ (state.getTransferKind(), -1);

    // Program 10 arrives late and is handled as an ordinary dump: it is stored and loaded, and no
    // 12th request follows.
    instrument.sendProgramDump (1, 10);
    ASSERT_TRUE (settle());
    EXPECT_EQ (state.takeEvents(), (std::vector<uint32_t> { SynthEvent::bankSlotStored, SynthEvent::editBufferLoaded }));
    EXPECT_EQ (instrument.getNumMessages(), 11u);
}

TEST_F (MidiInput, DumpInReceiveModeWithoutATransferIsStoredAndRequestsNothing)
{
    auto& state = connect();
    // Receive mode is set without an active transfer. An incoming dump is stored in its slot but
    // does not load the edit buffer, post events or send a request.
    state.setTransferState (false, true, MidiCntrState::receiveOneBank);
    const auto current = editBuffer();

    instrument.sendProgramDump (3, 98);
    ASSERT_TRUE (settle());

    EXPECT_EQ (slot (3, 98), instrument.getProgram (3, 98));
    EXPECT_EQ (editBuffer(), current);
    EXPECT_TRUE (state.takeEvents().empty());
    EXPECT_TRUE (takeReceived().empty());
}

TEST_F (MidiInput, NrpnFromTheInstrumentQueuesHostChangesWithRunningDataEntry)
{
    auto& state = connect();
    std::vector<uint32_t> pending;

    // NRPN 5 on channel 1 maps to parameter 16. Each pending change packs the parameter in the
    // upper 16 bits and the value in the lower 16, here 16 × 65536 + 20.
    instrument.sendNrpn (1, 5, 20);
    // CC 38 alone reuses the last NRPN number and makes the value 21. The CC 6 that follows adds
    // no entry.
    instrument.sendControlChange (1, 38, 21);
    instrument.sendControlChange (1, 6, 1);
    ASSERT_TRUE (settle());
    state.takePendingHostChanges (pending);
    EXPECT_EQ (pending, (std::vector<uint32_t> { 16u * 65536 + 20, 16u * 65536 + 21 }));

    // NRPN 1034 lies past the tables; NRPN 511 is parameter 423; layer B maps up by 512.
    instrument.sendNrpn (1, 1034, 1);
    instrument.sendNrpn (3, 511, 2);
    // On layer B, NRPN 517 maps to parameter 16 + 512 = 528, and its value 130, which is wider
    // than seven bits, passes through whole.
    instrument.sendNrpn (1, 512 + 5, 130);
    ASSERT_TRUE (settle());
    state.takePendingHostChanges (pending);
    EXPECT_EQ (pending, (std::vector<uint32_t> { 423u * 65536 + 2, (16u + 512) * 65536 + 130 }));

    // A number without a parameter (NRPN 0 is one, ArpNote has none).
    const auto noParameter = [&] { for (int n = 1; n < 1024; ++n) if (state.getTables().getParamOfNrpn (n) < 0) return n; return 0; }();
    ASSERT_GT (noParameter, 0);
    instrument.sendNrpn (1, noParameter, 1);
    ASSERT_TRUE (settle());
    state.takePendingHostChanges (pending);
    EXPECT_TRUE (pending.empty());
}

TEST_F (MidiInput, ChannelMessagesBecomeEvents)
{
    auto& state = connect();

    // Events pack the status << 20, the first data byte << 7 and the second data byte. A note-on
    // with velocity 0 on channel 3 becomes note-off 0x82 carrying only the note, and pitch bend
    // 8192 fills the low bits.
    instrument.sendNoteOn (3, 60, 0);
    instrument.sendNoteOn (1, 61, 100);
    instrument.sendNoteOff (2, 62);
    instrument.sendPitchBend (1, 8192);
    instrument.sendControlChange (16, 1, 77);
    // A timing clock byte posts no event.
    instrument.sendBytes ({ 0xF8 });
    ASSERT_TRUE (settle());

    EXPECT_EQ (state.takeEvents(), (std::vector<uint32_t> {
                                       (0x82u << 20) | 60,
                                       (0x90u << 20) | (61u << 7) | 100,
                                       (0x81u << 20) | 62,
                                       (0xE0u << 20) | 8192,
                                       (0xBFu << 20) | (1u << 7) | 77 }));
}

TEST_F (MidiInput, ProgramChangeFromTheInstrumentReachesTheHostAndIsNotSentBack)
{
    // A full processor is used because the program change must reach the host through parameter
    // 618.
    auto& plugin = makeConnectedProcessor();
    auto& state = plugin.getSynthState();

    // Records each host parameter notification under a lock, since the test reads the list while
    // the change is reported from the input side.
    struct HostParameters : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            const juce::ScopedLock sl (lock);
            changes.push_back ({ index, value });
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        juce::CriticalSection lock;
        std::vector<std::pair<int, float>> changes;
    } host;

    plugin.addListener (&host);
    takeReceived();
    state.takeEvents();

    instrument.sendBankSelectAndProgramChange (1, 2, 17);
    ASSERT_TRUE (settle());

    // The flat index is 2 × 99 + 17 = 215, so the normalized value is 215 / 791 ≈ 0.272; 791 is
    // the last flat index of 8 × 99 programs.
    const auto flat = 2 * 99 + 17;
    EXPECT_EQ (state.getCurrentBank(), 2);
    EXPECT_EQ (state.getCurrentProgram(), 17);
    EXPECT_EQ (plugin.getParameterName (618), "Program No.");
    EXPECT_FLOAT_EQ (plugin.getParameter (618), (float) flat / 791.0f);

    {
        const juce::ScopedLock sl (host.lock);
        // The bank select and program change together produce exactly one host notification.
        ASSERT_EQ (host.changes.size(), 1u);
        EXPECT_EQ (host.changes[0].first, 618);
        EXPECT_FLOAT_EQ (host.changes[0].second, (float) flat / 791.0f);
    }

    // The instrument chose the program itself: nothing goes back to it.
    EXPECT_TRUE (takeReceived().empty());
    EXPECT_EQ (editBuffer(), slot (2, 17));

    // The same program again is no change; out-of-range programs are ignored.
    instrument.sendProgramChange (1, 17);
    // Program 99 lies outside 0 to 98; neither this message nor the repeat of 17 sends anything
    // out or moves the current program.
    instrument.sendProgramChange (1, 99);
    ASSERT_TRUE (settle());
    EXPECT_TRUE (takeReceived().empty());
    EXPECT_EQ (state.getCurrentProgram(), 17);

    plugin.removeListener (&host);
}

TEST_F (MidiInput, BankChangeKeepingTheProgramNumberStillLoadsThatProgram)
{
    auto& state = connect();
    // Selects program 5 in bank 0; the instrument then keeps program 5 but switches to bank 3.
    state.selectProgram (5, false, false);
    state.takeEvents();

    instrument.sendBankSelectAndProgramChange (1, 3, 5);
    ASSERT_TRUE (settle());

    // 3 × 99 + 5 = 302: the same program number still loads the new slot when the bank differs.
    EXPECT_EQ (state.getCurrentProgramIndex(), 3 * 99 + 5);
    EXPECT_EQ (editBuffer(), slot (3, 5));
    EXPECT_EQ (state.takeEvents(), (std::vector<uint32_t> { SynthEvent::editBufferLoaded }));

    // A bank select alone (no program change) only moves the current bank.
    instrument.sendControlChange (1, 32, 1);
    ASSERT_TRUE (settle());
    EXPECT_EQ (state.getCurrentBank(), 1);
    EXPECT_TRUE (state.takeEvents().empty());
}
