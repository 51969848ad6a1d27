/*
 * Drives the pitch wheel, the mod wheel, the two performance sliders and the pad through their
 * mouse handlers and setters. It checks the MIDI bytes the connected processor receives, the
 * model's values and the rendered pictures. The fixture connects a processor and discards what
 * arrived while connecting, so takeReceived shows only what each test caused. Values shown from
 * the model, as with setValue (…, false) or showPositionAndPressure, are expected to send nothing.
 */
#include "MidiLinkFixture.h"
#include "WidgetTestSupport.h"

#include "synth/SynthEvent.h"
#include "widgets/P_Pad.h"
#include "widgets/P_Slider.h"
#include "widgets/WheelCnt.h"

using namespace WidgetTestSupport;

namespace
{
    using Bytes = std::vector<uint8_t>;

    Bytes pitchBend (int channel, int value14)
    {
        // Status 0xE0 plus the channel less one, then the low and the high seven bits of the
        // 14-bit value: 8192 on channel 1 gives E0 00 40.
        return { (uint8_t) (0xE0 | (channel - 1)), (uint8_t) (value14 & 0x7F), (uint8_t) ((value14 >> 7) & 0x7F) };
    }

    struct PerformanceControls : MidiLinkFixture
    {
        PerformanceControls()
        {
            makeConnectedProcessor();
            takeReceived();
        }

        void setLatch (int latchId, int value) { model().setParameterValue (latchId, value); }

        /** A drag from (x0, y0) to each point in turn, then the release at the last. */
        static void dragThrough (juce::Component& c, int x0, int y0, std::initializer_list<juce::Point<int>> points, bool release = true)
        {
            c.mouseDown (mouseAt (c, x0, y0));
            // The drag events and the release all carry the press point, so each event's drag
            // distance is measured from (x0, y0).
            juce::Point<int> last { x0, y0 };

            for (auto p : points)
            {
                c.mouseDrag (mouseAt (c, p.x, p.y, leftButton(), x0, y0));
                last = p;
            }

            // With release false the press stays open, for tests that send the mouseUp themselves
            // or check the held state.
            if (release)
                c.mouseUp (mouseAt (c, last.x, last.y, leftButton(), x0, y0));
        }

        /** The colour at the centre of LED cell k (1..9) of a slider's column. */
        static juce::Colour cellColour (const juce::Image& image, int columnX, int k)
        {
            return image.getPixelAt (columnX + 4, P_Slider::cellTop (k) + 4);
        }
    };
}

//==============================================================================
TEST_F (PerformanceControls, PitchWheelBendsByDragAndReturnsToTheCentreOnRelease)
{
    WheelCnt pitch (model(), 64, true);
    EXPECT_TRUE (takeReceived().empty());   // the initial value is not sent

    // Each pixel upward is one step: going from y 60 to 50 gives 64 + 10 = 74, which is sent as 74
    // × 128 in the 14-bit range.
    dragThrough (pitch, 10, 60, { { 10, 50 }, { 10, 40 } }, false);
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { pitchBend (1, 74 * 128), pitchBend (1, 84 * 128) }));
    EXPECT_EQ (84 * 128, 10752);

    pitch.mouseUp (mouseAt (pitch, 10, 40));
    // The release returns the wheel to 64 and sends the centre, 64 × 128 = 8192.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { pitchBend (1, 8192) }));
    EXPECT_EQ (pitch.getValue(), 64);

    // Far beyond the ends it stops at 0 and 127; a drag that stays put sends nothing more.
    dragThrough (pitch, 10, 60, { { 10, -200 }, { 10, -300 }, { 10, 400 } }, false);
    // -200 clamps to 127 and is sent; -300 leaves the wheel at 127, so nothing goes out; 400
    // clamps to 0.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { pitchBend (1, 127 * 128), pitchBend (1, 0) }));
}

TEST_F (PerformanceControls, ModWheelSendsController1AndMovesHostParameter625Only)
{
    model().setParameterValue (625, 33);
    WheelCnt modWheel (model(), 0, false);

    modWheel.setScale (1.5f);
    // A 90-pixel drag upward gives 90 even at scale 1.5: the wheel does not divide the pointer by
    // the scale, unlike the slider and the pad.
    dragThrough (modWheel, 10, 100, { { 10, 10 } });   // raw pixels: 90 steps at any scale
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 1, 90) }));
    EXPECT_EQ (modWheel.getValue(), 90);   // stays where it was left

    // The processor's controller value 625 follows the wheel and is waited for with pumpUntil,
    // while the model's parameter 625 keeps the 33 set above.
    ASSERT_TRUE (pumpUntil ([&] { return processor->getControllerValue (625) == 90; }));
    EXPECT_EQ (model().getParameterValue (625), 33);

    // Mouse wheel: one step per notch; nothing at the top end.
    modWheel.setValue (126, false);
    modWheel.mouseWheelMove (mouseAt (modWheel, 5, 5), wheel (1.0f));
    modWheel.mouseWheelMove (mouseAt (modWheel, 5, 5), wheel (1.0f));
    // From 126 the first notch sends 127; the second would pass 127 and sends nothing.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 1, 127) }));
    modWheel.mouseWheelMove (mouseAt (modWheel, 5, 5), wheel (-0.5f));
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 1, 126) }));
}

TEST_F (PerformanceControls, WheelValuesFromTheInstrumentAreShownNotSent)
{
    WheelCnt modWheel (model(), 0, false);

    struct Case { int value; int shown; int frame; };
    // Values are clamped to 0..127 before being shown. The expected frames match value × 34 / 127
    // with the fraction dropped: 64 gives 17.1, so 17.
    const Case cases[] { { 1, 1, 0 }, { 4, 4, 1 }, { 64, 64, 17 }, { 120, 120, 32 }, { 126, 126, 33 },
                         { 127, 127, 34 }, { 300, 127, 34 }, { -4, 0, 0 } };

    for (const auto& c : cases)
    {
        modWheel.setValue (c.value, false);
        EXPECT_EQ (modWheel.getValue(), c.shown) << c.value;
        EXPECT_EQ (modWheel.getFrame(), c.frame) << c.value;
    }

    EXPECT_TRUE (takeReceived().empty());
}

TEST_F (PerformanceControls, WheelPlacesItselfAtTheStripsScaleAndShowsItsFrame)
{
    WheelCnt pitch (model(), 64, true);
    pitch.setGeometry (110.0f, 45.0f, 31.0f, 112.0f);
    pitch.setScale (0.8f);
    // Each geometry value is scaled and truncated: 110 × 0.8 = 88, 45 × 0.8 = 36, 31 × 0.8 = 24.8
    // gives 24, and 112 × 0.8 = 89.6 gives 89.
    EXPECT_EQ (pitch.getBounds(), juce::Rectangle<int> (88, 36, 24, 89));

    pitch.setScale (1.0f);
    const auto centred = render (pitch);
    pitch.setValue (127, false);
    const auto top = render (pitch);
    EXPECT_FALSE (opaqueBounds (centred).isEmpty());
    EXPECT_GT (maxDifference (centred, centred.getBounds(), top, {}), 40);
}

//==============================================================================
TEST_F (PerformanceControls, SliderDragSendsPositionByHeightAndPressureRightOfTheSlider)
{
    P_Slider slider (model(), 1);
    slider.setBounds (16, 60, 36, 130);

    // Inside its own width the pressure stays 0; 10 px right of it gives 10.
    dragThrough (slider, 20, 100, { { 20, 27 }, { 46, 27 }, { 46, 27 } }, false);
    // The position is 127 less the pointer's y, so y 27 gives 100. The pressure is the distance
    // right of the 36-pixel width, so x 46 gives 10. The repeated last point sends nothing.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 14, 100), cc (1, 17, 10) }));
    EXPECT_EQ (model().getSliderValue (MidiCntrState::slider1Id), 100);
    EXPECT_EQ (model().getSliderValue (MidiCntrState::sliderPressureId), 10);

    // Above the top and far right both stop at 127; at scale 2 the pointer is divided first.
    slider.setScale (2.0f);
    dragThrough (slider, 20, 100, { { 500, -40 } }, false);
    // At scale 2 the point (500, -40) becomes (250, -20), and both values clamp at 127.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 14, 127), cc (1, 17, 127) }));
    dragThrough (slider, 20, 100, { { 100, 200 } }, false);   // 127 - 100 = 27, 50 - 36 = 14
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 14, 27), cc (1, 17, 14) }));

    // A click without movement changes nothing until the release.
    slider.mouseDown (mouseAt (slider, 5, 5));
    EXPECT_TRUE (takeReceived().empty());
}

TEST_F (PerformanceControls, SliderSendsOnlyWhatDiffersFromTheModel)
{
    P_Slider slider1 (model(), 1), slider2 (model(), 2);

    // Each controller goes out once, though the host's callback passes through the processor too.
    slider1.setPositionAndPressure (70, 0);
    // cc (1, 14, …) carries slider 1, cc (1, 15, …) slider 2, and cc (1, 17, …) the pressure that
    // both sliders share.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 14, 70) }));

    // Slider 2 at slider 1's position still sends its own controller.
    slider2.setPositionAndPressure (70, 0);
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 15, 70) }));

    slider2.setPositionAndPressure (70, 5);
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 17, 5) }));

    slider2.setPositionAndPressure (70, 5);
    slider1.setPositionAndPressure (70, 5);
    // Nothing is sent when the values match the model's, even from slider 1, whose pressure was
    // last set to 0 but now equals the shared pressure of 5.
    EXPECT_TRUE (takeReceived().empty());

    // The window hears of it as a change of the slider parameter.
    const auto events = model().takeEvents();
    EXPECT_NE (std::find (events.begin(), events.end(), SynthEvent::parameterChanged (MidiCntrState::slider2Id, 70)), events.end());
    EXPECT_EQ (model().getSentSliderValue (MidiCntrState::sliderPressureId), 5);
}

TEST_F (PerformanceControls, SliderReleaseReturnsToZeroUnlessLatched)
{
    struct Case { int slider; int latch; int position; int pressure; std::vector<Bytes> expected; };

    // With latch 0 the release returns each nonzero value to 0, a value already at 0 is not sent
    // again, and any nonzero latch (1 or 127) keeps both values.
    const Case cases[] {
        { 1, 0, 40, 9, { cc (1, 14, 0), cc (1, 17, 0) } },
        { 1, 0, 0, 9,  { cc (1, 17, 0) } },
        { 1, 0, 40, 0, { cc (1, 14, 0) } },
        { 2, 0, 40, 9, { cc (1, 15, 0), cc (1, 17, 0) } },
        { 1, 1, 40, 9, {} },
        { 2, 127, 40, 9, {} },
        { 1, 0, 0, 0, {} },
    };

    for (const auto& c : cases)
    {
        P_Slider slider (model(), c.slider);
        // Both latches are set in every case, so a latch left from the previous case cannot carry
        // over.
        setLatch (MidiCntrState::sliderLatch1Id, c.slider == 1 ? c.latch : 0);
        setLatch (MidiCntrState::sliderLatch2Id, c.slider == 2 ? c.latch : 0);
        slider.showPositionAndPressure (c.position, c.pressure);
        // Discards anything produced before the release, so only the release is checked.
        takeReceived();

        slider.mouseUp (mouseAt (slider, 5, 5));
        EXPECT_EQ (takeReceived(), c.expected) << c.slider << " " << c.latch << " " << c.position << " " << c.pressure;
    }
}

TEST_F (PerformanceControls, SliderShowsTheModelsValuesWithoutSending)
{
    P_Slider slider (model(), 2);
    slider.setBounds (0, 0, 36, 130);
    slider.showPositionAndPressure (90, 200);
    EXPECT_TRUE (takeReceived().empty());
    EXPECT_EQ (model().getSliderValue (MidiCntrState::slider2Id), 90);
    EXPECT_EQ (model().getSliderValue (MidiCntrState::sliderPressureId), 127);

    // A cell lights when the value exceeds its threshold: 0, 12, 24, 33, 50, 63, 88, 100, 113.
    struct Case { int value; int lit; };
    // The cases sit on the thresholds: 12 lights 1 cell and 13 lights 2; 113 lights 8 and 114
    // lights 9.
    const Case cases[] { { 0, 0 }, { 1, 1 }, { 12, 1 }, { 13, 2 }, { 33, 3 }, { 34, 4 }, { 63, 5 }, { 64, 6 },
                         { 100, 7 }, { 101, 8 }, { 113, 8 }, { 114, 9 }, { 127, 9 } };

    for (const auto& c : cases)
    {
        slider.showPositionAndPressure (c.value, 127 - c.value);
        const auto image = render (slider);

        for (int k = 1; k <= 9; ++k)
        {
            // Column 21 shows the position and column 6 the pressure, each lit in its own colour;
            // the pressure's cell count comes from P_Slider::litCells.
            EXPECT_EQ (cellColour (image, 21, k) == juce::Colour (0xff800000), k <= c.lit) << c.value << " cell " << k;
            EXPECT_EQ (cellColour (image, 6, k) == juce::Colour (0xffa3a3a3), k <= P_Slider::litCells (127 - c.value))
                << c.value << " pressure cell " << k;
        }
    }

    EXPECT_TRUE (takeReceived().empty());
}

//==============================================================================
TEST_F (PerformanceControls, PadMapsThePointerToBothSliders)
{
    struct Case { int x; int y; float scale; int slider1; int slider2; };

    // x drives slider 2 and 88 - y drives slider 1, each multiplied by 1.4545455, truncated and
    // clamped: (87, 1) gives 126.5, so 126 for both, and (-30, 200) gives 0 for both.
    const Case cases[] {
        { 44, 0, 1.0f, 127, 64 },     // 88 × 1.4545455 = 128, clamped
        { 0, 88, 1.0f, 0, 0 },
        { 88, 44, 1.0f, 64, 127 },
        { 11, 77, 1.0f, 16, 16 },
        { 87, 1, 1.0f, 126, 126 },
        { -30, 200, 1.0f, 0, 0 },
        { 66, 0, 1.5f, 127, 64 },     // the pointer is divided by the scale first
        { 17, 116, 1.5f, 16, 16 },
    };

    for (const auto& c : cases)
    {
        P_Pad pad (model());
        pad.setScale (c.scale);
        dragThrough (pad, c.x, c.y, { { c.x, c.y } }, false);
        EXPECT_EQ (pad.getSlider1Value(), c.slider1) << c.x << "," << c.y;
        EXPECT_EQ (pad.getSlider2Value(), c.slider2) << c.x << "," << c.y;
    }
}

TEST_F (PerformanceControls, PadSendsWhatDiffersFromItsOwnLastValuesAndReturnsUnlessLatched)
{
    P_Pad pad (model());
    model().setParameterValue (MidiCntrState::slider1Id, 64);   // the model's values are not compared

    pad.setXY (64, 0);
    // 64 differs from the pad's own last value and is sent on cc (1, 14, …), though the model
    // already holds 64.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 14, 64) }));
    pad.setXY (64, 30);
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 15, 30) }));
    pad.setXY (64, 30);
    EXPECT_TRUE (takeReceived().empty());

    setLatch (MidiCntrState::sliderLatch2Id, 1);
    pad.mouseUp (mouseAt (pad, 5, 5));
    // With latch 2 set, only slider 1 returns to 0 on release; slider 2 keeps 30.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 14, 0) }));

    setLatch (MidiCntrState::sliderLatch2Id, 0);
    pad.mouseUp (mouseAt (pad, 5, 5));
    // Slider 1 is already 0, so the second release sends only slider 2's return.
    EXPECT_EQ (takeReceived(), (std::vector<Bytes> { cc (1, 15, 0) }));
}

TEST_F (PerformanceControls, PadDrawsItsCrosshairAtTheModelsSliderPositions)
{
    P_Pad pad (model());
    model().setParameterValue (MidiCntrState::slider1Id, 0);
    model().setParameterValue (MidiCntrState::slider2Id, 0);
    const auto bare = render (pad);

    // Values of 0 draw no line.
    model().setParameterValue (MidiCntrState::slider1Id, 64);   // y = trunc (89 - 44) = 45
    model().setParameterValue (MidiCntrState::slider2Id, 127);  // x = trunc (87.3125 + 1) = 88
    const auto crossed = render (pad);
    const juce::Colour line (0xffc8c8c8);

    EXPECT_EQ (crossed.getPixelAt (30, 45), line);
    EXPECT_EQ (crossed.getPixelAt (88, 30), line);
    EXPECT_NE (crossed.getPixelAt (30, 44), line);
    EXPECT_NE (crossed.getPixelAt (87, 30), line);
    // The top-left corner, away from both lines, is unchanged by the crosshair.
    EXPECT_EQ (maxDifference (bare, { 0, 0, 20, 20 }, crossed, {}), 0);

    model().setParameterValue (MidiCntrState::slider1Id, 127);  // at the top: y = max (1, 1) = 1
    model().setParameterValue (MidiCntrState::slider2Id, 0);
    const auto top = render (pad);
    EXPECT_EQ (top.getPixelAt (30, 1), line);
    // With slider 2 at 0 no vertical line is drawn, so the strip around x 88 matches the bare pad.
    EXPECT_EQ (maxDifference (bare, { 80, 10, 10, 70 }, top, { 80, 10 }), 0);
}
