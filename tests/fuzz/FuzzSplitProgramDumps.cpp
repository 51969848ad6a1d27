#include "FuzzSupport.h"

#include "storage/FileMan.h"
#include "synth/Bank_Program.h"
#include "synth/DSI_Program.h"

// splitProgramDumps, the System Exclusive file readers and the bank import.
// Input bytes are read as a recipe so that whole 1178-byte frames, truncated
// frames and stray F0/F7 bytes all turn up often.
namespace
{
    std::vector<uint8_t> expand (const uint8_t* data, size_t size)
    {
        std::vector<uint8_t> block;

        for (size_t i = 0; i < size && block.size() < 600000; ++i)
        {
            const auto b = data[i];

            if (b == 0xF1 || b == 0xF2)
            {
                // A whole frame (F1) or one cut short (F2), filled with the next byte.
                const auto fill = i + 1 < size ? data[i + 1] : 0;
                const size_t length = b == 0xF1 ? 1178 : 2 + (size_t) fill * 4;
                block.push_back (0xF0);
                block.insert (block.end(), length - 2, fill);
                block.push_back (0xF7);
            }
            else
            {
                block.push_back (b);
            }
        }

        return block;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::initialiseOnce();

    const auto block = expand (data, size);

    DSI_Program program;
    const auto count = program.splitProgramDumps (block.data(), block.size());

    if (program.getRawData().size() != (size_t) count * 1178)
        FuzzSupport::fail ("split size");

    FileMan fileMan;
    const auto foundBank = fileMan.readSysexBankBytes (block);

    if (foundBank != (block.size() >= 10 && count > 0))
        FuzzSupport::fail ("bank reader result");

    fileMan.readSysexProgramBytes (block);

    Bank_Program bank ("User Bank 1");
    bank.loadFactoryBank (0);
    bank.loadSysexBank (program.getRawData());
    bank.loadSysexBank (block);

    if (bank.getNumStoredBytes() != Bank_Program::bankSize)
        FuzzSupport::fail ("bank length");

    Bank_Program empty ("User Bank 2");
    empty.loadSysexBank (block);

    if (empty.getNumStoredBytes() > Bank_Program::bankSize)
        FuzzSupport::fail ("bank grew past 99 slots");

    return 0;
}
