#pragma once

#include "editor/Global_Listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** The instrument's global-settings page as the MIDI set-up uses it: the page frame,
    its title and its close box, which tells the listeners (2222, 0). The rows of
    the settings belong to the page's own implementation.

    Thread: message thread; the listener list has its own lock.
*/
class Global_Container : public juce::Component
{
public:
    explicit Global_Container (MidiCntrState* model);
    ~Global_Container() override;

    void addListener (Global_Listener* listener);
    void removeListener (Global_Listener* listener);
    MidiCntrState* getModel() const noexcept { return model; }

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    MidiCntrState* model = nullptr;
    juce::CriticalSection listenerLock;
    juce::Array<Global_Listener*> listeners;
    juce::Image closeImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Global_Container)
};
