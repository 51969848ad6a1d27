#pragma once

#include "SimulatedInstrument.h"

#include "storage/AppDataFolder.h"

#include "plugin/VeltroAudioProcessor.h"
#include "storage/PortSettingsFile.h"
#include "synth/MidiCntrState.h"

#include <gtest/gtest.h>

#include <memory>

/** A test with a fresh data folder and the simulated instrument behind the MIDI
    device seam. makeConnectedModel / makeConnectedProcessor save the instrument's
    name as both ports first, so the model opens them at start-up by name.

    Threads: the test runs on the message thread; the instrument answers on its own.
*/
class MidiLinkFixture : public ::testing::Test
{
protected:
    using Bytes = SimulatedInstrument::Bytes;

public:
    /** A fresh, empty application-data folder for one test. */
    struct DataFolder
    {
        DataFolder() : previous (AppDataFolder::get()), folder (juce::File::createTempFile ("quillon-midi"))
        {
            folder.createDirectory();
            AppDataFolder::setOverride (folder);
        }

        ~DataFolder()
        {
            AppDataFolder::setOverride (previous);
            folder.deleteRecursively();
        }

        juce::File plugSettings (const juce::String& name) const { return folder.getChildFile ("PlugSettings").getChildFile (name); }

        juce::File previous, folder;
    };

protected:
    MidiLinkFixture() { MidiDevices::setCurrent (&instrument); }

    ~MidiLinkFixture() override
    {
        processor.reset();
        ownModel.reset();
        MidiDevices::setCurrent (nullptr);
    }

    void savePortNames (const juce::String& input, const juce::String& output)
    {
        const auto file = dataFolder.plugSettings ("pro12plports.dat");
        file.getParentDirectory().createDirectory();
        const auto block = PortSettingsFile::encode ({ input, output, "NONE", "0" });
        file.replaceWithData (block.getData(), block.getSize());
    }

    MidiCntrState& makeConnectedModel()
    {
        savePortNames (SimulatedInstrument::deviceName, SimulatedInstrument::deviceName);
        ownModel = std::make_unique<MidiCntrState>();
        return *ownModel;
    }

    VeltroAudioProcessor& makeConnectedProcessor()
    {
        savePortNames (SimulatedInstrument::deviceName, SimulatedInstrument::deviceName);
        processor = std::make_unique<VeltroAudioProcessor>();
        return *processor;
    }

    MidiCntrState& model() { return processor != nullptr ? processor->getSynthState() : *ownModel; }

    /** Runs the message loop until the condition holds or the time is up. */
    static bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        }

        return true;
    }

    /** What the instrument received since the last call, message by message. */
    std::vector<Bytes> takeReceived()
    {
        auto messages = instrument.getMessages();
        instrument.clearReceived();
        return messages;
    }

    static Bytes cc (int channel, int controller, int value)
    {
        return { (uint8_t) (0xB0 | (channel - 1)), (uint8_t) controller, (uint8_t) value };
    }

    DataFolder dataFolder;
    SimulatedInstrument instrument;
    std::unique_ptr<MidiCntrState> ownModel;
    std::unique_ptr<VeltroAudioProcessor> processor;
};
