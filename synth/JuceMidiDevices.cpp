/*
 * Adapts the framework's MIDI device classes to the program's port interfaces. The device lists
 * come straight from juce::MidiInput and juce::MidiOutput. Each opened device is wrapped in a port
 * object that owns it and forwards every call to it unchanged. A device that fails to open yields
 * a null port, so callers must test the result before use.
 */
#include "synth/JuceMidiDevices.h"

namespace
{
    class JuceInputPort : public MidiInputPort
    {
    public:
        explicit JuceInputPort (std::unique_ptr<juce::MidiInput> in) : input (std::move (in)) {}
        // Stops delivery before the owned device is released along with the member.
        ~JuceInputPort() override { input->stop(); }

        void start() override { input->start(); }
        void stop() override { input->stop(); }

    private:
        std::unique_ptr<juce::MidiInput> input;
    };

    class JuceOutputPort : public MidiOutputPort
    {
    public:
        explicit JuceOutputPort (std::unique_ptr<juce::MidiOutput> out) : output (std::move (out)) {}

        void sendMessageNow (const juce::MidiMessage& message) override { output->sendMessageNow (message); }

        void sendBlockOfMessages (const juce::MidiBuffer& buffer, double millisecondCounterToStartAt,
                                  double samplesPerSecondForBuffer) override
        {
            output->sendBlockOfMessages (buffer, millisecondCounterToStartAt, samplesPerSecondForBuffer);
        }

        void clearAllPendingMessages() override { output->clearAllPendingMessages(); }
        void startBackgroundThread() override { output->startBackgroundThread(); }
        void stopBackgroundThread() override { output->stopBackgroundThread(); }
        bool isBackgroundThreadRunning() const override { return output->isBackgroundThreadRunning(); }

    private:
        std::unique_ptr<juce::MidiOutput> output;
    };
}

juce::Array<juce::MidiDeviceInfo> JuceMidiDevices::getAvailableInputs()
{
    return juce::MidiInput::getAvailableDevices();
}

juce::Array<juce::MidiDeviceInfo> JuceMidiDevices::getAvailableOutputs()
{
    return juce::MidiOutput::getAvailableDevices();
}

// When openDevice finds no device for the identifier, or the system has no MIDI service, nothing
// is wrapped and null is returned.
std::unique_ptr<MidiInputPort> JuceMidiDevices::openInput (const juce::String& identifier, juce::MidiInputCallback* callback)
{
    if (auto input = juce::MidiInput::openDevice (identifier, callback))
        return std::make_unique<JuceInputPort> (std::move (input));

    return nullptr;
}

// Only opens the device; starting its background sending thread is left to the caller.
std::unique_ptr<MidiOutputPort> JuceMidiDevices::openOutput (const juce::String& identifier)
{
    if (auto output = juce::MidiOutput::openDevice (identifier))
        return std::make_unique<JuceOutputPort> (std::move (output));

    return nullptr;
}
