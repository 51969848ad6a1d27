/*
 * Simulates a MIDI instrument for tests: it lists and opens ports, keeps program, edit-buffer and
 * global memory, and holds two byte streams. Bytes the test sends go through enqueue into the
 * outbox under stateMutex. threadLoop pops one delivery at a time, releases stateMutex and hands
 * it to deliver, which calls the registered input callback under deliveryMutex. Bytes from the
 * plug-in arrive through an OutputPort into receiveLocked under stateMutex. There a parser splits
 * them into whole messages, and handleWholeMessage may push answers straight onto the outbox.
 * stateMutex guards memory, queues and lists; deliveryMutex guards the input pointer, callback and
 * started flag.
 */
#include "SimulatedInstrument.h"

#include <chrono>

namespace
{
    // Port identifiers of the instrument itself; other devices get "other-in-"/"other-out-"
    // prefixes, which openInput and openOutput recognise.
    const juce::String inputIdentifier ("sim-p12-to-plugin");
    const juce::String outputIdentifier ("sim-p12-from-plugin");

    // Written into every dump this file builds, and required as the third byte of any received
    // request or dump.
    constexpr uint8_t deviceByte = ProgramPacking::keyboardDeviceId;

    // Channel is 1-based: 0xB0 on channel 1 gives 0xB0, on channel 16 gives 0xBF; channel 17 wraps
    // to 0xB0 through the mask.
    int channelStatus (int status, int channel) { return status | ((channel - 1) & 0x0F); }

    // Length of a message that starts with this status byte; 0 for System Exclusive.
    int messageLength (uint8_t status)
    {
        // Channel messages are keyed by the high nibble, so 0x93 gives 3 and 0xC5 gives 2.
        switch (status & 0xF0)
        {
            case 0x80: case 0x90: case 0xA0: case 0xB0: case 0xE0: return 3;
            case 0xC0: case 0xD0: return 2;
            default: break;
        }

        // System messages: 0 for 0xF0 means the parser never completes a sysex by length, and any
        // other status not listed (0xF4–0xF7) counts as one byte.
        switch (status)
        {
            case 0xF0: return 0;
            case 0xF1: case 0xF3: return 2;
            case 0xF2: return 3;
            default: return 1;
        }
    }
}

//==============================================================================
class SimulatedInstrument::InputPort : public MidiInputPort
{
public:
    // A port with isInstrument false belongs to an "other" device: starting, stopping and
    // destroying it leave the owner untouched.
    InputPort (SimulatedInstrument& ownerToUse, juce::MidiInputCallback* callbackToUse, bool isInstrument)
        : owner (ownerToUse), callback (callbackToUse), instrument (isInstrument)
    {
    }

    // Stops first so the owner no longer delivers to it, then unhooks the pointers only if this
    // port is still the registered one.
    ~InputPort() override
    {
        stop();

        if (instrument)
            owner.detachInput (this);
    }

    // Registers this port and its callback together under deliveryMutex, so deliver sees them
    // consistently; a later start on another instrument port replaces them.
    void start() override
    {
        if (! instrument)
            return;

        const std::lock_guard<std::mutex> sl (owner.deliveryMutex);
        owner.input = this;
        owner.inputCallback = callback;
        owner.inputStarted = true;
    }

    // Clears only the started flag and keeps the pointers, so a later start of the same port works
    // and isInputOpenedAndStarted reports false.
    void stop() override
    {
        if (! instrument)
            return;

        // Taking the delivery lock waits for a callback that is running now.
        const std::lock_guard<std::mutex> sl (owner.deliveryMutex);

        if (owner.input == this)
            owner.inputStarted = false;
    }

private:
    SimulatedInstrument& owner;
    juce::MidiInputCallback* callback;
    bool instrument;
};

class SimulatedInstrument::OutputPort : public MidiOutputPort
{
public:
    // Like InputPort, a non-instrument output silently drops everything.
    OutputPort (SimulatedInstrument& ownerToUse, bool isInstrument) : owner (ownerToUse), instrument (isInstrument) {}

    // Stopping before detaching keeps a late flush from feeding the owner; anything still in
    // pending is discarded with the port.
    ~OutputPort() override
    {
        stopBackgroundThread();

        if (instrument)
            owner.detachOutput (this);
    }

    // Bypasses pending and the running flag: each call becomes one packet immediately.
    void sendMessageNow (const juce::MidiMessage& message) override
    {
        if (instrument)
            owner.receiveFromPlugin (message.getRawData(), (size_t) message.getRawDataSize());
    }

    // Timestamps are ignored; each buffer event becomes one packet, fed now if the background
    // thread runs, otherwise held until startBackgroundThread.
    void sendBlockOfMessages (const juce::MidiBuffer& buffer, double, double) override
    {
        if (! instrument)
            return;

        {
            const std::lock_guard<std::mutex> sl (owner.stateMutex);

            for (const auto metadata : buffer)
                pending.emplace_back (metadata.data, metadata.data + metadata.numBytes);

            flushLocked();
        }

        // Notified after unlocking so waitForMessages and threadLoop (for answers pushed to the
        // outbox) re-check.
        owner.stateChanged.notify_all();
    }

    // pending can only be non-empty while not running, because sending while running flushes in
    // the same locked step.
    void clearAllPendingMessages() override
    {
        const std::lock_guard<std::mutex> sl (owner.stateMutex);
        pending.clear();
    }

    // Starting releases everything sent while stopped, in order.
    void startBackgroundThread() override
    {
        {
            const std::lock_guard<std::mutex> sl (owner.stateMutex);
            running = true;
            flushLocked();
        }

        owner.stateChanged.notify_all();
    }

    void stopBackgroundThread() override
    {
        const std::lock_guard<std::mutex> sl (owner.stateMutex);
        running = false;
    }

    bool isBackgroundThreadRunning() const override
    {
        const std::lock_guard<std::mutex> sl (owner.stateMutex);
        return running;
    }

private:
    // Like the real background thread: queued messages go out while it runs.
    void flushLocked()
    {
        // Mirrors a stopped background thread: messages stay queued.
        if (! running)
            return;

        // Runs with stateMutex held, as receiveLocked requires.
        for (const auto& message : pending)
            owner.receiveLocked (message.data(), message.size());

        pending.clear();
    }

    SimulatedInstrument& owner;
    bool instrument;
    bool running = false;
    // Guarded by the owner's stateMutex, not by a lock of its own.
    std::vector<Bytes> pending;
};

//==============================================================================
SimulatedInstrument::SimulatedInstrument()
{
    // Globals start zeroed except bytes 5–7, which a global dump then reports as 2, 2, 1.
    globals.fill (0);
    globals[5] = 2;
    globals[6] = 2;
    globals[7] = 1;
    // Reserved so the early messages of a test don't reallocate.
    packets.reserve (4096);
    messages.reserve (4096);
    // Started last in the body, once every other member holds its value.
    thread = std::thread ([this] { threadLoop(); });
}

SimulatedInstrument::~SimulatedInstrument()
{
    {
        const std::lock_guard<std::mutex> sl (stateMutex);
        // Set under stateMutex so the waiting predicate cannot miss it; queued deliveries left in
        // the outbox are dropped.
        quitting = true;
    }

    stateChanged.notify_all();
    // Joined before members are destroyed, since the thread reads them.
    thread.join();
}

juce::Array<juce::MidiDeviceInfo> SimulatedInstrument::getAvailableInputs()
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    juce::Array<juce::MidiDeviceInfo> list;

    // Other inputs come first and the instrument last, so tests can check that it is found by name
    // rather than by position.
    for (const auto& name : otherInputs)
        list.add ({ name, "other-in-" + name });

    if (listed)
        list.add ({ deviceName, inputIdentifier });

    return list;
}

juce::Array<juce::MidiDeviceInfo> SimulatedInstrument::getAvailableOutputs()
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    juce::Array<juce::MidiDeviceInfo> list;

    // Outputs before and after let a test put the instrument at any index of the list.
    for (const auto& name : otherOutputsBefore)
        list.add ({ name, "other-out-" + name });

    if (listed)
        list.add ({ deviceName, outputIdentifier });

    for (const auto& name : otherOutputsAfter)
        list.add ({ name, "other-out-" + name });

    return list;
}

std::unique_ptr<MidiInputPort> SimulatedInstrument::openInput (const juce::String& identifier, juce::MidiInputCallback* callback)
{
    const std::lock_guard<std::mutex> sl (stateMutex);

    // The instrument's input opens only while listed and not refused; it receives nothing until
    // start registers it.
    if (identifier == inputIdentifier)
        return (refuseOpen || ! listed) ? nullptr : std::make_unique<InputPort> (*this, callback, true);

    // Unknown identifiers give nullptr; "other-in-" ones open as silent ports.
    return identifier.startsWith ("other-in-") ? std::make_unique<InputPort> (*this, callback, false) : nullptr;
}

std::unique_ptr<MidiOutputPort> SimulatedInstrument::openOutput (const juce::String& identifier)
{
    const std::lock_guard<std::mutex> sl (stateMutex);

    if (identifier == outputIdentifier)
    {
        if (refuseOpen || ! listed)
            return nullptr;

        auto port = std::make_unique<OutputPort> (*this, true);
        // Unlike the input, the output counts as opened from here on; opening it twice leaves the
        // newer one registered.
        output = port.get();
        return port;
    }

    return identifier.startsWith ("other-out-") ? std::make_unique<OutputPort> (*this, false) : nullptr;
}

void SimulatedInstrument::setOtherDevices (const juce::StringArray& inputsBefore, const juce::StringArray& outputsBefore,
                                           const juce::StringArray& outputsAfter)
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    otherInputs = inputsBefore;
    otherOutputsBefore = outputsBefore;
    otherOutputsAfter = outputsAfter;
}

void SimulatedInstrument::setListed (bool shouldBeListed)
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    listed = shouldBeListed;
}

void SimulatedInstrument::setRefuseOpen (bool shouldRefuse)
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    refuseOpen = shouldRefuse;
}

bool SimulatedInstrument::isInputOpenedAndStarted() const
{
    // deliveryMutex is not mutable, hence the cast; taking it also waits for a delivery that is
    // running.
    auto& self = const_cast<SimulatedInstrument&> (*this);
    const std::lock_guard<std::mutex> sl (self.deliveryMutex);
    return input != nullptr && inputStarted;
}

bool SimulatedInstrument::isOutputOpened() const
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    return output != nullptr;
}

void SimulatedInstrument::detachInput (InputPort* port)
{
    const std::lock_guard<std::mutex> sl (deliveryMutex);

    // Checked so that closing an older port cannot unhook a newer one.
    if (input == port)
    {
        input = nullptr;
        inputCallback = nullptr;
        inputStarted = false;
    }
}

void SimulatedInstrument::detachOutput (OutputPort* port)
{
    const std::lock_guard<std::mutex> sl (stateMutex);

    if (output == port)
        output = nullptr;
}

//==============================================================================
SimulatedInstrument::Record SimulatedInstrument::makePattern (int bank, int program)
{
    Record record {};

    // Byte i is (7i + 31·bank + 13·program) mod 256: bank 1, program 2 gives 57 at i 0 and 64 at i
    // 1.
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = (uint8_t) ((i * 7 + (size_t) bank * 31 + (size_t) program * 13) & 0xFF);

    // "SIM B1 P02" padded with spaces to 16 characters; only the first 16 are copied.
    const auto name = juce::String::formatted ("SIM B%d P%02d", bank, program).paddedRight (' ', 16);

    // The name overwrites pattern bytes 402–417.
    for (int i = 0; i < 16; ++i)
        record[(size_t) (402 + i)] = (uint8_t) name[i];

    return record;
}

void SimulatedInstrument::fillWithPatterns()
{
    const std::lock_guard<std::mutex> sl (stateMutex);

    for (int b = 0; b < numBanks; ++b)
        for (int p = 0; p < numPrograms; ++p)
            banks[(size_t) b][(size_t) p] = makePattern (b, p);

    // Bank 9 lies outside numBanks, so the edit buffer's name "SIM B9 P09" differs from every
    // stored program's.
    editBuffer = makePattern (9, 9);
}

SimulatedInstrument::Record SimulatedInstrument::getProgram (int bank, int program) const
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    // Bank must be below numBanks and program below numPrograms; the indices are not checked.
    return banks[(size_t) bank][(size_t) program];
}

void SimulatedInstrument::setProgram (int bank, int program, const Record& record)
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    banks[(size_t) bank][(size_t) program] = record;
}

SimulatedInstrument::Record SimulatedInstrument::getEditBuffer() const
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    return editBuffer;
}

void SimulatedInstrument::setEditBuffer (const Record& record)
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    editBuffer = record;
}

std::array<uint8_t, SimulatedInstrument::globalSize> SimulatedInstrument::getGlobals() const
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    return globals;
}

void SimulatedInstrument::setGlobals (const std::array<uint8_t, globalSize>& newGlobals)
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    globals = newGlobals;
}

void SimulatedInstrument::stopAnsweringProgramRequestsAfter (int count)
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    // 0 stops at once; a negative count is never decremented, so it never reaches 0 and every
    // request is answered.
    programRequestsLeft = count;
}

int SimulatedInstrument::getNumProgramRequests() const
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    return programRequests;
}

//==============================================================================
void SimulatedInstrument::enqueue (Delivery delivery)
{
    {
        const std::lock_guard<std::mutex> sl (stateMutex);
        outbox.push_back (std::move (delivery));
    }

    stateChanged.notify_all();
}

void SimulatedInstrument::sendBytes (const Bytes& message)
{
    // A message kind reaches handleIncomingMidiMessage whole; partialSysex goes to
    // handlePartialSysexMessage instead.
    enqueue ({ Delivery::Kind::message, message, {} });
}

void SimulatedInstrument::sendPartialSysex (const Bytes& bytes)
{
    enqueue ({ Delivery::Kind::partialSysex, bytes, {} });
}

void SimulatedInstrument::runOnInstrumentThread (std::function<void()> job)
{
    // Jobs run in queue order between deliveries, under deliveryMutex, even while no input is
    // started.
    enqueue ({ Delivery::Kind::job, {}, std::move (job) });
}

void SimulatedInstrument::sendControlChange (int channel, int controller, int value)
{
    sendBytes ({ (uint8_t) channelStatus (0xB0, channel), (uint8_t) (controller & 0x7F), (uint8_t) (value & 0x7F) });
}

void SimulatedInstrument::sendNrpn (int channel, int number, int value)
{
    // Number 300 sends 2 on CC 99 and 44 on CC 98; value 1000 sends 7 on CC 6 and 104 on CC 38.
    // Bits above 14 are lost to the 7-bit mask.
    sendControlChange (channel, 99, number >> 7);
    sendControlChange (channel, 98, number & 0x7F);
    sendControlChange (channel, 6, value >> 7);
    sendControlChange (channel, 38, value & 0x7F);
}

void SimulatedInstrument::sendBankSelectAndProgramChange (int channel, int bank, int program)
{
    // Only the bank LSB controller (32) is sent, no CC 0.
    sendControlChange (channel, 32, bank);
    sendProgramChange (channel, program);
}

void SimulatedInstrument::sendProgramChange (int channel, int program)
{
    sendBytes ({ (uint8_t) channelStatus (0xC0, channel), (uint8_t) (program & 0x7F) });
}

void SimulatedInstrument::sendNoteOn (int channel, int note, int velocity)
{
    sendBytes ({ (uint8_t) channelStatus (0x90, channel), (uint8_t) (note & 0x7F), (uint8_t) (velocity & 0x7F) });
}

void SimulatedInstrument::sendNoteOff (int channel, int note)
{
    // A note-off status with release velocity 0.
    sendBytes ({ (uint8_t) channelStatus (0x80, channel), (uint8_t) (note & 0x7F), 0 });
}

void SimulatedInstrument::sendPitchBend (int channel, int value14)
{
    // LSB first: 8192 sends 0x00 then 0x40.
    sendBytes ({ (uint8_t) channelStatus (0xE0, channel), (uint8_t) (value14 & 0x7F), (uint8_t) ((value14 >> 7) & 0x7F) });
}

void SimulatedInstrument::sendIdentityReply()
{
    sendBytes ({ 0xF0, 0x7E, 0x7F, 0x06, 0x02, 0x01, 0x2A, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0xF7 });
}

void SimulatedInstrument::sendProgramDump (int bank, int program, uint8_t device)
{
    // Read under stateMutex and queued afterwards; device lets a test send a dump the instrument
    // itself would not answer with.
    const auto record = getProgram (bank, program);
    sendBytes (ProgramPacking::makeProgramDump (record.data(), record.size(), device, (uint8_t) bank, (uint8_t) program));
}

void SimulatedInstrument::sendEditBufferDump()
{
    const auto record = getEditBuffer();
    sendBytes (ProgramPacking::makeEditBufferDump (record.data(), record.size()));
}

void SimulatedInstrument::sendGlobalDump()
{
    // Same layout as the 0x0E answer in handleWholeMessage: four header bytes, globalSize values
    // and F7, 105 bytes in all.
    Bytes dump { 0xF0, 0x01, deviceByte, 0x0F };
    const auto values = getGlobals();
    dump.insert (dump.end(), values.begin(), values.end());
    dump.push_back (0xF7);
    sendBytes (dump);
}

//==============================================================================
void SimulatedInstrument::threadLoop()
{
    std::unique_lock<std::mutex> sl (stateMutex);

    for (;;)
    {
        stateChanged.wait (sl, [this] { return quitting || ! outbox.empty(); });

        // Checked before the outbox, so shutdown never delivers what is still queued.
        if (quitting)
            return;

        auto delivery = std::move (outbox.front());
        outbox.pop_front();
        // Set before unlocking so waitUntilIdle cannot see an empty outbox while a delivery is
        // still running.
        busyDelivering = true;

        // Unlocked because the callback may send back to the instrument, which takes stateMutex in
        // receiveFromPlugin.
        sl.unlock();
        deliver (delivery);
        sl.lock();

        busyDelivering = false;
        // Answers pushed by handleWholeMessage during the delivery keep the outbox non-empty, so
        // idle is reached only after they are delivered too.
        stateChanged.notify_all();
    }
}

void SimulatedInstrument::deliver (const Delivery& delivery)
{
    // Held for the whole delivery, which is why InputPort::stop blocks until a running callback
    // returns.
    const std::lock_guard<std::mutex> sl (deliveryMutex);

    if (delivery.kind == Delivery::Kind::job)
    {
        delivery.job();
        return;
    }

    // Messages sent while no input is started are dropped, not held back.
    if (! inputStarted || inputCallback == nullptr || delivery.bytes.empty())
        return;

    if (delivery.kind == Delivery::Kind::partialSysex)
    {
        inputCallback->handlePartialSysexMessage (nullptr, delivery.bytes.data(), (int) delivery.bytes.size(), 0.0);
        return;
    }

    inputCallback->handleIncomingMidiMessage (nullptr, juce::MidiMessage (delivery.bytes.data(), (int) delivery.bytes.size(), 0.0));
}

bool SimulatedInstrument::waitUntilIdle (int timeoutMs)
{
    std::unique_lock<std::mutex> sl (stateMutex);
    // False on timeout; traffic that arrives after idle is reached is not awaited.
    return stateChanged.wait_for (sl, std::chrono::milliseconds (timeoutMs),
                                  [this] { return outbox.empty() && ! busyDelivering; });
}

bool SimulatedInstrument::waitForMessages (size_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> sl (stateMutex);
    // Counts messages recorded since the last clearReceived.
    return stateChanged.wait_for (sl, std::chrono::milliseconds (timeoutMs), [this, count] { return messages.size() >= count; });
}

//==============================================================================
void SimulatedInstrument::receiveFromPlugin (const uint8_t* data, size_t size)
{
    {
        const std::lock_guard<std::mutex> sl (stateMutex);
        receiveLocked (data, size);
    }

    stateChanged.notify_all();
}

void SimulatedInstrument::receiveLocked (const uint8_t* data, size_t size)
{
    // Packets are kept raw; the parser state in parsing survives across calls, so a message split
    // over two packets is joined.
    packets.emplace_back (data, data + size);
    bytesReceived += size;

    for (size_t i = 0; i < size; ++i)
    {
        const auto byte = data[i];

        // Real-time bytes form their own message and leave a message in progress intact, even
        // inside a sysex.
        if (byte >= 0xF8)
        {
            handleWholeMessage ({ byte });
            continue;
        }

        // F7 only closes an open sysex; a stray F7 falls through as a status byte and becomes a
        // one-byte message.
        if (byte == 0xF7 && ! parsing.empty() && parsing.front() == 0xF0)
        {
            parsing.push_back (byte);
            handleWholeMessage (parsing);
            parsing.clear();
            continue;
        }

        // Any other status byte discards an unfinished message, even an open sysex. Data bytes
        // with no status are dropped, so running status is not supported.
        if (byte >= 0x80)
            parsing.assign (1, byte);
        else if (! parsing.empty())
            parsing.push_back (byte);

        // For example 0x90 0x3C waits, and 0x64 completes it at size 3.
        if (! parsing.empty() && parsing.front() != 0xF0 && (int) parsing.size() >= messageLength (parsing.front()))
        {
            handleWholeMessage (parsing);
            parsing.clear();
        }
    }
}

void SimulatedInstrument::handleWholeMessage (const Bytes& message)
{
    // Every message is recorded before it is filtered. The caller holds stateMutex and notifies,
    // so answers go straight onto the outbox.
    messages.push_back (message);

    const auto n = message.size();

    // Only sysex with the header F0 01 and the device byte reaches the command switch.
    if (n < 5 || message[0] != 0xF0 || message[1] != 0x01 || message[2] != deviceByte)
        return;

    switch (message[3])
    {
        case 0x05:
            // A request is exactly F0 01 device 05 bank program F7; one out of range is neither
            // counted nor answered.
            if (n == 7 && message[4] < numBanks && message[5] < numPrograms)
            {
                // Counted even when the limit below refuses the answer.
                ++programRequests;

                if (programRequestsLeft == 0)
                    break;

                if (programRequestsLeft > 0)
                    --programRequestsLeft;

                const auto& record = banks[message[4]][message[5]];
                outbox.push_back ({ Delivery::Kind::message,
                                    ProgramPacking::makeProgramDump (record.data(), record.size(), deviceByte, message[4], message[5]),
                                    {} });
            }
            break;

        case 0x06:
            // Any length of five bytes or more is answered, with the current edit buffer.
            outbox.push_back ({ Delivery::Kind::message, ProgramPacking::makeEditBufferDump (editBuffer.data(), editBuffer.size()), {} });
            break;

        case 0x0E:
        {
            Bytes dump { 0xF0, 0x01, deviceByte, 0x0F };
            dump.insert (dump.end(), globals.begin(), globals.end());
            dump.push_back (0xF7);
            outbox.push_back ({ Delivery::Kind::message, std::move (dump), {} });
            break;
        }

        case 0x02:
            // The packed data starts at byte 6, after header, command, bank and program; a dump of
            // any other size is ignored.
            if (n == ProgramPacking::programDumpSize && message[4] < numBanks && message[5] < numPrograms)
                banks[message[4]][message[5]] = ProgramPacking::unpack (message.data() + 6, ProgramPacking::packedSize);
            break;

        case 0x03:
            // The edit-buffer dump carries no bank or program, so its packed data starts at byte
            // 4.
            if (n == ProgramPacking::editBufferDumpSize)
                editBuffer = ProgramPacking::unpack (message.data() + 4, ProgramPacking::packedSize);
            break;

        default:
            break;
    }
}

std::vector<SimulatedInstrument::Bytes> SimulatedInstrument::getPackets() const
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    // Returned as a copy taken under the lock, so later traffic does not change it.
    return packets;
}

std::vector<SimulatedInstrument::Bytes> SimulatedInstrument::getMessages() const
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    return messages;
}

size_t SimulatedInstrument::getNumMessages() const
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    return messages.size();
}

size_t SimulatedInstrument::getNumBytesReceived() const
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    return bytesReceived;
}

void SimulatedInstrument::clearReceived()
{
    const std::lock_guard<std::mutex> sl (stateMutex);
    // The parser is reset too, so later bytes cannot complete a half-received message; the program
    // request count is kept.
    packets.clear();
    messages.clear();
    parsing.clear();
    bytesReceived = 0;
}
