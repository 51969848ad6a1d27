/*
 * Runs the connection check. startScan sends a first global-dump request and starts a timer whose
 * ticks send further requests in cycles, until the model reports that a dump arrived or the cycles
 * run out. On an answer, the connection is saved and checkGlobalSettings compares three bytes of
 * the global block with the values needed. With none wrong it stops and broadcasts a change
 * message; otherwise it grows the box to list them. When nothing answers, it shows "NOT
 * CONNECTED!" and reveals the hidden help link, and the box height follows each of these states.
 */
#include "editor/MIDI_scan.h"

#include "synth/MidiCntrState.h"
#include "widgets/QuillonLookAndFeel.h"

// Starts at the scanning geometry, and the link stays hidden until the check gives up.
MIDI_scan::MIDI_scan (MidiCntrState* modelToUse)
    : model (modelToUse)
{
    // A fixed address: nothing the instrument or the user types goes into it.
    hostSettings = std::make_unique<juce::HyperlinkButton> ("Host settings", juce::URL (hostSettingsAddress));
    hostSettings->setColour (juce::HyperlinkButton::textColourId, juce::Colour (0xcc8ed3ff));
    hostSettings->setFont (QuillonLookAndFeel::getArialFont (14.0f), false);
    hostSettings->setBounds (350, 10, 150, 24);
    addChildComponent (*hostSettings);

    setBounds (box);
}

MIDI_scan::~MIDI_scan()
{
    stopTimer();
}

void MIDI_scan::setRetryPlan (int newPeriodMs, int newMaxCycles, int newRequestsPerCycle)
{
    // Each value is kept at least 1, so a zero or negative argument cannot stop the cycles or give
    // a zero period. A running timer is restarted at once with the new period.
    periodMs = juce::jmax (1, newPeriodMs);
    maxCycles = juce::jmax (1, newMaxCycles);
    requestsPerCycle = juce::jmax (1, newRequestsPerCycle);

    if (isTimerRunning())
        startTimer (periodMs);
}

void MIDI_scan::startScan()
{
    // Resets the flags and cycle counters, so a scan can be restarted after a failure.
    // totalRequests is not reset and keeps counting across scans.
    notConnected = false;
    cyclesDone = 0;
    requestsInCycle = 0;
    hostSettings->setVisible (false);
    box.setHeight (scanningHeight);
    setBounds (box);

    request();
    startTimer (periodMs);
}

void MIDI_scan::request()
{
    // scanning is set on every request, so the "Scanning..." box shows from the first one.
    scanning = true;
    ++requestsInCycle;
    ++totalRequests;
    repaint();

    if (model != nullptr)
        model->requestGlobalDump();
}

// With the defaults (250 ms, 2 requests, 3 cycles), startScan sends request 1 and tick 1 sends
// request 2. Tick 2 closes cycle 1, ticks 3 and 4 send requests 3 and 4, and tick 5 closes cycle
// 2. Ticks 6 and 7 send requests 5 and 6, tick 8 closes cycle 3, and tick 9 finds cyclesDone at 3
// and gives up, 2.25 seconds after the start.
void MIDI_scan::timerCallback()
{
    // An answer is checked first on every tick, so one that arrives just before the final tick
    // still counts as connected.
    if (model != nullptr && model->isGlobalDumpReceived())
    {
        stopTimer();
        scanning = false;
        // Where the instrument answered is recorded here, on the message thread.
        model->saveConnectionToSettings();
        checkGlobalSettings();
        repaint();
        return;
    }

    if (cyclesDone >= maxCycles)
    {
        stopTimer();
        scanning = false;
        notConnected = true;
        hostSettings->setVisible (true);
        box.setHeight (notConnectedHeight);
        setBounds (box);
        repaint();
        return;
    }

    if (requestsInCycle < requestsPerCycle)
    {
        request();
        return;
    }

    // A tick that closes a cycle sends nothing, which spaces the cycles one period apart.
    requestsInCycle = 0;
    ++cyclesDone;
}

void MIDI_scan::checkGlobalSettings()
{
    // Everything is cleared first, so a repeated check lists only what is wrong now.
    wrongController = false;
    wrongParameterSend = false;
    wrongParameterReceive = false;
    problems.clear();

    if (model == nullptr)
        return;

    const auto globals = model->getGlobalParams();

    // Byte 5 MIDI Param Send (0 NRPN), byte 6 MIDI Param Recv. (0 All, 1 NRPN only),
    // byte 7 MIDI Controller Enable (1 on).
    wrongController = globals[7] != 1;
    wrongParameterSend = globals[5] != 0;
    // Receive is accepted at either 0 or 1.
    wrongParameterReceive = globals[6] != 0 && globals[6] != 1;

    if (wrongController)
        problems.add ("- MIDI Controller Send/Receive = ON");

    if (wrongParameterSend)
        problems.add ("- Parameter send = NRPN");

    if (wrongParameterReceive)
        problems.add ("- Parameter Receive = ALL");

    // With nothing to report, the owner closes the check through the change message.
    if (problems.isEmpty())
    {
        stopTimer();
        sendChangeMessage();
        return;
    }

    // Two problems give a box 90 pixels tall, room for the heading at y 30 and lines at y 50 and
    // 70.
    box.setHeight (problems.size() * 20 + 50);
    setBounds (box);
    repaint();
}

void MIDI_scan::mouseDown (const juce::MouseEvent&)
{
    // Any click closes the check, whatever state it is in.
    stopTimer();
    sendChangeMessage();
}

void MIDI_scan::drawBox (juce::Graphics& g) const
{
    // Reduced by half the 3-pixel stroke so the frame is not clipped at the bounds.
    const auto area = getLocalBounds().toFloat().reduced (1.5f);
    g.setColour (juce::Colour (0xee15222a));
    g.fillRoundedRectangle (area, 10.0f);
    g.setColour (juce::Colour (0xddffffff));
    g.drawRoundedRectangle (area, 10.0f, 3.0f);
}

void MIDI_scan::paint (juce::Graphics& g)
{
    const auto headingFont = QuillonLookAndFeel::getArialFont (17.0f, juce::Font::bold);

    if (scanning)
    {
        drawBox (g);
        g.setFont (headingFont);
        g.setColour (juce::Colours::white);
        g.drawSingleLineText ("Scanning...", 10, 30);
    }

    // Drawn instead of any problem list kept from an earlier check, since startScan does not clear
    // problems.
    if (notConnected)
    {
        drawBox (g);
        g.setFont (headingFont);
        g.setColour (juce::Colours::white);
        g.drawSingleLineText ("NOT CONNECTED!", 10, 30);
        g.setFont (QuillonLookAndFeel::getArialFont (15.0f));
        g.drawSingleLineText ("- Check USB/MIDI cables.", 30, 55);
        g.drawSingleLineText ("- Prophet 12 global setting: SYSEX send/receive should be set to ON.", 30, 75);
    }
    else if (! problems.isEmpty())
    {
        drawBox (g);
        g.setColour (juce::Colours::white);
        g.setFont (headingFont);
        g.drawSingleLineText ("WARNING!", 10, 30);
        g.setFont (QuillonLookAndFeel::getArialFont (14.0f));
        g.drawSingleLineText ("Prophet 12 Global settings should be set MANUALLY as follows:", 100, 30);

        // Lines are 20 pixels apart starting at y 50, matching the height set in
        // checkGlobalSettings.
        for (int i = 0; i < problems.size(); ++i)
            g.drawSingleLineText (problems[i], 120, 50 + 20 * i);
    }
}
