/*
 * Holds its own Xlib connection, opened from DISPLAY, and uses it to locate a window on the root,
 * read screen pixels from the root window, and fake pointer motion and button events through
 * XTest. Pixels are converted from the server's layout with one Channel per colour mask, so the
 * depth the server reports is read without assumptions about byte order. Each call returns an
 * empty or false result without a connection; the input calls also require the extension.
 */
#include "X11Screen.h"

#include "PictureContent.h"

// Xlib's macros (None, Bool, Status...) stay out of every header.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace
{
    // The position of a channel inside a pixel value, from the visual's mask.
    struct Channel
    {
        // Shifts the mask down to its lowest set bit; what remains is the channel's largest raw
        // value.
        explicit Channel (unsigned long maskToUse) : mask (maskToUse)
        {
            while (maskToUse != 0 && (maskToUse & 1) == 0)
            {
                maskToUse >>= 1;
                ++shift;
            }

            maximum = maskToUse;
        }

        juce::uint8 read (unsigned long pixel) const
        {
            if (maximum == 0)
                return 0;

            // Scales the raw value to 0..255: for a red mask of 0xf800, shift 11 and maximum 31, a
            // raw 31 reads 255 and a raw 16 reads 131.
            return (juce::uint8) (((pixel & mask) >> shift) * 255 / maximum);
        }

        unsigned long mask;
        int shift = 0;
        unsigned long maximum = 0;
    };
}

X11Screen::X11Screen()
{
    display = XOpenDisplay (nullptr);

    if (display != nullptr)
    {
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        // Queried once; canPlayInput and the pointer calls rely on this flag.
        hasTestExtension = XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor) != 0;
    }
}

X11Screen::~X11Screen()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

juce::Rectangle<int> X11Screen::getScreenBounds() const
{
    if (display == nullptr)
        return {};

    const auto screen = DefaultScreen (display);
    return { DisplayWidth (display, screen), DisplayHeight (display, screen) };
}

juce::Rectangle<int> X11Screen::getWindowArea (unsigned long window) const
{
    if (display == nullptr || window == 0)
        return {};

    XWindowAttributes attributes {};

    if (XGetWindowAttributes (display, (Window) window, &attributes) == 0)
        return {};

    int rootX = 0, rootY = 0;
    Window child = 0;
    // Translating the window's origin into root coordinates gives its screen position even when it
    // sits inside other windows.
    XTranslateCoordinates (display, (Window) window, attributes.root, 0, 0, &rootX, &rootY, &child);
    return { rootX, rootY, attributes.width, attributes.height };
}

juce::Image X11Screen::capture (juce::Rectangle<int> screenArea) const
{
    // Clipping to the screen means a window partly off-screen yields only its visible part, and
    // one wholly off-screen an invalid image.
    const auto area = screenArea.getIntersection (getScreenBounds());

    if (display == nullptr || area.isEmpty())
        return {};

    // Reading the root window gives what is on the screen, children of every
    // process included; reading the plug-in's window alone would miss nothing
    // here but depends on the server keeping the child's contents.
    XSync (display, False);
    auto* ximage = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                              (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), AllPlanes, ZPixmap);

    if (ximage == nullptr)
        return {};

    const Channel red (ximage->red_mask), green (ximage->green_mask), blue (ximage->blue_mask);
    // An RGB image left uncleared, since every pixel is written below.
    juce::Image picture (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    {
        juce::Image::BitmapData out (picture, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < area.getHeight(); ++y)
        {
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto pixel = XGetPixel (ximage, x, y);
                out.setPixelColour (x, y, juce::Colour (red.read (pixel), green.read (pixel), blue.read (pixel)));
            }
        }
    }

    XDestroyImage (ximage);
    return picture;
}

bool X11Screen::showsContent (juce::Rectangle<int> screenArea) const
{
    const auto area = screenArea.getIntersection (getScreenBounds());

    if (display == nullptr || area.isEmpty())
        return false;

    auto* ximage = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                              (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), AllPlanes, ZPixmap);

    if (ximage == nullptr)
        return false;

    // The same threshold as isNearlyUniform, but measured against the first pixel and with no
    // tolerance, so this is a cheap first test rather than the final one.
    const auto threshold = PictureContent::contentThreshold (area.getWidth() * area.getHeight());
    const auto first = XGetPixel (ximage, 0, 0);
    int differing = 0;

    // Counting stops as soon as the threshold is reached.
    for (int y = 0; y < area.getHeight() && differing < threshold; ++y)
    {
        if (ximage->bits_per_pixel == 32)
        {
            // Rows are addressed through bytes_per_line because they can be padded; only the low
            // 24 bits are compared, leaving out the top byte.
            const auto* row = reinterpret_cast<const juce::uint32*> (ximage->data + (size_t) y * (size_t) ximage->bytes_per_line);

            for (int x = 0; x < area.getWidth(); ++x)
                differing += (row[x] & 0xffffff) != (first & 0xffffff) ? 1 : 0;
        }
        else
        {
            // Other pixel sizes go through XGetPixel, slower but independent of the layout.
            for (int x = 0; x < area.getWidth(); ++x)
                differing += XGetPixel (ximage, x, y) != first ? 1 : 0;
        }
    }

    XDestroyImage (ximage);
    return differing >= threshold;
}

bool X11Screen::movePointer (juce::Point<int> screenPosition)
{
    if (display == nullptr || ! hasTestExtension)
        return false;

    // Screen -1 means the pointer's current screen and CurrentTime sends the event without delay;
    // XSync has the server process it before the caller runs the message loop.
    XTestFakeMotionEvent (display, -1, screenPosition.x, screenPosition.y, CurrentTime);
    XSync (display, False);
    return true;
}

bool X11Screen::pressButton (int button, bool down)
{
    if (display == nullptr || ! hasTestExtension)
        return false;

    XTestFakeButtonEvent (display, (unsigned int) button, down ? True : False, CurrentTime);
    XSync (display, False);
    return true;
}
