/*
 * Tests the button widgets: KyrBut with its child face button and its listeners, StBut, the
 * CorButton resize handle, Check_But, SwitchLED and AppSetBarBut. Mouse events are built with the
 * WidgetTestSupport helpers and fed straight to each widget. Change messages are collected by a
 * ChangeRecorder that samples a value per message. Because notifications are posted rather than
 * sent at once, each test dispatches or handles pending messages before checking what was
 * recorded.
 */
#include "synth/KyrResor.h"
#include "widgets/AppSetBarBut.h"
#include "widgets/Check_But.h"
#include "widgets/CorButton.h"
#include "widgets/KyrBut.h"
#include "widgets/StBut.h"
#include "widgets/SwitchLED.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace WidgetTestSupport;

namespace
{
    // A listener that appends its name and the button's id to a shared log on each click, then
    // runs an optional callback; one test uses that callback to delete the button from inside the
    // notification.
    struct ButtonRecorder : kyrbutChangeListener
    {
        ButtonRecorder (std::vector<juce::String>& logToUse, juce::String nameToUse)
            : log (logToUse), name (std::move (nameToUse)) {}

        void kyrbutClicked (KyrBut* button) override
        {
            log.push_back (name + " " + juce::String (button->getId()));

            if (onClick)
                onClick();
        }

        // A reference, so several recorders write into one vector and their order of calls can be
        // checked.
        std::vector<juce::String>& log;
        juce::String name;
        std::function<void()> onClick;
    };

    void runPendingMessages()
    {
        // An ASSERT inside a void helper only leaves the helper; the calling test goes on, with
        // the failure recorded.
        ASSERT_TRUE (WidgetTestSupport::handlePendingMessages());
    }

    std::unique_ptr<KyrBut> makeButton (int style, int id = 7)
    {
        auto button = std::make_unique<KyrBut> ("OK", id, style);
        // The true flag places the button, so its real bounds become 10, 20, 60, 24.
        button->setBoundsAndStyle (10, 20, 60, 24, true);
        return button;
    }
}

TEST (KyrButTest, StyleSetsFaceCaptionAndChildBounds)
{
    struct Case { int style; juce::Rectangle<int> child; juce::uint32 face; juce::uint32 caption; float fontSize; };
    // Panel and tab styles share one layout; the dialog style uses a different face colour, a
    // white caption and a 13-point font. Its child is 27 pixels high from y = -5, so it ends at
    // row 22.
    const Case cases[] { { KyrBut::panelStyle, { 0, -3, 60, 30 }, 0xffacaaae, 0xff000000, 12.0f },
                         { KyrBut::tabStyle, { 0, -3, 60, 30 }, 0xffacaaae, 0xff000000, 12.0f },
                         { KyrBut::dialogStyle, { 0, -5, 60, 27 }, 0xff5a6163, 0xffffffff, 13.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("style " + std::to_string (c.style));
        auto button = makeButton (c.style);
        ASSERT_NE (button->getFaceButton(), nullptr);
        EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (10, 20, 60, 24));
        EXPECT_EQ (button->getFaceButton()->getBounds(), c.child);
        EXPECT_EQ (button->getFaceButton()->findColour (juce::TextButton::buttonColourId).getARGB(), c.face);
        EXPECT_EQ (button->getCaptionColour().getARGB(), c.caption);
        EXPECT_EQ (button->getFontSize(), c.fontSize);
        EXPECT_TRUE (button->getFaceButton()->isConnectedOnLeft());
        EXPECT_TRUE (button->getFaceButton()->isConnectedOnRight());
        EXPECT_TRUE (button->getFaceButton()->getButtonText().isEmpty());
    }

    KyrBut unplaced ("X", 1, KyrBut::panelStyle);
    // With the flag false, the component keeps empty bounds and only the unscaled bounds are
    // recorded.
    unplaced.setBoundsAndStyle (5, 6, 30, 20, false);
    EXPECT_EQ (unplaced.getBounds(), juce::Rectangle<int>());
    EXPECT_EQ (unplaced.getUnscaledBounds(), juce::Rectangle<int> (5, 6, 30, 20));
}

TEST (KyrButTest, ClickCallsEachListenerOnceLastAddedFirst)
{
    std::vector<juce::String> log;
    ButtonRecorder a (log, "A"), b (log, "B");
    auto button = makeButton (KyrBut::panelStyle);
    button->addListener (&a);
    button->addListener (&b);
    // Listener a is added a second time, yet the log shows it called only once.
    button->addListener (&a);

    // triggerClick posts the click, so the pending messages must be handled before the log holds
    // anything.
    button->getFaceButton()->triggerClick();
    runPendingMessages();

    EXPECT_EQ (log, (std::vector<juce::String> { "B 7", "A 7" }));
}

TEST (KyrButTest, OwnPressPathNotifiesOnlyForTheDialogStyle)
{
    std::vector<juce::String> log;
    ButtonRecorder a (log, "A");

    auto panel = makeButton (KyrBut::panelStyle);
    panel->addListener (&a);
    // For the panel style, the button's own press and release neither notify nor leave it pressed.
    click (*panel, 5, 23);
    EXPECT_TRUE (log.empty());
    EXPECT_FALSE (panel->isPressed());

    // The dialog face leaves the bottom two rows to the button itself.
    auto dialog = makeButton (KyrBut::dialogStyle, 1111);
    dialog->addListener (&a);
    dialog->setVisible (true);
    // Row 21 is the face button's last row (-5 + 27 = 22, exclusive); row 22 belongs to the button
    // itself.
    EXPECT_EQ (dialog->getComponentAt (5, 21), dialog->getFaceButton());
    EXPECT_EQ (dialog->getComponentAt (5, 22), dialog.get());
    dialog->mouseDown (mouseAt (*dialog, 5, 23));
    EXPECT_TRUE (dialog->isPressed());
    // A press alone marks the button pressed but notifies no one; the notification comes with the
    // release.
    EXPECT_TRUE (log.empty());
    dialog->mouseUp (mouseAt (*dialog, 5, 23));
    EXPECT_FALSE (dialog->isPressed());
    EXPECT_EQ (log, std::vector<juce::String> { "A 1111" });
}

TEST (KyrButTest, ListenerThatDeletesTheButtonEndsTheNotification)
{
    std::vector<juce::String> log;
    ButtonRecorder a (log, "A"), b (log, "B");
    auto button = makeButton (KyrBut::dialogStyle);
    button->addListener (&a);
    button->addListener (&b);
    // b was added last, so it is called first and deletes the button before a is reached.
    b.onClick = [&button] { button.reset(); };

    // Through the face button, as "OK" closes its box.
    button->getFaceButton()->triggerClick();
    runPendingMessages();
    EXPECT_EQ (button, nullptr);
    EXPECT_EQ (log, std::vector<juce::String> { "B 7" });

    // Through the button's own release.
    log.clear();
    button = makeButton (KyrBut::dialogStyle);
    button->addListener (&a);
    button->addListener (&b);
    // The raw pointer is needed because the listener resets the unique_ptr during mouseUp; raw
    // must not be used after that call.
    auto* raw = button.get();
    raw->mouseDown (mouseAt (*raw, 5, 23));
    raw->mouseUp (mouseAt (*raw, 5, 23));
    EXPECT_EQ (button, nullptr);
    // In this path too, deleting the button stops the notification, so a is never called.
    EXPECT_EQ (log, std::vector<juce::String> { "B 7" });
}

TEST (StButTest, ReleaseInsideIncludingTheFarEdgesSendsOneChangeMessage)
{
    struct Case { int x; int y; bool sends; };
    // After applyStyle the button is 100 by 18. Releases at x 100 or y 18 still count, so both far
    // edges are inside, while 101, 19 and -1 are outside.
    const Case cases[] { { 50, 9, true }, { 100, 18, true }, { 0, 0, true }, { 101, 9, false }, { 50, 19, false }, { -1, 9, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("release at " + std::to_string (c.x) + ", " + std::to_string (c.y));
        StBut button ("Pads", 24);
        button.applyStyle();
        ChangeRecorder recorder;
        button.addChangeListener (&recorder);

        button.mouseDown (mouseAt (button, 50, 9));
        EXPECT_TRUE (button.isPressed());
        button.mouseUp (mouseAt (button, c.x, c.y, leftButton(), 50, 9));
        // The change message is posted, so it is dispatched before the count is checked.
        button.dispatchPendingMessages();

        EXPECT_FALSE (button.isPressed());
        EXPECT_EQ (recorder.values.size(), c.sends ? 1u : 0u);
        button.removeChangeListener (&recorder);
    }

    // A release with no press before it is ignored.
    StBut button ("Pads", 24);
    button.applyStyle();
    ChangeRecorder recorder;
    button.addChangeListener (&recorder);
    // A release with no preceding press must neither send a message nor set any state.
    button.mouseUp (mouseAt (button, 50, 9));
    button.dispatchPendingMessages();
    EXPECT_TRUE (recorder.values.empty());
    button.removeChangeListener (&recorder);
}

TEST (StButTest, StyleAndPositionKeepTheSize)
{
    StBut button ("Keys", 1);
    button.applyStyle();
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (0, 0, 100, 18));
    button.setTopLeft (30, 40);
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (30, 40, 100, 18));

    // Narrow and wide buttons both paint without reading outside the face picture.
    for (auto width : { 40, 100, 160 })
    {
        button.setSize (width, 18);
        // The threshold of 40 counts only clearly opaque pixels, so some of the face must be drawn
        // at every width.
        EXPECT_FALSE (opaqueBounds (render (button), 40).isEmpty());
    }
}

TEST (CorButtonTest, GrabZoneAndReasonCodes)
{
    CorButton handle;
    EXPECT_EQ (handle.getBounds(), juce::Rectangle<int> (0, 0, 52, 14));
    handle.setBaseSize (800, 500);
    // The recorder stores the handle's reason code at each change message.
    ChangeRecorder recorder ([&handle] { return handle.getReason(); });
    handle.addChangeListener (&recorder);

    // Left of x 39 nothing is reported, however far it is dragged.
    handle.mouseDown (mouseAt (handle, 38, 5));
    handle.dispatchPendingMessages();
    handle.mouseDrag (mouseAt (handle, 38, 40, leftButton(), 38, 5));
    handle.dispatchPendingMessages();
    handle.mouseUp (mouseAt (handle, 38, 40, leftButton(), 38, 5));
    handle.dispatchPendingMessages();
    // Nothing at all is reported for a press left of x 39, whatever the drag does.
    EXPECT_TRUE (recorder.values.empty());

    handle.mouseDown (mouseAt (handle, 39, 5));
    handle.dispatchPendingMessages();
    handle.mouseDrag (mouseAt (handle, 42, 25, leftButton(), 39, 5));
    handle.dispatchPendingMessages();
    // Worked numbers: the drag moved from 39, 5 to 42, 25. The width is 800 - 3 = 797, because
    // moving right shrinks it, and the height is 500 + 20 = 520.
    EXPECT_EQ (handle.getNewWidth(), 797);
    EXPECT_EQ (handle.getNewHeight(), 520);
    handle.mouseDrag (mouseAt (handle, 30, 0, leftButton(), 39, 5));
    handle.dispatchPendingMessages();
    // The offsets are measured from the press point, not the previous drag: x -9 gives 800 + 9 =
    // 809, and y -5 gives 500 - 5 = 495.
    EXPECT_EQ (handle.getNewWidth(), 809);
    EXPECT_EQ (handle.getNewHeight(), 495);

    // The owner resizes the panel under the handle before the release.
    handle.setBaseSize (809, 495);
    handle.mouseUp (mouseAt (handle, 30, 0, leftButton(), 39, 5));
    handle.dispatchPendingMessages();
    // The release adds the same offsets to the new base size: 809 + 9 = 818 and 495 - 5 = 490.
    EXPECT_EQ (handle.getNewWidth(), 818);
    EXPECT_EQ (handle.getNewHeight(), 490);

    // One code per event: 320 for the press, 321 for each of the two drags and 322 for the
    // release.
    EXPECT_EQ (recorder.values, (std::vector<int> { 320, 321, 321, 322 }));
    handle.removeChangeListener (&recorder);
}

TEST (CorButtonTest, ReleaseWithoutDragAsksForTheSizeAsItIs)
{
    CorButton handle;
    handle.setBaseSize (800, 500);

    // A first grab with a drag leaves offsets behind ...
    handle.mouseDown (mouseAt (handle, 45, 5));
    handle.mouseDrag (mouseAt (handle, 45, 65, leftButton(), 45, 5));
    handle.mouseUp (mouseAt (handle, 45, 65, leftButton(), 45, 5));
    handle.setBaseSize (800, 560);

    // ... which a second grab without a drag must not reuse.
    handle.mouseDown (mouseAt (handle, 45, 5));
    handle.mouseUp (mouseAt (handle, 45, 5));
    // The release still reports 322, with the unchanged base size of 800 by 560 rather than 800 +
    // 0 by 560 + 60.
    EXPECT_EQ (handle.getReason(), 322);
    EXPECT_EQ (handle.getNewWidth(), 800);
    EXPECT_EQ (handle.getNewHeight(), 560);

    // A fresh handle released without any drag reports the base size too.
    CorButton fresh;
    fresh.setBaseSize (640, 300);
    fresh.mouseDown (mouseAt (fresh, 45, 5));
    fresh.mouseUp (mouseAt (fresh, 45, 5));
    EXPECT_EQ (fresh.getNewWidth(), 640);
    EXPECT_EQ (fresh.getNewHeight(), 300);
}

TEST (Check_ButTest, TickFlipsOnThePressNotTheRelease)
{
    Check_But box;
    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (0, 0, 30, 30));
    ChangeRecorder recorder ([&box] { return box.getTicked() ? 1 : 0; });
    box.addChangeListener (&recorder);

    box.mouseDown (mouseAt (box, 5, 5));
    // The tick flips on mouseDown, and the box counts as pressed until the release.
    EXPECT_TRUE (box.getTicked());
    EXPECT_TRUE (box.isPressed());
    box.dispatchPendingMessages();
    box.mouseUp (mouseAt (box, 5, 5));
    box.dispatchPendingMessages();
    // The release sends no message and leaves the tick alone.
    EXPECT_TRUE (box.getTicked());
    EXPECT_FALSE (box.isPressed());

    click (box, 5, 5);
    box.dispatchPendingMessages();
    EXPECT_FALSE (box.getTicked());
    // Exactly one message per press: ticked, then unticked.
    EXPECT_EQ (recorder.values, (std::vector<int> { 1, 0 }));

    box.setState (true);
    EXPECT_TRUE (box.getTicked());
    box.removeChangeListener (&recorder);
}

TEST (Check_ButTest, PaintsThePictureOfItsState)
{
    Check_But box;
    const auto empty = KyrResor::loadPicture (Check_But::emptyBoxFile);
    const auto ticked = KyrResor::loadPicture (Check_But::tickedBoxFile);
    const auto pressed = KyrResor::loadPicture (Check_But::pressedBoxFile);
    ASSERT_TRUE (empty.isValid() && ticked.isValid() && pressed.isValid());

    // The rendered area from 2, 2, size 20 by 11, must match the picture for the current state
    // within one unit per channel.
    EXPECT_LE (maxDifference (render (box), { 2, 2, 20, 11 }, empty, {}), 1);
    box.setState (true);
    EXPECT_LE (maxDifference (render (box), { 2, 2, 20, 11 }, ticked, {}), 1);
    box.mouseDown (mouseAt (box, 5, 5));
    // While the mouse is held down, the pressed picture is drawn, whatever the tick state.
    EXPECT_LE (maxDifference (render (box), { 2, 2, 20, 11 }, pressed, {}), 1);
}

TEST (SwitchLEDTest, OnlyALeftPressToggles)
{
    SwitchLED led ("Local", 12.0f);
    // The default bounds are 54, 21, 100, 15.
    EXPECT_EQ (led.getBounds(), juce::Rectangle<int> (54, 21, 100, 15));
    ChangeRecorder recorder ([&led] { return led.getOn() ? 1 : 0; });
    led.addChangeListener (&recorder);

    led.mouseDown (mouseAt (led, 20, 5));
    led.dispatchPendingMessages();
    // A press at x 20 does nothing; only presses at x below 20 toggle.
    EXPECT_FALSE (led.getOn());

    led.mouseDown (mouseAt (led, 19, 5));
    led.dispatchPendingMessages();
    EXPECT_TRUE (led.getOn());
    led.mouseDown (mouseAt (led, 0, 5));
    led.dispatchPendingMessages();
    EXPECT_FALSE (led.getOn());

    // Two toggles produce two messages, on and then off.
    EXPECT_EQ (recorder.values, (std::vector<int> { 1, 0 }));
    led.removeChangeListener (&recorder);
}

TEST (AppSetBarButTest, ReportsOnReleaseOnly)
{
    // The button is built with a null argument here.
    AppSetBarBut button (nullptr);
    EXPECT_EQ (button.getWidth(), 36);
    EXPECT_EQ (button.getHeight(), 36);
    ChangeRecorder recorder ([&button] { return button.getReason(); });
    button.addChangeListener (&recorder);

    button.mouseDown (mouseAt (button, 10, 10));
    button.dispatchPendingMessages();
    // The press alone sends nothing.
    EXPECT_TRUE (recorder.values.empty());

    button.mouseUp (mouseAt (button, 10, 10));
    button.dispatchPendingMessages();
    // The release sends one message, carrying reason 128.
    EXPECT_EQ (recorder.values, std::vector<int> { 128 });
    button.removeChangeListener (&recorder);

    // Three grey bars.
    const auto image = render (button);
    // Both of these pixels lie on grey bars.
    EXPECT_EQ (image.getPixelAt (8, 8).getARGB(), 0xff999999u);
    EXPECT_EQ (image.getPixelAt (27, 22).getARGB(), 0xff999999u);
    // This pixel lies between the bars and is left fully transparent.
    EXPECT_EQ (image.getPixelAt (18, 12).getAlpha(), 0);
}
