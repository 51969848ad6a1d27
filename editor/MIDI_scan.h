#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** The connection check: asks the instrument for its global parameters in cycles
    of requests, then reports "NOT CONNECTED!" when nothing answers, or the global
    settings that do not suit the plug-in. With nothing to report, or on a click, it
    sends a change message and the owner closes it.

    Thread: message thread only (its cycles run on its timer). The answer itself
    arrives on the MIDI input thread; the check only reads the model's flag and
    copies of the global block.
*/
class MIDI_scan : public juce::Component,
                  public juce::ChangeBroadcaster,
                  public juce::Timer
{
public:
    static constexpr const char* hostSettingsAddress = "https://www.calvorex.com/support/quillon/midi-setup";

    static constexpr int defaultPeriodMs = 250;
    static constexpr int defaultMaxCycles = 3;
    static constexpr int defaultRequestsPerCycle = 2;

    static constexpr int boxX = 40;
    static constexpr int boxY = 480;
    static constexpr int boxWidth = 560;
    static constexpr int scanningHeight = 50;
    static constexpr int notConnectedHeight = 95;

    explicit MIDI_scan (MidiCntrState* model);
    ~MIDI_scan() override;

    /** Timer period and retries; the defaults give up after six requests in about 2.25 seconds. */
    void setRetryPlan (int periodMs, int maxCycles, int requestsPerCycle);

    /** Starts the cycles with the first request. */
    void startScan();
    /** Reads the global block and lists what to change; sends the change message when nothing. */
    void checkGlobalSettings();

    bool isScanning() const noexcept { return scanning; }
    bool isNotConnected() const noexcept { return notConnected; }
    bool hasWrongController() const noexcept { return wrongController; }
    bool hasWrongParameterSend() const noexcept { return wrongParameterSend; }
    bool hasWrongParameterReceive() const noexcept { return wrongParameterReceive; }
    const juce::StringArray& getProblems() const noexcept { return problems; }
    juce::Rectangle<int> getBox() const noexcept { return box; }
    juce::HyperlinkButton& getHostSettingsButton() noexcept { return *hostSettings; }
    int getNumRequests() const noexcept { return totalRequests; }

    void timerCallback() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    void request();
    void drawBox (juce::Graphics& g) const;

    MidiCntrState* model = nullptr;

    bool wrongController = false;
    bool wrongParameterSend = false;
    bool wrongParameterReceive = false;
    bool notConnected = false;
    bool scanning = false;
    juce::StringArray problems;

    int cyclesDone = 0;
    int maxCycles = defaultMaxCycles;
    int requestsInCycle = 0;
    int requestsPerCycle = defaultRequestsPerCycle;
    int periodMs = defaultPeriodMs;
    int totalRequests = 0;

    juce::Rectangle<int> box { boxX, boxY, boxWidth, scanningHeight };
    std::unique_ptr<juce::HyperlinkButton> hostSettings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_scan)
};
