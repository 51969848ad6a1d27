/*
 * An overlay that dims its whole area and draws a box image, the version text and a picture at a
 * movable box position. A click or the optional timer only send a change message for a listener to
 * act on; close() is what hides the panel and leaves modal state. timerRunning tracks whether the
 * close timer is still pending.
 */
#include "editor/AboutPanel.h"

#include "synth/KyrResor.h"
#include "widgets/QuillonLookAndFeel.h"

AboutPanel::AboutPanel (int parentWidth, int closeDelayMs)
    : boxX ((parentWidth - boxWidth) / 2)
{
    boxImage = KyrResor::loadPicture (boxImageFile);
    pictureImage = KyrResor::loadPicture (pictureImageFile);

    if (closeDelayMs > 0)
        startCloseTimer (closeDelayMs);
}

AboutPanel::~AboutPanel()
{
    stopTimer();
}

void AboutPanel::startCloseTimer (int ms)
{
    timerRunning = true;
    // The constructor calls this only with positive delays, and jmax keeps any other caller's
    // delay at least 1 ms.
    startTimer (juce::jmax (1, ms));
}

void AboutPanel::close()
{
    if (timerRunning)
    {
        stopTimer();
        timerRunning = false;
    }

    setVisible (false);

    // With false, the check passes whenever this panel is anywhere in the modal stack, not only
    // when it is foremost.
    if (isCurrentlyModal (false))
        exitModalState (0);
}

void AboutPanel::setBoxPosition (int x, int y)
{
    boxX = x;
    boxY = y;
    repaint();
}

void AboutPanel::mouseDown (const juce::MouseEvent&)
{
    sendChangeMessage();
}

void AboutPanel::timerCallback()
{
    // The timer is one-shot: it stops on its first tick, so the change message is sent once.
    timerRunning = false;
    stopTimer();
    sendChangeMessage();
}

void AboutPanel::paint (juce::Graphics& g)
{
    const auto x = boxX;
    const auto y = boxY;

    g.fillAll (juce::Colour (0xaa000000));
    g.setColour (juce::Colour (0xff000000));

    if (boxImage.isValid())
        g.drawImage (boxImage, x, y, boxWidth, boxHeight, 0, 0, boxImage.getWidth(), boxImage.getHeight());

    g.setColour (juce::Colour (0xffdcdcdc));
    g.setFont (QuillonLookAndFeel::getArialFont (15.0f));
    // The text and the picture below are placed at fixed offsets from the box's top-left corner,
    // so setBoxPosition moves them together.
    g.drawText (juce::String ("Version ") + versionText, x + 36, y + 100, 200, 30, juce::Justification::centredLeft, true);

    if (pictureImage.isValid())
        g.drawImage (pictureImage, x + 34, y + 280, 389, 162, 0, 0, 389, 162);
}
