/*
 * Keeps an on/off flag that a press on the LED flips, then broadcasts the change and repaints.
 * paint shows the LED face for the flag, with the caption to its right.
 */
#include "widgets/SwitchLED.h"

#include "synth/KyrResor.h"
#include "widgets/QuillonLookAndFeel.h"

SwitchLED::SwitchLED (const juce::String& captionText, float captionFontSize)
    : text (captionText), fontSize (captionFontSize)
{
    ledStrip = KyrResor::loadPicture (ledStripFile);
    setBounds (54, 21, 100, 15);
}

SwitchLED::~SwitchLED() = default;

void SwitchLED::mouseDown (const juce::MouseEvent& e)
{
    // Presses to the right of x 19, on the caption, are ignored.
    if (e.x > 19)
        return;

    isOn = ! isOn;
    sendChangeMessage();
    repaint();
}

void SwitchLED::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff000000));
    // The strip holds the off face at source x 0 and the on face at x 15, each 14 × 9.
    g.drawImage (ledStrip, 0, 5, 14, 9, isOn ? 15 : 0, 0, 14, 9);
    g.setFont (QuillonLookAndFeel::getArialFont (fontSize));
    g.setColour (juce::Colour (0xfffefefe));
    g.drawText (text, 20, 0, 140, 18, juce::Justification::centredLeft, true);
}
