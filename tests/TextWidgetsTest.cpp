/*
 * Checks the text widgets through their accessors, rendered pictures and mouse handlers: the
 * program display (LCD_Comp), the boxed label, the progress overlay and the rename box. Presses
 * are made by calling the handlers directly, and change messages reach a ChangeRecorder only after
 * pending messages are dispatched. The last test has one listener destroy the overlay from inside
 * the cancel click and expects the other listener to be skipped.
 */
#include "widgets/KyrLabel.h"
#include "widgets/LCD_Comp.h"
#include "widgets/ProgBar.h"
#include "widgets/RenameCnt.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace WidgetTestSupport;

TEST (LCD_CompTest, PositionTextNamesUserAndFactoryBanks)
{
    // Banks 0 to 3 read U1 to U4 and banks 4 to 7 read F1 to F4, with the program shown one
    // higher: bank 5, program 98 gives F(5 - 4 + 1) = F2 and P 99.
    const std::tuple<int, int, const char*> cases[] { { 0, 0, "U1 P 1" }, { 3, 10, "U4 P 11" }, { 4, 0, "F1 P 1" },
                                                      { 5, 98, "F2 P 99" }, { 7, 98, "F4 P 99" } };

    for (const auto& [bank, program, text] : cases)
        EXPECT_EQ (LCD_Comp::makePositionText (bank, program), text);

    LCD_Comp display;
    display.setDisplay (5, 98, 24, "Warm Pad", "Pads", "A + B", "(A)");
    EXPECT_EQ (display.getPositionText(), "F2 P 99");
    EXPECT_EQ (display.getNameText(), "Warm Pad");
    EXPECT_EQ (display.getCategoryText(), "Pads");
    EXPECT_EQ (display.getLayerModeText(), "A + B");
    EXPECT_EQ (display.getArpText(), "(A)");
    display.setPosition (3, 0);
    EXPECT_EQ (display.getPositionText(), "U4 P 1");
}

TEST (LCD_CompTest, PressReportsTheFieldInZoneOrder)
{
    struct Case { float scale; int x; int y; int reason; };
    // A reason of 0 means no change message at all. The scale 2 cases repeat scale 1 points with
    // their coordinates doubled, so the press zones grow with the scale.
    const Case cases[] { { 1.0f, 80, 10, 3 },    // category and position overlap: category wins
                         { 1.0f, 20, 10, 1 },
                         { 1.0f, 20, 30, 2 },
                         { 1.0f, 200, 30, 0 },
                         { 1.0f, 9, 30, 0 },     // bounds are exclusive
                         { 1.0f, 183, 10, 3 },
                         { 1.0f, 112, 17, 3 },
                         { 1.0f, 50, 18, 0 },
                         { 2.0f, 40, 20, 1 },
                         { 2.0f, 160, 20, 3 },
                         { 2.0f, 40, 60, 2 },
                         { 2.0f, 17, 10, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("scale " + std::to_string (c.scale) + " at " + std::to_string (c.x) + ", " + std::to_string (c.y));
        LCD_Comp display;
        display.setYAndScale (5, c.scale);
        // The reason is read inside the callback, so each recorded value belongs to the message
        // that carried it.
        ChangeRecorder recorder ([&display] { return display.getReason(); });
        display.addChangeListener (&recorder);

        display.mouseDown (mouseAt (display, c.x, c.y));
        // Dispatching delivers any change message the press posted before the recorder is read.
        display.dispatchPendingMessages();

        EXPECT_EQ (recorder.values, c.reason == 0 ? std::vector<int>() : std::vector<int> { c.reason });
        display.removeChangeListener (&recorder);
    }
}

TEST (LCD_CompTest, ScaleSetsTheBoundsAndThePaintFillsThem)
{
    LCD_Comp display;
    EXPECT_EQ (display.getBounds(), juce::Rectangle<int> (0, 0, 217, 46));
    display.setYAndScale (12, 1.5f);
    // 217 × 1.5 = 325.5 and 46 × 1.5 = 69 give the 325 by 69 size, with the fraction dropped.
    EXPECT_EQ (display.getBounds(), juce::Rectangle<int> (202, 12, 325, 69));

    display.setDisplay (0, 0, 1, "Init Program", "Keys", "NOR", "");
    const auto image = render (display);
    // Every pixel must have alpha 255, so the paint leaves no transparent edge anywhere in the
    // scaled bounds.
    EXPECT_EQ (opaqueBounds (image, 254), image.getBounds());
}

TEST (KyrLabelTest, BoxStylesAndPressZone)
{
    KyrLabel label;
    label.setBounds (0, 0, 80, 20);
    label.setTextAndFont ("OFF-LINE", "Arial", 14.0f);
    EXPECT_EQ (label.getText(), "OFF-LINE");

    auto image = render (label);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_FALSE (opaqueBounds (image, 100).isEmpty());   // the text itself

    // The box style makes the label opaque and paints its corner pixel and its inside in fixed
    // colours, compared exactly.
    label.setBoxStyle();
    EXPECT_TRUE (label.isOpaque());
    image = render (label);
    EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), 0xff9f9f9fu);
    EXPECT_EQ (image.getPixelAt (2, 2).getARGB(), 0xff000000u);

    ChangeRecorder recorder;
    label.addChangeListener (&recorder);

    // The press zone leaves out the outer pixel column at the left and the outer row at the top,
    // and ends at the width and height: x runs 1 to 79 and y 1 to 19 in this 80 by 20 label.
    for (auto [x, y, sends] : { std::tuple { 0, 5, false }, std::tuple { 1, 5, true }, std::tuple { 79, 19, true },
                                std::tuple { 80, 5, false }, std::tuple { 5, 0, false }, std::tuple { 5, 20, false } })
    {
        recorder.values.clear();
        label.mouseDown (mouseAt (label, x, y));
        label.dispatchPendingMessages();
        EXPECT_EQ (recorder.values.size(), sends ? 1u : 0u) << x << ", " << y;
    }

    label.removeChangeListener (&recorder);
}

TEST (ProgBarTest, ProgressIsClampedAndThreePixelsPerStep)
{
    ProgBar bar (1000, 600);
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (0, 0, 1000, 600));
    // The 400 by 40 box is centred: (1000 - 400) / 2 = 300 and (600 - 40) / 2 = 280.
    EXPECT_EQ (bar.getBoxBounds(), juce::Rectangle<int> (300, 280, 400, 40));
    EXPECT_EQ (bar.getCancelButton().getBounds(), juce::Rectangle<int> (619, 320, 60, 24));
    EXPECT_EQ (bar.getCancelButton().getId(), 999);
    EXPECT_EQ (bar.getCancelButton().getText(), "CANCEL");

    // Each step widens the bar by 3 pixels from the box's left edge. Progress is clamped to
    // 0..127, so 200 draws 127 × 3 = 381 and -5 draws nothing.
    const std::pair<int, int> cases[] { { 0, 0 }, { 1, 3 }, { 64, 192 }, { 127, 381 }, { 200, 381 }, { -5, 0 } };

    for (const auto& [progress, width] : cases)
    {
        bar.setProgress (progress, "Bank U1");
        EXPECT_EQ (bar.getBarBounds(), juce::Rectangle<int> (300, 280, width, 24)) << progress;
    }

    EXPECT_EQ (bar.getCaption(), "Bank U1");

    // Dims the window around the box.
    const auto image = render (bar);
    // Outside the box the overlay paints a translucent cover of alpha 0xaa.
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0xaa);
}

TEST (RenameCntTest, NameIsLimitedTo16Characters)
{
    RenameCnt box (40, 50, "Init Program");
    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (40, 50, 180, 50));
    EXPECT_EQ (box.getText(), "Init Program");
    EXPECT_EQ (box.getOkButton().getId(), 1111);
    EXPECT_EQ (box.getOkButton().getBounds(), juce::Rectangle<int> (130, 26, 50, 18));
    EXPECT_EQ (box.getCancelButton().getId(), 1113);
    EXPECT_EQ (box.getCancelButton().getText(), "Cancel");

    auto& editor = box.getEditor();
    // Selecting every character first makes the insertion replace the initial name.
    editor.setHighlightedRegion ({ 0, editor.getTotalNumChars() });
    editor.insertTextAtCaret ("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The editor keeps only the first 16 of the 26 letters.
    EXPECT_EQ (box.getText(), "ABCDEFGHIJKLMNOP");

    editor.moveCaretToEnd();
    editor.insertTextAtCaret ("Q");
    EXPECT_EQ (box.getText().length(), 16);
}

TEST (ProgBarTest, CancelListenerMayDeleteTheOverlay)
{
    // Owner acts as a window that destroys its overlay when the cancel button reports a click.
    struct Owner : kyrbutChangeListener
    {
        void kyrbutClicked (KyrBut* button) override
        {
            if (button->getId() == ProgBar::cancelButtonId)
            {
                ++cancels;
                overlay.reset();
            }
        }

        std::unique_ptr<ProgBar> overlay;
        int cancels = 0;
    };

    Owner owner, secondOwner;
    owner.overlay = std::make_unique<ProgBar> (800, 500);
    owner.overlay->getCancelButton().addListener (&secondOwner);
    // owner is added after secondOwner. The expectations need owner to be called first, and the
    // call to secondOwner to be dropped once the overlay, and with it the button, is destroyed.
    owner.overlay->getCancelButton().addListener (&owner);

    owner.overlay->getCancelButton().getFaceButton()->triggerClick();
    // The click may be delivered through the message queue, so pending messages are handled before
    // checking; the assertion fails if that takes longer than ten seconds.
    ASSERT_TRUE (WidgetTestSupport::handlePendingMessages());

    EXPECT_EQ (owner.overlay, nullptr);
    EXPECT_EQ (owner.cancels, 1);
    EXPECT_EQ (secondOwner.cancels, 0);   // its sender is gone: not called with a dead button
}
