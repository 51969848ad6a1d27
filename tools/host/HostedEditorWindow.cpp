/*
 * Opens a hosted plug-in's editor as a desktop window and drives it through the X server: each
 * call opens its own Xlib connection, reads screen pixels back with XGetImage and injects mouse
 * and key input with XTest. The member functions need an open editor and run the JUCE message loop
 * through pump, so the editor can paint and answer between injected events. The static ones work
 * in screen coordinates and sleep instead of pumping, so they can run on another thread while the
 * message thread is inside a nested loop. close hands the editor back to the instance before
 * deleting it, and the destructor calls it.
 */
#include "HostedEditorWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <thread>

namespace
{
    // A connection of our own: the framework's is private to it.
    struct DisplayConnection
    {
        // XOpenDisplay with a null name uses the DISPLAY environment variable; display stays null
        // when no server can be reached, and every caller checks for that.
        DisplayConnection() : display (XOpenDisplay (nullptr)) {}
        ~DisplayConnection()
        {
            if (display != nullptr)
                XCloseDisplay (display);
        }

        Display* display;
    };
}

HostedEditorWindow::HostedEditorWindow (juce::AudioPluginInstance& instanceToUse, juce::Point<int> topLeft, int settleMs)
    : instance (instanceToUse)
{
    // A plug-in without an editor gives null here; the window then stays closed, isOpen reports
    // false and every member that needs the editor returns early.
    editor.reset (instance.createEditorIfNeeded());

    if (editor == nullptr)
        return;

    editor->setTopLeftPosition (topLeft);
    editor->setVisible (true);
    // Style flags 0 give a window without native title bar or border, placed at topLeft.
    editor->addToDesktop (0);

    if (settleMs > 0)
        pump (settleMs);
}

HostedEditorWindow::~HostedEditorWindow()
{
    close();
}

void HostedEditorWindow::close()
{
    if (editor == nullptr)
        return;

    // The instance is told before the editor is deleted, so it can drop its own pointer to it; a
    // second close finds editor null and does nothing.
    instance.editorBeingDeleted (editor.get());
    editor.reset();
}

void HostedEditorWindow::pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool HostedEditorWindow::isDisplayAvailable()
{
    // A temporary connection is opened and closed again only to test whether a server answers.
    return DisplayConnection().display != nullptr;
}

juce::Image HostedEditorWindow::grab() const
{
    return editor != nullptr ? grabScreen (editor->getScreenBounds()) : juce::Image();
}

juce::Image HostedEditorWindow::grabScreen (juce::Rectangle<int> area)
{
    DisplayConnection connection;

    if (connection.display == nullptr || area.isEmpty())
        return {};

    const auto root = XDefaultRootWindow (connection.display);
    XSync (connection.display, False);

    // The area is in screen coordinates on the root window; a null result becomes an empty image.
    auto* ximage = XGetImage (connection.display, root, area.getX(), area.getY(),
                              (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), AllPlanes, ZPixmap);

    if (ximage == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    {
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < area.getHeight(); ++y)
        {
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto p = XGetPixel (ximage, x, y);
                // Each pixel is read as 0xRRGGBB: 0xFF8040 becomes red 255, green 128, blue 64.
                pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((p >> 16) & 0xFF), (juce::uint8) ((p >> 8) & 0xFF),
                                                           (juce::uint8) (p & 0xFF)));
            }
        }
    }

    // The BitmapData scope has ended above, so the JUCE image is complete before the X image is
    // freed.
    XDestroyImage (ximage);
    return image;
}

juce::Point<int> HostedEditorWindow::toScreen (juce::Point<int> position) const
{
    // Editor-local point plus the editor's top-left on screen; without an editor the point comes
    // back unchanged.
    return editor != nullptr ? editor->getScreenPosition() + position : position;
}

void HostedEditorWindow::click (juce::Point<int> position, bool rightButton) const
{
    if (editor == nullptr)
        return;

    DisplayConnection connection;

    if (connection.display == nullptr)
        return;

    const auto screen = toScreen (position);
    const auto button = rightButton ? 3u : 1u;

    // Screen -1 makes XTest use the current screen; the pointer is moved first so the press lands
    // where the editor expects it.
    XTestFakeMotionEvent (connection.display, -1, screen.x, screen.y, CurrentTime);
    XFlush (connection.display);
    // Pumping between the move and the press lets the editor see the pointer arrive before the
    // button goes down.
    pump (60);
    XTestFakeButtonEvent (connection.display, button, True, CurrentTime);
    XTestFakeButtonEvent (connection.display, button, False, CurrentTime);
    XFlush (connection.display);
}

void HostedEditorWindow::pressOnScreen (juce::Point<int> screen, bool rightButton)
{
    DisplayConnection connection;

    if (connection.display == nullptr)
        return;

    const auto button = rightButton ? 3u : 1u;
    XTestFakeMotionEvent (connection.display, -1, screen.x, screen.y, CurrentTime);
    XFlush (connection.display);
    // Sleeps rather than pumps: the message thread is busy in the plug-in's nested loop, and these
    // delays give it time to take each event.
    std::this_thread::sleep_for (std::chrono::milliseconds (80));
    XTestFakeButtonEvent (connection.display, button, True, CurrentTime);
    XFlush (connection.display);
    std::this_thread::sleep_for (std::chrono::milliseconds (40));
    XTestFakeButtonEvent (connection.display, button, False, CurrentTime);
    XFlush (connection.display);
}

void HostedEditorWindow::dragOnScreen (juce::Point<int> from, juce::Point<int> to)
{
    DisplayConnection connection;

    if (connection.display == nullptr)
        return;

    XTestFakeMotionEvent (connection.display, -1, from.x, from.y, CurrentTime);
    XFlush (connection.display);
    std::this_thread::sleep_for (std::chrono::milliseconds (80));
    XTestFakeButtonEvent (connection.display, 1, True, CurrentTime);
    XFlush (connection.display);

    // Ten moves 30 ms apart, each a tenth further: from (0, 0) to (100, 50), step 3 gives (300,
    // 150) / 10 = (30, 15), and step 10 lands exactly on the target.
    for (int step = 1; step <= 10; ++step)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (30));
        const auto p = from + (to - from) * step / 10;
        XTestFakeMotionEvent (connection.display, -1, p.x, p.y, CurrentTime);
        XFlush (connection.display);
    }

    std::this_thread::sleep_for (std::chrono::milliseconds (40));
    XTestFakeButtonEvent (connection.display, 1, False, CurrentTime);
    XFlush (connection.display);
}

void HostedEditorWindow::pressKey (const char* keyName)
{
    DisplayConnection connection;

    if (connection.display == nullptr)
        return;

    // keyName is an X keysym name; a name that maps to no key on this server gives keycode 0.
    const auto code = XKeysymToKeycode (connection.display, XStringToKeysym (keyName));
    XTestFakeKeyEvent (connection.display, code, True, CurrentTime);
    XTestFakeKeyEvent (connection.display, code, False, CurrentTime);
    XFlush (connection.display);
}

bool HostedEditorWindow::waitUntilPainted (int timeoutMs) const
{
    if (editor == nullptr)
        return false;

    DisplayConnection connection;

    if (connection.display == nullptr)
        return false;

    const auto root = XDefaultRootWindow (connection.display);
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (juce::Time::getMillisecondCounter() < end)
    {
        // Each pass pumps 1 ms so the editor can paint while the screen is polled.
        pump (1);

        const auto centre = editor->getScreenBounds().getCentre();
        // A 64 by 64 block around the editor's centre, re-read each pass from the current bounds;
        // any pixel whose low 24 bits are not all zero counts as painted.
        auto* block = XGetImage (connection.display, root, centre.x - 32, centre.y - 32, 64, 64, AllPlanes, ZPixmap);

        // A failed read is retried until the time runs out.
        if (block == nullptr)
            continue;

        bool painted = false;

        for (int y = 0; y < 64 && ! painted; ++y)
            for (int x = 0; x < 64 && ! painted; ++x)
                painted = (XGetPixel (block, x, y) & 0xFFFFFF) != 0;

        XDestroyImage (block);

        if (painted)
            return true;
    }

    return false;
}
