/*
 * Builds the message box's label and buttons and sizes the component to cover the whole parent.
 * resized centres the fixed 460 by 100 box in the current size and places the controls relative to
 * it. paint reads the same box position that resized stored, so the veil, shadow, box and frame
 * always line up with the controls.
 */
#include "editor/MsgCont.h"

#include "widgets/QuillonLookAndFeel.h"

MsgCont::MsgCont (const juce::String& text, int parentWidth, int parentHeight)
{
    messageLabel = std::make_unique<juce::Label> (juce::String(), text);
    messageLabel->setFont (QuillonLookAndFeel::getArialFont (18.0f));
    messageLabel->setJustificationType (juce::Justification::centred);
    messageLabel->setColour (juce::Label::textColourId, juce::Colour (0xfffcf5f5));
    messageLabel->setEditable (false, false, false);
    addAndMakeVisible (*messageLabel);

    okButton = std::make_unique<KyrBut> ("OK", buttonId, KyrBut::dialogStyle);
    okButton->setBoundsAndStyle (0, 0, 60, 24, true);
    addAndMakeVisible (*okButton);

    cancelButton = std::make_unique<KyrBut> ("CANCEL", buttonId, KyrBut::dialogStyle);
    cancelButton->setBoundsAndStyle (0, 0, 60, 24, true);
    // Added but hidden; only OK shows until the owner makes getCancelButton visible.
    addChildComponent (*cancelButton);

    setBounds (0, 0, parentWidth, parentHeight);
}

void MsgCont::resized()
{
    // Centred in the window as it is now: a window resized under the box keeps OK in reach.
    boxX = (getWidth() - boxWidth) / 2;
    boxY = (getHeight() - boxHeight) / 2;

    messageLabel->setBounds (boxX, boxY + 10, boxWidth, 24);
    // OK's left edge lies 368 px into the 460-wide box, leaving 32 px right of the 60-wide button;
    // CANCEL ends 28 px left of OK.
    okButton->setTopLeftPosition (boxX + 368, boxY + 64);
    cancelButton->setTopLeftPosition (boxX + 280, boxY + 64);
}

MsgCont::~MsgCont() = default;

void MsgCont::paint (juce::Graphics& g)
{
    const auto box = getBoxBounds().toFloat();

    // A translucent veil over the whole parent dims what lies behind the box.
    g.fillAll (juce::Colour (0x55000000));

    g.setColour (juce::Colour (0x56000000));
    // The shadow is the box itself shifted 10 px right and down, drawn first so the box covers
    // most of it.
    g.fillRoundedRectangle (box.translated (10.0f, 10.0f), 10.0f);

    g.setColour (juce::Colour (0xff000000));
    g.fillRoundedRectangle (box, 10.0f);

    g.setColour (juce::Colour (0xff777777));
    g.drawRoundedRectangle (box, 10.0f, 2.0f);
}
