#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Takes the always-on-top flag off the librarian's window while a file dialog
    runs, so the dialog never opens hidden behind it, and puts it back after
    (unless the window was deleted meanwhile).

    Thread: message thread; lives on the stack around one dialog.
*/
class OnTopSuspender
{
public:
    explicit OnTopSuspender (juce::Component* anyComponentOfWindow);
    ~OnTopSuspender();

    bool wasSuspended() const noexcept { return suspended; }

private:
    juce::Component::SafePointer<juce::Component> window;
    bool suspended = false;

    JUCE_DECLARE_NON_COPYABLE (OnTopSuspender)
};
