#include "FuzzSupport.h"

#include "storage/DataPaths.h"
#include "storage/FileData.h"
#include "synth/MidiCntrState.h"

// The start-up program file: any bytes, and bytes behind the right tag, applied
// by a model as the last step of its start-up (and by loadProgramChunk directly).
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::initialiseOnce();
    static auto* model = new MidiCntrState();
    auto& state = *model;

    const auto raw = FuzzSupport::exactCopy (data, size);
    const auto editBefore = state.getProgramBank().getEditBuffer();
    const auto applied = state.loadProgramChunk (raw.data(), raw.size());

    if (! applied && state.getProgramBank().getEditBuffer() != editBefore)
        FuzzSupport::fail ("refused file changed the edit buffer");

    std::vector<uint8_t> tagged (MidiCntrState::programChunkTag, MidiCntrState::programChunkTag + 23);
    tagged.insert (tagged.end(), data, data + size);

    if (state.loadProgramChunk (tagged.data(), tagged.size()) != (tagged.size() >= MidiCntrState::programChunkSize))
        FuzzSupport::fail ("tagged chunk");

    // Now and then through the file and a whole model start-up and unload.
    if (size > 0 && data[0] == 0x5A)
    {
        FileData::writeFileData (DataPaths::getPresetPatchFile(), tagged);
        MidiCntrState fresh;
        fresh.takeEvents();
    }

    state.takeEvents();
    return 0;
}
