/*
 * Clears the always-on-top flag of the given component's top-level window for this object's
 * lifetime, and restores it in the destructor only when it had been set.
 */
#include "librarian/OnTopSuspender.h"

OnTopSuspender::OnTopSuspender (juce::Component* anyComponentOfWindow)
{
    if (anyComponentOfWindow == nullptr)
        return;

    auto* top = anyComponentOfWindow->getTopLevelComponent();

    if (top != nullptr && top->isAlwaysOnTop())
    {
        window = top;
        suspended = true;
        top->setAlwaysOnTop (false);
    }
}

OnTopSuspender::~OnTopSuspender()
{
    if (suspended && window != nullptr)
        window->setAlwaysOnTop (true);
}
