/*
 * Builds the SET CURRENT box: an editor for the preset name, a target-slot box drawn in paint, and
 * OK and CANCEL buttons. fillFromCurrentProgram fills both from the processor's edit buffer and
 * current slot. A click on the target box pops up 128 slot entries with the bank's names, and a
 * pick goes through chooseTargetSlot. OK or Return reports the target slot to listeners, Cancel or
 * Escape reports a cancel; the name is read through getNameText.
 */
#include "librarian/TextSetCurCont.h"

#include "plugin/VeltroAudioProcessor.h"
#include "synth/ParDes.h"

namespace
{
    // Item ids start here so slot 0 gets a nonzero id, while a dismissed menu returns 0.
    constexpr int firstSlotItem = 1000;
}

TextSetCurCont::TextSetCurCont (VeltroAudioProcessor* processorToUse)
    : processor (processorToUse)
{
    editor.setFont (juce::Font (16.0f));
    editor.setMultiLine (false);
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff272527));
    editor.setColour (juce::TextEditor::textColourId, juce::Colour (0xfff2f0f0));
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff5a5a5a));
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0xff9a9ab0));
    editor.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xffffffff));
    editor.onReturnKey = [this] { libButClicked (&okButton, LibBut::doneId); };
    editor.onEscapeKey = [this] { libButClicked (&cancelButton, LibBut::cancelId); };
    addAndMakeVisible (editor);

    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    setSize (600, 400);
}

TextSetCurCont::~TextSetCurCont() = default;

juce::String TextSetCurCont::slotText (int slot) const
{
    juce::String name;

    // Names are read under the synth state's lock; a slot outside the bank, or no processor,
    // leaves the name empty.
    if (processor != nullptr && juce::isPositiveAndBelow (slot, Bank_Program::numSlots))
    {
        auto& state = processor->getSynthState();
        const juce::ScopedLock sl (state.getLock());
        name = state.getProgramBank().getSlotName (slot);
    }

    // Shown one-based: slot 4 named "Pad" becomes "5    Pad", and slot 110 becomes "111    " with
    // no name.
    return juce::String (slot + 1) + "    " + name;
}

void TextSetCurCont::fillFromCurrentProgram()
{
    if (processor == nullptr)
        return;

    auto& state = processor->getSynthState();
    juce::String name;

    {
        const juce::ScopedLock sl (state.getLock());
        // trimEnd makes a name of only spaces count as empty, so it becomes "Untitled".
        name = state.getProgramBank().getEditBufferName().trimEnd();
    }

    if (name.isEmpty() || name.startsWith ("---"))
        name = "Untitled";

    editor.setText (name, false);
    // An out-of-range current slot leaves the previous target as it was.
    chooseTargetSlot (state.getCurrentSlotForUse());
}

void TextSetCurCont::chooseTargetSlot (int slot)
{
    // Negative slots and those past the bank's last are rejected, so the greyed popup entries can
    // never become the target.
    if (! juce::isPositiveAndBelow (slot, Bank_Program::numSlots))
        return;

    targetSlot = slot;
    targetText = slotText (slot);
    repaint();
}

void TextSetCurCont::libButClicked (LibBut*, int buttonId)
{
    if (buttonId == LibBut::doneId)
    {
        const auto slot = targetSlot;
        // Only the slot travels; listeners read the name through getNameText. It is captured by
        // value for every listener.
        listeners.callBackwards (*this, [slot] (textSetCurListener& l) { l.textSetCurAccepted (slot); });
    }
    else if (buttonId == LibBut::cancelId)
    {
        listeners.callBackwards (*this, [] (textSetCurListener& l) { l.textSetCurCancelled(); });
    }
}

void TextSetCurCont::resized()
{
    const auto w = getWidth();
    editor.setBounds ((w - 280) / 2, 64, 280, 24);
    const auto x0 = (w - 220) / 2;
    okButton.setTopLeft (x0, 256);
    cancelButton.setTopLeft (x0 + 120, 256);
}

void TextSetCurCont::paint (juce::Graphics& g)
{
    g.fillAll (background);
    drawFields (g);
}

void TextSetCurCont::drawFields (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto box = getTargetBox();

    g.setColour (juce::Colours::black);
    // The frame starts one pixel left of and above the target box and measures 282 by 34, against
    // the box's 280 by 30.
    g.fillRect (box.getX() - 1, 139, 282, 34);
    g.setColour (juce::Colours::white);
    g.drawRect (box.getX() - 1, 139, 282, 34, 1);
    g.setFont (juce::Font (20.0f));
    g.drawText (targetText, box, juce::Justification::centred, true);

    g.setFont (juce::Font (24.0f));
    g.drawText ("Preset name:", juce::Rectangle<int> (20, 24, w - 40, 30), juce::Justification::centred, true);
    // Centred in a 180-pixel rectangle from y 24, this label sits near y 114, between the editor
    // and the target box.
    g.drawText ("Replace:", juce::Rectangle<int> (20, 24, w - 40, 180), juce::Justification::centred, true);
}

void TextSetCurCont::mouseDown (const juce::MouseEvent& e)
{
    if (! getTargetBox().contains (e.getPosition()))
        return;

    juce::PopupMenu menu;

    // The slots the bank does not have are listed, greyed: they take no program.
    for (int slot = 0; slot < 128; ++slot)
        menu.addItem (firstSlotItem + slot, slotText (slot), slot < Bank_Program::numSlots, slot == targetSlot);

    // The look is held in a local so it stays alive for as long as showAt uses it.
    const auto look = ParDes::getMenuLookAndFeel();
    menu.setLookAndFeel (look.get());
    const SafePointer<TextSetCurCont> alive (this);
    // showAt waits until the menu closes; the SafePointer guards against the box being deleted
    // meanwhile.
    const auto choice = menu.showAt (&editor);

    // Item 1004 gives slot 4; chooseTargetSlot still checks the range.
    if (alive != nullptr && choice >= firstSlotItem)
        chooseTargetSlot (choice - firstSlotItem);
}
