#pragma once

#include <juce_graphics/juce_graphics.h>

struct _XDisplay;

/** A connection of its own to the X display, beside the framework's: reads
    pixels back from the server and plays pointer input through the XTest
    extension, so that a plug-in window, painted by the plug-in's own copy of
    the framework, is seen and clicked exactly as a user sees and clicks it.
    Message thread only. */
class X11Screen
{
public:
    X11Screen();
    ~X11Screen();

    /** False when no display could be opened (no DISPLAY, no server). */
    bool isOpen() const noexcept { return display != nullptr; }
    /** False when the server lacks the XTest extension: pictures work, clicks do not. */
    bool canPlayInput() const noexcept { return hasTestExtension; }

    juce::Rectangle<int> getScreenBounds() const;
    /** The window's area in screen coordinates; empty for an unknown window. */
    juce::Rectangle<int> getWindowArea (unsigned long window) const;

    /** The screen's pixels in the area (clipped to the screen), as the server holds them. */
    juce::Image capture (juce::Rectangle<int> screenArea) const;

    /** A quick read for polling: true when the area holds more than one flat
        colour (at least PictureContent::contentThreshold pixels differ from
        its first pixel), without building an image. */
    bool showsContent (juce::Rectangle<int> screenArea) const;

    bool movePointer (juce::Point<int> screenPosition);
    /** Button 1 is the left, 3 the right button. */
    bool pressButton (int button, bool down);

private:
    _XDisplay* display = nullptr;
    bool hasTestExtension = false;

    JUCE_DECLARE_NON_COPYABLE (X11Screen)
};
