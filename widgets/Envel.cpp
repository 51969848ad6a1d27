/*
 * Draws attack, decay, sustain and release as a closed five-point envelope and lets the user drag
 * three handles to change them. The points are kept unscaled in pointX and pointY and multiplied
 * by scale only when the path is built and when hits are tested, so updatePath must run after
 * every change of a value or of the scale. Each step stores a reason and sends a change message: a
 * grab, each drag that changes a value, and, a delay after a left release, the end of the edit. A
 * right press, or a scale below minScaleForEditing, asks for enlargement instead.
 */
#include "widgets/Envel.h"

#include "synth/KyrResor.h"

#include <cmath>

namespace
{
    const juce::Colour screenColour (0xff232323);
    const juce::Colour fillColour (0x66cdcdcd);
    const juce::Colour strokeColour (0xffcccccc);
    constexpr float overlayOpacity = 0.2f;
    constexpr float handleMargin = 7.0f;
    constexpr float pixelsPerStep = 1.5f; // one unit follows 1.5 px of pointer movement
    constexpr float sustainPlateauUnits = 100.0f;
    constexpr int valueMax = 127;

    // Nearest whole number, halves to even (the default rounding mode).
    float roundHalfEven (float value) { return std::nearbyint (value); }

    // Strict on both sides and in scaled pixels: centre 50, margin 7 and scale 2 accept only 86 <
    // pointer < 114.
    bool within (float pointer, float centre, float margin, float scale)
    {
        return pointer > (centre - margin) * scale && pointer < (centre + margin) * scale;
    }
}

Envel::Envel (VeltroAudioProcessor* processorToKeep)
    : processor (processorToKeep)
{
    setOpaque (true);
    setBufferedToImage (true);
    backgroundImage = KyrResor::loadPicture (backgroundFile);
    overlayImage = KyrResor::loadPicture (overlayFile);
    // Built here so that the first paint already has a path, from the zero values until setValues
    // arrives.
    updatePath();
}

Envel::~Envel()
{
    stopTimer();
}

void Envel::setValues (int attackValue, int decayValue, int sustainValue, int releaseValue)
{
    attack = (float) attackValue;
    decay = (float) decayValue;
    sustain = (float) sustainValue;
    release = (float) releaseValue;
    updatePath();
    repaint();
}

// which is 0 to 3 for attack, decay, sustain and release; any other index returns without
// repainting.
void Envel::setValue (int which, int value)
{
    switch (which)
    {
        case 0: attack = (float) value; break;
        case 1: decay = (float) value; break;
        case 2: sustain = (float) value; break;
        case 3: release = (float) value; break;
        default: return;
    }

    updatePath();
    repaint();
}

void Envel::setScale (float newScale)
{
    scale = newScale;
    updatePath();
    repaint();
}

void Envel::updatePath()
{
    const auto k = pixelsPerUnit;
    const auto bottom = graphTop + graphHeight;

    pointX[0] = graphLeft;
    // Each time segment is its value times pixelsPerUnit wide, so an attack of 0 puts the peak
    // straight above the start.
    pointX[1] = pointX[0] + k * attack;
    pointX[2] = pointX[1] + k * decay;
    pointX[3] = pointX[2] + k * sustainPlateauUnits; // the plateau always has the same width
    pointX[4] = pointX[3] + k * release;

    pointY[0] = bottom;
    pointY[1] = graphTop; // the attack peak is always at the top
    // Sustain sets how far the plateau stands above the bottom line.
    pointY[2] = pointY[3] = bottom - k * sustain;
    pointY[4] = bottom;

    path.clear();
    path.startNewSubPath (pointX[0] * scale, pointY[0] * scale);

    for (size_t i = 1; i < pointX.size(); ++i)
        path.lineTo (pointX[i] * scale, pointY[i] * scale);

    // Closing joins the release end back to the start along the bottom, which gives the filled
    // area.
    path.closeSubPath();
}

int Envel::hitTestPoint (int x, int y) const
{
    const auto px = (float) x, py = (float) y;

    // The attack peak is tested first, then the release end, then the plateau, so overlapping
    // handles go to the one tested earliest.
    if (within (px, pointX[1], handleMargin, scale) && within (py, pointY[1], handleMargin, scale))
        return attackPeak;

    if (within (px, pointX[4], handleMargin, scale) && within (py, pointY[4], handleMargin, scale))
        return releaseEnd;

    // The plateau handle spans the whole plateau from the decay end to the release start, plus the
    // margin on each side.
    if (px > (pointX[2] - handleMargin) * scale && px < (pointX[3] + handleMargin) * scale
        && within (py, pointY[2], handleMargin, scale))
        return sustainPlateau;

    return noHandle;
}

void Envel::mouseMove (const juce::MouseEvent& e)
{
    const auto overHandle = hitTestPoint (e.getPosition().x, e.getPosition().y) != noHandle;
    setMouseCursor (overHandle ? juce::MouseCursor::CrosshairCursor : juce::MouseCursor::NormalCursor);
}

void Envel::requestEnlargement()
{
    clearDragState();
    reason = enlargeRequested;
    sendChangeMessage();
}

void Envel::clearDragState()
{
    dragging = false;
    grabbedPoint = noHandle;
}

void Envel::mouseDown (const juce::MouseEvent& e)
{
    // The right button or a small scale only asks the owner for enlargement and clears any drag in
    // progress.
    if (e.mods.isRightButtonDown() || scale < minScaleForEditing)
    {
        requestEnlargement();
        return;
    }

    const auto position = e.getPosition();
    grabbedPoint = hitTestPoint (position.x, position.y);

    if (grabbedPoint == noHandle)
    {
        // A miss must not revive the handle of an earlier drag.
        dragging = false;
        return;
    }

    dragStartX = lastX = position.x;
    dragStartY = lastY = position.y;
    // Values are taken at the grab and each move is measured from the grab point, so rounding
    // errors do not pile up during a drag.
    dragStartValues = { attack, decay, sustain, release };
    dragging = true;
    reason = handleGrabbed;
    sendChangeMessage();
}

void Envel::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown() || ! dragging || grabbedPoint == noHandle)
        return;

    const auto position = e.getPosition();
    bool changed = false;

    const auto follow = [&changed] (float& value, float startValue, float steps, int maxValue)
    {
        // From a start value of 40, a pointer 10 px to the right gives 10 / 1.5 = 6.67, rounded to
        // 7, so the value becomes 47, limited to 0 to maxValue.
        const auto newValue = juce::jlimit (0.0f, (float) maxValue, roundHalfEven (steps + startValue));

        if (newValue != value)
        {
            value = newValue;
            changed = true;
        }
    };

    if (position.x != lastX)
    {
        lastX = position.x;
        const auto steps = roundHalfEven ((float) (position.x - dragStartX) / pixelsPerStep);

        switch (grabbedPoint)
        {
            case attackPeak: follow (attack, dragStartValues[0], steps, timeMax); break;
            // Horizontal movement on the plateau changes decay, which moves where the plateau
            // begins.
            case sustainPlateau: follow (decay, dragStartValues[1], steps, timeMax); break;
            case releaseEnd: follow (release, dragStartValues[3], steps, timeMax); break;
            default: break;
        }
    }

    if (position.y != lastY)
    {
        lastY = position.y;

        // Sustain rises when the pointer moves up, because the start y minus the current y is
        // positive upward.
        if (grabbedPoint == sustainPlateau)
            follow (sustain, dragStartValues[2], roundHalfEven ((float) (dragStartY - position.y) / pixelsPerStep), sustainMax);
    }

    // Nothing is broadcast when rounding left every value as it was.
    if (! changed)
        return;

    // The section sends all four values on; none may leave the parameters' range, even
    // one it stored out of range before the drag.
    for (auto* value : { &attack, &decay, &sustain, &release })
        *value = juce::jlimit (0.0f, (float) valueMax, std::trunc (*value));

    // The path is rebuilt only after the clamp, so the shape drawn matches the values that are
    // sent.
    updatePath();
    repaint();
    reason = valuesDragged;
    sendChangeMessage();
}

void Envel::mouseUp (const juce::MouseEvent& e)
{
    clearDragState();

    // Only a left release starts the timer; editEnded follows releaseDelayMs later.
    if (e.mods.isLeftButtonDown())
        startTimer (releaseDelayMs);
}

void Envel::timerCallback()
{
    // The timer is stopped first, so each release reports the end of the edit once.
    stopTimer();
    reason = editEnded;
    sendChangeMessage();
}

void Envel::paint (juce::Graphics& g)
{
    const auto s = scale;
    g.fillAll (screenColour);

    // The background goes at (4, 5) with a size of 218 by 73 units times the scale; a picture that
    // failed to load is skipped.
    if (backgroundImage.isValid())
        g.drawImage (backgroundImage, (int) (4.0f * s), (int) (5.0f * s), (int) (218.0f * s), (int) (73.0f * s),
                     0, 0, backgroundImage.getWidth(), backgroundImage.getHeight());

    g.setColour (fillColour);
    g.fillPath (path);
    g.setColour (strokeColour);
    g.strokePath (path, juce::PathStrokeType (1.1f, juce::PathStrokeType::mitered));

    if (overlayImage.isValid())
    {
        // The overlay is drawn last at 0.2 opacity on top of the envelope.
        g.setOpacity (overlayOpacity);
        g.drawImage (overlayImage, (int) (4.0f * s), (int) (5.0f * s), (int) ((float) overlayImage.getWidth() * s),
                     (int) ((float) overlayImage.getHeight() * s), 0, 0, overlayImage.getWidth(), overlayImage.getHeight());
    }
}

void Envel::resized()
{
    // Only the path is rebuilt here; a new size does not change scale.
    updatePath();
}
