#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>
#include <vector>

/** Mouse events and picture helpers for the widget tests: events are built
    directly and handed to the component's handlers, as the framework would. */
namespace WidgetTestSupport
{
    inline juce::ModifierKeys leftButton() { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier); }
    inline juce::ModifierKeys rightButton() { return juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier); }

    /** An event at (x, y) of the component whose press was at (downX, downY). */
    inline juce::MouseEvent mouseAt (juce::Component& component, int x, int y,
                                     juce::ModifierKeys mods, int downX, int downY)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(),
                                 juce::Point<float> ((float) x, (float) y), mods,
                                 juce::MouseInputSource::defaultPressure,
                                 juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation,
                                 juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY,
                                 &component, &component, now,
                                 juce::Point<float> ((float) downX, (float) downY), now, 1,
                                 x != downX || y != downY);
    }

    inline juce::MouseEvent mouseAt (juce::Component& component, int x, int y,
                                     juce::ModifierKeys mods = leftButton())
    {
        return mouseAt (component, x, y, mods, x, y);
    }

    inline void click (juce::Component& component, int x, int y, juce::ModifierKeys mods = leftButton())
    {
        component.mouseDown (mouseAt (component, x, y, mods));
        component.mouseUp (mouseAt (component, x, y, mods));
    }

    inline void drag (juce::Component& component, int fromX, int fromY, int toX, int toY)
    {
        component.mouseDown (mouseAt (component, fromX, fromY));
        component.mouseDrag (mouseAt (component, toX, toY, leftButton(), fromX, fromY));
    }

    inline juce::MouseWheelDetails wheel (float deltaY)
    {
        juce::MouseWheelDetails details;
        details.deltaX = 0.0f;
        details.deltaY = deltaY;
        details.isReversed = false;
        details.isSmooth = false;
        details.isInertial = false;
        return details;
    }

    /** The component painted alone into a transparent picture of its size. */
    inline juce::Image render (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, true);
        return image;
    }

    /** Smallest rectangle holding every pixel whose alpha exceeds the threshold. */
    inline juce::Rectangle<int> opaqueBounds (const juce::Image& image, int alphaThreshold = 0)
    {
        juce::Rectangle<int> bounds;
        bool any = false;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > alphaThreshold)
                {
                    const juce::Rectangle<int> pixel (x, y, 1, 1);
                    bounds = any ? bounds.getUnion (pixel) : pixel;
                    any = true;
                }

        return bounds;
    }

    /** Largest difference of any channel between two areas of equal size. */
    inline int maxDifference (const juce::Image& a, juce::Rectangle<int> areaA, const juce::Image& b, juce::Point<int> originB)
    {
        int worst = 0;

        for (int y = 0; y < areaA.getHeight(); ++y)
            for (int x = 0; x < areaA.getWidth(); ++x)
            {
                const auto pa = a.getPixelAt (areaA.getX() + x, areaA.getY() + y);
                const auto pb = b.getPixelAt (originB.x + x, originB.y + y);
                worst = juce::jmax (worst, std::abs ((int) pa.getAlpha() - (int) pb.getAlpha()),
                                    std::abs ((int) pa.getRed() - (int) pb.getRed()));
                worst = juce::jmax (worst, std::abs ((int) pa.getGreen() - (int) pb.getGreen()),
                                    std::abs ((int) pa.getBlue() - (int) pb.getBlue()));
            }

        return worst;
    }

    /** Handles every message posted before the call (change messages, asynchronous
        updates), however slow the machine: a marker is posted behind them and the
        loop runs until the marker's turn has come. Messages those handlers post in
        turn are not waited for. Gives up after ten seconds rather than hang. */
    inline bool handlePendingMessages()
    {
        auto reached = std::make_shared<std::atomic<bool>> (false);
        juce::MessageManager::callAsync ([reached] { *reached = true; });

        const auto end = juce::Time::getMillisecondCounter() + 10000u;

        while (! *reached)
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }

        return true;
    }

    /** Records the change messages of a broadcaster and a value read in each callback. */
    struct ChangeRecorder : juce::ChangeListener
    {
        explicit ChangeRecorder (std::function<int()> readOnCallback = {}) : read (std::move (readOnCallback)) {}

        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            values.push_back (read ? read() : 0);
        }

        std::function<int()> read;
        std::vector<int> values;
    };
}
