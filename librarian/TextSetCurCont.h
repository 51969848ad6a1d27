#pragma once

#include "librarian/LibBut.h"
#include "librarian/textSetCurListener.h"
#include "widgets/WidgetListeners.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VeltroAudioProcessor;

/** The SET CURRENT box of the preset-bank page: a name for the current program
    and the preset slot to store it in (chosen from a popup of the slots).
    Return answers OK and Escape CANCEL in the name field.

    Thread: message thread only.
*/
class TextSetCurCont : public juce::Component,
                       public LibButListener,
                       public juce::ChangeBroadcaster
{
public:
    explicit TextSetCurCont (VeltroAudioProcessor* processor);
    ~TextSetCurCont() override;

    void addListener (textSetCurListener* listener) { listeners.add (listener); }

    /** Name = the edit buffer's, or "Untitled" for an empty one or one that begins with "---";
        target = the current slot. */
    void fillFromCurrentProgram();
    /** Sets the target slot and its text; slots past the bank's 99 are not taken. */
    void chooseTargetSlot (int slot);

    int getTargetSlot() const noexcept { return targetSlot; }
    const juce::String& getTargetText() const noexcept { return targetText; }
    juce::String getNameText() const { return editor.getText(); }
    juce::TextEditor& getEditor() noexcept { return editor; }
    LibBut& getOkButton() noexcept { return okButton; }
    LibBut& getCancelButton() noexcept { return cancelButton; }
    juce::Rectangle<int> getTargetBox() const noexcept { return { (getWidth() - 280) / 2, 140, 280, 30 }; }

    void libButClicked (LibBut* button, int buttonId) override;
    void libButEntered (LibBut*, int) override {}
    void libButExited (LibBut*, int) override {}

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress&) override { return false; }

private:
    juce::String slotText (int slot) const;
    void drawFields (juce::Graphics& g);

    VeltroAudioProcessor* processor = nullptr;
    WidgetListeners<textSetCurListener> listeners;
    juce::TextEditor editor;
    int targetSlot = 0;
    juce::String targetText;
    LibBut okButton { "OK", LibBut::doneId, 12.0f };
    LibBut cancelButton { "CANCEL", LibBut::cancelId, 12.0f };
    juce::Colour background { 0xff191919 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextSetCurCont)
};
