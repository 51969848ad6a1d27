#pragma once

#include "editor/GlbCont.h"
#include "editor/Global_Listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MidiCntrState;

/** The instrument's global settings page: 26 controls over the model's global
    block, their names drawn into an opaque background, and a close box that asks
    the Global_Listener list to close the page (the page never closes itself).
    While open it watches the block and repaints when a global dump has changed
    it; watching by a message-thread timer rather than as a model listener keeps
    the MIDI input thread from ever calling into a page being deleted.

    Thread: message thread only.
*/
class Global_Container : public juce::Component,
                         private juce::Timer
{
public:
    static constexpr int GlobalSettingsCloseCode = 2222;
    static constexpr int numRows = 40;

    explicit Global_Container (MidiCntrState* model);
    ~Global_Container() override;

    void addListener (Global_Listener* listener);
    void removeListener (Global_Listener* listener);

    GlbCont* getRow (int n) const;
    /** Repaints when the global block differs from what was last shown. */
    void refreshIfChanged();

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Draws frame, title, names and close box into an image of size w x h. */
    void renderBackground (juce::Graphics& g, int w, int h) const;

private:
    void timerCallback() override { refreshIfChanged(); }

    juce::CriticalSection listenerLock;
    juce::Array<Global_Listener*> listeners;
    MidiCntrState* model = nullptr;
    std::array<std::unique_ptr<GlbCont>, numRows> rows;
    juce::Image closeImage;
    juce::Image background;
    std::array<uint8_t, 100> shownBlock {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Global_Container)
};
