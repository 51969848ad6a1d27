#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A plain colour panel of the editor panel's enlarged view: the dimmed
    surround of an enlarged frame and the transparent catcher over its former
    place. A press on it sends a change message.

    Thread: message thread only.
*/
class GroupImg : public juce::Component,
                 public juce::ChangeBroadcaster,
                 private juce::Timer
{
public:
    explicit GroupImg (juce::uint32 colour);
    ~GroupImg() override;

    void showAt (juce::Rectangle<int> area);
    void hide();
    /** Shows it in front; with a positive time it hides itself after that many milliseconds. */
    void showFor (int milliseconds);

    bool isShown() const noexcept { return shown; }
    juce::Colour getColour() const noexcept { return juce::Colour (colour); }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    void timerCallback() override;
    void park();

    bool shown = false;
    juce::uint32 colour = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GroupImg)
};
