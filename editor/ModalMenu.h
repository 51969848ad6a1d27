#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Runs a popup menu synchronously in the shared menu look and returns the chosen
    item id (0 when dismissed). Tests install a chooser in place of the real menu,
    which would otherwise wait for a user.

    The menu runs a nested message loop: callers guard themselves with a
    SafePointer before touching members afterwards.

    Thread: message thread only.
*/
class ModalMenu
{
public:
    using Chooser = std::function<int (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options)>;

    static int show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options);

    /** An empty chooser restores the real menu. */
    static void setChooser (Chooser newChooser);
};
