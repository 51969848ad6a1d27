#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The listener list of the program's own widgets: pointers, not owned, kept
    in the order they were added, each at most once, with no removal (the list
    dies with its widget). Notification calls the most recently added first.

    A listener may delete the widget that notifies (a dialog closing on "OK"):
    the walk runs over a copy of the list and stops as soon as the sender is gone,
    and tells the caller so that it touches nothing of itself afterwards.

    Thread: message thread; the lock is taken only to add and to copy.
*/
template <typename ListenerType>
class WidgetListeners
{
public:
    WidgetListeners() = default;

    void add (ListenerType* listener)
    {
        if (listener == nullptr)
            return;

        const juce::ScopedLock sl (lock);
        listeners.addIfNotAlreadyThere (listener);
    }

    int size() const
    {
        const juce::ScopedLock sl (lock);
        return listeners.size();
    }

    /** Calls callback (listener) for every listener, last added first. Returns
        false when a listener deleted the sender; the caller must then return at once. */
    template <typename Callback>
    bool callBackwards (juce::Component& sender, Callback&& callback) const
    {
        const juce::Component::SafePointer<juce::Component> senderAlive (&sender);
        const auto copy = getCopy();

        for (int i = copy.size(); --i >= 0;)
        {
            callback (*copy.getUnchecked (i));

            if (senderAlive == nullptr)
                return false;
        }

        return true;
    }

private:
    juce::Array<ListenerType*> getCopy() const
    {
        const juce::ScopedLock sl (lock);
        return listeners;
    }

    juce::CriticalSection lock;
    juce::Array<ListenerType*> listeners;

    JUCE_DECLARE_NON_COPYABLE (WidgetListeners)
};
