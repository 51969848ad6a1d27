#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A host's plug-in window: a top-level desktop window without decorations
    whose only content is the editor of a hosted plug-in, and whose size follows
    the editor's, as a DAW's window follows a plug-in that resizes itself.
    Message thread only. */
class HostedEditorWindow : public juce::Component
{
public:
    /** Opens the instance's editor and puts the window on the desktop at the
        position; hasEditor() is false when the plug-in has none. */
    HostedEditorWindow (juce::AudioPluginInstance& instance, juce::Point<int> position);
    /** Closes the editor first, as a host does before it lets the plug-in go. */
    ~HostedEditorWindow() override;

    bool hasEditor() const noexcept { return editor != nullptr; }
    /** The X window of this top-level window; 0 before it is on the desktop. */
    unsigned long getNativeWindow() const;

    void paint (juce::Graphics& g) override;
    void childBoundsChanged (juce::Component* child) override;

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostedEditorWindow)
};
