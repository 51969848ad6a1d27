#pragma once

#include "editor/Global_Listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** Stand-in for the global-settings page while the page itself is built on its own
    branch: the same interface as the MIDI set-up uses it (construction, listeners,
    the close box telling them (2222, 0)), drawing only the frame and the title.

    Thread: message thread; the listener list has its own lock.
*/
class Global_Container : public juce::Component
{
public:
    static constexpr int GlobalSettingsCloseCode = 2222;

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
