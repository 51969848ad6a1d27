/*
 * Holds one wheel's value in 0..127 and its film-strip frame. setValue is the single path through
 * which drags, mouse-wheel notches, release and destruction change the value and optionally send
 * MIDI through the model. A press records the start y and value, and each drag sets the value from
 * the pixel distance since then. held stays true between press and release so the destructor can
 * tell whether the pitch wheel is still bent.
 */
#include "widgets/WheelCnt.h"

#include "synth/KyrResor.h"
#include "synth/MidiCntrState.h"

WheelCnt::WheelCnt (MidiCntrState& modelToUse, int initialValue, bool pitchWheel)
    : model (modelToUse), isPitchWheel (pitchWheel)
{
    image = KyrResor::loadPicture (stripFile);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // value starts at −1, so this first call never matches and always sets the frame.
    setValue (initialValue, false);
}

WheelCnt::~WheelCnt()
{
    // Closed while the user holds it bent: the instrument must not stay bent.
    if (isPitchWheel && held)
        setValue (pitchRestValue, true);
}

int WheelCnt::frameForValue (int v) noexcept
{
    // Example: 64 × 0.26771653 ≈ 17.13, truncated to frame 17, which is drawn from source x 54 ×
    // 17 = 918.
    return (int) ((float) v * frameFactor);
}

void WheelCnt::setValue (int newValue, bool send)
{
    newValue = juce::jmin (juce::jmax (newValue, (int) minValue), (int) maxValue);

    if ((float) newValue == value)
        return;

    value = (float) newValue;
    frame = frameForValue (newValue);

    if (send)
    {
        if (isPitchWheel)
        {
            // Scales 0..127 to the bend range: 64 gives 8192 and 127 gives 16256.
            model.sendPitchBend (newValue * 128);
        }
        else
        {
            // The host parameter of controller 1, marked as a controller index so
            // that edit-buffer byte 625 stays as it is.
            model.queueHostControllerChange (modWheelHostIndex, newValue);
            model.sendControlChange (1, newValue);
        }
    }

    repaint();
}

void WheelCnt::setGeometry (float newX, float newY, float newWidth, float newHeight)
{
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    // Re-places the control at once at the current scale.
    setScale (scale);
}

void WheelCnt::setScale (float newScale)
{
    scale = newScale;
    setBounds ((int) (x * scale), (int) (y * scale), (int) (width * scale), (int) (height * scale));
}

void WheelCnt::mouseDown (const juce::MouseEvent& e)
{
    held = true;
    dragStartY = e.y;
    dragStartValue = (int) value;
}

void WheelCnt::mouseDrag (const juce::MouseEvent& e)
{
    // One step per raw pixel, whatever the scale.
    const auto v = dragStartValue + dragStartY - e.y;

    if ((float) v != value)
        setValue (v, true);
}

void WheelCnt::mouseUp (const juce::MouseEvent&)
{
    held = false;

    if (isPitchWheel)
        setValue (pitchRestValue, true);
}

void WheelCnt::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY > 0.0f)
        setValue ((int) value + 1, true);
    else if (wheel.deltaY < 0.0f)
        setValue ((int) value - 1, true);
}

void WheelCnt::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    g.drawImage (image, 0, 0, (int) (31.0f * scale), (int) (112.0f * scale),
                 framePitch * frame, 0, frameWidth, frameHeight);
}
