#include "editor/MsgCont.h"

#include "widgets/QuillonLookAndFeel.h"

MsgCont::MsgCont (const juce::String& text, int parentWidth, int parentHeight)
    : boxX ((parentWidth - boxWidth) / 2),
      boxY ((parentHeight - boxHeight) / 2)
{
    messageLabel = std::make_unique<juce::Label> (juce::String(), text);
    messageLabel->setFont (QuillonLookAndFeel::getArialFont (18.0f));
    messageLabel->setJustificationType (juce::Justification::centred);
    messageLabel->setColour (juce::Label::textColourId, juce::Colour (0xfffcf5f5));
    messageLabel->setEditable (false, false, false);
    messageLabel->setBounds (boxX, boxY + 10, boxWidth, 24);
    addAndMakeVisible (*messageLabel);

    okButton = std::make_unique<KyrBut> ("OK", buttonId, KyrBut::dialogStyle);
    okButton->setBoundsAndStyle (boxX + 368, boxY + 64, 60, 24, true);
    addAndMakeVisible (*okButton);

    cancelButton = std::make_unique<KyrBut> ("CANCEL", buttonId, KyrBut::dialogStyle);
    cancelButton->setBoundsAndStyle (boxX + 280, boxY + 64, 60, 24, true);
    addChildComponent (*cancelButton);

    setBounds (0, 0, parentWidth, parentHeight);
}

MsgCont::~MsgCont() = default;

void MsgCont::paint (juce::Graphics& g)
{
    const auto box = getBoxBounds().toFloat();

    g.fillAll (juce::Colour (0x55000000));

    g.setColour (juce::Colour (0x56000000));
    g.fillRoundedRectangle (box.translated (10.0f, 10.0f), 10.0f);

    g.setColour (juce::Colour (0xff000000));
    g.fillRoundedRectangle (box, 10.0f);

    g.setColour (juce::Colour (0xff777777));
    g.drawRoundedRectangle (box, 10.0f, 2.0f);
}
