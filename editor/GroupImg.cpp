/*
 * Shows a plain colour panel that sits parked off-screen at 2 x 2 pixels while hidden and paints
 * its colour only while shown. It can hide itself on a one-shot timer, and it turns any press into
 * a change message.
 */
#include "editor/GroupImg.h"

GroupImg::GroupImg (juce::uint32 colourToUse) : colour (colourToUse)
{
    park();
}

GroupImg::~GroupImg()
{
    stopTimer();
}

void GroupImg::park()
{
    setBounds (-100, -100, 2, 2);
}

void GroupImg::showAt (juce::Rectangle<int> area)
{
    setBounds (area);
    shown = true;
    setVisible (true);
    setBounds (area);
}

void GroupImg::hide()
{
    shown = false;
    setVisible (false);
    park();
}

void GroupImg::showFor (int milliseconds)
{
    shown = true;
    setVisible (true);
    setAlwaysOnTop (false);
    setAlwaysOnTop (true);

    if (milliseconds > 0)
        startTimer (milliseconds);
}

void GroupImg::timerCallback()
{
    // The timer is stopped first so it fires only once per showFor call.
    stopTimer();
    shown = false;
    setVisible (false);
    park();
}

void GroupImg::paint (juce::Graphics& g)
{
    if (shown)
        g.fillAll (juce::Colour (colour));
}

void GroupImg::mouseDown (const juce::MouseEvent&)
{
    sendChangeMessage();
}
