#include "widgets/ZoneKeyClass.h"
#include "widgets/ZoneKeyClassB.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace WidgetTestSupport;

namespace
{
    /** Every change message with the reason and note the listener reads in its callback. */
    struct SplitRecorder : juce::ChangeListener
    {
        explicit SplitRecorder (ZoneKeyClassB& keyboardToWatch) : keyboard (keyboardToWatch)
        {
            keyboard.addChangeListener (this);
        }

        ~SplitRecorder() override { keyboard.removeChangeListener (this); }

        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            seen.push_back ({ keyboard.getReason(), keyboard.getShownNote() });
        }

        // Change messages are asynchronous; deliver the pending one now, as the loop would.
        void deliver() { keyboard.dispatchPendingMessages(); }

        ZoneKeyClassB& keyboard;
        std::vector<std::pair<int, int>> seen;
    };

    bool columnsEqual (const juce::Image& a, const juce::Image& b, int fromX, int toX)
    {
        return maxDifference (a, { fromX, 0, toX - fromX, a.getHeight() }, b, { fromX, 0 }) == 0;
    }

    /** Brightness summed over one column: lower where the shade lies. */
    int columnLight (const juce::Image& image, int x)
    {
        int sum = 0;

        for (int y = 0; y < image.getHeight(); ++y)
        {
            const auto pixel = image.getPixelAt (x, y);
            sum += pixel.getRed() + pixel.getGreen() + pixel.getBlue();
        }

        return sum;
    }
}

TEST (SplitDisplays, KeyPositionsFollowTheMiniatureTables)
{
    struct Case { int note; int strip; int keyboard; };

    // Octave 0 semitone by semitone, then the split note 60 and a few notes high up.
    const Case cases[] {
        { 0, 0, 0 },    { 1, 4, 5 },    { 2, 6, 8 },    { 3, 9, 12 },   { 4, 10, 15 },   { 5, 11, 19 },
        { 6, 14, 22 },  { 7, 16, 29 },  { 8, 20, 33 },  { 9, 22, 36 },  { 10, 23, 41 },  { 11, 26, 43 },
        { 12, 25, 49 }, { 60, 125, 245 }, { 61, 129, 250 }, { 127, 266, 519 }, { 130, 273, 531 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (ZoneKeyClass::keyPosition (c.note), c.strip) << "note " << c.note;
        EXPECT_EQ (ZoneKeyClassB::keyPosition (c.note), c.keyboard) << "note " << c.note;
    }

    for (int note : { -1, -12, -13, -127 })
    {
        EXPECT_EQ (ZoneKeyClass::keyPosition (note), -1);
        EXPECT_EQ (ZoneKeyClassB::keyPosition (note), -1);
    }
}

TEST (SplitDisplays, StripShadesEverythingRightOfTheSplitNote)
{
    // Scale 1 and the scale the section gives the strip (0.8, 215 × 14).
    struct Case { float scale; int note; int shadeStart; };
    const Case cases[] { { 1.0f, 60, 125 }, { 1.0f, 1, 4 }, { 0.8f, 60, 100 }, { 0.8f, 11, 20 }, { 1.5f, 61, 193 } };

    for (const auto& c : cases)
    {
        ZoneKeyClass plain, shaded;

        for (auto* strip : { &plain, &shaded })
            strip->setScale (c.scale);

        plain.setSplitNote (140); // its key lies past the right edge: nothing shaded
        shaded.setSplitNote (c.note);

        const auto plainImage = render (plain), shadedImage = render (shaded);
        ASSERT_EQ (plainImage.getWidth(), (int) (269 * c.scale));

        EXPECT_TRUE (columnsEqual (plainImage, shadedImage, 0, c.shadeStart)) << "note " << c.note;
        EXPECT_LT (columnLight (shadedImage, c.shadeStart), columnLight (plainImage, c.shadeStart)) << "note " << c.note;
        EXPECT_LT (columnLight (shadedImage, plainImage.getWidth() - 2), columnLight (plainImage, plainImage.getWidth() - 2));
    }
}

TEST (SplitDisplays, KeyboardShadesEverythingLeftOfTheSplitNote)
{
    struct Case { float scale; int note; int shadeEnd; };
    const Case cases[] { { 1.0f, 60, 245 }, { 1.0f, 7, 29 }, { 1.5f, 60, 367 } };

    for (const auto& c : cases)
    {
        ZoneKeyClassB plain, shaded;

        for (auto* keyboard : { &plain, &shaded })
            keyboard->setScale (c.scale);

        shaded.setSplitNote (c.note); // plain keeps note 0: nothing left of it

        const auto plainImage = render (plain), shadedImage = render (shaded);
        EXPECT_TRUE (columnsEqual (plainImage, shadedImage, c.shadeEnd, plainImage.getWidth())) << "note " << c.note;
        EXPECT_LT (columnLight (shadedImage, c.shadeEnd - 1), columnLight (plainImage, c.shadeEnd - 1)) << "note " << c.note;
        EXPECT_LT (columnLight (shadedImage, 1), columnLight (plainImage, 1));
    }
}

TEST (SplitDisplays, NegativeSplitNoteShadesNothing)
{
    for (int note : { -1, -5, -12, -40 })
    {
        ZoneKeyClass strip, plainStrip;
        plainStrip.setSplitNote (140);
        strip.setSplitNote (note);
        const auto stripImage = render (strip);
        EXPECT_TRUE (columnsEqual (render (plainStrip), stripImage, 0, stripImage.getWidth())) << note;

        ZoneKeyClassB keyboard, plainKeyboard;
        keyboard.setSplitNote (note);
        const auto keyboardImage = render (keyboard);
        EXPECT_TRUE (columnsEqual (render (plainKeyboard), keyboardImage, 0, keyboardImage.getWidth())) << note;
    }
}

TEST (SplitDisplays, ScaleSetsTheBoundsOfEachWidget)
{
    ZoneKeyClass strip;
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 0, 269, 18));
    strip.setScale (0.8f);
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 0, 215, 14));

    ZoneKeyClassB keyboard;
    EXPECT_TRUE (keyboard.isOpaque());
    keyboard.setScale (1.0f);
    EXPECT_EQ (keyboard.getBounds(), juce::Rectangle<int> (20, 24, 505, 34));
    keyboard.setScale (1.5f);
    EXPECT_EQ (keyboard.getBounds(), juce::Rectangle<int> (20, 24, 757, 51));
}

TEST (SplitDisplays, SetSplitNoteActsOnlyOnANewNote)
{
    ZoneKeyClass strip;
    strip.setSplitNote (60);
    EXPECT_EQ (strip.getShownNote(), 60);
    EXPECT_EQ (strip.getLastNote(), 60);

    // The section writes the shown note directly; the same note again changes nothing.
    strip.setShownNote (72);
    strip.setSplitNote (60);
    EXPECT_EQ (strip.getShownNote(), 72);
    EXPECT_EQ (strip.getLastNote(), 60);

    strip.setSplitNote (48);
    EXPECT_EQ (strip.getShownNote(), 48);

    ZoneKeyClassB keyboard;
    keyboard.setSplitNote (60);
    keyboard.setSplitNote (60);
    EXPECT_EQ (keyboard.getShownNote(), 60);
    EXPECT_EQ (keyboard.getLastNote(), 60);
}

TEST (SplitDisplays, StripAsksToExpandOnAReleaseInsideOnly)
{
    struct Case { int x; int y; bool sends; };
    const Case cases[] { { 0, 0, true }, { 269, 18, true }, { 100, 9, true }, { 270, 9, false },
                         { -1, 9, false }, { 100, 19, false }, { 100, -1, false } };

    for (const auto& c : cases)
    {
        ZoneKeyClass strip;
        ChangeRecorder recorder ([&strip] { return strip.getReason(); });
        strip.addChangeListener (&recorder);

        strip.mouseDown (mouseAt (strip, 50, 9));
        strip.mouseDrag (mouseAt (strip, c.x, c.y, leftButton(), 50, 9));
        strip.mouseUp (mouseAt (strip, c.x, c.y, leftButton(), 50, 9));
        strip.dispatchPendingMessages();

        EXPECT_EQ (recorder.values, c.sends ? std::vector<int> { 0 } : std::vector<int> {}) << c.x << ", " << c.y;
        strip.removeChangeListener (&recorder);
    }
}

TEST (SplitDisplays, KeyboardPicksTheNoteUnderThePointer)
{
    struct Case { int x; int note; };
    // x / (505 / 127), truncated; nothing is clamped, so a drag past an edge leaves the range.
    const Case cases[] { { 0, 0 }, { 3, 0 }, { 4, 1 }, { 245, 61 }, { 504, 126 }, { 505, 127 },
                         { 520, 130 }, { -3, 0 }, { -4, -1 }, { -40, -10 } };

    ZoneKeyClassB keyboard;

    for (const auto& c : cases)
        EXPECT_EQ (keyboard.noteAt (c.x), c.note) << "x " << c.x;
}

TEST (SplitDisplays, KeyboardPressDragAndReleaseSendTheirReasons)
{
    ZoneKeyClassB keyboard;
    SplitRecorder recorder (keyboard);

    // A click without movement: the chosen note twice, from the press and the release.
    keyboard.mouseDown (mouseAt (keyboard, 240, 10));
    recorder.deliver();
    EXPECT_TRUE (keyboard.isPressed());
    keyboard.mouseUp (mouseAt (keyboard, 240, 10));
    recorder.deliver();
    EXPECT_FALSE (keyboard.isPressed());
    EXPECT_EQ (recorder.seen, (std::vector<std::pair<int, int>> { { 65, 60 }, { 65, 60 } }));
    EXPECT_EQ (keyboard.getLastNote(), 60);

    // A drag reports every move, also one that stays on the same note, and goes past the right edge.
    recorder.seen.clear();
    keyboard.mouseDown (mouseAt (keyboard, 100, 10));
    recorder.deliver();

    for (int x : { 101, 102, 600 })
    {
        keyboard.mouseDrag (mouseAt (keyboard, x, 40, leftButton(), 100, 10));
        recorder.deliver();
    }

    keyboard.mouseUp (mouseAt (keyboard, 600, 40, leftButton(), 100, 10));
    recorder.deliver();
    EXPECT_EQ (recorder.seen, (std::vector<std::pair<int, int>> { { 65, 25 }, { 68, 25 }, { 68, 25 }, { 68, 150 }, { 65, 150 } }));

    // A drag after the release is not a drag of this keyboard.
    recorder.seen.clear();
    keyboard.mouseDrag (mouseAt (keyboard, 10, 10));
    recorder.deliver();
    EXPECT_TRUE (recorder.seen.empty());
    EXPECT_EQ (keyboard.getShownNote(), 150);
}

TEST (SplitDisplays, MergedChangeMessagesShowTheLatestNote)
{
    ZoneKeyClassB keyboard;
    SplitRecorder recorder (keyboard);

    keyboard.mouseDown (mouseAt (keyboard, 100, 10));

    for (int x : { 150, 200, 300 })
        keyboard.mouseDrag (mouseAt (keyboard, x, 10, leftButton(), 100, 10));

    recorder.deliver();
    EXPECT_EQ (recorder.seen, (std::vector<std::pair<int, int>> { { 68, 75 } }));
}

// A split byte past the strip's last key (the instrument may send any byte) shades
// nothing and paints no rectangle of negative width, which debug builds assert on.
TEST (SplitDisplays, StripWithASplitNotePastItsEndPaintsCleanly)
{
    for (const auto scale : { 0.8f, 1.0f, 1.5f })
    {
        ZoneKeyClass strip, plain;
        strip.setScale (scale);
        plain.setScale (scale);
        plain.setSplitNote (127);

        for (int note : { 130, 200, 255 })
        {
            strip.setSplitNote (note);
            ::testing::internal::CaptureStderr();
            const auto image = render (strip);
            const auto log = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ (log.find ("Assertion"), std::string::npos) << scale << " / " << note << ": " << log;

            // Nothing right of the last key is shaded: the picture equals note 127's from x 0 to 266 × scale.
            EXPECT_TRUE (columnsEqual (render (plain), image, 0, (int) (266.0f * scale))) << scale << " / " << note;
        }
    }
}
