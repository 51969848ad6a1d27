/*
 * Checks what the state model sends to the simulated instrument: NRPN parameter sends that skip
 * bytes the instrument already has, per-sender channel and value limits, exact request bytes,
 * chunking and pacing of long system exclusive, and whole-bank transmissions with their progress
 * events. connect drops the opening traffic so takeReceived returns only what each test caused.
 * Paced and bank sends proceed on the message loop, so those tests pump it until the sender
 * reports idle.
 */
#include "MidiLinkFixture.h"

namespace
{
    using Bytes = std::vector<uint8_t>;

    struct MidiOutput : MidiLinkFixture
    {
        // Unlike the input tests, opening events are kept here; tests that check events clear them
        // first.
        MidiCntrState& connect()
        {
            auto& state = makeConnectedModel();
            takeReceived();
            return state;
        }
    };

    // Counts one event code in a list, for checks where only how often bankReceiveDone appears
    // matters.
    size_t countEvents (const std::vector<uint32_t>& events, uint32_t code)
    {
        return (size_t) std::count (events.begin(), events.end(), code);
    }
}

TEST_F (MidiOutput, ParameterSendsSuppressWhatTheInstrumentAlreadyHas)
{
    auto& state = connect();
    const auto nrpnOf4 = state.getTables().getNrpnOfParam (4);

    // The first send is the full NRPN: number MSB and LSB on CC 99 and 98, then value MSB on CC 6
    // and LSB on CC 38.
    state.sendParameterNrpn (0, 60);
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 99, 0), cc (1, 98, 0), cc (1, 6, 0), cc (1, 38, 60) }));

    // The parameter and value MSB are unchanged, so only CC 38 goes out.
    state.sendParameterNrpn (0, 61);
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 38, 61) }));

    state.sendParameterNrpn (0, 61);
    EXPECT_TRUE (takeReceived().empty());

    // 200 = 1 × 128 + 72, so the value MSB changes to 1 and both data bytes are sent.
    state.sendParameterNrpn (0, 200);
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 6, 1), cc (1, 38, 72) }));

    state.sendParameterNrpn (4, 50);
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 99, nrpnOf4 >> 7), cc (1, 98, nrpnOf4 & 0x7F), cc (1, 6, 0), cc (1, 38, 50) }));

    // A general NRPN in between makes the next parameter send its number again.
    state.sendNrpn (1024 + 7, 1);
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 99, 8), cc (1, 98, 7), cc (1, 6, 0), cc (1, 38, 1) }));

    state.sendParameterNrpn (4, 50);
    EXPECT_EQ (takeReceived().size(), 4u);
}

TEST_F (MidiOutput, ParametersWithoutANumberSendNothing)
{
    auto& state = connect();

    // Parameter 306 has no NRPN in the tables, and 1024, 5000 and -1 are out of range; none of the
    // four sends anything.
    ASSERT_EQ (state.getTables().getNrpnOfParam (306), -1);
    state.sendParameterNrpn (306, 5);
    state.sendParameterNrpn (1024, 5);
    state.sendParameterNrpn (5000, 5);
    state.sendParameterNrpn (-1, 5);
    EXPECT_TRUE (takeReceived().empty());
}

TEST_F (MidiOutput, SettingAParameterStoresSendsAndPosts)
{
    auto& state = connect();
    state.takeEvents();

    // 300 & 0xFF = 44. The value is stored, sent as a full four-message NRPN and posted as a
    // parameterChanged event.
    state.setParameterAndSend (512, 300 & 0xFF);
    EXPECT_EQ (state.getParameterValue (512), 300 & 0xFF);
    EXPECT_EQ (takeReceived().size(), 4u);
    EXPECT_EQ (state.takeEvents(), (std::vector<uint32_t> { SynthEvent::parameterChanged (512, 300 & 0xFF) }));

    // Slider 2 goes out as CC 15 and is recorded both as the slider value and as the last value
    // sent.
    state.setParameterAndSend (MidiCntrState::slider2Id, 90);
    EXPECT_EQ (state.getSliderValue (MidiCntrState::slider2Id), 90);
    EXPECT_EQ (state.getSentSliderValue (MidiCntrState::slider2Id), 90);
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 15, 90) }));

    // The latch is posted with a slider event but sends nothing.
    state.setParameterAndSend (MidiCntrState::sliderLatch2Id, 1);
    EXPECT_TRUE (takeReceived().empty());
    EXPECT_EQ (state.takeEvents(), (std::vector<uint32_t> { SynthEvent::sliderChanged, SynthEvent::sliderLatch2Changed }));
}

TEST_F (MidiOutput, SelectingAProgramSendsBankSelectThenProgramChange)
{
    auto& state = connect();
    state.takeEvents();

    // Index 400 splits into bank 400 / 99 = 4 and program 400 - 396 = 4, and bank select CC 32
    // goes out before the program change.
    state.selectProgram (400, true, false);
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 32, 4), { 0xC0, 4 } }));
    EXPECT_EQ (state.getCurrentBank(), 4);
    EXPECT_EQ (state.getCurrentProgram(), 4);

    const juce::ScopedLock sl (state.getLock());
    EXPECT_EQ (state.getProgramBank().getEditBuffer(), state.getBank (4).getSlot (4));
    EXPECT_EQ (state.takeEvents(), (std::vector<uint32_t> { SynthEvent::editBufferLoaded }));
}

TEST_F (MidiOutput, RequestsAreExactBytes)
{
    auto& state = connect();
    instrument.stopAnsweringProgramRequestsAfter (0);

    // Code 5 carries the bank and program (98 = 0x62), codes 6 and 14 carry neither, and codes 100
    // and 7 send nothing.
    state.sendRequest (5, 3, 98);
    state.sendRequest (6, 0, 0);
    state.sendRequest (14, 0, 0);
    state.sendRequest (100, 1, 1);
    state.sendRequest (7, 1, 1);

    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { { 0xF0, 0x01, 0x2A, 0x05, 0x03, 0x62, 0xF7 },
                                                      { 0xF0, 0x01, 0x2A, 0x06, 0xF7 },
                                                      { 0xF0, 0x01, 0x2A, 0x0E, 0xF7 } }));
    ASSERT_TRUE (instrument.waitUntilIdle());
}

TEST_F (MidiOutput, GlobalRequestGoesOfflineEvenWithoutAPort)
{
    // The fresh data folder has no saved port names, yet the request is still posted; no dump can
    // come back.
    MidiCntrState state;
    state.takeEvents();

    state.requestGlobalDump();
    EXPECT_FALSE (state.isGlobalDumpReceived());
    EXPECT_EQ (state.takeEvents(), (std::vector<uint32_t> { SynthEvent::globalDumpRequested }));
}

TEST_F (MidiOutput, LongSystemExclusiveGoesOutIn256BytePieces)
{
    auto& state = connect();

    auto sizesOfPackets = [this] {
        std::vector<size_t> sizes;
        for (const auto& packet : instrument.getPackets())
            sizes.push_back (packet.size());
        instrument.clearReceived();
        return sizes;
    };

    // Each message is split into 256-byte packets with the remainder last, so 1178 = 4 × 256 +
    // 154.
    for (const auto& [size, pieces] : std::vector<std::pair<size_t, std::vector<size_t>>> {
             { 7, { 7 } }, { 256, { 256 } }, { 257, { 256, 1 } }, { 512, { 256, 256 } }, { 1178, { 256, 256, 256, 256, 154 } } })
    {
        Bytes message (size, 0x11);
        message.front() = 0xF0;
        message.back() = 0xF7;
        state.getPorts().sendSysex (message.data(), message.size());
        EXPECT_EQ (sizesOfPackets(), pieces) << size;
    }

    // The program dump of one slot arrives whole and the output keeps working after it.
    const auto record = SimulatedInstrument::makePattern (1, 2);
    // A program dump splits into the same five packets, and the instrument reassembles it into
    // slot 1/2.
    state.sendProgramDump (1, 2, record.data(), record.size());
    EXPECT_EQ (sizesOfPackets().size(), 5u);
    EXPECT_EQ (instrument.getProgram (1, 2), record);

    state.sendNoteOn (1, 60, 1);
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { { 0x90, 60, 1 } }));
}

TEST_F (MidiOutput, PortSendersKeepTheirChannelAndValueLimits)
{
    auto& state = connect();
    auto& ports = state.getPorts();

    struct Case { std::function<void()> send; std::vector<Bytes> expected; const char* what; };

    // Limits differ by sender. Channel 0 sends on 1. Channels above 16 are refused except by
    // program change, which sends on 16. Controller data bytes and channel pressure are masked
    // (130 becomes 2), velocity 200 is clamped to 127, note or program 128 is refused, and pitch
    // bend 8192 splits into LSB 0 and MSB 64.
    const std::vector<Case> cases {
        { [&] { ports.sendControlChange (0, 7, 100); }, { { 0xB0, 7, 100 } }, "channel 0 is channel 1" },
        { [&] { ports.sendControlChange (17, 7, 100); }, {}, "no controller above channel 16" },
        { [&] { ports.sendControlChange (16, 0x87, 0xFF); }, { { 0xBF, 7, 0x7F } }, "data bytes masked" },
        { [&] { ports.sendProgramChange (17, 3); }, { { 0xCF, 3 } }, "program change above 16 on 16" },
        { [&] { ports.sendProgramChange (1, 128); }, {}, "program above 127" },
        { [&] { ports.sendPolyPressure (2, 60, 5); }, { { 0xA1, 60, 5 } }, "poly pressure" },
        { [&] { ports.sendChannelPressure (3, 130); }, { { 0xD2, 2 } }, "channel pressure" },
        { [&] { ports.sendPitchBend (1, 8192); }, { { 0xE0, 0, 64 } }, "pitch bend" },
        { [&] { ports.sendNoteOn (1, 60, 200); }, { { 0x90, 60, 127 } }, "loud velocity" },
        { [&] { ports.sendNoteOff (17, 60); }, {}, "no note off above channel 16" },
        { [&] { state.sendNoteOn (10, 60, 100); }, { { 0x99, 0x3C, 0x64 } }, "note on, channel 10" },
        { [&] { state.sendNoteOn (1, 128, 100); }, {}, "note above 127" },
        { [&] { state.sendNoteOff (17, 60); }, {}, "channel above 16" },
        { [&] { state.sendNoteOff (1, 60); }, { { 0x80, 60, 0 } }, "note off" },
        { [&] { state.notifyAndSendSlider (2, MidiCntrState::sliderPressureId, 33, true, false); }, { cc (2, 17, 33) }, "slider pressure" },
    };

    for (const auto& c : cases)
    {
        c.send();
        EXPECT_EQ (takeReceived(), c.expected) << c.what;
    }
}

TEST_F (MidiOutput, PacedSenderSendsOnePiecePerTickAndHoldsQueuedMessages)
{
    auto& state = connect();
    auto& ports = state.getPorts();

    Bytes message (1178, 0x22);
    message.front() = 0xF0;
    message.back() = 0xF7;
    // The first 256-byte piece goes out at once and the rest follow on later ticks, so one packet
    // is present right after starting.
    ASSERT_TRUE (ports.startPacedSysex (message.data(), message.size(), 256, 5));
    EXPECT_EQ (instrument.getPackets().size(), 1u);

    // Queued while the dump is on its way: it goes out after the last piece.
    state.sendNoteOn (1, 64, 64);

    // Pumping the message loop drives the ticks. The queued note arrives as the sixth packet,
    // after the 154-byte remainder.
    ASSERT_TRUE (pumpUntil ([&] { return ! ports.isPacedSysexBusy(); }));
    const auto packets = instrument.getPackets();
    ASSERT_EQ (packets.size(), 6u);
    EXPECT_EQ (packets[4].size(), 154u);
    EXPECT_EQ (packets[5], (Bytes { 0x90, 64, 64 }));
    // The instrument joins the pieces back into the original message.
    EXPECT_EQ (instrument.getMessages().front(), message);
}

TEST_F (MidiOutput, TransmittingABankSendsEveryProgramInOrderWithProgress)
{
    auto& state = connect();
    state.getTransmitter().setPacing (1, 0);
    state.takeEvents();
    // A current program index of 5 × 99 = 495 makes bank 5 current, so transmitCurrentBank with
    // target 2 sends bank 5's slots as dumps addressed to bank 2.
    state.setProgramIndex (5 * 99);

    state.beginTransfer (MidiCntrState::transmitCurrentBank, 2);
    ASSERT_TRUE (pumpUntil ([&] { return ! state.getTransmitter().isRunning(); }, 20000));

    std::vector<uint32_t> expected;
    // Progress reuses the programReceived codes, with the target bank, even when sending.
    for (int p = 0; p < 99; ++p)
        expected.push_back (SynthEvent::programReceived (2, p));
    expected.push_back (SynthEvent::bankReceiveDone);
    EXPECT_EQ (state.takeEvents(), expected);

    const auto messages = takeReceived();
    ASSERT_EQ (messages.size(), 99u);

    for (int p = 0; p < 99; ++p)
    {
        const juce::ScopedLock sl (state.getLock());
        const auto slot = state.getBank (5).getSlot (p);
        EXPECT_EQ (messages[(size_t) p], ProgramPacking::makeProgramDump (slot.data(), slot.size(), 0x2A, 2, (uint8_t) p));
    }
}

TEST_F (MidiOutput, TransmittingAllUserBanksAndCancelling)
{
    auto& state = connect();
    state.getTransmitter().setPacing (1, 0);

    state.beginTransfer (MidiCntrState::transmitAllUserBanks, 0);
    ASSERT_TRUE (pumpUntil ([&] { return ! state.getTransmitter().isRunning(); }, 60000));

    const auto events = state.takeEvents();
    EXPECT_EQ (countEvents (events, SynthEvent::bankReceiveDone), 1u);
    // Index 98 closes bank 0 and 395 = 4 × 99 - 1 closes bank 3, and one bankReceiveDone ends the
    // whole run.
    EXPECT_EQ (events[98], SynthEvent::programReceived (0, 98));
    EXPECT_EQ (events[395], SynthEvent::programReceived (3, 98));
    EXPECT_EQ (instrument.getNumMessages(), 396u);
    EXPECT_EQ (instrument.getProgram (3, 50), [&] { const juce::ScopedLock sl (state.getLock()); return state.getBank (3).getSlot (50); }());
    state.endTransfer();

    // The window's CANCEL: nothing more goes out and no end is posted.
    takeReceived();
    // Pacing is raised from 1 to 20 for this run, so it is still running when cancelled after two
    // dumps.
    state.getTransmitter().setPacing (20, 0);
    state.beginTransfer (MidiCntrState::transmitAllFactoryBanks, 4);
    ASSERT_TRUE (pumpUntil ([&] { return instrument.getNumMessages() >= 2; }));
    state.endTransfer();
    const auto sentBeforeCancel = instrument.getNumMessages();
    // 200 ms of message loop after endTransfer; an unchanged count shows no further tick sent
    // anything.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

    EXPECT_FALSE (state.getTransmitter().isRunning());
    EXPECT_EQ (instrument.getNumMessages(), sentBeforeCancel);
    EXPECT_EQ (countEvents (state.takeEvents(), SynthEvent::bankReceiveDone), 0u);
    // Byte 4 of the first dump is its bank, 4, the starting bank given to beginTransfer.
    EXPECT_EQ (instrument.getMessages().front()[4], 4);
}
