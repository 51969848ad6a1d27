#include "MainWindowFixture.h"
#include "WidgetTestSupport.h"

#include "editor/MIDI_Setup.h"
#include "editor/MIDI_scan.h"
#include "widgets/KeyBrd.h"

#include <gtest/gtest.h>

using namespace WidgetTestSupport;

namespace
{
    constexpr const char* quietInput = "Quiet In";
    constexpr const char* quietOutput = "Quiet Out";

    class ConnectionCheckTrigger : public MainWindowFixture
    {
    protected:
        void SetUp() override
        {
            // Silent ports listed beside the instrument; nothing is open at start-up.
            instrument.setOtherDevices ({ quietInput }, { quietOutput });
            processor = std::make_unique<VeltroAudioProcessor>();
            ASSERT_FALSE (model().getPorts().isInputOpen());
            ASSERT_FALSE (model().getPorts().isOutputOpen());

            openWindow (false);
            clickCommandButton (MainComp::midiCommand);
            ASSERT_TRUE (pumpUntil ([&] { return window->getMidiSetup() != nullptr; }));
        }

        static std::array<uint8_t, SimulatedInstrument::globalSize> globals (int paramSend, int paramReceive, int controller)
        {
            std::array<uint8_t, SimulatedInstrument::globalSize> block {};
            block[5] = (uint8_t) paramSend;
            block[6] = (uint8_t) paramReceive;
            block[7] = (uint8_t) controller;
            return block;
        }

        /** Picks a port in the set-up's MIDI In (or Out) box as the user does, and waits
            until the window has carried the choice out. */
        void choosePort (bool isInput, const juce::String& name)
        {
            auto& setup = *window->getMidiSetup();
            menus.script = choose (name);
            setup.mouseDown (mouseAt (setup, 200, isInput ? 90 : 140));

            ASSERT_TRUE (pumpUntil ([&] { return (isInput ? setup.getSelectedInputName() : setup.getSelectedOutputName()) == name
                                                 && (isInput ? model().getPorts().isInputOpen() : model().getPorts().isOutputOpen()) == (name != "NONE"); }));
        }

        /** Waits until the connection check shows; true when it was seen open. */
        bool waitForTheCheckToOpen()
        {
            return pumpUntil ([&] { return window->getConnectionCheck() != nullptr; });
        }

        /** The instrument's two ports, one after the other: the first alone opens no
            check, the second completes the pair and opens it. */
        void pickTheInstrumentsPorts (bool inputFirst)
        {
            choosePort (inputFirst, SimulatedInstrument::deviceName);
            pump (20);
            EXPECT_EQ (window->getConnectionCheck(), nullptr);

            choosePort (! inputFirst, SimulatedInstrument::deviceName);
            ASSERT_TRUE (waitForTheCheckToOpen());
        }

        juce::String setupStatus() const { return window->getMidiSetup()->getStatusLine().getText(); }
    };
}

TEST_F (ConnectionCheckTrigger, AnInstrumentThatAnswersWellClosesTheCheckOnLine)
{
    instrument.setGlobals (globals (0, 0, 1));
    ASSERT_NO_FATAL_FAILURE (pickTheInstrumentsPorts (true));
    EXPECT_TRUE (model().isScanActive());

    // Nothing to report: it closes itself and the status says the instrument answered.
    ASSERT_TRUE (pumpUntil ([&] { return window->getConnectionCheck() == nullptr; }));
    EXPECT_FALSE (model().isScanActive());
    EXPECT_EQ (window->getStatusText(), MainComp::onlineText);
    EXPECT_EQ (setupStatus(), MainComp::onlineText);
}

TEST_F (ConnectionCheckTrigger, AnInstrumentThatAnswersWithUnsuitableSettingsIsConnectedAndWarned)
{
    instrument.setGlobals (globals (0, 0, 0));
    ASSERT_NO_FATAL_FAILURE (pickTheInstrumentsPorts (false));
    auto* check = window->getConnectionCheck();

    ASSERT_TRUE (pumpUntil ([&] { return ! check->isTimerRunning(); }));
    EXPECT_FALSE (check->isNotConnected());
    EXPECT_EQ (check->getProblems(), juce::StringArray ("- MIDI Controller Send/Receive = ON"));
    EXPECT_EQ (window->getStatusText(), MainComp::onlineText);
}

TEST_F (ConnectionCheckTrigger, ASilentPortPairSaysNotConnectedAfterSixRequests)
{
    choosePort (true, quietInput);
    choosePort (false, quietOutput);
    ASSERT_TRUE (waitForTheCheckToOpen());
    auto* check = window->getConnectionCheck();
    EXPECT_TRUE (check->isScanning());

    // The defaults give up after about two seconds; the bound only catches a check that never does.
    ASSERT_TRUE (pumpUntil ([&] { return check->isNotConnected(); }, 10000));
    EXPECT_EQ (check->getNumRequests(), 6);
    EXPECT_FALSE (check->isScanning());
    EXPECT_TRUE (check->getHostSettingsButton().isVisible());
    EXPECT_EQ (window->getStatusText(), MainComp::offlineText);
    EXPECT_EQ (window->getKeyboardStrip()->getStatusText(), MainComp::offlineText);

    // A click closes it; choosing "NONE" for the output leaves one port and opens no check.
    check->mouseDown (mouseAt (*check, 10, 10));
    ASSERT_TRUE (pumpUntil ([&] { return window->getConnectionCheck() == nullptr; }));
    choosePort (false, "NONE");
    pump (20);
    EXPECT_EQ (window->getConnectionCheck(), nullptr);
    EXPECT_FALSE (model().isScanActive());
}

TEST_F (ConnectionCheckTrigger, ChoosingAnotherPortWhileBothAreOpenChecksAgain)
{
    instrument.setGlobals (globals (0, 0, 0));
    ASSERT_NO_FATAL_FAILURE (pickTheInstrumentsPorts (true));
    const juce::Component::SafePointer<MIDI_scan> first (window->getConnectionCheck());
    ASSERT_TRUE (pumpUntil ([&] { return first != nullptr && ! first->getProblems().isEmpty(); }));

    // The instrument's input again: a fresh check replaces the old one.
    choosePort (true, SimulatedInstrument::deviceName);
    ASSERT_TRUE (pumpUntil ([&] { return window->getConnectionCheck() != nullptr && window->getConnectionCheck() != first.getComponent(); }));
    ASSERT_TRUE (pumpUntil ([&] { return first == nullptr; }));
}
