#include "synth/MidiCntrState.h"

#include "storage/DataPaths.h"
#include "storage/FileData.h"
#include "synth/InitProgramTable.h"

#include <cstring>

//==============================================================================
// Settings file
namespace
{
    constexpr size_t bankDataImageSize = (size_t) Bank_Program::bankDataTagSize * 2
                                         + (size_t) MidiCntrState::numBanks * (size_t) Bank_Program::bankSize;   // 811,034
    // A shorter bank data file is no bank data at all.
    constexpr size_t bankDataMinimumSize = 1000;

    void copyTag (uint8_t* destination, const char* tag, size_t length)
    {
        std::memcpy (destination, tag, length);
    }
}

void MidiCntrState::loadSaveSettingsFile (int mode)
{
    const auto file = DataPaths::getSettingsFile();

    // The file work happens on a copy, so the lock is never held across disk access.
    if (mode == 0)
    {
        SettingsBlock loaded;
        loaded.load (file);

        const juce::ScopedLock sl (lock);
        settings = std::move (loaded);
        return;
    }

    const auto copy = getSettingsBlock();
    copy.save (file);
}

void MidiCntrState::resetSettingsBlock()
{
    const juce::ScopedLock sl (lock);
    settings.resetToDefaults();
}

int MidiCntrState::getSettingsByte (int position) const
{
    const juce::ScopedLock sl (lock);
    return settings.getByte (position);
}

void MidiCntrState::writeSettingsByte (int position, int value)
{
    const juce::ScopedLock sl (lock);
    settings.writeByte (position, value);
}

int MidiCntrState::readSettingsInt (int position) const
{
    const juce::ScopedLock sl (lock);
    return settings.readInt (position);
}

void MidiCntrState::writeSettingsInt (int position, int value)
{
    const juce::ScopedLock sl (lock);
    settings.writeInt (position, value);
}

SettingsBlock MidiCntrState::getSettingsBlock() const
{
    const juce::ScopedLock sl (lock);
    return settings;
}

void MidiCntrState::setProgramChangeWithAutomation (bool shouldBeOn)
{
    programChangeWithAutomation = shouldBeOn;
    writeSettingsByte (SettingsBlock::programChangeAutomationByte, shouldBeOn ? 1 : 0);
}

//==============================================================================
// Bank data file
std::vector<uint8_t> MidiCntrState::loadBankDataFile() const
{
    // Only the image's own bytes are ever looked at.
    return FileData::readFileData (DataPaths::getBankDataFile(), bankDataImageSize);
}

std::vector<uint8_t> MidiCntrState::buildBankDataFile() const
{
    std::vector<uint8_t> image (bankDataImageSize, 0);
    copyTag (image.data(), InitProgramTable::dataHeader, (size_t) Bank_Program::bankDataTagSize);

    {
        const juce::ScopedLock sl (lock);

        for (int m = 0; m < numBanks; ++m)
        {
            auto* destination = image.data() + Bank_Program::bankDataTagSize + (size_t) m * (size_t) Bank_Program::bankSize;

            // Whole slot arrays at fixed places: a bank holding fewer slots leaves zeros.
            for (int slot = 0; slot < Bank_Program::numSlots; ++slot)
            {
                const auto record = banks[(size_t) m]->getSlot (slot);
                std::memcpy (destination + (size_t) slot * (size_t) Bank_Program::programSize, record.data(), record.size());
            }
        }
    }

    copyTag (image.data() + image.size() - (size_t) Bank_Program::bankDataTagSize, InitProgramTable::dataTrailer,
             (size_t) Bank_Program::bankDataTagSize);
    return image;
}

bool MidiCntrState::saveBankDataFile() const
{
    return FileData::writeFileData (DataPaths::getBankDataFile(), buildBankDataFile());
}

int MidiCntrState::fillBanksFromBankData (const std::vector<uint8_t>& image)
{
    const auto useImage = image.size() > bankDataMinimumSize;
    int taken = 0;

    const juce::ScopedLock sl (lock);

    // A short file gives every bank it holds whole; the others keep the factory
    // contents, user bank k and factory bank k alike from factory bank k.
    for (int m = 0; m < numBanks; ++m)
    {
        if (useImage && banks[(size_t) m]->loadFromBankData (m, image.data(), image.size()))
            ++taken;
        else
            banks[(size_t) m]->loadFactoryBank (m % Bank_Program::numFactoryBanks);
    }

    return taken;
}

void MidiCntrState::loadFactoryBankInto (int bankIndex, int factoryBank)
{
    if (! juce::isPositiveAndBelow (bankIndex, numBanks))
        return;

    const juce::ScopedLock sl (lock);
    banks[(size_t) bankIndex]->loadFactoryBank (factoryBank);
}

void MidiCntrState::initialiseBank (int bankIndex)
{
    if (! juce::isPositiveAndBelow (bankIndex, numBanks))
        return;

    const juce::ScopedLock sl (lock);
    banks[(size_t) bankIndex]->resetProgramBank (false);
}

int MidiCntrState::importSysexBank (int bankIndex, const std::vector<uint8_t>& dumps)
{
    if (! juce::isPositiveAndBelow (bankIndex, numBanks))
        return 0;

    const juce::ScopedLock sl (lock);
    return banks[(size_t) bankIndex]->loadSysexBank (dumps);
}

void MidiCntrState::resetProgramBank (bool useFactory)
{
    const juce::ScopedLock sl (lock);
    programBank->resetProgramBank (useFactory);
}

//==============================================================================
// Window layout
void MidiCntrState::loadWindowLayout()
{
    WindowLayoutFile::Layout loaded;

    if (! WindowLayoutFile::load (DataPaths::getWindowLayoutFile(), loaded))
        return;

    const juce::ScopedLock sl (lock);
    windowLayout = loaded;
    savedWindowLayout = loaded;
    panelScale = loaded.panelScale;
}

void MidiCntrState::saveWindowLayout()
{
    WindowLayoutFile::save (DataPaths::getWindowLayoutFile(), getWindowLayout());
}

WindowLayoutFile::Layout MidiCntrState::getWindowLayout() const
{
    const juce::ScopedLock sl (lock);
    auto layout = windowLayout;
    layout.panelScale = panelScale.load();
    return layout;
}

void MidiCntrState::setWindowLayout (const WindowLayoutFile::Layout& layout)
{
    const juce::ScopedLock sl (lock);
    windowLayout = layout;
    panelScale = layout.panelScale;
}

WindowLayoutFile::Layout MidiCntrState::getSavedWindowLayout() const
{
    const juce::ScopedLock sl (lock);
    return savedWindowLayout;
}

//==============================================================================
// Start-up program file and host chunks
void MidiCntrState::loadPresetPatchFile()
{
    const auto file = DataPaths::getPresetPatchFile();

    if (! FileData::isExistingFile (file))
        return;

    const auto bytes = FileData::readFileData (file, programChunkSize);
    loadProgramChunk (bytes.data(), bytes.size());
}

void MidiCntrState::applyProgramToCurrentSlot (const uint8_t* program)
{
    {
        const juce::ScopedLock sl (lock);
        const auto slot = getCurrentSlotForUse();
        programBank->storeProgram (slot, program, (size_t) Bank_Program::programSize);
        const auto record = programBank->getSlot (slot);
        programBank->setEditBuffer (record.data(), record.size());
    }

    postEvent (SynthEvent::editBufferLoaded);
}

void MidiCntrState::makeBankChunk (juce::MemoryBlock& block)
{
    block.setSize (bankChunkSize, true);
    auto* out = static_cast<uint8_t*> (block.getData());
    copyTag (out, bankChunkTag, 19);
    copyTag (out + 19, chunkVersionTag, 10);

    const juce::ScopedLock sl (lock);
    auto* slots = out + bankChunkTagSize;

    // The slots as they are stored, before the edit buffer may be stored below.
    for (int slot = 0; slot < Bank_Program::numSlots; ++slot)
    {
        const auto record = programBank->getSlot (slot);
        std::memcpy (slots + (size_t) slot * (size_t) Bank_Program::programSize, record.data(), record.size());
    }

    // With no program picked yet the edits become slot 0, as the host reads slot 0 as current.
    if (currentSlot.load() == -1)
        programBank->storeEditBufferToSlot (getCurrentSlotForUse());

    // The current program is the edit buffer as it is now: a project keeps the edits
    // made since the last program pick.
    const auto current = programBank->getEditBuffer();
    std::memcpy (out + bankChunkTagSize + (size_t) Bank_Program::bankSize, current.data(), current.size());
    out[bankChunkSize - 1] = (uint8_t) juce::jmax (0, currentSlot.load());
}

bool MidiCntrState::restoreBankChunk (const void* data, size_t size)
{
    // Short or foreign data that cannot hold the 99 slots is refused whole,
    // rather than leaving a bank half replaced.
    if (data == nullptr || size < bankChunkTagSize + (size_t) Bank_Program::bankSize)
        return false;

    const auto* bytes = static_cast<const uint8_t*> (data);
    const auto* slots = bytes + bankChunkTagSize;
    const auto wholeLayout = size >= bankChunkSize;

    {
        const juce::ScopedLock sl (lock);

        for (int slot = 0; slot < Bank_Program::numSlots; ++slot)
            programBank->setSlot (slot, slots + (size_t) slot * (size_t) Bank_Program::programSize, (size_t) Bank_Program::programSize);

        if (! wholeLayout)
            return true;

        // The slot byte names a slot only within 0..98; anything else keeps the current one.
        const auto slot = (int) bytes[bankChunkSize - 1];

        if (slot < Bank_Program::numSlots)
            currentSlot = slot;

        programBank->setEditBuffer (bytes + bankChunkTagSize + (size_t) Bank_Program::bankSize, (size_t) Bank_Program::programSize);
    }

    postEvent (SynthEvent::editBufferLoaded);
    return true;
}

void MidiCntrState::makeCurrentProgramChunk (juce::MemoryBlock& block)
{
    Bank_Program::Record record;

    {
        const juce::ScopedLock sl (lock);
        record = programBank->storeEditBufferToSlot (getCurrentSlotForUse());
    }

    makeProgramChunk (record.data(), record.size(), block);
}

bool MidiCntrState::restoreCurrentProgramChunk (const void* data, size_t size)
{
    if (data == nullptr || size < programChunkSize)
        return false;

    applyProgramToCurrentSlot (static_cast<const uint8_t*> (data) + programChunkTagSize);
    return true;
}

bool MidiCntrState::loadProgramChunk (const void* data, size_t size)
{
    if (data == nullptr || size < programChunkSize || std::memcmp (data, programChunkTag, 23) != 0)
        return false;

    applyProgramToCurrentSlot (static_cast<const uint8_t*> (data) + programChunkTagSize);
    return true;
}

void MidiCntrState::makeProgramChunk (const uint8_t* program, size_t size, juce::MemoryBlock& block)
{
    block.setSize (programChunkSize, true);
    block.fillWith (0);
    auto* out = static_cast<uint8_t*> (block.getData());
    copyTag (out, programChunkTag, 23);
    copyTag (out + 23, chunkVersionTag, 10);

    if (program != nullptr)
        std::memcpy (out + programChunkTagSize, program, std::min (size, (size_t) Bank_Program::programSize));
}
