#include "EditorShotRunner.h"
#include "HostedEditorWindow.h"
#include "HostedPlugin.h"
#include "PictureContent.h"
#include "ScratchHome.h"
#include "X11Screen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <functional>
#include <thread>

// The editor as a DAW opens it: the built bundle through the VST3 hosting path,
// its window on the virtual display, read back from the screen.
namespace
{
    // The plug-in's fixed files under a scratch home (see ScratchHome).
    juce::File plugSettingsFile (const ScratchHome& home, const juce::String& name)
    {
        return home.getFolder().getChildFile (".config/PlugSettings").getChildFile (name);
    }

    std::unique_ptr<HostedPlugin> loadBuiltBundle()
    {
        juce::String error;
        auto plugin = HostedPlugin::load (juce::File (QUILLON_BUNDLE_PATH), error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    void pump (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

    // Runs the message loop until the condition holds; a slow machine only makes it wait longer.
    bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 20000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            pump (5);
        }

        return true;
    }

    // The host's window with the plug-in's editor, once its picture is on the screen.
    struct OpenWindow
    {
        explicit OpenWindow (juce::AudioPluginInstance& instance) : window (instance, { 0, 0 })
        {
            X11Screen screen;
            EXPECT_TRUE (EditorShotRunner::waitForContent (screen, window, 20000).isValid());
        }

        bool isOpen() const { return window.hasEditor(); }
        juce::AudioProcessorEditor* editor() const { return dynamic_cast<juce::AudioProcessorEditor*> (window.getChildComponent (0)); }
        juce::Point<int> toScreen (juce::Point<int> p) const { return window.getScreenPosition() + p; }

        HostedEditorWindow window;
    };

    // The user's hand, through the X server; from another thread while the plug-in runs a popup's loop.
    void clickOnScreen (juce::Point<int> position)
    {
        X11Screen screen;
        screen.movePointer (position);
        std::this_thread::sleep_for (std::chrono::milliseconds (80));
        screen.pressButton (1, true);
        std::this_thread::sleep_for (std::chrono::milliseconds (40));
        screen.pressButton (1, false);
    }

    // From the hand's thread: waits until the area's picture differs from the one
    // taken before (a popup has opened over it), so the click finds it there.
    bool waitUntilAreaChanges (juce::Rectangle<int> area, const juce::Image& before)
    {
        X11Screen screen;
        const auto end = juce::Time::getMillisecondCounter() + 20000u;

        while (PictureContent::haveSamePixels (screen.capture (area), before))
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }

        return true;
    }

    // On the message thread: the area's picture once two reads in a row agree (a
    // hover highlight has been drawn), for waitUntilAreaChanges to compare with.
    juce::Image settledPicture (juce::Rectangle<int> area)
    {
        X11Screen screen;
        auto previous = screen.capture (area);

        for (int i = 0; i < 100; ++i)
        {
            pump (50);
            auto picture = screen.capture (area);

            if (PictureContent::haveSamePixels (picture, previous))
                return picture;

            previous = picture;
        }

        return previous;
    }

    // Points at a menu opener and presses it once the picture under the pointer has
    // settled; the hand then waits for the popup's picture before it clicks.
    juce::Image pointAndSettle (juce::Point<int> position, juce::Rectangle<int> menuArea)
    {
        X11Screen().movePointer (position);
        return settledPicture (menuArea);
    }

    void press()
    {
        X11Screen screen;
        screen.pressButton (1, true);
        screen.pressButton (1, false);
    }

    void dragOnScreen (juce::Point<int> from, juce::Point<int> to)
    {
        X11Screen screen;
        screen.movePointer (from);
        std::this_thread::sleep_for (std::chrono::milliseconds (80));
        screen.pressButton (1, true);

        for (int step = 1; step <= 10; ++step)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (30));
            screen.movePointer (from + (to - from) * step / 10);
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (40));
        screen.pressButton (1, false);
    }

    // What the host hears from the plug-in.
    struct HostEar : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
        {
            changed.add (index);
            anyChange = true;
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { ++otherChanges; }
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { begun.add (index); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ended.add (index); }

        juce::Array<int> changed, begun, ended;
        int otherChanges = 0;
        // Read by the user's hand on its own thread.
        std::atomic<bool> anyChange { false };
    };
}

TEST (EditorE2E, OpensAtTheDefaultSizeAndKeepsTheSizeItWasLeftAt)
{
    ScratchHome home;
    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);

    {
        OpenWindow window (plugin->getInstance());
        ASSERT_TRUE (window.isOpen());
        EXPECT_EQ (window.editor()->getWidth(), 1200);
        EXPECT_EQ (window.editor()->getHeight(), 730);

        X11Screen screen;
        EXPECT_TRUE (screen.showsContent (window.window.getScreenBounds()));

        // The host resizes the window: the plug-in follows, and remembers it.
        window.editor()->setSize (1000, 700);
        pump (300);
    }

    EXPECT_TRUE (plugSettingsFile (home, "pro12ltwh.dat").existsAsFile());

    OpenWindow again (plugin->getInstance());
    EXPECT_EQ (again.editor()->getWidth(), 1000);
    EXPECT_EQ (again.editor()->getHeight(), 700);
}

TEST (EditorE2E, HostProgramPickAndAutomationWhileTheWindowIsOpen)
{
    ScratchHome home;
    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);
    auto& instance = plugin->getInstance();

    OpenWindow window (instance);
    ASSERT_TRUE (window.isOpen());

    instance.setCurrentProgram (5);
    EXPECT_TRUE (pumpUntil ([&] { return instance.getCurrentProgram() == 5; }));

    instance.getParameters()[0]->setValueNotifyingHost (60.0f / 120.0f);
    EXPECT_TRUE (pumpUntil ([&] { return instance.getParameters()[0]->getCurrentValueAsText() == "C5"; }));
    EXPECT_TRUE (X11Screen().showsContent (window.window.getScreenBounds()));
}

TEST (EditorE2E, OpensAndClosesFiftyTimes)
{
    ScratchHome home;
    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);

    for (int i = 0; i < 50; ++i)
    {
        OpenWindow window (plugin->getInstance());
        ASSERT_TRUE (window.isOpen()) << i;
        pump (10);
    }

    // The plug-in still works once its window has come and gone.
    juce::AudioBuffer<float> audio (2, 256);
    audio.clear();
    juce::MidiBuffer midi;
    plugin->processBlock (audio, midi);
    EXPECT_TRUE (midi.isEmpty());
}

// The popups run a nested loop inside the plug-in, so the user's hand acts from another thread.
TEST (EditorE2E, ProgramPickInTheProgramDisplayReachesTheHost)
{
    ScratchHome home;
    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);
    auto& instance = plugin->getInstance();
    HostEar ear;
    instance.addListener (&ear);

    OpenWindow window (instance);
    ASSERT_TRUE (window.isOpen());

    // The menu opens at the pointer: the four user banks first, one 22-pixel row each.
    const auto pointer = window.toScreen ({ 70, 14 });
    const juce::Rectangle<int> menuArea (pointer.x + 5, pointer.y + 5, 150, 100);
    const auto before = pointAndSettle (pointer, menuArea);
    std::atomic<bool> menuSeen { false };
    ear.anyChange = false;
    std::thread hand ([pointer, menuArea, before, &menuSeen, &ear]
    {
        menuSeen = waitUntilAreaChanges (menuArea, before);

        // A menu ignores a release that comes too soon after it opened: the hand
        // clicks the item again until the choice has reached the host.
        for (int attempt = 0; attempt < 20 && ! ear.anyChange; ++attempt)
        {
            clickOnScreen (pointer + juce::Point<int> (60, 2 * 22 + 11));

            for (int i = 0; i < 50 && ! ear.anyChange; ++i)
                std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }
    });

    press();
    EXPECT_TRUE (pumpUntil ([&] { return ear.changed.contains (618); }));
    hand.join();
    EXPECT_TRUE (menuSeen);
    instance.removeListener (&ear);

    // "User Bank 3", the current program kept: the host's program-number parameter shows it.
    EXPECT_TRUE (ear.changed.contains (618));
    EXPECT_EQ (instance.getParameters()[618]->getCurrentValueAsText(), "U 3: P 1 Basic Program");
}

TEST (EditorE2E, KnobDragIsAHostGesture)
{
    ScratchHome home;
    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);
    auto& instance = plugin->getInstance();
    HostEar ear;
    instance.addListener (&ear);

    OpenWindow window (instance);
    ASSERT_TRUE (window.isOpen());

    // Oscillator 2 level in layer A (0 in the init program), dragged upwards.
    const auto knob = window.toScreen ({ 168, 172 });
    std::thread hand ([knob] { dragOnScreen (knob, knob - juce::Point<int> (0, 40)); });

    EXPECT_TRUE (pumpUntil ([&] { return ! ear.ended.isEmpty(); }));
    hand.join();
    pump (400);
    instance.removeListener (&ear);

    ASSERT_FALSE (ear.changed.isEmpty());
    const auto index = ear.changed.getFirst();
    EXPECT_TRUE (ear.begun.contains (index));
    EXPECT_TRUE (ear.ended.contains (index));
    EXPECT_NE (instance.getParameters()[index]->getCurrentValueAsText(), "0");
}

TEST (EditorE2E, ClosesRightAfterAMenuOfTheWindow)
{
    ScratchHome home;
    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);

    {
        OpenWindow window (plugin->getInstance());
        ASSERT_TRUE (window.isOpen());

        // A click beside the menu, once it shows under EDIT, dismisses it.
        const auto beside = window.toScreen ({ 1000, 600 });
        const juce::Rectangle<int> menuArea (window.toScreen ({ 385, 30 }), window.toScreen ({ 485, 90 }));
        const auto before = pointAndSettle (window.toScreen ({ 382, 11 }), menuArea);
        std::atomic<bool> menuSeen { false }, clicked { false };
        std::thread hand ([beside, menuArea, before, &menuSeen, &clicked]
        {
            menuSeen = waitUntilAreaChanges (menuArea, before);
            clickOnScreen (beside);
            clicked = true;
        });

        press();   // EDIT
        EXPECT_TRUE (pumpUntil ([&] { return clicked.load(); }));
        hand.join();
        EXPECT_TRUE (menuSeen);
    }

    pump (100);
    OpenWindow again (plugin->getInstance());
    EXPECT_TRUE (again.isOpen());
}
