#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The layer the window's dialogs open in (MIDI set-up, connection check, write
    dialog): over the whole window, in front of the pages and the keyboard strip,
    and scrolling where a dialog is larger than the window, so that every control
    of a dialog can be reached in the smallest window too. Where no dialog lies,
    clicks pass through the layer to what is behind it.

    Thread: message thread only.
*/
class OverlayLayer : public juce::Viewport
{
public:
    OverlayLayer();
    ~OverlayLayer() override;

    /** The parent of the dialogs; its size is what the layer scrolls over. */
    juce::Component& getContent() noexcept { return content; }
    bool holdsOverlays() const noexcept { return content.getNumChildComponents() > 0; }

    /** Covers the area and gives the content at least the needed size, the whole
        visible area where that is larger; shown only while it holds a dialog, so
        its owner lays it out again whenever a dialog comes or goes. A dialog that
        opens on an empty layer is shown from its top left. Returns the content's size. */
    juce::Point<int> layOut (juce::Rectangle<int> area, juce::Point<int> needed);

    /** Scrolls as little as possible to bring the area (content coordinates) into view. */
    void scrollToShow (juce::Rectangle<int> area);
    /** Brings a dialog's control into view when it lies in a scrolling layer; nothing otherwise. */
    static void bringIntoView (juce::Component& component);

private:
    juce::Component content;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OverlayLayer)
};
