#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Lib_Manager_Comp;
class VeltroAudioProcessor;

/** The librarian's own top-level window: no native title bar, no buttons, on
    the desktop at once; its content draws and lays out everything. The main
    component creates, shows, hides and deletes it; it never deletes itself.

    Thread: message thread only.
*/
class Lib_Manager_Win : public juce::DocumentWindow
{
public:
    explicit Lib_Manager_Win (VeltroAudioProcessor* processor);
    ~Lib_Manager_Win() override;

    Lib_Manager_Comp& getContent() noexcept { return *content; }

    /** Brings the window to the front and keeps it above the host's windows. */
    void showOnTop();

    void paint (juce::Graphics&) override {}
    void resized() override {}
    void closeButtonPressed() override {}
    /** No frame: the content covers the whole window. */
    juce::BorderSize<int> getBorderThickness() override { return {}; }
    juce::BorderSize<int> getContentComponentBorder() override { return {}; }

private:
    Lib_Manager_Comp* content = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lib_Manager_Win)
};
