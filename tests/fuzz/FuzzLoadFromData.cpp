/*
 * Checks that DSI_Program::loadFromData accepts exactly three block sizes, leaves a program
 * unchanged when it refuses, and that any block of an accepted size packs into an edit-buffer dump
 * that loads back to the same record.
 */
#include "FuzzSupport.h"

#include "synth/DSI_Program.h"

// DSI_Program::loadFromData and unpacking: any block, and blocks cut to the
// three accepted sizes, whose headers are not tested.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::initialiseOnce();

    DSI_Program program;
    const auto before = program.getData();
    const auto raw = FuzzSupport::exactCopy (data, size);
    const auto accepted = program.loadFromData (raw.data(), raw.size());
    const auto expected = size == 1024 || size == 1176 || size == 1178;

    if (accepted != expected)
        FuzzSupport::fail ("accepted size");

    if (! accepted && program.getData() != before)
        FuzzSupport::fail ("refused block changed the program");

    for (size_t wanted : { (size_t) 1024, (size_t) 1176, (size_t) 1178 })
    {
        // Every input is also cut or zero-padded to each accepted size, so the unpacking runs
        // whatever the length.
        const auto block = FuzzSupport::resized (data, size, wanted);

        if (! program.loadFromData (block.data(), block.size()))
            FuzzSupport::fail ("exact size refused");

        // Whatever was unpacked packs and unpacks to itself.
        const auto record = program.getData();
        const auto dump = DSI_Program::packEditBufferDump (record.data(), record.size());
        DSI_Program again;

        if (! again.loadFromData (dump.data(), dump.size()) || again.getData() != record)
            FuzzSupport::fail ("round trip");

        program.getName();
        program.getCategory();
    }

    // These calls need only survive any bytes; the name is built from at most 40 of them.
    program.unpackDump (raw.data(), raw.size());
    program.setRawData (raw.data(), raw.size());
    program.setName (FuzzSupport::textOf (raw.data(), std::min (size, (size_t) 40)));
    program.getName();
    return 0;
}
