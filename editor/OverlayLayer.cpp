#include "editor/OverlayLayer.h"

OverlayLayer::OverlayLayer()
{
    // Only the dialogs and the scroll bars take clicks: the rest of the window stays usable
    // around a dialog that does not cover it (the write dialog leaves the top bar free).
    setInterceptsMouseClicks (false, true);
    content.setInterceptsMouseClicks (false, true);
    setViewedComponent (&content, false);
    setScrollBarsShown (true, true);

    // Plain to see over the dimmed window, in the dialogs' own frame colours.
    for (auto* bar : { &getVerticalScrollBar(), &getHorizontalScrollBar() })
    {
        bar->setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xee15222a));
        bar->setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff6d9cb8));
    }

    setVisible (false);
}

OverlayLayer::~OverlayLayer()
{
    setViewedComponent (nullptr, false);
}

juce::Point<int> OverlayLayer::layOut (juce::Rectangle<int> area, juce::Point<int> needed)
{
    setBounds (area);

    // A scroll bar takes room from the other direction, which may then need one too.
    const auto bar = getScrollBarThickness();
    auto scrollsAcross = needed.x > area.getWidth();
    const auto scrollsDown = needed.y > area.getHeight() - (scrollsAcross ? bar : 0);
    scrollsAcross = scrollsAcross || needed.x > area.getWidth() - (scrollsDown ? bar : 0);

    const auto width = juce::jmax (needed.x, area.getWidth() - (scrollsDown ? bar : 0));
    const auto height = juce::jmax (needed.y, area.getHeight() - (scrollsAcross ? bar : 0));
    content.setSize (width, height);

    // A dialog opening on an empty layer starts at its top left, not where the last one was left.
    if (holdsOverlays() && ! isVisible())
        setViewPosition (0, 0);

    setVisible (holdsOverlays());
    return { width, height };
}

void OverlayLayer::scrollToShow (juce::Rectangle<int> area)
{
    const auto view = getViewArea();
    auto x = view.getX();
    auto y = view.getY();

    if (area.getRight() > view.getRight())
        x += area.getRight() - view.getRight();

    if (area.getBottom() > view.getBottom())
        y += area.getBottom() - view.getBottom();

    // A control larger than the view shows its top left corner.
    x = juce::jmin (x, area.getX());
    y = juce::jmin (y, area.getY());

    setViewPosition (juce::jmax (0, x), juce::jmax (0, y));
}

void OverlayLayer::bringIntoView (juce::Component& component)
{
    if (auto* layer = component.findParentComponentOfClass<OverlayLayer>())
        layer->scrollToShow (layer->content.getLocalArea (&component, component.getLocalBounds()));
}
