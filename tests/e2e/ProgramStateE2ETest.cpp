/*
 * Checks the plug-in's saved state and its files under the user's data folder across instances.
 * The state tests pull the bank chunk out of the host's XML with HostedState, write known bytes
 * into it, restore it and compare what an instance saves afterwards. ScopedHome points HOME at an
 * empty temporary folder, created before any plug-in is loaded in the test, so the plug-in's files
 * land in a fresh folder. recordNamed builds 1024-byte program records with a seed-dependent byte
 * pattern and a name at byte 402.
 */
#include "HostedPlugin.h"
#include "HostedState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

// The plug-in's state and data files as a DAW and a fresh user account see them.
namespace
{
    using namespace HostedState;

    // A fresh HOME (the plug-in's data folder lies below it) for one test.
    class ScopedHome
    {
    public:
        // Keeps the old HOME, or an empty string when it was unset; createTempFile only names a
        // path, createDirectory makes it, and setenv overwrites HOME with it.
        ScopedHome()
            : previous (std::getenv ("HOME") != nullptr ? juce::String (std::getenv ("HOME")) : juce::String()),
              home (juce::File::createTempFile ("quillon-e2e-home"))
        {
            home.createDirectory();
            setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        }

        ~ScopedHome()
        {
            // Puts HOME back and removes the folder together with everything the plug-in wrote
            // there.
            setenv ("HOME", previous.toRawUTF8(), 1);
            home.deleteRecursively();
        }

        // The plug-in's files are looked for under .config below the scratch HOME.
        juce::File dataFolder() const { return home.getChildFile (".config"); }

    private:
        juce::String previous;
        juce::File home;
    };

    std::unique_ptr<HostedPlugin> loadBuiltBundle()
    {
        juce::String error;
        auto plugin = HostedPlugin::load (juce::File (QUILLON_BUNDLE_PATH), error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    std::vector<uint8_t> recordNamed (const juce::String& name, int seed)
    {
        // Each byte is (i × 7 + seed × 13) mod 256, so records with seeds below 256 differ at
        // every byte outside the name; seed 3 gives byte 0 = 39. The 16 name bytes from 402 hold
        // the name, padded with spaces and cut at 16 characters.
        std::vector<uint8_t> record (1024);

        for (size_t i = 0; i < record.size(); ++i)
            record[i] = (uint8_t) ((i * 7 + (size_t) seed * 13) & 0xFF);

        for (int i = 0; i < 16; ++i)
            record[(size_t) (402 + i)] = (uint8_t) (i < name.length() ? name[i] : ' ');

        return record;
    }

    const uint8_t* bytesOf (const juce::MemoryBlock& block) { return static_cast<const uint8_t*> (block.getData()); }
}

TEST (ProgramStateE2E, StateSavedByOneInstanceRestoresAll99SlotsInAnother)
{
    ScopedHome home;
    juce::MemoryBlock crafted;
    juce::MemoryBlock savedByFirst;

    {
        auto first = loadBuiltBundle();
        ASSERT_NE (first, nullptr);

        const auto initial = first->saveState();
        const auto chunk = componentStateOf (initial);
        ASSERT_GE (chunk.getSize(), bankChunkSize);
        // The chunk opens with a 29-byte header, the same length as slotsOffset.
        EXPECT_EQ (std::memcmp (chunk.getData(), "Prophet12VeltroBankVersion100", 29), 0);

        // 99 programs that differ in every slot.
        crafted.append (chunk.getData(), slotsOffset);

        for (int slot = 0; slot < 99; ++slot)
        {
            const auto record = recordNamed ("E2E Slot " + juce::String (slot + 1), slot);
            crafted.append (record.data(), record.size());
        }

        // The 99 records end at 29 + 99 × 1024 = 101405, currentProgramOffset, where this record
        // goes.
        const auto current = recordNamed ("E2E Current", 500);
        crafted.append (current.data(), current.size());
        // One byte after the current record brings the chunk to 102430 bytes, exactly
        // bankChunkSize.
        const uint8_t slotByte = 17;
        crafted.append (&slotByte, 1);

        // Restored and saved again by the first instance, so the second restores state as the
        // plug-in itself writes it, not the crafted bytes.
        first->restoreState (withComponentState (initial, crafted));
        savedByFirst = first->saveState();
    }

    auto second = loadBuiltBundle();
    ASSERT_NE (second, nullptr);
    second->restoreState (savedByFirst);

    const auto restored = componentStateOf (second->saveState());
    ASSERT_GE (restored.getSize(), bankChunkSize);
    // One compare over all 99 slots, then one per slot so a failure names the slot.
    EXPECT_EQ (std::memcmp (bytesOf (restored) + slotsOffset, bytesOf (crafted) + slotsOffset, 99 * 1024), 0);

    for (int slot = 0; slot < 99; ++slot)
        EXPECT_EQ (std::memcmp (bytesOf (restored) + slotsOffset + slot * 1024, bytesOf (crafted) + slotsOffset + slot * 1024, 1024), 0) << slot;
}

TEST (ProgramStateE2E, AFreshDataFolderHoldsSettingsAndNoBankDataAfterOneLoadAndUnload)
{
    ScopedHome home;
    const auto plugSettings = home.dataFolder().getChildFile ("PlugSettings");

    {
        auto plugin = loadBuiltBundle();
        ASSERT_NE (plugin, nullptr);
        // The settings file exists already while the instance is loaded, not only after it is
        // unloaded.
        EXPECT_TRUE (plugSettings.getChildFile ("ph12plugstV2.dat").existsAsFile());
    }

    juce::MemoryBlock settings;
    ASSERT_TRUE (plugSettings.getChildFile ("ph12plugstV2.dat").loadFileAsData (settings));
    // 400 bytes, with its first four bytes and byte 6 fixed for a fresh folder.
    ASSERT_EQ (settings.getSize(), 400u);
    EXPECT_EQ (std::memcmp (settings.getData(), "\xFF\xFF\xFF" "d", 4), 0);
    EXPECT_EQ (bytesOf (settings)[6], 1);

    // No bank changed, so no bank data is written: a host's plug-in scan leaves none.
    EXPECT_FALSE (plugSettings.getChildFile ("Ph12_data.dat").exists());

    // Nothing half written is left behind.
    for (const auto& file : plugSettings.findChildFiles (juce::File::findFiles, false, "*"))
        EXPECT_FALSE (file.getFileName().startsWithChar ('.')) << file.getFileName();
}

TEST (ProgramStateE2E, StartUpProgramFileIsAppliedToTheFirstSlot)
{
    ScopedHome home;
    auto program = recordNamed ("E2E Startup", 3);
    // Byte 0 carries parameter 0, 'A Pitch 1'; 60 shows as C5, as in the automation test.
    program[0] = 60;   // "A Pitch 1" C5

    juce::MemoryBlock chunk;
    // A 33-byte header followed by one 1024-byte record.
    chunk.append ("Prophet12VeltroSettingsVersion100", 33);
    chunk.append (program.data(), program.size());

    const auto file = home.dataFolder().getChildFile ("Library").getChildFile ("Prophet 12").getChildFile ("preset.prop12patch");
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithData (chunk.getData(), chunk.getSize()));

    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);

    // The record's name bytes become slot 0's name and its first byte parameter 0's current value.
    EXPECT_EQ (plugin->getInstance().getProgramName (0), "E2E Startup");
    EXPECT_EQ (plugin->getInstance().getParameters()[0]->getCurrentValueAsText(), "C5");

    const auto state = componentStateOf (plugin->saveState());
    ASSERT_GE (state.getSize(), bankChunkSize);
    // Slot 0 and the current-program record both hold the file's record byte for byte, and the
    // chunk's last byte is 0.
    EXPECT_EQ (std::memcmp (bytesOf (state) + slotsOffset, program.data(), 1024), 0);
    EXPECT_EQ (std::memcmp (bytesOf (state) + currentProgramOffset, program.data(), 1024), 0);
    EXPECT_EQ (bytesOf (state)[bankChunkSize - 1], 0);
}

TEST (ProgramStateE2E, AProjectReopensAsItWasSaved)
{
    juce::MemoryBlock saved;
    std::vector<float> values;
    juce::StringArray texts, names;
    int program = -1;

    // Reads value and text of the 882 named parameters, leaving out the two after them.
    const auto readBack = [] (HostedPlugin& plugin, std::vector<float>& valuesOut, juce::StringArray& textsOut)
    {
        valuesOut.clear();
        textsOut.clear();

        for (int index = 0; index < 882; ++index)
        {
            auto* parameter = plugin.getInstance().getParameters()[index];
            valuesOut.push_back (parameter->getValue());
            textsOut.add (parameter->getCurrentValueAsText());
        }
    };

    // Four silent 512-sample blocks, with 20 ms of the message loop after each, so changes from
    // both threads settle before anything is read.
    const auto runBlocks = [] (HostedPlugin& plugin)
    {
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;

        for (int i = 0; i < 4; ++i)
        {
            audio.clear();
            plugin.processBlock (audio, midi);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        }
    };

    {
        ScopedHome home;
        auto first = loadBuiltBundle();
        ASSERT_NE (first, nullptr);
        auto& instance = first->getInstance();

        // Program 12 is chosen first, so the edits sit on top of it and the restored current
        // program can be checked.
        instance.setCurrentProgram (12);
        runBlocks (*first);

        // Ten synthesizer parameters in each layer (host index h and h + 310), as exact
        // steps of their ranges, then VOLUME, pitch bend and two more controllers.
        const std::vector<std::pair<int, int>> edits {   // host index, the parameter's maximum
            { 0, 120 }, { 2, 120 }, { 8, 127 }, { 12, 19 }, { 36, 127 }, { 57, 3 }, { 66, 164 }, { 109, 255 }, { 183, 27 }, { 215, 104 },
        };

        for (const auto& [index, maximum] : edits)
        {
            const auto top = (float) maximum;
            // floor(max × 0.7) / max is an exact step: for max 164, floor(114.8) = 114, the text
            // checked below; the second layer gets floor(164 × 0.3) = 49.
            instance.getParameters()[index]->setValueNotifyingHost (std::floor (top * 0.7f) / top);
            instance.getParameters()[index + 310]->setValueNotifyingHost (std::floor (top * 0.3f) / top);
        }

        // 30 of 127 for VOLUME, 1000 of 16383 for pitch bend, 64 of 127 for index 625 and the top
        // value for index 881.
        instance.getParameters()[631]->setValueNotifyingHost (30.0f / 127.0f);
        instance.getParameters()[880]->setValueNotifyingHost (1000.0f / 16383.0f);
        instance.getParameters()[625]->setValueNotifyingHost (64.0f / 127.0f);
        instance.getParameters()[881]->setValueNotifyingHost (1.0f);
        runBlocks (*first);

        // State, values, texts, current program and names are all read before the first instance
        // and its HOME go away.
        saved = first->saveState();
        readBack (*first, values, texts);
        program = instance.getCurrentProgram();

        for (int slot = 0; slot < 99; ++slot)
            names.add (instance.getProgramName (slot));
    }

    EXPECT_EQ (program, 12);
    EXPECT_EQ (texts[66], "114");      // "A LPF Freq", 164 * 0.7 rounded down
    EXPECT_EQ (texts[631], "30");
    EXPECT_EQ (texts[880], "1000");

    // A second HOME, so files the first instance wrote cannot reach the second; only the saved
    // state carries the project.
    ScopedHome otherHome;
    auto second = loadBuiltBundle();
    ASSERT_NE (second, nullptr);
    second->restoreState (saved);
    runBlocks (*second);

    std::vector<float> restoredValues;
    juce::StringArray restoredTexts;
    readBack (*second, restoredValues, restoredTexts);

    EXPECT_EQ (second->getInstance().getCurrentProgram(), 12);

    for (int index = 0; index < 882; ++index)
    {
        // Exact float equality: every value must come back exactly.
        EXPECT_EQ (restoredValues[(size_t) index], values[(size_t) index]) << index;
        EXPECT_EQ (restoredTexts[index], texts[index]) << index;
    }

    for (int slot = 0; slot < 99; ++slot)
        EXPECT_EQ (second->getInstance().getProgramName (slot), names[slot]) << slot;

    // A state in the layout of earlier builds (no controllers' block) still brings back
    // the program bank and the current program; the controllers keep their values.
    auto fixedOnly = componentStateOf (saved);
    // The saved chunk is longer than bankChunkSize; cutting it there keeps the fixed layout and
    // drops the controllers' block after it.
    ASSERT_GT (fixedOnly.getSize(), bankChunkSize);
    fixedOnly.setSize (bankChunkSize);

    auto third = loadBuiltBundle();
    ASSERT_NE (third, nullptr);
    // The cut chunk is wrapped in the third instance's own host XML before being restored.
    third->restoreState (withComponentState (third->saveState(), fixedOnly));
    runBlocks (*third);

    EXPECT_EQ (third->getInstance().getCurrentProgram(), 12);
    // VOLUME keeps its default 100 rather than the saved 30, while parameter 66 still gets its
    // saved 114 from the program data.
    EXPECT_EQ (third->getInstance().getParameters()[631]->getCurrentValueAsText(), "100");
    EXPECT_EQ (third->getInstance().getParameters()[66]->getCurrentValueAsText(), texts[66]);

    for (int slot = 0; slot < 99; ++slot)
        EXPECT_EQ (third->getInstance().getProgramName (slot), names[slot]) << slot;
}
