#include "synth/MidiCntrState.h"

#include "storage/DataFileLock.h"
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

        if (FileData::isExistingFile (file))
        {
            loaded.load (file);
        }
        else
        {
            // Made with the defaults under the lock, so it never lands over a file
            // another instance is making at the same moment.
            const DataFileLock fileLock (file);

            if (fileLock.isHeld())
            {
                loaded.load (file);
            }
            else
            {
                loaded.resetToDefaults();
                settingsSavePending = true;
            }
        }

        const juce::ScopedLock sl (lock);
        settings = loaded;
        settingsOnDisk = loaded.getBytes();
        return;
    }

    saveSettingsFile (DataFileLock::Wait::brief);
}

bool MidiCntrState::saveSettingsFile (DataFileLock::Wait wait)
{
    const auto file = DataPaths::getSettingsFile();
    bool unchanged = false;

    {
        const juce::ScopedLock sl (lock);
        unchanged = settings.getBytes() == settingsOnDisk;
    }

    // Unchanged values are never written: another instance may have saved its own
    // since. A file gone missing is made again, as loading would.
    if (unchanged && FileData::isExistingFile (file))
    {
        settingsSavePending = false;
        return true;
    }

    const DataFileLock fileLock (file, wait, dataFileLockWaitMs (wait));

    if (! fileLock.mayWrite())
    {
        settingsSavePending = true;
        retryDataFileWrite (fileLock);
        return false;
    }

    std::vector<uint8_t> own, baseline;

    {
        const juce::ScopedLock sl (lock);
        own = settings.getBytes();
        baseline = settingsOnDisk;
    }

    const auto onDisk = FileData::readFileData (file, SettingsBlock::readLimit);
    const auto fileIsWhole = onDisk.size() >= SettingsBlock::blockSize;
    auto merged = fileIsWhole ? FileData::mergeChangedValues (onDisk, own, baseline, 1) : own;

    if (fileIsWhole && channelRepairPending.load())
    {
        const auto channelOnDisk = onDisk[(size_t) SettingsBlock::midiChannelByte];

        if (channelOnDisk >= 1 && channelOnDisk <= 16)
            merged[(size_t) SettingsBlock::midiChannelByte] = channelOnDisk;
    }

    if (merged != onDisk && ! FileData::writeFileData (file, merged))
    {
        settingsSavePending = true;
        retryDataFileWrite (fileLock);
        return false;
    }

    settingsSavePending = false;
    const juce::ScopedLock sl (lock);
    settingsOnDisk = own;
    return true;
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

bool MidiCntrState::saveBankDataFile (DataFileLock::Wait wait)
{
    if (! hasUnsavedBankChanges())
        return true;

    const auto file = DataPaths::getBankDataFile();
    const DataFileLock fileLock (file, wait, dataFileLockWaitMs (wait));

    if (! fileLock.mayWrite())
    {
        retryDataFileWrite (fileLock);
        return false;
    }

    // The flags are taken with the image, under the model's lock: a store that
    // comes after marks its slot again for the next write.
    std::array<bool, std::tuple_size<decltype (changedSlots)>::value> written {};
    std::vector<uint8_t> image;

    {
        const juce::ScopedLock sl (lock);
        image = buildBankDataFile();

        for (size_t i = 0; i < written.size(); ++i)
            written[i] = changedSlots[i].exchange (false);
    }

    // Every slot this instance did not change comes from the file as it is now.
    const auto onDisk = loadBankDataFile();

    if (onDisk.size() > bankDataMinimumSize)
    {
        for (int m = 0; m < numBanks; ++m)
        {
            const auto start = (size_t) Bank_Program::bankDataTagSize + (size_t) m * (size_t) Bank_Program::bankSize;

            if (start + (size_t) Bank_Program::bankSize > onDisk.size())
                continue;

            for (int slot = 0; slot < Bank_Program::numSlots; ++slot)
            {
                const auto at = start + (size_t) slot * (size_t) Bank_Program::programSize;

                if (! written[(size_t) (m * Bank_Program::numSlots + slot)])
                    std::copy_n (onDisk.begin() + (std::ptrdiff_t) at, Bank_Program::programSize, image.begin() + (std::ptrdiff_t) at);
            }
        }
    }

    if (image == onDisk || FileData::writeFileData (file, image))
        return true;

    for (size_t i = 0; i < written.size(); ++i)
        if (written[i])
            changedSlots[i] = true;

    // Without another change nothing would ask again, and a crash would lose them.
    retryDataFileWrite (fileLock);
    return false;
}

void MidiCntrState::writePendingDataFiles()
{
    saveBankDataFile();

    if (settingsSavePending.load())
        saveSettingsFile (DataFileLock::Wait::brief);

    if (layoutSavePending.load())
        saveWindowLayout();
}

void MidiCntrState::retryDataFileWrite (const DataFileLock& fileLock)
{
    // At unload the scheduler is gone: nothing is left to try again.
    if (dataFileWriter != nullptr)
        dataFileWriter->retryLater (fileLock.isBusy() ? DataFileWriteScheduler::busyRetryMs
                                                      : DataFileWriteScheduler::retryIntervalMs);
}

int MidiCntrState::dataFileLockWaitMs (DataFileLock::Wait wait) const
{
    if (wait != DataFileLock::Wait::atUnload)
        return DataFileLock::briefWaitMs;

    if (unloadLockDeadline == 0)
        return DataFileLock::unloadWaitMs;

    // A lock held through one whole wait belongs to a process that is stuck, not
    // writing: the next file of the same unload does not wait for it again.
    const auto left = (juce::int64) unloadLockDeadline - (juce::int64) juce::Time::getMillisecondCounter();
    return (int) juce::jlimit ((juce::int64) 0, (juce::int64) DataFileLock::unloadWaitMs, left);
}

void MidiCntrState::markBankChanged (int bankIndex) noexcept
{
    for (int slot = 0; slot < Bank_Program::numSlots; ++slot)
        markSlotChanged (bankIndex, slot);
}

void MidiCntrState::markSlotChanged (int bankIndex, int slot) noexcept
{
    if (juce::isPositiveAndBelow (bankIndex, numBanks) && juce::isPositiveAndBelow (slot, Bank_Program::numSlots))
        changedSlots[(size_t) (bankIndex * Bank_Program::numSlots + slot)] = true;
}

void MidiCntrState::bankChangeComplete()
{
    if (dataFileWriter != nullptr)
        dataFileWriter->requestWrite();
}

bool MidiCntrState::hasUnsavedBankChanges() const noexcept
{
    for (const auto& changed : changedSlots)
        if (changed.load())
            return true;

    return false;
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

    {
        const juce::ScopedLock sl (lock);
        banks[(size_t) bankIndex]->loadFactoryBank (factoryBank);
    }

    markBankChanged (bankIndex);
    bankChangeComplete();
}

void MidiCntrState::initialiseBank (int bankIndex)
{
    if (! juce::isPositiveAndBelow (bankIndex, numBanks))
        return;

    {
        const juce::ScopedLock sl (lock);
        banks[(size_t) bankIndex]->resetProgramBank (false);
    }

    markBankChanged (bankIndex);
    bankChangeComplete();
}

int MidiCntrState::importSysexBank (int bankIndex, const std::vector<uint8_t>& dumps)
{
    if (! juce::isPositiveAndBelow (bankIndex, numBanks))
        return 0;

    int imported = 0;

    {
        const juce::ScopedLock sl (lock);
        imported = banks[(size_t) bankIndex]->loadSysexBank (dumps);
    }

    // A file of fewer dumps than slots leaves the other slots as they are.
    for (int slot = 0; slot < imported; ++slot)
        markSlotChanged (bankIndex, slot);

    if (imported > 0)
        bankChangeComplete();

    return imported;
}

void MidiCntrState::setBankSlotCategory (int bankIndex, int slot, int category)
{
    if (! juce::isPositiveAndBelow (bankIndex, numBanks) || ! juce::isPositiveAndBelow (slot, Bank_Program::numSlots))
        return;

    {
        const juce::ScopedLock sl (lock);
        banks[(size_t) bankIndex]->setSlotCategory (slot, category);
    }

    markSlotChanged (bankIndex, slot);
    bankChangeComplete();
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
    const auto bytes = FileData::readFileData (DataPaths::getWindowLayoutFile(), WindowLayoutFile::fileSize);
    WindowLayoutFile::Layout loaded;

    // Without a file the values as they stand are the base: only what the window
    // changes from here on is this instance's to write.
    if (! WindowLayoutFile::decode (bytes, loaded))
    {
        const auto current = WindowLayoutFile::encode (getWindowLayout());
        const juce::ScopedLock sl (lock);
        windowLayoutOnDisk = current;
        return;
    }

    const juce::ScopedLock sl (lock);
    windowLayout = loaded;
    savedWindowLayout = loaded;
    panelScale = loaded.panelScale;
    windowLayoutOnDisk = WindowLayoutFile::encode (loaded);
}

bool MidiCntrState::saveWindowLayout (DataFileLock::Wait wait)
{
    const auto own = WindowLayoutFile::encode (getWindowLayout());
    std::vector<uint8_t> baseline;

    {
        const juce::ScopedLock sl (lock);
        baseline = windowLayoutOnDisk;
    }

    if (own == baseline)
    {
        layoutSavePending = false;
        return true;
    }

    // Value by value: a window moved here keeps the scale another instance saved.
    const auto file = DataPaths::getWindowLayoutFile();
    const DataFileLock fileLock (file, wait, dataFileLockWaitMs (wait));

    if (fileLock.mayWrite())
    {
        const auto onDisk = FileData::readFileData (file, WindowLayoutFile::fileSize);
        const auto merged = onDisk.size() >= WindowLayoutFile::valueBytes
                                ? FileData::mergeChangedValues (onDisk, own, baseline, 2)
                                : own;

        if (merged == onDisk || FileData::writeFileData (file, merged))
        {
            layoutSavePending = false;
            const juce::ScopedLock sl (lock);
            windowLayoutOnDisk = own;
            return true;
        }
    }

    // The model outlives the window: it tries again, and at the latest at unload.
    layoutSavePending = true;
    retryDataFileWrite (fileLock);
    return false;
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
