#include "FuzzSupport.h"

#include "synth/MidiCntrState.h"

// The bank data file as read at start-up: short files, files of any length
// between 1000 bytes and the full image, and huge ones (the input is stretched
// by its first bytes so the interesting lengths are reached).
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::initialiseOnce();
    static auto* model = new MidiCntrState();
    auto& state = *model;

    std::vector<uint8_t> image;

    if (size >= 3)
    {
        const size_t length = ((size_t) data[0] << 12 | (size_t) data[1] << 4) % 900000;
        image.resize (length);
        auto filled = std::min (size - 2, length);

        if (filled > 0)
            std::memcpy (image.data(), data + 2, filled);

        // The input repeated to the length, doubling what is there each time.
        while (filled > 0 && filled < length)
        {
            const auto count = std::min (filled, length - filled);
            std::memcpy (image.data() + filled, image.data(), count);
            filled += count;
        }
    }
    else
    {
        image.assign (data, data + size);
    }

    const auto taken = state.fillBanksFromBankData (image);
    const auto wholeBanks = image.size() > 1000 ? std::min ((image.size() - 13) / (size_t) Bank_Program::bankSize, (size_t) 8) : 0;

    if ((size_t) taken != wholeBanks)
        FuzzSupport::fail ("banks taken");

    for (int m = 0; m < MidiCntrState::numBanks; ++m)
        if (state.getBank (m).getNumStoredBytes() != Bank_Program::bankSize)
            FuzzSupport::fail ("bank length");

    if (size > 0 && (data[0] & 7) == 0 && state.buildBankDataFile().size() != 811034)
        FuzzSupport::fail ("image size");

    return 0;
}
