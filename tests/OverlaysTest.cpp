/*
 * Tests the about panel and the message box on their own and as the main window shows them: box
 * geometry, dimming alpha, closing by click or timer, and replacement. Closing and deleting run
 * through posted messages, so the helpers pump the JUCE message loop until a condition holds or a
 * timeout passes. The Overlays fixture opens the main window before each test.
 */
#include "MainWindowFixture.h"
#include "WidgetTestSupport.h"

using namespace WidgetTestSupport;

namespace
{
    void pumpFor (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    // Polls the condition and runs the message loop for 2 ms between checks. It returns false once
    // timeoutMs has passed without the condition holding.
    bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 3000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            pumpFor (2);
        }

        return true;
    }

    // Counts only direct children whose dynamic type is Type.
    template <typename Type>
    int countChildren (juce::Component& parent)
    {
        int n = 0;

        for (auto* child : parent.getChildren())
            n += dynamic_cast<Type*> (child) != nullptr ? 1 : 0;

        return n;
    }

    struct Overlays : MainWindowFixture
    {
        void SetUp() override { openWindow(); }
    };
}

TEST (AboutPanelTest, BoxIsCentredAndTheVersionDrawn)
{
    AboutPanel panel (1200, 0);
    // A 460 x 260 box is centred across the width: (1200 - 460) / 2 = 370.
    EXPECT_EQ (panel.getBoxBounds(), juce::Rectangle<int> (370, 150, 460, 260));
    EXPECT_FALSE (panel.isTimerRunning());

    AboutPanel odd (455, 0);
    // (455 - 460) / 2 is -2.5, which integer division truncates to -2.
    EXPECT_EQ (odd.getBoxBounds().getX(), -2);

    panel.setBounds (0, 0, 1200, 730);
    const auto image = render (panel);
    // 0xaa is the dimming outside the box.
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0xaa);
    // The box picture covers its area.
    EXPECT_EQ (image.getPixelAt (370 + 230, 150 + 20).getAlpha(), 0xff);
}

TEST (AboutPanelTest, ClosesOnAClickOrAfterItsDelayWhicheverComesFirst)
{
    struct Case { int delayMs; bool click; bool closesWithoutClick; };
    // The cases are: no delay and no click, which never closes; a 30 ms delay that closes by
    // timer; a long delay beaten by a click; and a click with no delay.
    const Case cases[] { { 0, false, false }, { 30, false, true }, { 5000, true, false }, { 0, true, false } };

    for (const auto& c : cases)
    {
        AboutPanel panel (1200, c.delayMs);
        ChangeRecorder closed;
        panel.addChangeListener (&closed);
        EXPECT_EQ (panel.isTimerRunning(), c.delayMs > 0);

        if (c.click)
        {
            panel.mouseDown (mouseAt (panel, 10, 10));
            ASSERT_TRUE (pumpUntil ([&] { return ! closed.values.empty(); })) << c.delayMs;
        }
        else if (c.closesWithoutClick)
        {
            ASSERT_TRUE (pumpUntil ([&] { return ! closed.values.empty(); })) << c.delayMs;
            EXPECT_FALSE (panel.isTimerRunning());
        }
        else
        {
            pumpFor (150);
            EXPECT_TRUE (closed.values.empty()) << c.delayMs;
        }

        // Closing stops the timer and hides the panel in every case, whichever way it closed or
        // did not.
        panel.close();
        EXPECT_FALSE (panel.isTimerRunning());
        EXPECT_FALSE (panel.isVisible());
        panel.removeChangeListener (&closed);
    }
}

TEST (MsgContTest, BoxAndButtonsIn800By600)
{
    MsgCont box ("Bank received", 800, 600);
    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (0, 0, 800, 600));
    // The box is centred in 800 x 600: (800 - 460) / 2 = 170 and (600 - 100) / 2 = 250.
    EXPECT_EQ (box.getBoxBounds(), juce::Rectangle<int> (170, 250, 460, 100));
    EXPECT_EQ (box.getOkButton().getBounds(), juce::Rectangle<int> (538, 314, 60, 24));
    EXPECT_TRUE (box.getOkButton().isVisible());
    EXPECT_EQ (box.getOkButton().getText(), "OK");
    EXPECT_EQ (box.getCancelButton().getBounds(), juce::Rectangle<int> (450, 314, 60, 24));
    EXPECT_FALSE (box.getCancelButton().isVisible());
    EXPECT_EQ (box.getText(), "Bank received");

    const auto image = render (box);
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0x55);
    EXPECT_EQ (image.getPixelAt (200, 300), juce::Colour (0xff000000));
}

//==============================================================================
TEST_F (Overlays, ReopeningReplacesTheOldOneAndItsMessagesAreIgnored)
{
    auto& main = *window;
    main.showMessage ("First");
    juce::Component::SafePointer<MsgCont> first (main.getMessageBox());
    // The second message replaces the first, which is deleted later from the message loop, not at
    // once.
    main.showMessage ("Second");

    EXPECT_EQ (countChildren<MsgCont> (main), 1);
    EXPECT_EQ (main.getMessageBox()->getText(), "Second");
    EXPECT_TRUE (main.getMessageBox()->isCurrentlyModal (false));
    ASSERT_TRUE (pumpUntil ([&] { return first == nullptr; }));

    main.showAboutPanel (true, 0);
    juce::Component::SafePointer<AboutPanel> firstPanel (main.getAboutPanel());
    // A click is pending on the first panel when it is replaced: it must not close the second.
    firstPanel->mouseDown (mouseAt (*firstPanel, 10, 10));
    main.showAboutPanel (true, 0);
    juce::Component::SafePointer<AboutPanel> secondPanel (main.getAboutPanel());

    // The pending message was posted before the deletion: once the first is gone, it has been handled.
    ASSERT_TRUE (pumpUntil ([&] { return firstPanel == nullptr; }));
    EXPECT_EQ (countChildren<AboutPanel> (main), 1);
    EXPECT_TRUE (main.isAboutShown());
    EXPECT_EQ (main.getAboutPanel(), secondPanel.getComponent());
}

TEST_F (Overlays, OkClosesTheMessageBoxWithoutDeletingItUnderItsOwnButton)
{
    auto& main = *window;
    main.showMessage ("Transfer done");
    juce::Component::SafePointer<MsgCont> box (main.getMessageBox());

    // OK takes the box out of its parent and ends its modal state, but the box is deleted only
    // afterwards, so its button is never deleted under its own click.
    click (box->getOkButton(), 5, 5);
    EXPECT_FALSE (main.isMessageShown());
    ASSERT_NE (box, nullptr);
    EXPECT_FALSE (box->isVisible());
    EXPECT_FALSE (box->isCurrentlyModal (false));
    EXPECT_EQ (box->getParentComponent(), nullptr);

    ASSERT_TRUE (pumpUntil ([&] { return box == nullptr; }));

    // Closing what is closed does nothing.
    main.closeMessageBox();
    EXPECT_FALSE (main.isMessageShown());
}

TEST_F (Overlays, AboutPanelWithADelayClosesThroughItsOwner)
{
    auto& main = *window;
    main.showAboutPanel (true, 40);
    ASSERT_TRUE (main.isAboutShown());
    // The panel covers the whole window, so a click anywhere reaches it.
    EXPECT_EQ (main.getAboutPanel()->getBounds(), main.getLocalBounds());
    ASSERT_TRUE (pumpUntil ([&] { return ! main.isAboutShown(); }));
    EXPECT_EQ (countChildren<AboutPanel> (main), 0);
}
