#pragma once

#include "widgets/KyrBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The small box in which a program name is typed: a one-line editor of at
    most 16 characters with "OK" and "Cancel" buttons, whose listeners the
    owner registers; the owner reads the text on "OK".

    Thread: message thread only.
*/
class RenameCnt : public juce::Component
{
public:
    static constexpr int okButtonId = 1111;
    static constexpr int cancelButtonId = 1113;
    static constexpr int maxNameLength = 16;

    RenameCnt (int x, int y, const juce::String& name);
    ~RenameCnt() override;

    KyrBut& getOkButton() noexcept { return *okButton; }
    KyrBut& getCancelButton() noexcept { return *cancelButton; }
    juce::TextEditor& getEditor() noexcept { return *editor; }
    juce::String getText() const { return editor->getText(); }

    void paint (juce::Graphics& g) override;

private:
    std::unique_ptr<KyrBut> okButton;
    std::unique_ptr<KyrBut> cancelButton;
    std::unique_ptr<juce::TextEditor> editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RenameCnt)
};
