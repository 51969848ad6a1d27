#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

/** The place of one overlay of a kind (message box, about panel, MIDI set-up...)
    in its parent: at most one is open, opening another replaces it, an open one
    stays in front of its parent's other children, and closing
    is safe from inside the overlay's own callbacks: the overlay is hidden and
    detached at once and deleted on a later message, never under its own feet.
    Closing what is already closed does nothing.

    Thread: message thread only.
*/
template <typename OverlayType>
class OverlaySlot : private juce::AsyncUpdater
{
public:
    explicit OverlaySlot (juce::Component& parentToUse) : parent (parentToUse) {}

    ~OverlaySlot() override
    {
        onOpenOrClose = nullptr;
        cancelPendingUpdate();
        close();
        retired.clear();
    }

    OverlayType* get() const noexcept { return current.get(); }
    bool isOpen() const noexcept { return current != nullptr; }
    /** True when the candidate is the open overlay, compared through the base it is
        given as (a change message gives the broadcaster, a click the button's owner). */
    template <typename BaseType>
    bool holds (const BaseType* candidate) const noexcept
    {
        static_assert (std::is_base_of_v<BaseType, OverlayType>, "compare through a base of the overlay");
        return candidate != nullptr && current != nullptr && static_cast<const BaseType*> (current.get()) == candidate;
    }

    /** Closes the open one, then adds this one to the parent in front, shown, and
        in the modal state when asked. */
    OverlayType& open (std::unique_ptr<OverlayType> overlay, bool modal)
    {
        jassert (overlay != nullptr);
        close();

        current = std::move (overlay);
        parent.addAndMakeVisible (*current);
        // Nothing its parent lays out or brings forward later covers it.
        current->setAlwaysOnTop (true);
        current->toFront (false);

        if (modal)
            current->enterModalState (false);

        if (onOpenOrClose != nullptr)
            onOpenOrClose();

        return *current;
    }

    void close()
    {
        if (current == nullptr)
            return;

        auto leaving = std::move (current);

        if (leaving->isCurrentlyModal (false))
            leaving->exitModalState (0);

        leaving->setVisible (false);
        parent.removeChildComponent (leaving.get());

        // A change message it still has pending must not reach the owner as if it were open.
        if constexpr (std::is_base_of_v<juce::ChangeBroadcaster, OverlayType>)
        {
            leaving->removeAllChangeListeners();
        }

        retired.push_back (std::move (leaving));
        triggerAsyncUpdate();

        if (onOpenOrClose != nullptr)
            onOpenOrClose();
    }

    /** Deletes the closed ones now; for owners that know no callback of theirs is running. */
    void deleteClosed()
    {
        cancelPendingUpdate();
        retired.clear();
    }

    int numAwaitingDeletion() const noexcept { return (int) retired.size(); }

    /** Called once an overlay has been opened (before the opener sets it up) or closed. */
    std::function<void()> onOpenOrClose;

private:
    void handleAsyncUpdate() override { retired.clear(); }

    juce::Component& parent;
    std::unique_ptr<OverlayType> current;
    std::vector<std::unique_ptr<OverlayType>> retired;

    JUCE_DECLARE_NON_COPYABLE (OverlaySlot)
};
