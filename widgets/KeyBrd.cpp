/*
 * Builds the performance strip's children, rescales them on request and moves the strip up and
 * down. A move starts on a mouse down in the top bar or on any mouse down the key player forwards,
 * follows the pointer through moveTo and ends on mouse up. The change message goes out only if the
 * move is still under way at that point.
 */
#include "widgets/KeyBrd.h"

#include "synth/KyrResor.h"
#include "synth/MidiCntrState.h"
#include "widgets/QuillonLookAndFeel.h"

namespace
{
    constexpr float octaveSelectorScale = 0.7f;
}

KeyBrd::KeyBrd (MidiCntrState& modelToUse) : model (modelToUse)
{
    setOpaque (true);
    wheelWellImage = KyrResor::loadPicture (wheelWellFile);
    topBarImage = KyrResor::loadPicture (topBarFile);

    velocityBar = std::make_unique<VelIndClass> (model);
    addAndMakeVisible (*velocityBar);
    velocityBar->setGeometry (35, 38, 70, 120);
    velocityBar->setVelocity (model.getKeyboardVelocity());

    piano = std::make_unique<PianoPad> (model);
    addAndMakeVisible (*piano);
    piano->setScale (scale);

    pitchWheel = std::make_unique<WheelCnt> (model, WheelCnt::pitchRestValue, true);
    addAndMakeVisible (*pitchWheel);
    pitchWheel->setGeometry (110.0f, 45.0f, 31.0f, 112.0f);
    modWheel = std::make_unique<WheelCnt> (model, 0, false);
    addAndMakeVisible (*modWheel);
    modWheel->setGeometry (170.0f, 45.0f, 31.0f, 112.0f);

    // The selector shows the octave the model keeps, so a strip built anew follows the last one.
    octaveSelector = std::make_unique<OctaveKeyClass> (model);
    addAndMakeVisible (*octaveSelector);
    // Until setScaleAndBounds runs, the selector sits at half the strip scale: at scale 1 its
    // bounds are (27, 18, 134, 8).
    octaveSelector->setScale (0.5f * scale);
    octaveSelector->setBounds ((int) (55.0f * 0.5f * scale), (int) (37.0f * 0.5f * scale),
                               (int) (269.0f * 0.5f * scale), (int) (16.0f * 0.5f * scale));
    octaveSelector->setStartNote (12 * model.getKeyboardOctave());

    keyPlayer = std::make_unique<KeyPlayClass> (model, KeyPlayClass::stripMode);
    keyPlayer->setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    keyPlayer->addListener (this);
    addAndMakeVisible (*keyPlayer);
    // The zero alpha byte makes the player's background transparent, so the top bar image shows
    // through its message line.
    keyPlayer->setColours (juce::Colour (0x000a0a0a), juce::Colour (0xffffffff));
    keyPlayer->setFontHeight (10.0f);
    keyPlayer->setBounds (400, 4, 200, 12);
}

KeyBrd::~KeyBrd()
{
    // The children go with their unique pointers; the piano's keys and the player
    // stop the notes they hold as they go.
    removeAllChildren();
}

void KeyBrd::setScaleAndBounds (float newScale, int, int y, int width, int height)
{
    // A scale above 1 is ignored, but the bounds below still use the kept scale: width 1000 and
    // height 172 at scale 0.8 give 800 × 137.
    if (newScale <= 1.0f)
        scale = newScale;

    setBounds (0, y, (int) ((float) width * scale), (int) ((float) height * scale));

    // The selector uses 0.7 of the strip scale here, not the 0.5 it was built with: at scale 1 its
    // bounds become (38, 25, 188, 11).
    const auto selectorScale = octaveSelectorScale * scale;
    octaveSelector->setScale (selectorScale);
    octaveSelector->setBounds ((int) (55.0f * selectorScale), (int) (37.0f * selectorScale),
                               (int) (269.0f * selectorScale), (int) (16.0f * selectorScale));
    octaveSelector->repaint();

    pitchWheel->setScale (scale);
    modWheel->setScale (scale);
    piano->setScale (scale);
    velocityBar->setScale (scale);

    bringToFront();
}

void KeyBrd::setStatusText (const juce::String& text)
{
    statusText = text;
    repaint (20, 0, 200, 20);
}

//==============================================================================
bool KeyBrd::isInTopBar (int y) const noexcept
{
    // At scale 0.5 the bar ends at y 10.
    return (float) y < (float) topBarHeight * scale;
}

// toFront gets false, so raising the strip never takes keyboard focus from the component that has
// it.
void KeyBrd::bringToFront()
{
    // In front of the pages, never of a dialog: its owner keeps the dialogs always on top.
    toFront (false);
}

void KeyBrd::startMove (int pointerY)
{
    dragging = true;
    dragStartY = pointerY;
}

void KeyBrd::moveTo (int pointerY)
{
    // pointerY is relative to the strip, which moves on each call, so dragStartY stays the grab
    // offset: grabbed at y 10 and dragged to y 25, the strip moves down 15. The top never goes
    // above minimumTop.
    setTopLeftPosition (0, juce::jmax (minimumTop, getY() + pointerY - dragStartY));
}

void KeyBrd::endMove()
{
    // With no move under way (none started, or cancelled in the right-most area), mouse up sends
    // nothing.
    if (! dragging)
        return;

    dragging = false;
    sendChangeMessage();
}

void KeyBrd::mouseMove (const juce::MouseEvent& e)
{
    const auto onHandle = isInTopBar (e.y) && e.x < getWidth() - handleStopWidth;
    setMouseCursor (onHandle ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::NormalCursor);
}

void KeyBrd::mouseDown (const juce::MouseEvent& e)
{
    bringToFront();

    if (isInTopBar (e.y))
        startMove (e.y);
}

void KeyBrd::mouseDrag (const juce::MouseEvent& e)
{
    // The right-most 60 px end a move without a change message.
    if (e.x > getWidth() - handleStopWidth)
    {
        dragging = false;
        return;
    }

    if (dragging)
        moveTo (e.y);
}

void KeyBrd::mouseUp (const juce::MouseEvent&)
{
    endMove();
}

void KeyBrd::keyPlayMouseDown (int, int y)
{
    bringToFront();
    // Any press on the player starts a move; y arrives in the strip's coordinates because
    // notifyListeners adds the player's position.
    startMove (y);
}

void KeyBrd::keyPlayMouseDrag (int, int y)
{
    if (dragging)
        moveTo (y);
}

void KeyBrd::keyPlayMouseUp (int, int)
{
    endMove();
}

//==============================================================================
void KeyBrd::paint (juce::Graphics& g)
{
    const auto s = scale;
    g.fillAll (juce::Colour (0xff111214));
    g.drawImage (topBarImage, juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth(), (float) topBarHeight * s),
                 juce::RectanglePlacement::stretchToFit);

    for (auto wellX : { 109.0f, 169.0f })
        g.drawImage (wheelWellImage, juce::Rectangle<float> (wellX * s, 43.0f * s, 43.0f * s, 116.0f * s),
                     juce::RectanglePlacement::stretchToFit);

    g.setColour (juce::Colour (0xfff0e5e5));
    g.setFont (QuillonLookAndFeel::getArialFont (12.0f * s));
    g.drawText (statusText, juce::Rectangle<float> (20.0f * s, 0.0f, 200.0f * s, (float) topBarHeight * s),
                juce::Justification::centredLeft, true);
}
