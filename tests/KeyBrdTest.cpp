/*
 * Google Test cases drive the piano strip widgets through a MidiLinkFixture whose connected model
 * records the MIDI bytes sent, which takeReceived drains and compares with note-on and note-off
 * triples. Most tests build a PianoPad, OctaveKeyClass or whole KeyBrd on the shared model and lay
 * it out with a scale. They then feed it mouse events built by mouseAt and check the bytes sent,
 * the model's octave, velocity and channel, child bounds, or pixel differences between renders.
 * Before setScale a PianoPad has no keys and ignores the mouse, so the other piano tests call it
 * first.
 */
#include "MidiLinkFixture.h"
#include "WidgetTestSupport.h"

#include "widgets/KeyBrd.h"

using namespace WidgetTestSupport;

namespace
{
    using Bytes = std::vector<uint8_t>;

    // Builds a MIDI note-on triple; the status byte is 0x90 with the 1-based channel turned into
    // the 0-based low nibble, so channel 3 gives 0x92.
    Bytes noteOn (int channel, int note, int velocity) { return { (uint8_t) (0x90 | (channel - 1)), (uint8_t) note, (uint8_t) velocity }; }
    // Note-off triple with status 0x80 and velocity 0, the form the widgets are expected to send
    // when a note stops.
    Bytes noteOff (int channel, int note) { return { (uint8_t) (0x80 | (channel - 1)), (uint8_t) note, 0 }; }

    struct KeyboardStrip : MidiLinkFixture
    {
        // Connects the model, then drains whatever bytes the connection sent, so each test's first
        // takeReceived sees only what the test itself caused.
        KeyboardStrip()
        {
            makeConnectedModel();
            takeReceived();
        }

        // Builds a whole strip on the shared model at y 400, 1200 px wide; the caller owns it, and
        // some tests reset it to check what destruction sends.
        std::unique_ptr<KeyBrd> makeStrip (float scale = 1.0f)
        {
            auto strip = std::make_unique<KeyBrd> (model());
            strip->setScaleAndBounds (scale, 0, 400, 1200, KeyBrd::defaultHeight);
            return strip;
        }

        // Sends one drag to (x, y) whose mouse-down position is (downX, downY), so the widget can
        // measure the move from the press point as in a real drag.
        static void drag (juce::Component& c, int x, int y, int downX, int downY)
        {
            c.mouseDrag (mouseAt (c, x, y, leftButton(), downX, downY));
        }
    };
}

//==============================================================================
TEST_F (KeyboardStrip, PianoHitZonesFollowTheKeyShapes)
{
    // x and y are overlay pixels at the given scale; index is the key expected there, and -1 means
    // no key.
    struct Case { float scale; int x; int y; int index; };

    const Case cases[] {
        { 1.0f, 5, 50, 0 },      // C
        { 1.0f, 14, 50, 0 },
        { 1.0f, 15, 50, 1 },     // C# from 15
        { 1.0f, 32, 50, 1 },     // ... owns its width and 2 px right of it
        { 1.0f, 33, 50, 2 },     // D
        { 1.0f, 44, 50, 3 },     // D#
        { 1.0f, 62, 50, 4 },     // E from 44 + 16 + 2
        { 1.0f, 75, 50, 5 },     // F
        { 1.0f, 142, 99, 10 },   // A#, last row of the black band
        { 1.0f, 174, 50, 11 },   // B
        { 1.0f, 175, 50, 12 },   // next C
        { 1.0f, 949, 10, 64 },   // the last E
        { 1.0f, 20, 100, 0 },    // below the black keys only white keys count: C
        { 1.0f, 30, 100, 2 },    // D
        { 1.0f, 24, 140, 0 },
        { 1.0f, -3, 140, -1 },   // left of key 0
        { 1.5f, 48, 10, 1 },     // d = 37: C# at 22, 24 wide, plus 3
        { 1.5f, 49, 10, 2 },
        { 1.5f, 280, 10, 12 },   // octave 1 at 259: C# at 281
        { 1.5f, 281, 10, 13 },
        { 1.5f, 258, 150, 11 },  // below the band (150): B from 222, C from 259
        { 1.5f, 281, 150, 12 },
    };

    // Each case builds and lays out its own piano at its own scale.
    for (const auto& c : cases)
    {
        PianoPad piano (model());
        piano.setScale (c.scale);
        EXPECT_EQ (piano.getOverlay().keyIndexAt (c.x, c.y), c.index) << c.scale << " " << c.x << "," << c.y;
    }

    PianoPad piano (model());
    piano.setScale (1.0f);
    // At scale 1 key 1 (C#) is 16 wide and 100 tall, which is why y 99 above still hits the black
    // band and y 100 falls through to the white keys; the last key, 64, ends at x 925 + 25 = 950,
    // the piano's width.
    EXPECT_EQ (piano.getBounds(), juce::Rectangle<int> (232, 20, 950, 151));
    EXPECT_EQ (piano.getKey (1).getBounds(), juce::Rectangle<int> (15, 0, 16, 100));
    EXPECT_EQ (piano.getKey (64).getBounds(), juce::Rectangle<int> (925, 0, 25, 152));
}

TEST_F (KeyboardStrip, PianoBeforeItsFirstLayoutIgnoresTheMouse)
{
    PianoPad piano (model());
    auto& overlay = piano.getOverlay();
    // Without setScale the overlay knows no keys, so the click and the drag must send nothing.
    EXPECT_EQ (overlay.getKeyCount(), 0);
    click (overlay, 5, 50);
    overlay.mouseDrag (mouseAt (overlay, 40, 50));
    EXPECT_TRUE (takeReceived().empty());
}

TEST_F (KeyboardStrip, PianoVelocityIsFixedOrComesFromTheClickHeight)
{
    struct Case { int fixedVelocity; int key; int y; int velocity; };   // velocity -1: nothing plays

    // The cases show a fixed velocity of 6 or 100 sent as it is, while 0 and 5 take the click
    // height. White keys give (y - 52) × 1.27 and black keys y × 1.27, cut to an integer and at
    // least 5, so black y 50 gives 63.5, sent as 63, and white y 152 gives 127.
    const Case cases[] {
        { 100, 0, 60, 100 },
        { 100, 1, 2, 100 },
        { 6, 0, 140, 6 },
        { 0, 0, 60, 10 },     // white: (60 - 52) × 1.27
        { 5, 0, 152, 127 },
        { 3, 0, 153, -1 },    // below the keys
        { 0, 0, 40, 5 },      // at least 5
        { 0, 1, 2, 5 },       // black: y × 1.27, at least 5
        { 0, 1, 100, 127 },
        { 0, 1, 50, 63 },
    };

    for (const auto& c : cases)
    {
        // Set on the model before each new piano is built.
        model().setKeyboardVelocity (c.fixedVelocity);
        PianoPad piano (model());
        piano.setScale (1.0f);
        auto& key = piano.getKey (c.key);
        // press(y) plays the key as if clicked at height y inside it, without going through the
        // overlay.
        key.press (c.y);

        // At the default octave key 0 is note 24, so key k plays 24 + k on channel 1.
        const auto expected = c.velocity < 0 ? std::vector<Bytes> {} : std::vector<Bytes> { noteOn (1, 24 + c.key, c.velocity) };
        EXPECT_EQ (takeReceived(), expected) << c.fixedVelocity << " " << c.key << " " << c.y;
        // A case that sends nothing must also leave the key up.
        EXPECT_EQ (key.isDown(), c.velocity >= 0);
        key.release();
        // Drains the release's note-off so the next case starts from an empty log.
        takeReceived();
    }
}

TEST_F (KeyboardStrip, ClickHeightVelocityTakesThePointerAsItIsAtEveryScale)
{
    // The height rule works on the pointer's pixels, not divided by the scale.
    struct Case { float scale; int key; int y; int velocity; };

    const Case cases[] {
        { 0.5f, 0, 60, 10 },    // white: (60 - 52) × 1.27
        { 0.5f, 0, 70, 22 },
        { 0.5f, 1, 40, 50 },    // black: 40 × 1.27
        { 0.5f, 1, 2, 5 },
        { 0.8f, 0, 100, 60 },
        { 0.8f, 1, 60, 76 },
        { 0.8f, 0, 118, 83 },
        { 1.0f, 0, 120, 86 },
        { 1.0f, 1, 60, 76 },
    };

    model().setKeyboardVelocity (0);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + " key " + juce::String (c.key) + " y " + juce::String (c.y));
        PianoPad piano (model());
        piano.setScale (c.scale);
        auto& key = piano.getKey (c.key);
        // y must lie inside the key, or the click would land on another key or on none.
        ASSERT_LT (c.y, key.getHeight());

        // A click through the piano, where the user's pointer is.
        auto& overlay = piano.getOverlay();
        // Two pixels in from the key's left edge; the assert below checks that the overlay maps
        // this point back to the same key, since black keys cover parts of white ones.
        const auto x = key.getX() + 2;
        ASSERT_EQ (overlay.keyIndexAt (x, c.y), c.key);
        overlay.mouseDown (mouseAt (overlay, x, c.y));
        EXPECT_EQ (takeReceived(), std::vector<Bytes> { noteOn (1, 24 + c.key, c.velocity) });
        overlay.mouseUp (mouseAt (overlay, x, c.y));
        key.release();
        // Drains the note-off so only the next case's note-on is compared.
        takeReceived();
    }
}

TEST_F (KeyboardStrip, PianoPlaysFromTheModelsOctaveAndNothingAbove127)
{
    PianoPad piano (model());
    piano.setScale (1.0f);
    auto& overlay = piano.getOverlay();

    // Octave 5 makes key 0 note 60, that is 12 × octave.
    model().setKeyboardOctave (5);
    click (overlay, 5, 120);
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOn (1, 60, 100), noteOff (1, 60) }));

    model().setKeyboardOctave (6);
    // At octave 6 key 55 is 72 + 55 = 127.
    piano.getKey (55).press (50);   // G: 127
    piano.getKey (56).press (50);   // G#: 128 does not exist
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOn (1, 127, 100) }));
    // A key whose note would pass 127 stays up as well as silent.
    EXPECT_FALSE (piano.getKey (56).isDown());
}

TEST_F (KeyboardStrip, AKeyReleaseStopsTheNoteItStartedAfterOctaveOrChannelChanges)
{
    PianoPad piano (model());
    piano.setScale (1.0f);
    auto& overlay = piano.getOverlay();

    overlay.mouseDown (mouseAt (overlay, 5, 120));   // C at octave 2: note 24
    model().setKeyboardOctave (4);
    model().setMidiChannel (3);
    overlay.mouseUp (mouseAt (overlay, 5, 120));
    // The note-off goes out for note 24 on channel 1 although channel and octave changed, so each
    // key keeps the note and channel it started with.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOn (1, 24, 100), noteOff (1, 24) }));
}

TEST_F (KeyboardStrip, DragsAcrossKeys)
{
    PianoPad piano (model());
    piano.setScale (1.0f);
    auto& overlay = piano.getOverlay();

    // One drag event onto the neighbour: the key of the mouse down sounds until mouse up.
    overlay.mouseDown (mouseAt (overlay, 5, 120));
    // x 30 at white-key height is D, note 26; the single drag event onto it sounds it while C, the
    // key of the press, keeps sounding.
    drag (overlay, 30, 120, 5, 120);
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOn (1, 24, 100), noteOn (1, 26, 100) }));
    overlay.mouseUp (mouseAt (overlay, 30, 120));
    // Mouse up stops both notes, in the order they started.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOff (1, 24), noteOff (1, 26) }));

    // A slow glissando releases each key before the next one sounds.
    PianoPad other (model());
    other.setScale (1.0f);
    auto& slow = other.getOverlay();
    slow.mouseDown (mouseAt (slow, 80, 120));   // F: 29
    // x 85 is still on F, so this event sends nothing.
    drag (slow, 85, 120, 80, 120);
    drag (slow, 102, 120, 80, 120);             // G: F goes
    drag (slow, 104, 120, 80, 120);             // G sounds
    drag (slow, 106, 120, 80, 120);
    drag (slow, 128, 120, 80, 120);             // A: G goes
    drag (slow, 130, 120, 80, 120);             // A sounds
    slow.mouseUp (mouseAt (slow, 130, 120));
    // Each move onto a new key releases the old one on that event, and the new key sounds only on
    // the next drag event over it.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOn (1, 29, 100), noteOff (1, 29), noteOn (1, 31, 100),
                                                     noteOff (1, 31), noteOn (1, 33, 100), noteOff (1, 33) }));
}

TEST_F (KeyboardStrip, KeysPaintTheirStateAfterTheirOwnDelay)
{
    PianoPad piano (model());
    piano.setScale (1.0f);
    auto& key = piano.getKey (7);
    // Render of the key in its up state, taken before the press.
    const auto up = render (key);

    key.press (60);
    // press changes isDown at once, but the shown state lags until the key paints; the render
    // below paints it and lets it catch up.
    EXPECT_FALSE (key.isShownDown());
    const auto pressed = render (key);
    EXPECT_TRUE (key.isShownDown());
    // The up and pressed images must differ by more than 10 in some pixel.
    EXPECT_GT (maxDifference (up, up.getBounds(), pressed, {}), 10);
}

//==============================================================================
TEST_F (KeyboardStrip, OctaveSelectorPicksTheStartOctave)
{
    // Positions are in unscaled units: note 60 sits at x 125.
    EXPECT_EQ (OctaveKeyClass::octaveKeyXForNote (60), 125);
    EXPECT_EQ (OctaveKeyClass::octaveKeyXForNote (125), 261);

    struct NoteAt { float x; int note; };
    // Positions left of 0 give negative notes rather than being clamped.
    for (auto [x, note] : { NoteAt { 0.0f, 0 }, NoteAt { 10.0f, 4 }, NoteAt { 12.0f, 5 }, NoteAt { 25.02f, 12 },
                            NoteAt { 125.357f, 60 }, NoteAt { -17.5f, -4 } })
        EXPECT_EQ (OctaveKeyClass::octaveKeyNoteAtX (x), note) << x;

    struct StartNote { int note; int start; };
    OctaveKeyClass selector (model());
    // setStartNote takes the multiple of 12 at or below the note and holds it in 0..72, so 35
    // gives 24, 100 gives 72 and -5 gives 0.
    for (auto [note, start] : { StartNote { 100, 72 }, StartNote { 11, 0 }, StartNote { 12, 12 }, StartNote { 35, 24 },
                                StartNote { 73, 72 }, StartNote { -5, 0 } })
    {
        selector.setStartNote (note);
        EXPECT_EQ (selector.getStartNote(), start) << note;
    }

    // The worked example: scale 0.7, x 100 → 100 / 0.7 - 17.5 = 125.36 → note 60.
    selector.setScale (0.7f);
    selector.setSize (188, 11);
    click (selector, 100, 5);
    EXPECT_EQ (selector.getStartNote(), 60);
    // The click also stores octave 5, the start note over 12, in the model.
    EXPECT_EQ (model().getKeyboardOctave(), 5);

    // x 189 lies past the 188 px width and x -1 left of it; neither changes the start note.
    click (selector, 189, 5);   // beyond its width: ignored
    click (selector, -1, 5);
    EXPECT_EQ (selector.getStartNote(), 60);
}

TEST_F (KeyboardStrip, OctaveSelectorShadesWhatLiesOutsideThePiano)
{
    OctaveKeyClass selector (model());
    selector.setScale (0.7f);
    selector.setSize (188, 11);

    // Each render follows a new start note on the same selector, so pixel differences between them
    // come from the shading alone.
    const auto withStart = [&] (int note) { selector.setStartNote (note); return render (selector); };
    const auto at0 = withStart (0), at60 = withStart (60), at72 = withStart (72);

    // From 60 the left shade ends at x 87 and the right one begins at x 182.
    EXPECT_GT (maxDifference (at60, { 86, 0, 1, 11 }, at0, { 86, 0 }), 0);
    EXPECT_EQ (maxDifference (at60, { 87, 0, 1, 11 }, at72, { 87, 0 }) > 0, true);   // still shaded at 72 (ends at 105)
    EXPECT_EQ (maxDifference (at60, { 87, 0, 1, 11 }, at0, { 87, 0 }), 0);
    // Column 181 looks the same at 60 and 72 while 182 does not, which puts the start of the right
    // shade at 60 at x 182.
    EXPECT_EQ (maxDifference (at60, { 181, 0, 1, 11 }, at72, { 181, 0 }), 0);
    EXPECT_GT (maxDifference (at60, { 182, 0, 1, 11 }, at72, { 182, 0 }), 0);
}

//==============================================================================
TEST_F (KeyboardStrip, VelocityBarSetsTheModelsVelocityByDragOnTheBar)
{
    auto strip = makeStrip();
    auto& bar = strip->getVelocityBar();
    // At scale 1 the bar sits at (35, 38) in the strip, 70 by 120.
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (35, 38, 70, 120));

    struct Step { int downX; int dragY; int velocity; };
    // Each step presses at y 60 and drags to dragY; the velocities fit 127 minus dragY, held in
    // 0..127, so 27 gives 100 and -40 gives 127. A press at x 40 starts no drag, so that step
    // keeps the 0 left by the step before.
    const Step steps[] { { 10, 27, 100 }, { 39, 0, 127 }, { 10, -40, 127 }, { 10, 200, 0 }, { 40, 50, 0 } };

    for (const auto& step : steps)
    {
        bar.mouseDown (mouseAt (bar, step.downX, 60));
        bar.mouseDrag (mouseAt (bar, step.downX, step.dragY, leftButton(), step.downX, 60));
        bar.mouseUp (mouseAt (bar, step.downX, step.dragY));
        EXPECT_EQ (bar.getVelocity(), step.velocity) << step.downX << " " << step.dragY;
        EXPECT_EQ (model().getKeyboardVelocity(), step.velocity);
        EXPECT_FALSE (bar.isDragging());
    }

    // A drag after the release does nothing.
    bar.mouseDown (mouseAt (bar, 10, 60));
    bar.mouseUp (mouseAt (bar, 10, 60));
    // A drag with no press in progress leaves the value alone.
    bar.mouseDrag (mouseAt (bar, 10, 27));
    EXPECT_EQ (bar.getVelocity(), 0);
}

TEST_F (KeyboardStrip, ANewStripShowsTheOctaveAndVelocityTheModelKeeps)
{
    // The model clamps out-of-range settings: octave 9 is kept as 6 and velocity -3 as 0.
    model().setKeyboardOctave (9);
    model().setKeyboardVelocity (-3);
    EXPECT_EQ (model().getKeyboardOctave(), 6);
    EXPECT_EQ (model().getKeyboardVelocity(), 0);

    {
        auto strip = makeStrip();
        // Octave 6 gives start note 72.
        EXPECT_EQ (strip->getOctaveSelector().getStartNote(), 72);
        click (strip->getOctaveSelector(), 100, 5);   // octave 5
        auto& bar = strip->getVelocityBar();
        bar.mouseDown (mouseAt (bar, 10, 60));
        // By the bar's drag rule, 127 - 50 = 77.
        bar.mouseDrag (mouseAt (bar, 10, 50, leftButton(), 10, 60));   // 77
    }

    auto strip = makeStrip();
    EXPECT_EQ (strip->getOctaveSelector().getStartNote(), 60);
    EXPECT_EQ (strip->getVelocityBar().getVelocity(), 77);
    EXPECT_EQ (strip->getStatusText(), "OFF-LINE");

    strip->getPiano().getKey (0).press (60);
    // Key 0 at octave 5 plays note 60 with the bar's velocity 77.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOn (1, 60, 77) }));
}

TEST_F (KeyboardStrip, ScaleUpTo1IsAcceptedAndLaysOutTheChildren)
{
    auto strip = makeStrip (0.8f);
    EXPECT_EQ (strip->getScale(), 0.8f);
    // Width is 1200 × 0.8 = 960.
    EXPECT_EQ (strip->getBounds(), juce::Rectangle<int> (0, 400, 960, 137));
    EXPECT_EQ (strip->getPiano().getBounds(), juce::Rectangle<int> (185, 16, 760, 120));
    EXPECT_EQ (strip->getPitchWheel().getBounds(), juce::Rectangle<int> (88, 36, 24, 89));
    EXPECT_EQ (strip->getModWheel().getBounds(), juce::Rectangle<int> (136, 36, 24, 89));
    EXPECT_EQ (strip->getVelocityBar().getBounds(), juce::Rectangle<int> (28, 30, 56, 96));
    EXPECT_EQ (strip->getOctaveSelector().getBounds(), juce::Rectangle<int> (30, 20, 150, 8));
    EXPECT_EQ (strip->getKeyPlayer().getBounds(), juce::Rectangle<int> (400, 4, 200, 12));

    // A scale above 1 is refused and 0.8 stays, yet the bounds are still applied: width 1000 × 0.8
    // = 800, y 300, and x ends at 0 rather than 7.
    strip->setScaleAndBounds (1.5f, 7, 300, 1000, KeyBrd::defaultHeight);
    EXPECT_EQ (strip->getScale(), 0.8f);
    EXPECT_EQ (strip->getBounds(), juce::Rectangle<int> (0, 300, 800, 137));
}

TEST_F (KeyboardStrip, TopBarAndMessageLineMoveTheStrip)
{
    juce::Component editor;
    editor.setSize (1200, 800);
    auto strip = makeStrip();
    editor.addAndMakeVisible (*strip);
    ChangeRecorder moves;
    // moves.values collects one entry per change message the strip sends.
    strip->addChangeListener (&moves);

    // A move cannot put the top above y 54; its end sends the change message once.
    strip->mouseDown (mouseAt (*strip, 100, 10));
    drag (*strip, 100, -30, 100, 10);
    EXPECT_EQ (strip->getY(), 360);
    // A drag of -1010 from the press only reaches minimumTop.
    drag (*strip, 100, -1000, 100, 10);
    EXPECT_EQ (strip->getY(), KeyBrd::minimumTop);
    strip->mouseUp (mouseAt (*strip, 100, 10));
    // Change messages are delivered asynchronously, so pending ones are dispatched before
    // counting.
    strip->dispatchPendingMessages();
    EXPECT_EQ (moves.values.size(), 1u);

    // Below the top bar nothing moves; the right-most 60 px end a move without a message.
    strip->mouseDown (mouseAt (*strip, 100, 40));
    drag (*strip, 100, 200, 100, 40);
    strip->mouseUp (mouseAt (*strip, 100, 200));
    strip->mouseDown (mouseAt (*strip, 100, 10));
    // x 1150 lies in the right-most 60 px of the 1200 px strip; reaching it ends the move, so the
    // drag after it moves nothing and no message goes out.
    drag (*strip, 1150, 100, 100, 10);
    drag (*strip, 100, 100, 100, 10);
    strip->mouseUp (mouseAt (*strip, 100, 100));
    strip->dispatchPendingMessages();
    EXPECT_EQ (strip->getY(), KeyBrd::minimumTop);
    EXPECT_EQ (moves.values.size(), 1u);

    // The message line is a handle too, even over the right-most 60 px.
    auto& player = strip->getKeyPlayer();
    player.mouseDown (mouseAt (player, 10, 5));
    // The player sits at x 400 in the strip, so local x 760 is strip x 1160, inside the right-most
    // 60 px, yet the drag still moves the strip by its y change of 100.
    player.mouseDrag (mouseAt (player, 760, 105, leftButton(), 10, 5));
    EXPECT_EQ (strip->getY(), KeyBrd::minimumTop + 100);
    player.mouseUp (mouseAt (player, 760, 105));
    strip->dispatchPendingMessages();
    EXPECT_EQ (moves.values.size(), 2u);
    EXPECT_FALSE (strip->isMoveDragging());
}

TEST_F (KeyboardStrip, ClosingTheStripStopsEveryHeldNote)
{
    auto strip = makeStrip();
    auto& overlay = strip->getPiano().getOverlay();
    // The mouse holds C, note 24, on the piano while the key player plays 'z', note 36.
    overlay.mouseDown (mouseAt (overlay, 5, 120));
    strip->getKeyPlayer().handleCharacter ('z');
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { noteOn (1, 24, 100), noteOn (1, 36, 100) }));

    strip.reset();
    auto received = takeReceived();
    // Sorted because the test fixes which notes stop, not their order.
    std::sort (received.begin(), received.end());
    EXPECT_EQ (received, (std::vector<Bytes> { noteOff (1, 24), noteOff (1, 36) }));
}

TEST_F (KeyboardStrip, PitchWheelHeldWhenTheStripClosesReturnsToTheCentre)
{
    auto strip = makeStrip();
    auto& wheel = strip->getPitchWheel();
    wheel.mouseDown (mouseAt (wheel, 10, 60));
    wheel.mouseDrag (mouseAt (wheel, 10, 40, leftButton(), 10, 60));
    takeReceived();

    strip.reset();
    // By the MIDI standard this is pitch bend on channel 1 with value bytes 0x00 and 0x40, the
    // centre value 8192.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { { 0xE0, 0x00, 0x40 } }));
}

TEST_F (KeyboardStrip, StatusTextIsDrawnInTheTopBar)
{
    auto strip = makeStrip();
    const auto offline = render (*strip);
    strip->setStatusText ("DSI:  PROPHET 12 KBD ON-LINE");
    EXPECT_EQ (strip->getStatusText(), "DSI:  PROPHET 12 KBD ON-LINE");
    const auto online = render (*strip);
    // The top bar area (x 20 to 220, y 0 to 20) must change by more than 40 with the new text, and
    // everything from y 20 down must stay the same.
    EXPECT_GT (maxDifference (offline, { 20, 0, 200, 20 }, online, { 20, 0 }), 40);
    EXPECT_EQ (maxDifference (offline, { 0, 20, 1200, 150 }, online, { 0, 20 }), 0);
}
