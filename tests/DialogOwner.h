/*
 * Test-side owner of the editor's overlays, each held in an OverlaySlot that opens a newly made
 * panel and closes it again. Overlays answer through change broadcasts or button clicks, and the
 * owner routes these to close, reopen, or run a setup command whose result picks the next step.
 * Model notifications are batched by an async update, and the drained events set a status text
 * that is passed on to the setup overlay while one is open. The constructor's model registration
 * is undone in the destructor.
 */
#pragma once

#include "editor/AboutPanel.h"
#include "editor/MIDI_Setup.h"
#include "editor/MIDI_scan.h"
#include "editor/MidiSetupCommand.h"
#include "editor/MsgCont.h"
#include "editor/OverlaySlot.h"
#include "synth/MidiCntrState.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The overlays' owner for the tests, doing what the main component does with
    them: it places them, forwards their commands, shows the connection status
    from the model's events and closes them on their messages.

    Thread: message thread.
*/
class DialogOwner : public juce::Component,
                    public juce::ChangeListener,
                    public kyrbutChangeListener,
                    public MidiCntrStateListener,
                    private juce::AsyncUpdater
{
public:
    static constexpr const char* onlineText = "DSI:  PROPHET 12 KBD ON-LINE";
    static constexpr const char* offlineText = "OFF-LINE";

    explicit DialogOwner (MidiCntrState& modelToUse) : model (modelToUse)
    {
        setSize (1200, 730);
        model.addListener (this);
    }

    ~DialogOwner() override
    {
        model.removeListener (this);
        // Cancelling here stops a queued update from running handleAsyncUpdate on an owner that no
        // longer exists.
        cancelPendingUpdate();
    }

    //==============================================================================
    void showMidiSetup (bool show)
    {
        if (! show)
        {
            // The model's port-settings call runs before the panel is dropped, while the setup
            // overlay still exists.
            model.loadOrSavePortSettings (1);
            midiSetup.close();
            return;
        }

        auto& setup = midiSetup.open (std::make_unique<MIDI_Setup> (&model), false);
        setup.addChangeListener (this);
        setup.readPorts();
        setup.layoutControls (getWidth(), getHeight());
        // The dump request starts the status cycle that handleAsyncUpdate follows: a requested
        // dump shows offText, a received one shows onlineText.
        model.requestGlobalDump();
    }

    void showMidiScan (bool show)
    {
        // The model's scan flag is set before the branch, so closing the check clears it as well
        // as opening setting it.
        model.setScanActive (show);

        if (! show)
        {
            connectionCheck.close();
            return;
        }

        auto& check = connectionCheck.open (std::make_unique<MIDI_scan> (&model), false);
        check.addChangeListener (this);

        // With retryPeriodMs at 10, the scan retries every 10 ms with the plan's counts of 2 and
        // 2; zero or less keeps the scan's own plan.
        if (retryPeriodMs > 0)
            check.setRetryPlan (retryPeriodMs, 2, 2);

        check.startScan();
    }

    void handleMidiSetupCommand (int code, int value)
    {
        if (midiSetup.get() == nullptr)
            return;

        switch (MidiSetupCommand::perform (model, *midiSetup.get(), code, value))
        {
            case MidiSetupCommand::Result::closeSetup:
                midiSetup.close();
                break;

            case MidiSetupCommand::Result::reopenConnectionCheck:
                // Closing first and then opening replaces the check with a fresh scan, not a
                // resumed one.
                showMidiScan (false);
                showMidiScan (true);
                break;

            case MidiSetupCommand::Result::done:
                break;
        }
    }

    void showMessage (const juce::String& text)
    {
        auto& box = messageBox.open (std::make_unique<MsgCont> (text, getWidth(), getHeight()), true);
        box.getOkButton().addListener (this);
        box.getCancelButton().addListener (this);
    }

    void showAboutPanel (bool show, int closeDelayMs)
    {
        if (! show)
        {
            if (auto* panel = aboutPanel.get())
                panel->close();

            aboutPanel.close();
            return;
        }

        auto& panel = aboutPanel.open (std::make_unique<AboutPanel> (getWidth(), closeDelayMs), true);
        panel.setBounds (getLocalBounds());
        panel.addChangeListener (this);
    }

    //==============================================================================
    void changeListenerCallback (juce::ChangeBroadcaster* source) override
    {
        // The source is matched against each slot's current overlay; a broadcast from none of them
        // is ignored.
        if (aboutPanel.holds (source))
            showAboutPanel (false, 0);
        else if (midiSetup.holds (source))
            handleMidiSetupCommand (midiSetup.get()->getCommandCode(), midiSetup.get()->getCommandValue());
        else if (connectionCheck.holds (source))
            showMidiScan (false);
    }

    void kyrbutClicked (KyrBut* button) override
    {
        // Only the open box's own OK or Cancel button closes it; clicks from other buttons fall
        // through.
        if (auto* box = messageBox.get())
            if (button == &box->getOkButton() || button == &box->getCancelButton())
                messageBox.close();
    }

    void midiCntrStateChanged (MidiCntrState*) override { triggerAsyncUpdate(); }

    void handleAsyncUpdate() override
    {
        // Events are taken in order, so when one batch holds both dump events, the later one sets
        // the status.
        for (auto code : model.takeEvents())
        {
            if (code == SynthEvent::globalDumpReceived)
                setStatus (onlineText);
            else if (code == SynthEvent::globalDumpRequested)
                setStatus (offlineText);
        }
    }

    void setStatus (const juce::String& text)
    {
        status = text;

        // The status is stored even with no setup panel open.
        if (auto* setup = midiSetup.get())
            setup->setStatusText (text);
    }

    MidiCntrState& model;
    juce::String status;
    int retryPeriodMs = 10;

    OverlaySlot<MIDI_Setup> midiSetup { *this };
    OverlaySlot<MIDI_scan> connectionCheck { *this };
    OverlaySlot<AboutPanel> aboutPanel { *this };
    OverlaySlot<MsgCont> messageBox { *this };
};
