#pragma once

#include "widgets/QuillonLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class VeltroAudioProcessor;
class MainComp;

/** The plug-in window frame the host opens and closes: MainComp as its only
    content, a resize corner, and the size MainComp asks for. The processor and
    its model outlive it. Message thread only. */
class VeltroAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public juce::ChangeListener
{
public:
    explicit VeltroAudioProcessorEditor (VeltroAudioProcessor& owner);
    ~VeltroAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** A size held inside the limits: the frame never takes another. */
    static juce::Point<int> limitedSize (int width, int height) noexcept;

    MainComp& getMainComp() const noexcept { return *mainComp; }
    juce::ComponentBoundsConstrainer& getConstrainer() noexcept { return constrainer; }

    static constexpr int minimumWidth = 454;
    static constexpr int maximumWidth = 4000;
    static constexpr int minimumHeight = 298;
    /** The tallest window a panel scale asks for: the panel at scale 1.5 (1030) over the keyboard strip (172). */
    static constexpr int maximumHeight = 1202;
    static constexpr int cornerSize = 22;

private:
    // First, so every text of the window, the framework's own included, is drawn
    // through the one look that maps "Arial" to an installed face.
    QuillonLookAndFeel::ScopedDefault lookAndFeel;
    juce::ComponentBoundsConstrainer constrainer;
    std::unique_ptr<MainComp> mainComp;
    std::unique_ptr<juce::ResizableCornerComponent> resizeCorner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltroAudioProcessorEditor)
};
