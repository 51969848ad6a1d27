#pragma once

#include "librarian/LibBut.h"
#include "librarian/textmsgListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The librarian's message-and-name box: covers its page and asks a question
    (up to three answers) or a name with an optional category. It reports the
    answer with the request code and type it was set up with and stays until
    its owner dismisses it. Return answers OK and Escape Cancel in the name field.

    Thread: message thread only.
*/
class TextInputCont : public juce::Component,
                      public LibButListener,
                      public juce::ChangeBroadcaster
{
public:
    TextInputCont();
    ~TextInputCont() override;

    void addListener (textmsgListener* listener) { listeners.add (listener); }

    /** An empty caption hides its button; a category below 0 hides the chooser. */
    void setup (const juce::String& message, const juce::String& editorText, const juce::String& cancelCaption,
                const juce::String& okCaption, const juce::String& noCaption, int category, int requestCode, int requestType);
    /** Hides the box and parks it outside its page. */
    void dismiss();
    void showEditor (bool shouldShow) { editor.setVisible (shouldShow); }

    juce::String getEditorText() const { return editor.getText(); }
    juce::TextEditor& getEditor() noexcept { return editor; }
    juce::String getMessage() const { return message.getText(); }
    int getCategory() const noexcept { return category; }
    /** The chooser's choice: category (0..25) with its name. */
    void setCategory (int newCategory);
    bool isCategoryShown() const noexcept { return categoryShown; }
    const juce::String& getCategoryName() const noexcept { return categoryName; }
    juce::Rectangle<int> getCategoryBox() const noexcept;
    int getRequestCode() const noexcept { return requestCode; }
    int getRequestType() const noexcept { return requestType; }
    LibBut& getOkButton() noexcept { return okButton; }
    LibBut& getCancelButton() noexcept { return cancelButton; }
    LibBut& getNoButton() noexcept { return noButton; }

    void libButClicked (LibBut* button, int buttonId) override;
    void libButEntered (LibBut*, int) override {}
    void libButExited (LibBut*, int) override {}

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress&) override { return false; }

private:
    WidgetListeners<textmsgListener> listeners;
    juce::TextEditor editor;
    juce::Colour background { 0xff191919 };
    int categoryBoxY = 0, categoryBoxWidth = 150, categoryBoxHeight = 30;
    bool categoryShown = false;
    juce::String categoryName;
    int category = -1;
    float categoryFontHeight = 15.0f;
    int requestCode = 0, requestType = 0;
    LibBut okButton { "OK", LibBut::doneId, 12.0f };
    LibBut cancelButton { "Cancel", LibBut::cancelId, 12.0f };
    LibBut noButton { "NO", LibBut::noId, 12.0f };
    juce::Label message;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextInputCont)
};
