/*
 * Builds a translucent overlay with a progress track, a fill bar, a caption and a cancel button,
 * laid out around a 400 by 40 box centred in the component. resized centres the box and places the
 * four children. setProgress only resizes the bar, which keeps the position resized gave it. paint
 * dims the whole area and draws dark backings behind the track, the caption and the button.
 */
#include "widgets/ProgBar.h"

#include "widgets/QuillonLookAndFeel.h"

ProgBar::ProgBar (int parentWidth, int parentHeight)
{
    track = std::make_unique<juce::TextButton>();
    track->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff767681));
    track->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff9b9ba6));
    addAndMakeVisible (*track);

    bar = std::make_unique<juce::TextButton>();
    bar->setConnectedEdges (juce::Button::ConnectedOnRight);
    bar->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff37a6c8));
    bar->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff113f48));
    addAndMakeVisible (*bar);

    captionLabel = std::make_unique<juce::Label>();
    captionLabel->setFont (QuillonLookAndFeel::getArialFont (18.0f, juce::Font::bold));
    captionLabel->setJustificationType (juce::Justification::centred);
    captionLabel->setColour (juce::Label::textColourId, juce::Colour (0xfffcf5f5));
    captionLabel->setEditable (false, false, false);
    addAndMakeVisible (*captionLabel);

    cancelButton = std::make_unique<KyrBut> ("CANCEL", cancelButtonId, KyrBut::dialogStyle);
    cancelButton->setBoundsAndStyle (0, 0, 60, 24, true);
    addAndMakeVisible (*cancelButton);

    // This comes last, so the resize it triggers finds every child already created.
    setBounds (0, 0, parentWidth, parentHeight);
}

void ProgBar::resized()
{
    // Centred in the window as it is now: a window resized during a transfer keeps CANCEL in reach.
    boxX = (getWidth() - boxWidth) / 2;
    boxY = (getHeight() - boxHeight) / 2;

    track->setBounds (boxX, boxY, trackWidth, trackHeight);
    // Three pixels per step: 127 fills 381 of the track's 384 px.
    bar->setBounds (boxX, boxY, 3 * value, trackHeight);
    // The caption and CANCEL sit 40 px down, just below the 40 px box. In an 800 x 600 window the
    // box starts at (200, 280) and CANCEL at (519, 320).
    captionLabel->setBounds (boxX, boxY + 40, 88, 24);
    cancelButton->setTopLeftPosition (boxX + 319, boxY + 40);
}

ProgBar::~ProgBar() = default;

void ProgBar::setProgress (int newValue, const juce::String& newCaption)
{
    // Clamping keeps the bar from growing past the track.
    value = juce::jlimit (0, maxProgress, newValue);
    caption = newCaption;
    captionLabel->setText (caption, juce::dontSendNotification);
    bar->setSize (3 * value, trackHeight);
}

void ProgBar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xaa000000));

    const auto trackArea = juce::Rectangle<int> (boxX, boxY, trackWidth, trackHeight).toFloat();
    g.setColour (juce::Colour (0xff050606));
    g.fillRoundedRectangle (trackArea, 10.0f);
    g.fillRoundedRectangle (captionLabel->getBounds().toFloat(), 5.0f);
    g.fillRoundedRectangle (trackArea, 10.0f);

    g.setColour (juce::Colour (0xff000000));
    g.fillRect (cancelButton->getBounds());
}
