#include "DialogOwner.h"
#include "MidiLinkFixture.h"
#include "WidgetTestSupport.h"

using namespace WidgetTestSupport;

namespace
{
    void pumpFor (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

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

    template <typename Type>
    int countChildren (juce::Component& parent)
    {
        int n = 0;

        for (auto* child : parent.getChildren())
            n += dynamic_cast<Type*> (child) != nullptr ? 1 : 0;

        return n;
    }

    struct Overlays : MidiLinkFixture
    {
        Overlays() : state (makeConnectedModel()), owner (state) {}

        MidiCntrState& state;
        DialogOwner owner;
    };
}

TEST (AboutPanelTest, BoxIsCentredAndTheVersionDrawn)
{
    AboutPanel panel (1200, 0);
    EXPECT_EQ (panel.getBoxBounds(), juce::Rectangle<int> (370, 150, 460, 260));
    EXPECT_FALSE (panel.isTimerRunning());

    AboutPanel odd (455, 0);
    EXPECT_EQ (odd.getBoxBounds().getX(), -2);

    panel.setBounds (0, 0, 1200, 730);
    const auto image = render (panel);
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0xaa);
    // The box picture covers its area.
    EXPECT_EQ (image.getPixelAt (370 + 230, 150 + 20).getAlpha(), 0xff);
}

TEST (AboutPanelTest, ClosesOnAClickOrAfterItsDelayWhicheverComesFirst)
{
    struct Case { int delayMs; bool click; bool closesWithoutClick; };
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
    owner.showMessage ("First");
    juce::Component::SafePointer<MsgCont> first (owner.messageBox.get());
    owner.showMessage ("Second");

    EXPECT_EQ (countChildren<MsgCont> (owner), 1);
    EXPECT_EQ (owner.messageBox.get()->getText(), "Second");
    EXPECT_TRUE (owner.messageBox.get()->isCurrentlyModal (false));
    pumpFor (20);
    EXPECT_EQ (first, nullptr);

    owner.showAboutPanel (true, 0);
    juce::Component::SafePointer<AboutPanel> firstPanel (owner.aboutPanel.get());
    // A click is pending on the first panel when it is replaced: it must not close the second.
    firstPanel->mouseDown (mouseAt (*firstPanel, 10, 10));
    owner.showAboutPanel (true, 0);
    pumpFor (30);

    EXPECT_EQ (countChildren<AboutPanel> (owner), 1);
    EXPECT_TRUE (owner.aboutPanel.isOpen());
    EXPECT_EQ (firstPanel, nullptr);
}

TEST_F (Overlays, OkClosesTheMessageBoxWithoutDeletingItUnderItsOwnButton)
{
    owner.showMessage ("Transfer done");
    juce::Component::SafePointer<MsgCont> box (owner.messageBox.get());

    click (box->getOkButton(), 5, 5);
    EXPECT_FALSE (owner.messageBox.isOpen());
    ASSERT_NE (box, nullptr);
    EXPECT_FALSE (box->isVisible());
    EXPECT_FALSE (box->isCurrentlyModal (false));
    EXPECT_EQ (box->getParentComponent(), nullptr);

    pumpFor (20);
    EXPECT_EQ (box, nullptr);

    // Closing what is closed does nothing.
    owner.messageBox.close();
    EXPECT_EQ (owner.messageBox.numAwaitingDeletion(), 0);
}

TEST_F (Overlays, AboutPanelWithADelayClosesThroughItsOwner)
{
    owner.showAboutPanel (true, 40);
    ASSERT_TRUE (owner.aboutPanel.isOpen());
    EXPECT_EQ (owner.aboutPanel.get()->getBounds(), owner.getLocalBounds());
    ASSERT_TRUE (pumpUntil ([&] { return ! owner.aboutPanel.isOpen(); }));
    EXPECT_EQ (countChildren<AboutPanel> (owner), 0);
}
