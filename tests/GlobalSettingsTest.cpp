/*
 * Tests the global settings page: the value and name texts of each setting, the knob frame
 * mapping, the GlbCont rows that edit one setting each, and the Global_Container page that holds
 * 40 rows, a close box and a repaint on incoming dumps. The GlobalSettings fixture takes a
 * connected MidiCntrState from MidiLinkFixture and drains what connecting sent, so each test sees
 * only the messages its own actions cause. makeRow stores a setting's value before building its
 * row, and a change that is sent arrives at the simulated instrument as four channel-1 controllers
 * forming an NRPN with number 1024 plus the setting.
 */
#include "MidiLinkFixture.h"
#include "WidgetTestSupport.h"

#include "editor/Global_Container.h"

using namespace WidgetTestSupport;

namespace
{
    /** Counts the repaints of the component it is attached to. */
    struct RepaintCounter : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        // Repaint requests end in invalidateAll or invalidate, so count is the number of requests,
        // not of finished paints.
        bool invalidateAll() override { ++count; return false; }
        bool invalidate (const juce::Rectangle<int>&) override { ++count; return false; }
        void releaseResources() override {}

        int count = 0;
    };

    struct CommandRecorder : Global_Listener
    {
        // The log is held by reference and must outlive the recorder; several recorders can share
        // one log so their call order shows.
        CommandRecorder (std::vector<juce::String>& logToUse, juce::String nameToUse) : log (logToUse), name (std::move (nameToUse)) {}

        void globalCommand (int commandId, int value) override
        {
            log.push_back (name + " " + juce::String (commandId) + " " + juce::String (value));
            // onCommand runs after the entry is logged, letting a test act from inside the
            // callback, such as deleting the page.
            if (onCommand)
                onCommand();
        }

        std::vector<juce::String>& log;
        juce::String name;
        std::function<void()> onCommand;
    };

    struct GlobalSettings : MidiLinkFixture
    {
        // takeReceived drains the messages produced while connecting, so later checks start from
        // an empty queue.
        GlobalSettings() : state (makeConnectedModel()) { takeReceived(); }

        std::unique_ptr<GlbCont> makeRow (int n, int value)
        {
            // The value is stored before the row is built, so a new row starts from it.
            state.setGlobalParam (n, value);
            auto row = std::make_unique<GlbCont> (&state);
            row->setupForSetting (n);
            return row;
        }

        /** The four controllers of NRPN number, value on channel 1. */
        static std::vector<Bytes> nrpn (int number, int value)
        {
            // For example, nrpn (1026, 16) gives 1026 / 128 = 8 and 1026 % 128 = 2 for controllers
            // 99 and 98, and 0 and 16 for controllers 6 and 38.
            return { cc (1, 99, number / 128), cc (1, 98, number % 128), cc (1, 6, value / 128), cc (1, 38, value % 128) };
        }

        std::vector<Bytes> waitForReceived (size_t count)
        {
            // Waits for count messages, with 2000 as the wait limit, then returns everything
            // received so a shortfall shows as a mismatch.
            instrument.waitForMessages (count, 2000);
            return takeReceived();
        }

        MidiCntrState& state;
    };
}

//==============================================================================
TEST (GlobalSettingTexts, ValueTextsAndNames)
{
    struct Case
    {
        int n, v;
        const char* text;
    };

    // Worked from the cases: setting 0 shows value minus 12 and setting 1 value minus 50; setting
    // 2 shows 0 as all channels, 1 to 16 as channels and 17 as empty; scale 25 names 0 to 16, is
    // empty for 17 and 19, yet shows 20 as a plain number.
    const Case cases[] { { 0, 12, "0" },   { 0, 0, "-12" },  { 0, 24, "12" },  { 1, 50, "0" },   { 1, 100, "50" },
                         { 2, 0, "ALL CHANNELS" },           { 2, 16, "CHANNEL 16" },           { 2, 17, "" },
                         { 3, 1, "Intr with send" },         { 3, 4, "4" },   { 4, 1, "USB" },  { 5, 0, "NRPN" },
                         { 6, 1, "NRPN only" },              { 6, 3, "OFF" }, { 7, 1, "1" },    { 9, 1, "MIDI Port" },
                         { 10, 3, "MIDI/USB" },              { 12, 1, "Mono" },                 { 13, 1, "Pass Thru" },
                         { 14, 1, "Normally Closed" },       { 15, 1, "Arp Hold On/Off" },      { 16, 0, "Breath CC#2" },
                         { 17, 5, "LP Filter Half" },        { 19, 3, "Curve 4" },              { 20, 0, "Curve 1" },
                         { 25, 0, "1. 12-Tone Equal Temp" }, { 25, 8, "9. Just Inton in A with 7-limit Tritone at D#" },
                         { 25, 16, "17. Arabic 12-Tone" },   { 25, 17, "" },  { 25, 19, "" },   { 25, 20, "20" } };

    for (const auto& c : cases)
        EXPECT_EQ (globalSettingValueText (c.n, c.v), c.text) << c.n << " " << c.v;

    // Every scale name begins with its number and a point.
    for (int v = 0; v <= 16; ++v)
        EXPECT_TRUE (globalSettingValueText (25, v).startsWith (juce::String (v + 1) + ". ")) << v;

    // Settings 21, 24 and 26 have empty names.
    const std::pair<int, const char*> names[] { { 0, "Coarse" }, { 2, "MIDI Channel:" }, { 6, "MIDI Param Recv." },
                                                { 7, "MIDI Controller Enable" }, { 11, "Local Control" }, { 21, "" },
                                                { 22, "Screen Server" }, { 24, "" }, { 25, "Alt. Tuning Scale:" }, { 26, "" } };

    for (const auto& [n, name] : names)
        EXPECT_EQ (globalSettingName (n), name) << n;
}

TEST (GlobalSettingTexts, KnobFramesSpanTheStrip)
{
    // Within range the frame runs from 0 to 54 in proportion, so half range gives 27 for both 0 to
    // 24 and 0 to 100; 30 of 24 gives 56 and -10 gives 0.
    const std::array<int, 4> cases[] { { 0, 0, 24, 0 }, { 12, 0, 24, 27 }, { 24, 0, 24, 54 },
                                       { 50, 0, 100, 27 }, { 100, 0, 100, 54 }, { 30, 0, 24, 56 }, { -10, 0, 24, 0 } };

    for (const auto& [value, minimum, maximum, frame] : cases)
        EXPECT_EQ (GlbCont::knobFrameFor (value, minimum, maximum), frame) << value << " of " << maximum;
}

TEST_F (GlobalSettings, ChoosingAValueStoresAndSendsIt)
{
    auto channel = makeRow (2, 1);
    const auto menu = channel->buildValueMenu();
    // Seventeen entries: all channels plus channels 1 to 16, with item ids one above the value, so
    // id 17 is channel 16 and the value is lastId - 1.
    ASSERT_EQ (menu.getNumItems(), 17);

    juce::PopupMenu::MenuItemIterator items (menu);
    int lastId = 0;
    juce::String lastText;
    while (items.next())
    {
        lastId = items.getItem().itemID;
        lastText = items.getItem().text;
    }

    EXPECT_EQ (lastId, 17);
    EXPECT_EQ (lastText, "CHANNEL 16");

    channel->setValue (lastId - 1);
    EXPECT_EQ (state.getGlobalParam (2), 16);
    EXPECT_EQ (waitForReceived (4), nrpn (1026, 16));
    // Confirms the split worked out above: NRPN 1026 is setting 2, since the number is 1024 plus
    // the setting.
    EXPECT_EQ (nrpn (1026, 16), (std::vector<Bytes> { cc (1, 99, 8), cc (1, 98, 2), cc (1, 6, 0), cc (1, 38, 16) }));

    // Scale 25 also has 17 entries, and 16 is its last named scale.
    auto scale = makeRow (25, 0);
    EXPECT_EQ (scale->buildValueMenu().getNumItems(), 17);
    scale->setValue (16);
    EXPECT_EQ (waitForReceived (4), nrpn (1049, 16));

    // Out of range is clamped; what the block already holds is not sent again.
    scale->setValue (40);
    channel->setValue (-3);
    EXPECT_EQ (state.getGlobalParam (2), 0);
    EXPECT_EQ (waitForReceived (4), nrpn (1026, 0));

    // Setting 6 offers values 0 to 3 and setting 17 offers six.
    EXPECT_EQ (makeRow (6, 0)->buildValueMenu().getNumItems(), 4);
    EXPECT_EQ (makeRow (17, 0)->buildValueMenu().getNumItems(), 6);
}

TEST_F (GlobalSettings, WheelPressAndDragChangeValues)
{
    struct Case
    {
        int n, start;
        std::function<void (GlbCont&)> gesture;
        int expected;
    };

    // Wheel moves and presses land at (5, 5) and drags start at (30, 30) inside the row.
    const auto wheelBy = [] (float delta) { return [delta] (GlbCont& row) { row.mouseWheelMove (mouseAt (row, 5, 5), wheel (delta)); }; };
    const auto dragBy = [] (int dx, int dy) { return [dx, dy] (GlbCont& row) { drag (row, 30, 30, 30 + dx, 30 + dy); }; };
    const auto press = [] (GlbCont& row) { row.mouseDown (mouseAt (row, 5, 5)); row.mouseUp (mouseAt (row, 5, 5)); };

    // Worked from the cases: on setting 0 (0 to 24), 30 pixels right or up add 2 and 29 add 1,
    // left and down by 30 each take 4, and 500 pixels right stops at 24; on setting 1 (0 to 100),
    // 4 right adds 2 and 5 down takes 2. A press flips a toggle, and a wheel never moves past
    // either end.
    const Case cases[] { { 7, 1, wheelBy (1.0f), 1 },    // a toggle that is on
                         { 7, 1, wheelBy (-1.0f), 0 },
                         { 12, 1, wheelBy (1.0f), 1 },   // a value field at its maximum
                         { 3, 1, wheelBy (1.0f), 2 },
                         { 7, 0, press, 1 },
                         { 22, 1, press, 0 },
                         { 18, 5, press, 0 },            // a dumped value other than 0 or 1 switches off
                         { 0, 12, dragBy (30, 0), 14 },
                         { 0, 12, dragBy (0, -30), 14 },
                         { 0, 12, dragBy (29, 0), 13 },
                         { 0, 12, dragBy (-30, 30), 8 },
                         { 0, 12, dragBy (500, 0), 24 },
                         { 1, 50, dragBy (4, 0), 52 },
                         { 1, 50, dragBy (0, 5), 48 } };

    for (const auto& c : cases)
    {
        auto row = makeRow (c.n, c.start);
        // Clearing after makeRow means only what the gesture sends is compared.
        takeReceived();
        c.gesture (*row);

        EXPECT_EQ (state.getGlobalParam (c.n), c.expected) << c.n << " from " << c.start;
        // An unchanged value sends nothing; a changed one sends one NRPN at 1024 plus the setting.
        const auto expectedMessages = c.expected == c.start ? std::vector<Bytes>() : nrpn (1024 + c.n, c.expected);
        EXPECT_EQ (waitForReceived (expectedMessages.size()), expectedMessages) << c.n << " from " << c.start;
    }
}

TEST_F (GlobalSettings, WithoutAnOutputTheValueIsStoredOnly)
{
    // With the ports closed, setValue still stores the value but nothing reaches the instrument.
    state.closeMidiPorts();
    auto row = makeRow (13, 0);
    row->setValue (2);

    EXPECT_EQ (state.getGlobalParam (13), 2);
    EXPECT_TRUE (takeReceived().empty());
}

//==============================================================================
TEST_F (GlobalSettings, PageHoldsTheRowsOfTheTable)
{
    Global_Container page (&state);
    EXPECT_EQ (page.getWidth(), 600);
    EXPECT_EQ (page.getHeight(), 400);
    // The page is 600 × 400 and holds 40 rows, one per slot whether used or not.
    ASSERT_EQ (page.getNumChildComponents(), 40);

    struct Case
    {
        int n, kind, maximum;
        juce::Rectangle<int> bounds;
    };

    // A few rows of each kind, the hidden ones and the widest.
    const Case cases[] { { 0, GlbCont::knob, 24, { 44, 50, 64, 65 } },
                         { 1, GlbCont::knob, 100, { 114, 50, 64, 65 } },
                         { 2, GlbCont::valueField, 16, { 340, 50, 100, 30 } },
                         { 6, GlbCont::valueField, 3, { 140, 162, 100, 30 } },
                         { 8, GlbCont::toggle, 1, { 170, 196, 40, 30 } },
                         { 11, GlbCont::toggle, 1, { -1000, -1000, 40, 30 } },
                         { 18, GlbCont::toggle, 1, { 410, 196, 40, 24 } },
                         { 21, GlbCont::valueField, 1, { -1000, -1000, 40, 30 } },
                         { 22, GlbCont::toggle, 1, { 650, 298, 100, 30 } },
                         { 24, GlbCont::valueField, 1, { -1000, -1000, 40, 30 } },
                         { 25, GlbCont::valueField, 16, { 140, 298, 200, 30 } } };

    for (const auto& c : cases)
    {
        auto* row = page.getRow (c.n);
        EXPECT_EQ (row->getSetting(), c.n);
        EXPECT_EQ (row->getKind(), c.kind) << c.n;
        EXPECT_EQ (row->getMaximum(), c.maximum) << c.n;
        EXPECT_EQ (row->getBounds(), c.bounds) << c.n;
        EXPECT_TRUE (row->isVisible()) << c.n;
    }

    // Rows 26 to 39 carry no setting (-1) and are not visible.
    for (int n = 26; n < 40; ++n)
    {
        EXPECT_FALSE (page.getRow (n)->isVisible()) << n;
        EXPECT_EQ (page.getRow (n)->getSetting(), -1) << n;
    }
}

TEST_F (GlobalSettings, CloseBoxAsksTheListenersLastAddedFirst)
{
    Global_Container page (&state);
    page.setSize (750, 350);
    std::vector<juce::String> log;
    CommandRecorder a (log, "A"), b (log, "B"), c (log, "C");
    // a is added twice and c added then removed, yet each close logs B then A once, so repeats are
    // ignored and the last added is asked first.
    page.addListener (&a);
    page.addListener (&b);
    page.addListener (&a);
    page.addListener (&c);
    page.removeListener (&c);

    // Worked from the presses on a 750-wide page: x from 724 (width - 26) up to below 740 (width -
    // 10) and y from 9 to 24 close; x 723, x 740, y 8 and y 25 miss.
    const std::pair<juce::Point<int>, bool> presses[] { { { 750 - 20, 15 }, true }, { { 750 - 10, 15 }, false },
                                                        { { 750 - 26, 9 }, true },  { { 750 - 27, 15 }, false },
                                                        { { 750 - 20, 24 }, true }, { { 750 - 20, 25 }, false },
                                                        { { 750 - 20, 8 }, false }, { { 100, 100 }, false } };

    for (const auto& [point, closes] : presses)
    {
        log.clear();
        page.mouseDown (mouseAt (page, point.x, point.y));
        // A close sends command 2222 with value 0 to each listener.
        const auto expected = closes ? std::vector<juce::String> { "B 2222 0", "A 2222 0" } : std::vector<juce::String>();
        EXPECT_EQ (log, expected) << point.x << ", " << point.y;
    }
}

TEST_F (GlobalSettings, ListenerMayDeleteThePageOnClose)
{
    auto page = std::make_unique<Global_Container> (&state);
    std::vector<juce::String> log;
    CommandRecorder first (log, "first"), deleter (log, "deleter");
    // deleter is added last, so it is asked first; it deletes the page, and first is never asked,
    // since no listener is called after the page is gone.
    deleter.onCommand = [&page] { page.reset(); };
    page->addListener (&first);
    page->addListener (&deleter);

    // At the default width of 600, x 580 is inside the close box.
    page->mouseDown (mouseAt (*page, 600 - 20, 15));
    EXPECT_EQ (page, nullptr);
    EXPECT_EQ (log, std::vector<juce::String> { "deleter 2222 0" });
}

TEST_F (GlobalSettings, OpenPageRepaintsWhenAGlobalDumpArrives)
{
    Global_Container page (&state);
    page.setVisible (true);
    // The page takes ownership of the image, so counter stays valid while page lives and must not
    // be deleted here.
    RepaintCounter* counter = new RepaintCounter();
    page.setCachedComponentImage (counter);

    // The first 50 runs let the paints from showing the page settle before the baseline is read.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    const auto before = counter->count;

    // Nothing changed, nothing repainted.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (250);
    EXPECT_EQ (counter->count, before);

    // The simulated instrument is given values 5 and 3 for settings 2 and 25; the dump must change
    // the open page's rows and cause a new repaint request.
    std::array<uint8_t, SimulatedInstrument::globalSize> globals {};
    globals[2] = 5;
    globals[25] = 3;
    instrument.setGlobals (globals);
    state.requestGlobalDump();

    ASSERT_TRUE (pumpUntil ([&] { return counter->count > before; }));
    EXPECT_EQ (page.getRow (2)->getValue(), 5);
    EXPECT_EQ (state.getGlobalParam (25), 3);
}

TEST_F (GlobalSettings, PagePaintsNamesValuesAndCloseBox)
{
    // Setting 7 set to 1 makes its toggle lit, and the dump is received before the page is built
    // so the page starts from it.
    std::array<uint8_t, SimulatedInstrument::globalSize> globals {};
    globals[7] = 1;
    instrument.setGlobals (globals);
    state.requestGlobalDump();
    ASSERT_TRUE (pumpUntil ([&] { return state.isGlobalDumpReceived(); }));

    Global_Container page (&state);
    page.setBounds (0, 0, 750, 350);
    page.setVisible (true);
    const auto picture = render (page);

    // Opaque everywhere, corners included.
    EXPECT_EQ (picture.getPixelAt (0, 0).getAlpha(), 255);
    // The corner pixel is opaque and has no red.
    EXPECT_EQ (picture.getPixelAt (0, 0).getRed(), 0);

    // Something drawn where the title, a name, the close box and a lit toggle are.
    const auto lit = [&picture] (juce::Rectangle<int> area)
    {
        // Counts pixels brighter than half in the given area of the rendered picture.
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += picture.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;
        return count;
    };

    EXPECT_GT (lit ({ 14, 10, 100, 18 }), 20);               // "Global Settings:"
    EXPECT_GT (lit ({ 220, 51, 100, 18 }), 20);              // "MIDI Channel:"
    EXPECT_GT (lit ({ 750 - 25, 10, 15, 15 }), 5);           // close box
    // The strip at the bottom left of the 350-high page stays dark.
    EXPECT_EQ (lit ({ 0, 340, 30, 10 }), 0);
}
