/*
 * Builds the rename box in one step: an editor across the top 24 px, with Cancel at the left and
 * OK at the right of the row beneath, all inside a 180 × 50 box placed at the given point. The
 * buttons are only created here; the owner reaches them and the editor through the getters to
 * attach listeners and read the text.
 */
#include "widgets/RenameCnt.h"

#include "widgets/QuillonLookAndFeel.h"

RenameCnt::RenameCnt (int x, int y, const juce::String& name)
{
    okButton = std::make_unique<KyrBut> ("OK", okButtonId, KyrBut::dialogStyle);
    okButton->setBoundsAndStyle (130, 26, 50, 18, true);
    addAndMakeVisible (*okButton);

    cancelButton = std::make_unique<KyrBut> ("Cancel", cancelButtonId, KyrBut::dialogStyle);
    cancelButton->setBoundsAndStyle (0, 26, 50, 18, true);
    addAndMakeVisible (*cancelButton);

    editor = std::make_unique<juce::TextEditor>();
    editor->setMultiLine (false);
    editor->setFont (QuillonLookAndFeel::getArialFont (14.0f));
    editor->setReadOnly (false);
    editor->setCaretVisible (true);
    editor->setScrollbarsShown (false);
    editor->setPopupMenuEnabled (true);
    // Selecting everything on focus lets the first keystroke replace the old name.
    editor->setSelectAllWhenFocused (true);
    editor->setColour (juce::TextEditor::highlightColourId, juce::Colour (0x40ffffff));
    editor->setInputRestrictions (maxNameLength);
    editor->setText (name, false);
    editor->setBounds (0, 0, 180, 24);
    addAndMakeVisible (*editor);

    setBounds (x, y, 180, 50);
}

RenameCnt::~RenameCnt() = default;

void RenameCnt::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff221414));
}
