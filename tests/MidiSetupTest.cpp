/*
 * Tests the MIDI set-up screen MIDI_Setup, the command table MidiSetupCommand and the connection
 * check MIDI_scan, using MainWindowFixture's window, simulated instrument and captured menus. The
 * MidiSetup fixture adds helpers: connect builds a connected model and drains what connecting
 * sent, openSetup opens the screen the way the top bar's MIDI button does, and the file readers
 * decode the saved settings. A choice on the screen is stored as a command code and value, and the
 * window carries it out when the change message arrives, so most tests pump the message loop until
 * the outcome shows. Menu answers count from 1, and 0 dismisses the menu.
 */
#include "MainWindowFixture.h"
#include "WidgetTestSupport.h"

#include "editor/Global_Container.h"
#include "editor/MidiSetupCommand.h"
#include "storage/DataPaths.h"
#include "storage/PortSettingsFile.h"

#include <functional>

using namespace WidgetTestSupport;

namespace
{
    struct MidiSetup : MainWindowFixture
    {
        /** The model alone, for the set-up's and the check's own behaviour. */
        MidiCntrState& connect()
        {
            makeConnectedProcessor();
            instrument.waitUntilIdle();
            // Drops the messages sent while connecting, so later comparisons see only what the
            // test itself triggers.
            takeReceived();
            return model();
        }

        /** The set-up as the top bar's MIDI button opens it. */
        MIDI_Setup& openSetup()
        {
            window->appBarCommand (MainComp::midiCommand);
            EXPECT_NE (window->getMidiSetup(), nullptr);
            return *window->getMidiSetup();
        }

        /** Runs the message loop for a while, for what must not happen. */
        static void pumpFor (int ms)
        {
            // Runs the JUCE message loop for the given milliseconds even if nothing happens, which
            // is what a check for an absent effect needs.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
        }

        // Clicks near the button's top-left corner.
        static void clickKyrBut (KyrBut& button) { click (button, 5, 5); }

        std::vector<uint8_t> readFile (const juce::File& file)
        {
            juce::MemoryBlock block;
            file.loadFileAsData (block);
            const auto* data = static_cast<const uint8_t*> (block.getData());
            return { data, data + block.getSize() };
        }

        // Decodes the port file over the defaults; the size starts at 0 because decode leaves it
        // unchanged when the file holds no digits for it.
        juce::StringArray readPortFile (int& sysExSize)
        {
            auto settings = PortSettingsFile::getDefaults();
            const auto bytes = readFile (DataPaths::getMidiPortsFile());
            sysExSize = 0;
            PortSettingsFile::decode (bytes.data(), bytes.size(), settings, sysExSize);
            return settings;
        }

        // A 100-byte globals dump, zero except bytes 5, 6 and 7, the three bytes the
        // connection-check cases vary.
        static std::array<uint8_t, 100> globalsWith (int paramSend, int paramReceive, int controller)
        {
            std::array<uint8_t, 100> globals {};
            globals[5] = (uint8_t) paramSend;
            globals[6] = (uint8_t) paramReceive;
            globals[7] = (uint8_t) controller;
            return globals;
        }
    };
}

//==============================================================================
TEST_F (MidiSetup, OpeningAsksTheInstrumentAndShowsOffLineUntilItAnswers)
{
    auto& main = openWindow();
    ASSERT_EQ (main.getStatusText(), MainComp::onlineText);

    // The instrument holds its answer, so the state before it can be seen.
    InstrumentPause pause (instrument);
    auto& setup = openSetup();

    // The set-up covers the whole main component.
    EXPECT_EQ (setup.getBounds(), main.getLocalBounds());
    EXPECT_EQ (setup.getInputNames(), juce::StringArray ("NONE", SimulatedInstrument::deviceName));
    EXPECT_EQ (setup.getSelectedInputName(), SimulatedInstrument::deviceName);
    EXPECT_EQ (setup.getSelectedOutputName(), SimulatedInstrument::deviceName);
    EXPECT_TRUE (setup.inputOpen);
    EXPECT_TRUE (setup.outputOpen);

    // Opening asks for the globals: off-line on the set-up and the strip until the answer.
    ASSERT_TRUE (instrument.waitForMessages (1));
    // Opening sends exactly one message, the global request.
    EXPECT_EQ (takeReceived(), std::vector<Bytes> { globalRequest() });
    ASSERT_TRUE (pumpUntil ([&] { return setup.getStatusLine().getText() == MainComp::offlineText; }));
    EXPECT_EQ (main.getStatusText(), MainComp::offlineText);

    pause.release();
    ASSERT_TRUE (pumpUntil ([&] { return setup.getStatusLine().getText() == MainComp::onlineText; }));
    EXPECT_EQ (main.getStatusText(), MainComp::onlineText);

    // The shown geometry.
    EXPECT_EQ (setup.getOkButton().getBounds(), juce::Rectangle<int> (690, 240, 74, 18));
    // Fixed positions of the set-up's controls.
    EXPECT_EQ (setup.getGlobalsButton().getBounds(), juce::Rectangle<int> (690, 200, 74, 18));
    EXPECT_EQ (setup.getStatusLine().getBounds(), juce::Rectangle<int> (40, 30, 400, 14));
    EXPECT_EQ (setup.getAdviceLabel().getBounds(), juce::Rectangle<int> (50, 310, 730, 160));
    EXPECT_EQ (setup.getAdviceLabel().getName(), "glbLabel");
    // The check box exists but is hidden.
    EXPECT_FALSE (setup.getCheckBox().isVisible());
}

TEST_F (MidiSetup, OpenPortsAreShownWhereTheyStandInTheListAtOpening)
{
    openWindow();
    // Devices that appeared in front of the instrument after it was opened.
    instrument.setOtherDevices ({ "USB Audio In", "Loop In" }, { "USB Audio Out" });

    // Two inputs and one output now stand in front of the instrument.
    auto& setup = openSetup();

    // Set-up indices count NONE at 0: two devices in front put the instrument's input at 3, and
    // one in front puts its output at 2.
    EXPECT_EQ (setup.selectedInput, 3);
    EXPECT_EQ (setup.getSelectedInputName(), SimulatedInstrument::deviceName);
    EXPECT_EQ (setup.selectedOutput, 2);
    EXPECT_EQ (setup.getSelectedOutputName(), SimulatedInstrument::deviceName);
    EXPECT_TRUE (setup.inputOpen);
    EXPECT_TRUE (setup.outputOpen);
}

TEST_F (MidiSetup, InstrumentThatDoesNotAnswerLeavesTheStatusOffLine)
{
    // With false the window starts without open ports, as the checks below show, and nothing is
    // sent.
    auto& main = openWindow (false);
    auto& setup = openSetup();

    EXPECT_FALSE (setup.inputOpen);
    EXPECT_EQ (setup.getSelectedOutputName(), "NONE");
    ASSERT_TRUE (pumpUntil ([&] { return setup.getStatusLine().getText() == MainComp::offlineText; }));
    EXPECT_EQ (main.getStatusText(), MainComp::offlineText);
    EXPECT_TRUE (takeReceived().empty());
}

TEST_F (MidiSetup, PortBoxesOpenTheirMenusOnlyInsideTheirArea)
{
    auto& state = connect();
    MIDI_Setup setup (&state);
    setup.readPorts();

    struct Case { int x, y; int menu; };   // 0 none, 1 MIDI In, 2 MIDI Out
    // Points just inside and just outside each box: at x = 200 the In box covers y 81 to 103 and
    // the Out box y 131 to 153, and between those y values the In box runs from x 61 to 349.
    const Case cases[] { { 61, 81, 1 }, { 349, 103, 1 }, { 60, 90, 0 }, { 350, 90, 0 }, { 200, 80, 0 }, { 200, 104, 0 },
                         { 200, 131, 2 }, { 200, 153, 2 }, { 200, 154, 0 }, { 200, 130, 0 }, { 200, 117, 0 } };

    for (const auto& c : cases)
    {
        menus.shown.clear();
        setup.mouseDown (mouseAt (setup, c.x, c.y));

        if (c.menu == 0)
        {
            EXPECT_TRUE (menus.shown.empty()) << c.x << "," << c.y;
            continue;
        }

        ASSERT_EQ (menus.shown.size(), 1u) << c.x << "," << c.y;
        // Both menus list NONE and the instrument, because each list holds that single device.
        EXPECT_EQ (menus.shown[0], juce::StringArray ("NONE", SimulatedInstrument::deviceName));
    }

    // Dismissing a menu chooses nothing.
    EXPECT_EQ (setup.getCommandCode(), 0);

    // A list of only "NONE" opens no menu.
    setup.setPortLists ({}, {});
    // With empty lists only NONE remains, so clicks inside either box open no menu.
    menus.shown.clear();
    setup.mouseDown (mouseAt (setup, 200, 90));
    setup.mouseDown (mouseAt (setup, 200, 140));
    EXPECT_TRUE (menus.shown.empty());
}

TEST_F (MidiSetup, ChoosingNoneForTheOutputClosesItRequestsAndSavesTheSettings)
{
    auto& main = openWindow();
    auto& state = model();
    auto& setup = openSetup();
    ASSERT_TRUE (pumpUntil ([&] { return setup.getStatusLine().getText() == MainComp::onlineText; }));
    instrument.waitUntilIdle();

    const auto settingsFile = DataPaths::getSettingsFile();
    // Deleting the settings file shows whether carrying out the choice writes it again.
    ASSERT_TRUE (settingsFile.deleteFile());
    takeReceived();

    menus.answer = 1;   // "NONE"
    setup.mouseDown (mouseAt (setup, 200, 140));
    // The choice is only recorded at this point; value 0 is the NONE entry.
    EXPECT_EQ (setup.getCommandCode(), MidiSetupCommand::midiOutChosen);
    EXPECT_EQ (setup.getCommandValue(), 0);

    // The window carries the command out on the change message.
    ASSERT_TRUE (pumpUntil ([&] { return ! setup.outputOpen; }));
    EXPECT_FALSE (state.getPorts().isOutputOpen());
    EXPECT_EQ (setup.selectedOutput, 0);
    EXPECT_EQ (setup.getSelectedOutputName(), "NONE");
    // The settings file is written again as part of carrying out the choice.
    EXPECT_TRUE (settingsFile.existsAsFile());
    // With the output closed the status falls to off-line.
    EXPECT_TRUE (pumpUntil ([&] { return main.getStatusText() == MainComp::offlineText; }));
    EXPECT_EQ (state.getPortSetting (1), "NONE");

    // Choosing the instrument again opens it and lights its LED.
    menus.answer = 2;
    setup.mouseDown (mouseAt (setup, 200, 140));
    // Answer 2 picks the instrument, listed after NONE.
    ASSERT_TRUE (pumpUntil ([&] { return setup.outputOpen; }));
    EXPECT_EQ (setup.getSelectedOutputName(), SimulatedInstrument::deviceName);
    EXPECT_TRUE (pumpUntil ([&] { return main.getStatusText() == MainComp::onlineText; }));
}

TEST_F (MidiSetup, PortChosenFromAListThatChangedSinceOpeningIsTheOneShown)
{
    openWindow();
    auto& state = model();
    auto& setup = openSetup();

    menus.answer = 1;   // close the input first
    // y = 90 lies in the In box.
    setup.mouseDown (mouseAt (setup, 200, 90));
    ASSERT_TRUE (pumpUntil ([&] { return ! setup.inputOpen; }));

    // Two devices appear in front of the instrument while the menu still lists it second.
    instrument.setOtherDevices ({ "USB Audio In", "Loop In" }, { "USB Audio Out" });
    menus.answer = 2;
    // Answer 2 was the instrument when the menu was built, but the refreshed list now holds it
    // fourth.
    setup.mouseDown (mouseAt (setup, 200, 90));

    ASSERT_TRUE (pumpUntil ([&] { return setup.inputOpen; }));
    EXPECT_TRUE (instrument.isInputOpenedAndStarted());
    // The port object reports device-list position 2, after the two new inputs, while the set-up
    // shows it at 3 behind NONE; the shown name is the instrument's, so the chosen device was the
    // one the menu named.
    EXPECT_EQ (state.getPorts().getInputIndex(), 2);
    EXPECT_EQ (setup.selectedInput, 3);
    EXPECT_EQ (setup.getSelectedInputName(), SimulatedInstrument::deviceName);
    // The refreshed list: NONE, the two new devices and the instrument.
    EXPECT_EQ (setup.getInputNames().size(), 4);
}

TEST_F (MidiSetup, SysExSizeChoiceShowsAtOnceAndReachesThePortFileOnOk)
{
    auto& main = openWindow();
    auto& state = model();
    auto& setup = openSetup();
    auto& label = setup.getSysExSizeLabel();
    // The label starts at the first menu entry, while the file holds size 0.
    EXPECT_EQ (label.getText(), "256");

    menus.answer = 0;
    setup.showSysExSizeMenu (label);
    // The menu offers two entries; answer 0 dismisses it and the label keeps its text.
    EXPECT_EQ (menus.shown.back(), juce::StringArray ("256", "SySex Size"));
    EXPECT_EQ (label.getText(), "256");

    // A click on the label opens the menu.
    menus.answer = 2;
    label.mouseDown (mouseAt (label, 20, 8));
    ASSERT_TRUE (pumpUntil ([&] { return label.getText() == "SySex Size"; }));
    // The second entry sets the buffer size to 1 at once.
    EXPECT_EQ (state.getPorts().getSysExBufferSize(), 1);

    int size = -1;
    readPortFile (size);
    // The file still holds 0: the choice is not saved until OK.
    EXPECT_EQ (size, 0);

    clickKyrBut (setup.getOkButton());
    ASSERT_TRUE (pumpUntil ([&] { return ! main.isMidiSetupShown(); }));
    const auto names = readPortFile (size);
    // After OK the file holds 1, and the input name is kept.
    EXPECT_EQ (size, 1);
    EXPECT_EQ (names[0], SimulatedInstrument::deviceName);
}

TEST_F (MidiSetup, CommandCodesDoWhatTheTableSays)
{
    auto& state = connect();
    MIDI_Setup setup (&state);
    setup.readPorts();
    const auto settingsFile = DataPaths::getSettingsFile();
    using Result = MidiSetupCommand::Result;

    const auto perform = [&] (int code, int value)
    {
        takeReceived();
        return MidiSetupCommand::perform (state, setup, code, value);
    };

    // Expected bytes of the request that codes 201, 206, 301 and 203 send.
    const std::vector<uint8_t> globalRequest { 0xF0, 0x01, 0x2A, 0x0E, 0xF7 };

    EXPECT_EQ (perform (201, 0), Result::done);
    EXPECT_EQ (takeReceived(), std::vector<Bytes> { globalRequest });

    // Code 303 with value 2 sends controllers 99, 98, 6 and 38, MIDI's NRPN order of parameter
    // number high and low then data entry high and low; the value 2 splits into 0 and 2 in the
    // last two.
    EXPECT_EQ (perform (303, 2), Result::done);
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 99, 8), cc (1, 98, 3), cc (1, 6, 0), cc (1, 38, 2) }));

    ASSERT_TRUE (settingsFile.deleteFile());
    // Code 206 sets program change with automation, asks for the globals and saves the settings,
    // with the flag at byte 7.
    EXPECT_EQ (perform (206, 1), Result::done);
    EXPECT_TRUE (state.isProgramChangeWithAutomation());
    EXPECT_EQ (takeReceived(), std::vector<Bytes> { globalRequest });
    ASSERT_TRUE (settingsFile.existsAsFile());
    EXPECT_EQ (readFile (settingsFile).at (7), 1);

    EXPECT_EQ (perform (206, 0), Result::done);
    EXPECT_FALSE (state.isProgramChangeWithAutomation());
    EXPECT_EQ (readFile (settingsFile).at (7), 0);

    ASSERT_TRUE (settingsFile.deleteFile());
    // Code 301 asks for the globals and writes the settings file.
    EXPECT_EQ (perform (301, 0), Result::done);
    EXPECT_EQ (takeReceived(), std::vector<Bytes> { globalRequest });
    EXPECT_TRUE (settingsFile.existsAsFile());

    // Code 211 does no work itself and tells the caller to reopen the connection check.
    EXPECT_EQ (perform (211, 0), Result::reopenConnectionCheck);

    // The check box and unknown codes change nothing and send nothing.
    for (auto code : { 212, 0, 202, 304, 999 })
    {
        ASSERT_TRUE (settingsFile.deleteFile());
        EXPECT_EQ (perform (code, 1), Result::done) << code;
        EXPECT_TRUE (takeReceived().empty()) << code;
        EXPECT_FALSE (settingsFile.existsAsFile()) << code;
    }

    ASSERT_TRUE (DataPaths::getMidiPortsFile().deleteFile());
    // Code 203 tells the caller to close the set-up; it also requests the globals and writes both
    // the settings file and the port file.
    EXPECT_EQ (perform (203, 0), Result::closeSetup);
    EXPECT_EQ (takeReceived(), std::vector<Bytes> { globalRequest });
    EXPECT_TRUE (settingsFile.existsAsFile());
    EXPECT_TRUE (DataPaths::getMidiPortsFile().existsAsFile());
}

TEST_F (MidiSetup, ClosingByTheMidiCommandSavesThePortFile)
{
    auto& main = openWindow();
    openSetup();
    // A size change made while the set-up is shown, with the port file removed, so its return with
    // size 1 proves the save on closing.
    model().getPorts().setSysExBufferSize (1);
    ASSERT_TRUE (DataPaths::getMidiPortsFile().deleteFile());

    main.appBarCommand (MainComp::midiCommand);
    EXPECT_FALSE (main.isMidiSetupShown());
    int size = 0;
    readPortFile (size);
    EXPECT_EQ (size, 1);
}

TEST_F (MidiSetup, CheckBoxStaysHiddenAndReportsOnlyItsState)
{
    auto& state = connect();
    MIDI_Setup setup (&state);
    auto& box = setup.getCheckBox();
    EXPECT_FALSE (box.isVisible());

    box.setState (true);
    // The callback records the box's state as the command value without acting on it.
    setup.changeListenerCallback (&box);
    EXPECT_EQ (setup.getCommandCode(), MidiSetupCommand::checkBoxClicked);
    EXPECT_EQ (setup.getCommandValue(), 1);
}

//==============================================================================
TEST_F (MidiSetup, GlobalsOpensAndClosesThePageInPlaceOfTheAdvice)
{
    auto& state = connect();
    MIDI_Setup setup (&state);
    // Lays the set-up out at this size, which places the page at the bounds checked below.
    setup.layoutControls (1200, 730);

    clickKyrBut (setup.getGlobalsButton());
    ASSERT_NE (setup.getGlobalPage(), nullptr);
    EXPECT_TRUE (setup.isGlobalsOpen());
    EXPECT_EQ (setup.getGlobalPage()->getBounds(), juce::Rectangle<int> (38, 285, 750, 350));
    EXPECT_FALSE (setup.getAdviceLabel().isVisible());
    // Opening the page asks the instrument for its globals.
    EXPECT_TRUE (instrument.waitForMessages (1));
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { { 0xF0, 0x01, 0x2A, 0x0E, 0xF7 } }));

    clickKyrBut (setup.getGlobalsButton());
    // A second click deletes the page at once and shows the advice again.
    EXPECT_EQ (setup.getGlobalPage(), nullptr);
    EXPECT_FALSE (setup.isGlobalsOpen());
    EXPECT_TRUE (setup.getAdviceLabel().isVisible());
}

TEST_F (MidiSetup, PageCloseBoxClosesItLaterAndTwiceIsHarmless)
{
    auto& state = connect();
    MIDI_Setup setup (&state);
    setup.layoutControls (1200, 730);
    setup.toggleGlobalSettings();

    // A SafePointer turns null when the page is deleted, so the test can watch for the deferred
    // close without a dangling pointer.
    juce::Component::SafePointer<Global_Container> page (setup.getGlobalPage());
    ASSERT_NE (page, nullptr);
    // Close-box clicks are placed from the page's width, 20 pixels in from its right edge.
    const auto w = page->getWidth();

    // Not inside the page's own callback: the page is still there right after.
    page->mouseDown (mouseAt (*page, w - 20, 15));
    EXPECT_NE (page, nullptr);
    page->mouseDown (mouseAt (*page, w - 20, 15));
    EXPECT_NE (page, nullptr);
    // The close is deferred to the set-up's timer, so repeating the click does no harm.
    EXPECT_TRUE (setup.isTimerRunning());

    ASSERT_TRUE (pumpUntil ([&] { return page == nullptr; }));
    EXPECT_FALSE (setup.isGlobalsOpen());
    EXPECT_TRUE (setup.getAdviceLabel().isVisible());
    // Lets any leftover timer callback run out before the next part starts.
    pumpFor (150);

    // A press beside the close box does nothing.
    setup.toggleGlobalSettings();
    page = setup.getGlobalPage();
    // 10 pixels from the right edge is outside the close box, so no timer starts.
    page->mouseDown (mouseAt (*page, w - 10, 15));
    EXPECT_FALSE (setup.isTimerRunning());

    // The close box, then GLOBALS twice within the delay: the new page stays.
    page->mouseDown (mouseAt (*page, w - 20, 15));
    clickKyrBut (setup.getGlobalsButton());
    // The first click closes the pending page straight away, before the timer fires.
    EXPECT_EQ (setup.getGlobalPage(), nullptr);
    clickKyrBut (setup.getGlobalsButton());
    pumpFor (200);
    // The second click reopens it, and the earlier close-box timer does not remove the new page.
    EXPECT_NE (setup.getGlobalPage(), nullptr);
    EXPECT_TRUE (setup.isGlobalsOpen());
}

//==============================================================================
TEST_F (MidiSetup, ConnectionCheckWithoutAnAnswerSaysNotConnected)
{
    auto& main = openWindow (false);
    openSetup();
    main.handleMidiSetupCommand (MidiSetupCommand::openConnectionCheck, 0);
    // The window has no open ports here, so no request can be answered.
    ASSERT_NE (main.getConnectionCheck(), nullptr);
    auto& check = *main.getConnectionCheck();

    EXPECT_TRUE (check.isScanning());
    EXPECT_TRUE (model().isScanActive());

    // The window's own retry plan gives up within a few seconds, after asking more than once.
    ASSERT_TRUE (pumpUntil ([&] { return check.isNotConnected(); }, 10000));

    EXPECT_FALSE (check.isScanning());
    EXPECT_FALSE (check.isTimerRunning());
    // At least two requests show the check retried before giving up.
    EXPECT_GE (check.getNumRequests(), 2);
    EXPECT_TRUE (check.getHostSettingsButton().isVisible());
    EXPECT_EQ (check.getHostSettingsButton().getBounds(), juce::Rectangle<int> (350, 10, 150, 24));
    // In the not-connected state the box takes its not-connected height and shows the help button.
    EXPECT_EQ (check.getBounds(), juce::Rectangle<int> (MIDI_scan::boxX, MIDI_scan::boxY, MIDI_scan::boxWidth, MIDI_scan::notConnectedHeight));

    // The help page is a fixed secure address.
    const auto url = check.getHostSettingsButton().getURL().toString (true);
    EXPECT_EQ (url, MIDI_scan::hostSettingsAddress);
    EXPECT_TRUE (url.startsWith ("https://"));

    // A click closes it through the window.
    check.mouseDown (mouseAt (check, 10, 10));
    ASSERT_TRUE (pumpUntil ([&] { return main.getConnectionCheck() == nullptr; }));
    // Closing the check also ends the model's scan.
    EXPECT_FALSE (model().isScanActive());
}

TEST_F (MidiSetup, ConnectionCheckListsTheGlobalSettingsToChange)
{
    struct Case
    {
        int paramSend, paramReceive, controller;
        juce::StringArray lines;
    };

    const juce::String controllerLine = "- MIDI Controller Send/Receive = ON";
    const juce::String sendLine = "- Parameter send = NRPN";
    const juce::String receiveLine = "- Parameter Receive = ALL";

    // From the cases, the controller line appears whenever byte 7 is not 1, the send line whenever
    // byte 5 is not 0, and the receive line whenever byte 6 is above 1, always in that order.
    const Case cases[] {
        { 0, 0, 1, {} },
        { 0, 1, 1, {} },
        { 0, 0, 0, { controllerLine } },
        { 0, 0, 2, { controllerLine } },
        { 1, 0, 1, { sendLine } },
        { 2, 1, 1, { sendLine } },
        { 0, 2, 1, { receiveLine } },
        { 0, 3, 1, { receiveLine } },
        { 2, 2, 0, { controllerLine, sendLine, receiveLine } },
    };

    auto& state = connect();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.paramSend) + " " + juce::String (c.paramReceive) + " " + juce::String (c.controller));
        instrument.setGlobals (globalsWith (c.paramSend, c.paramReceive, c.controller));

        // A fresh check per case, so nothing carries over between settings.
        MIDI_scan check (&state);
        check.setRetryPlan (10, 50, 2);
        ChangeRecorder closed;
        check.addChangeListener (&closed);
        check.startScan();

        ASSERT_TRUE (pumpUntil ([&] { return ! check.isTimerRunning(); }));
        // A short extra run delivers messages posted as the timer stopped.
        pumpFor (5);

        // Once the dump is in, "Scanning..." is gone in either outcome.
        EXPECT_FALSE (check.isScanning());
        EXPECT_FALSE (check.isNotConnected());
        EXPECT_EQ (check.getProblems(), c.lines);
        // With nothing to change the check sends one change message; with problems it sends none
        // and stays up with its list.
        EXPECT_EQ (closed.values.size(), c.lines.isEmpty() ? 1u : 0u);

        if (! c.lines.isEmpty())
        {
            // The box grows 20 pixels a line above a base of 50, so three lines give 110.
            EXPECT_EQ (check.getHeight(), c.lines.size() * 20 + 50);
        }

        check.removeChangeListener (&closed);
    }
}

TEST_F (MidiSetup, ConnectionCheckRecordsWhereTheInstrumentAnsweredOnTheMessageThread)
{
    auto& state = connect();
    instrument.setGlobals (globalsWith (0, 0, 0));
    const auto settingsFile = DataPaths::getSettingsFile();
    // Removing the file shows that the check's outcome is saved.
    ASSERT_TRUE (settingsFile.deleteFile());

    MIDI_scan check (&state);
    check.setRetryPlan (10, 50, 2);
    check.startScan();
    ASSERT_TRUE (pumpUntil ([&] { return ! check.isTimerRunning(); }));

    ASSERT_TRUE (settingsFile.existsAsFile());
    const auto bytes = readFile (settingsFile);
    // The check's result lands both in the settings file and in the model's settings bytes.
    EXPECT_EQ (bytes.at (0), 0);
    EXPECT_EQ (bytes.at (1), 0);
    EXPECT_EQ (state.getSettingsByte (0), 0);
}

TEST_F (MidiSetup, CommandElevenReopensTheConnectionCheck)
{
    // A send value of 1 makes the check list a problem, so it stays open.
    instrument.setGlobals (globalsWith (1, 0, 1));
    auto& main = openWindow();
    openSetup();

    main.handleMidiSetupCommand (MidiSetupCommand::openConnectionCheck, 0);
    juce::Component::SafePointer<MIDI_scan> first (main.getConnectionCheck());
    ASSERT_NE (first, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return ! first->getProblems().isEmpty(); }));

    // A second open replaces the first: the old check is hidden, detached from its parent and
    // deleted later.
    main.handleMidiSetupCommand (MidiSetupCommand::openConnectionCheck, 0);
    auto* second = main.getConnectionCheck();
    EXPECT_NE (second, first.getComponent());
    EXPECT_FALSE (first->isVisible());
    EXPECT_EQ (first->getParentComponent(), nullptr);
    EXPECT_TRUE (second->isScanning());
    // first turns null once the old check is deleted.
    ASSERT_TRUE (pumpUntil ([&] { return first == nullptr; }));

    // Wherever the window holds its dialogs: one check in the whole tree.
    std::function<int (juce::Component&)> countChecks = [&] (juce::Component& parent)
    {
        // Counts MIDI_scan components at any depth below the given component.
        int checks = 0;
        for (auto* child : parent.getChildren())
            checks += (dynamic_cast<MIDI_scan*> (child) != nullptr ? 1 : 0) + countChecks (*child);
        return checks;
    };
    EXPECT_EQ (countChecks (main), 1);
}

TEST_F (MidiSetup, ClosingTheAboutPanelClosesTheConnectionCheck)
{
    // Settings the check complains about: it stays open with its list.
    instrument.setGlobals (globalsWith (1, 0, 1));
    auto& main = openWindow();
    openSetup();
    main.handleMidiSetupCommand (MidiSetupCommand::openConnectionCheck, 0);
    ASSERT_NE (main.getConnectionCheck(), nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return ! main.getConnectionCheck()->getProblems().isEmpty(); }));

    // The about panel opens while the check is still up.
    main.appBarCommand (MainComp::aboutCommand);
    ASSERT_TRUE (main.isAboutShown());
    EXPECT_NE (main.getConnectionCheck(), nullptr);

    // A click on the about panel closes it, and the check with it.
    auto& about = *main.getAboutPanel();
    about.mouseDown (mouseAt (about, 10, 10));
    ASSERT_TRUE (pumpUntil ([&] { return ! main.isAboutShown(); }));
    // Closing the about panel removes the check and ends the scan, while the set-up stays shown.
    EXPECT_EQ (main.getConnectionCheck(), nullptr);
    EXPECT_FALSE (model().isScanActive());
    EXPECT_TRUE (main.isMidiSetupShown());
}
