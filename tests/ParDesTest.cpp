/*
 * Checks the ParDes text helpers against fixed expectations: value texts by display type and
 * value, note names, the mod source, destination and category name lists, and the popup menus and
 * look and feel built from them. Most tests compare each call's result with a literal. The
 * concurrency test compares full sweeps of getValueText taken on several threads with one sweep
 * taken first. The ShownMenu fixture opens real popups and ends each one from a timer that exits
 * the modal state with a chosen item id; it runs only when a display and the QUILLON_POPUP_TESTS
 * variable are both present.
 */
#include "synth/ParDes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
    // One expected result: getValueText (type, value) must equal text, and an empty text marks a
    // type or value that has no text.
    struct ValueCase
    {
        int type;
        int value;
        const char* text;
    };

    // Sweeps display types -1 to 181 and values -2 to 130, so every sweep includes out-of-range
    // types and values on both sides. It yields 183 * 133 = 24339 strings in a fixed order, which
    // lets two sweeps be compared element by element.
    std::vector<juce::String> allTexts()
    {
        std::vector<juce::String> texts;

        for (int type = -1; type <= 181; ++type)
            for (int value = -2; value <= 130; ++value)
                texts.push_back (ParDes::getValueText (type, value));

        return texts;
    }

    // True only when DISPLAY is set and non-empty; an empty variable counts as no display.
    bool haveDisplay()
    {
        auto* display = std::getenv ("DISPLAY");
        return display != nullptr && *display != 0;
    }
}

TEST (ParDes, ValueTexts)
{
    // The cases probe the first and last text of each list and one value past the end, so a list
    // of the wrong length fails. Type 0 prints the value unchanged, while types 21 to 23 print the
    // value minus 127, 50 and 64, e.g. type 21 with value 0 gives "-127".
    const ValueCase cases[] =
    {
        { 0, 0, "0" }, { 0, 255, "255" }, { 0, -1, "-1" },
        { 1, 0, "Normal" }, { 1, 1, "Split A|B" }, { 1, 2, "Stack A+B" }, { 1, 3, "" },
        { 2, 2, "Up + Down" }, { 2, 4, "Random" }, { 2, 5, "" },
        { 3, 0, "1 Octave" }, { 3, 2, "3 Octaves" }, { 3, 3, "" },
        { 4, 0, "0" }, { 4, 3, "3" }, { 4, 4, "" },
        { 5, 0, "Half Note" }, { 5, 7, "1/16 Half Swing" }, { 5, 13, "64th N T" }, { 5, 14, "" },
        { 6, 120, "120 bpm" }, { 6, 30, "30 bpm" },
        { 7, 0, "Off" }, { 7, 5, "Osc All Freq" }, { 7, 15, "Sub Osc Level" }, { 7, 53, "Delay All Time" },
        { 7, 78, "All Env Attack" }, { 7, 89, "Mod 1 Amount" }, { 7, 104, "Mod 16 Amount" },
        { 7, 105, "" }, { 7, -1, "" },
        { 8, 0, "64th" }, { 8, 8, "Dotted 1/4." }, { 8, 11, "Whole" }, { 8, 12, "" },
        { 9, 0, "FixRate" }, { 9, 3, "FixTime A" }, { 9, 4, "" },
        { 10, 5, "8th " }, { 10, 15, "32 Qrtr" }, { 10, 16, "" },
        { 11, 1, "Rev. Sawtooth" }, { 11, 7, "Random" }, { 11, 8, "" },
        { 12, 0, "OFF" }, { 12, 1, "ON" }, { 12, 2, "" }, { 12, -1, "" },
        { 13, 0, "C0" }, { 13, 61, "C#5" }, { 18, 120, "C10" },
        { 14, 0, "Off" }, { 14, 5, "Tines" }, { 14, 19, "Violet Noise" }, { 14, 20, "" },
        { 15, 0, "Tines" }, { 15, 11, "Meh" }, { 15, 12, "" },
        { 16, 0, "OFF" }, { 16, 1, "1 Semitones" }, { 16, 11, "11 Semitones" }, { 16, 12, "1 Octave" },
        { 16, 13, "13 Semitones" }, { 16, 23, "23 Semitones" }, { 16, 24, "2 Octaves" },
        { 16, 25, "" }, { 16, -1, "" },
        { 17, 0, "Off" }, { 17, 21, "CC#2 Foot Pedal" }, { 17, 27, "Audio Out" }, { 17, 28, "" },
        { 20, 0, "1 Voice" }, { 20, 1, "All Voices" }, { 20, 2, "" },
        { 21, 127, "0" }, { 21, 0, "-127" }, { 21, 254, "127" },
        { 22, 50, "0" }, { 22, 0, "-50" }, { 23, 64, "0" }, { 23, 0, "-64" },
        { 24, 0, "Lowpass" }, { 24, 1, "Highpass" }, { 24, 2, "" },
        { 180, 0, "Low Note" }, { 180, 5, "Last Retrig" }, { 180, 6, "" },
        { 19, 0, "" }, { 19, 5, "" }, { 25, 0, "" }, { 179, 1, "" }, { 181, 0, "" }, { -1, 0, "" },
    };

    // The streamed type and value name the failing case, because the loop reports every mismatch
    // instead of stopping at the first.
    for (const auto& c : cases)
        EXPECT_EQ (ParDes::getValueText (c.type, c.value), juce::String (c.text))
            << "type " << c.type << " value " << c.value;
}

TEST (ParDes, NoteNames)
{
    // Values 0 to 120 name octaves 0 to 10. Among the negative cases only -12 yields a note name
    // (C-1), while -1 and -13 come back as plain digits.
    const std::pair<int, const char*> cases[] =
    {
        { 0, "C0" }, { 1, "C#0" }, { 11, "B0" }, { 60, "C5" }, { 119, "B9" }, { 120, "C10" },
        { -1, "0" }, { -12, "C-1" }, { -13, "-1" },
    };

    for (const auto& [value, text] : cases)
        EXPECT_EQ (ParDes::getNoteName (value), juce::String (text)) << "value " << value;
}

// Each list is probed at its first and last entry and one step past either end, where an empty
// string is expected.
TEST (ParDes, NameListsEndWhereTheyShould)
{
    EXPECT_EQ (ParDes::getModSourceName (0), "Off");
    EXPECT_EQ (ParDes::getModSourceName (27), "Audio Out");
    EXPECT_TRUE (ParDes::getModSourceName (28).isEmpty());
    EXPECT_TRUE (ParDes::getModSourceName (-1).isEmpty());

    EXPECT_EQ (ParDes::getModDestinationName (44), "Feedback Tuning");
    EXPECT_EQ (ParDes::getModDestinationName (61), "Delay 4 Pan");
    EXPECT_EQ (ParDes::getModDestinationName (73), "Env 4 Amount");
    EXPECT_EQ (ParDes::getModDestinationName (88), "All Env Release");
    EXPECT_TRUE (ParDes::getModDestinationName (105).isEmpty());

    EXPECT_EQ (ParDes::getCategoryName (0), "- Not Assigned -");
    EXPECT_EQ (ParDes::getCategoryName (13), "Instruments");
    EXPECT_EQ (ParDes::getCategoryName (25), "Arpeggiator");
    EXPECT_TRUE (ParDes::getCategoryName (26).isEmpty());
    EXPECT_TRUE (ParDes::getCategoryName (-1).isEmpty());
}

// Ids 89 to 104 are Mod 1..16 Amount. Four-wide blocks starting at 1, 26, 45 and 66 number
// oscillator frequency, oscillator slop, delay amount and LFO amount from 1 to 4.
TEST (ParDes, ModDestinationNumberedBlocksCountUp)
{
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ (ParDes::getModDestinationName (88 + n), "Mod " + juce::String (n) + " Amount");

    for (int n = 1; n <= 4; ++n)
    {
        EXPECT_EQ (ParDes::getModDestinationName (n), "Osc " + juce::String (n) + " Freq");
        EXPECT_EQ (ParDes::getModDestinationName (25 + n), "Osc " + juce::String (n) + " Slop");
        EXPECT_EQ (ParDes::getModDestinationName (44 + n), "Delay " + juce::String (n) + " Amount");
        EXPECT_EQ (ParDes::getModDestinationName (65 + n), "LFO " + juce::String (n) + " Amount");
    }
}

// The host may ask for value texts from its audio thread while the window does too.
TEST (ParDes, TextsAreTheSameFromConcurrentThreads)
{
    // The reference is taken on this thread before any worker starts, so it is the single-threaded
    // result every worker must reproduce.
    const auto reference = allTexts();
    std::vector<std::vector<juce::String>> results (4);
    std::vector<std::thread> threads;

    for (auto& result : results)
        threads.emplace_back ([&result] { result = allTexts(); });

    for (auto& thread : threads)
        thread.join();

    for (const auto& result : results)
        EXPECT_EQ (result, reference);
}

TEST (ParDes, ValueMenuOffersEveryValueWithIdValuePlusOne)
{
    // Count 5 yields 6 items, values 0 to 5, with ids one above each value so that id 0 stays
    // free. Display type 4 has no text for 4 and 5, so those two items are blank but still
    // enabled.
    const auto menu = ParDes::buildValueMenu (4, 5);
    const char* expectedTexts[] = { "0", "1", "2", "3", "", "" };

    int index = 0;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // Stops the loop if more than six items appear, so expectedTexts is never read past its
        // end.
        ASSERT_LT (index, 6);
        EXPECT_EQ (item.itemID, index + 1);
        EXPECT_EQ (item.text, juce::String (expectedTexts[index]));
        EXPECT_TRUE (item.isEnabled);
        EXPECT_FALSE (item.isTicked);
        ++index;
    }

    EXPECT_EQ (index, 6);
    EXPECT_EQ (menu.getNumItems(), 6);
}

TEST (ParDes, ValueMenuForCountZeroHasOneItem)
{
    // Even count 0 yields one item: value 0, with id 1.
    const auto menu = ParDes::buildValueMenu (12, 0);
    ASSERT_EQ (menu.getNumItems(), 1);

    juce::PopupMenu::MenuItemIterator it (menu);
    ASSERT_TRUE (it.next());
    EXPECT_EQ (it.getItem().itemID, 1);
    EXPECT_EQ (it.getItem().text, "OFF");
}

TEST (ParDes, CategoryMenuListsTheTwentySixCategories)
{
    // Item ids run from 1 to 26 for category indices 0 to 25, each titled by getCategoryName of
    // its index.
    const auto menu = ParDes::buildCategoryMenu();
    int index = 0;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        EXPECT_EQ (item.itemID, index + 1);
        EXPECT_EQ (item.text, ParDes::getCategoryName (index));
        EXPECT_TRUE (item.isEnabled);
        EXPECT_FALSE (item.isTicked);
        ++index;
    }

    EXPECT_EQ (index, 26);
}

TEST (ParDes, MenuLookHasThePopupColours)
{
    // The returned object must be a LookAndFeel_V2 whose popup colours are a black background,
    // white text and headers, and a grey highlight.
    const auto look = ParDes::getMenuLookAndFeel();
    ASSERT_NE (dynamic_cast<juce::LookAndFeel_V2*> (look.get()), nullptr);

    const std::pair<int, juce::uint32> colours[] =
    {
        { juce::PopupMenu::backgroundColourId, 0xff000000 },
        { juce::PopupMenu::textColourId, 0xffffffff },
        { juce::PopupMenu::headerTextColourId, 0xffffffff },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xff808080 },
        { juce::PopupMenu::highlightedTextColourId, 0xffffffff },
    };

    for (const auto& [id, argb] : colours)
        EXPECT_EQ (look->findColour (id).getARGB(), argb) << "colour id " << std::hex << id;

    // A second call returns a different object, so each caller gets its own look and feel instead
    // of a shared one.
    EXPECT_NE (ParDes::getMenuLookAndFeel().get(), look.get());
}

namespace
{
    // Showing a real popup needs an X display on which a JUCE window can take the
    // focus (a popup without focus closes itself at once) and which knows the window
    // manager's atoms; a bare virtual server lacks both, so these run on request.
    class ShownMenu : public ::testing::Test
    {
    protected:
        // Puts a small focusable component on the desktop and pumps the message loop in 20 ms
        // slices, at most 50 times (about one second), until the process is in the foreground.
        void SetUp() override
        {
            if (! haveDisplay() || std::getenv ("QUILLON_POPUP_TESTS") == nullptr)
                GTEST_SKIP() << "set QUILLON_POPUP_TESTS on a display with a window manager";

            owner.setBounds (100, 100, 100, 20);
            owner.setWantsKeyboardFocus (true);
            owner.addToDesktop (0);
            owner.setVisible (true);
            owner.toFront (true);
            owner.grabKeyboardFocus();

            for (int i = 0; i < 50 && ! juce::Process::isForegroundProcess(); ++i)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

            ASSERT_TRUE (juce::Process::isForegroundProcess());
        }

        // Ends the popup that will be showing as if its item with this id had been
        // chosen (0: closed without a choice), from inside the popup's modal loop.
        static void finishShowingMenuWith (int itemId)
        {
            // The timer fires 100 ms later, inside the popup's modal loop, so it must be armed
            // before the show call. exitModalState hands itemId to the popup as its result.
            juce::Timer::callAfterDelay (100, [itemId]
            {
                if (auto* modal = juce::Component::getCurrentlyModalComponent())
                    modal->exitModalState (itemId);
            });
        }

        // The component the popups are shown for; SetUp puts it on screen and focuses it before
        // any popup opens.
        juce::Component owner;
    };
}

TEST_F (ShownMenu, ValueMenuReturnsTheChosenValueOrMinusOne)
{
    // The result is the item id minus one: id 1 gives value 0 and id 6 gives value 5, while a
    // popup closed with 0 gives -1.
    finishShowingMenuWith (1);
    EXPECT_EQ (ParDes::showValueMenu (&owner, 4, 5), 0);

    finishShowingMenuWith (6);
    EXPECT_EQ (ParDes::showValueMenu (&owner, 4, 5), 5);

    finishShowingMenuWith (0);
    EXPECT_EQ (ParDes::showValueMenu (&owner, 4, 5), -1);
}

TEST_F (ShownMenu, CategoryMenuReturnsTheItemIdUnchanged)
{
    // The category menu returns the raw id, so 26 stays 26 and a closed popup gives 0. The second
    // call passes a null owner.
    finishShowingMenuWith (26);
    EXPECT_EQ (ParDes::showCategoryMenu (&owner), 26);

    finishShowingMenuWith (0);
    EXPECT_EQ (ParDes::showCategoryMenu (nullptr), 0);
}
