#include "HostedEditorWindow.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

// The editor as a DAW opens it: the built bundle through the VST3 hosting path,
// its window on the virtual display, read back from the screen.
namespace
{
    class ScopedHome
    {
    public:
        ScopedHome()
            : previous (std::getenv ("HOME") != nullptr ? juce::String (std::getenv ("HOME")) : juce::String()),
              home (juce::File::createTempFile ("quillon-e2e-home"))
        {
            home.createDirectory();
            setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        }

        ~ScopedHome()
        {
            setenv ("HOME", previous.toRawUTF8(), 1);
            home.deleteRecursively();
        }

        juce::File plugSettings (const juce::String& name) const { return home.getChildFile (".config/PlugSettings").getChildFile (name); }

    private:
        juce::String previous;
        juce::File home;
    };

    std::unique_ptr<HostedPlugin> loadBuiltBundle()
    {
        juce::String error;
        auto plugin = HostedPlugin::load (juce::File (QUILLON_BUNDLE_PATH), error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    // What the host hears from the plug-in.
    struct HostEar : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changed.add (index); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { ++otherChanges; }
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { begun.add (index); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ended.add (index); }

        juce::Array<int> changed, begun, ended;
        int otherChanges = 0;
    };
}

TEST (EditorE2E, OpensAtTheDefaultSizeAndKeepsTheSizeItWasLeftAt)
{
    ScopedHome home;
    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);

    {
        HostedEditorWindow window (plugin->getInstance());
        ASSERT_TRUE (window.isOpen());
        EXPECT_EQ (window.getEditor()->getWidth(), 1200);
        EXPECT_EQ (window.getEditor()->getHeight(), 730);

        const auto picture = window.grab();
        ASSERT_TRUE (picture.isValid());
        EXPECT_EQ (picture.getWidth(), 1200);

        // The host resizes the window: the plug-in follows, and remembers it.
        window.getEditor()->setSize (1000, 700);
        HostedEditorWindow::pump (300);
    }

    EXPECT_TRUE (home.plugSettings ("pro12ltwh.dat").existsAsFile());

    HostedEditorWindow again (plugin->getInstance());
    EXPECT_EQ (again.getEditor()->getWidth(), 1000);
    EXPECT_EQ (again.getEditor()->getHeight(), 700);
}

TEST (EditorE2E, HostProgramPickAndAutomationWhileTheWindowIsOpen)
{
    ScopedHome home;
    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);
    auto& instance = plugin->getInstance();

    HostedEditorWindow window (instance);
    ASSERT_TRUE (window.isOpen());

    instance.setCurrentProgram (5);
    HostedEditorWindow::pump (100);
    EXPECT_EQ (instance.getCurrentProgram(), 5);

    instance.getParameters()[0]->setValueNotifyingHost (60.0f / 120.0f);
    HostedEditorWindow::pump (100);
    EXPECT_EQ (instance.getParameters()[0]->getCurrentValueAsText(), "C5");
    EXPECT_TRUE (window.grab().isValid());
}

TEST (EditorE2E, OpensAndClosesFiftyTimes)
{
    ScopedHome home;
    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);

    for (int i = 0; i < 50; ++i)
    {
        HostedEditorWindow window (plugin->getInstance());
        ASSERT_TRUE (window.isOpen()) << i;
        HostedEditorWindow::pump (10);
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
    ScopedHome home;
    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);
    auto& instance = plugin->getInstance();
    HostEar ear;
    instance.addListener (&ear);

    HostedEditorWindow window (instance);
    ASSERT_TRUE (window.isOpen());

    // The menu opens at the pointer: the four user banks first, one 22-pixel row each.
    const auto pointer = window.toScreen ({ 70, 14 });
    std::thread hand ([pointer]
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (900));
        HostedEditorWindow::pressOnScreen (pointer + juce::Point<int> (60, 2 * 22 + 11));
    });

    window.click ({ 70, 14 });
    HostedEditorWindow::pump (2000);
    hand.join();
    instance.removeListener (&ear);

    // "User Bank 3", the current program kept: the host's program-number parameter shows it.
    EXPECT_TRUE (ear.changed.contains (618));
    EXPECT_EQ (instance.getParameters()[618]->getCurrentValueAsText(), "U 3: P 1 Basic Program");
}

TEST (EditorE2E, KnobDragIsAHostGesture)
{
    ScopedHome home;
    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);
    auto& instance = plugin->getInstance();
    HostEar ear;
    instance.addListener (&ear);

    HostedEditorWindow window (instance);
    ASSERT_TRUE (window.isOpen());

    // Oscillator 1 level in layer A, dragged upwards.
    const auto knob = window.toScreen ({ 168, 100 });
    std::thread hand ([knob] { HostedEditorWindow::dragOnScreen (knob, knob - juce::Point<int> (0, 40)); });

    for (int i = 0; i < 30 && ear.ended.isEmpty(); ++i)
        HostedEditorWindow::pump (50);

    hand.join();
    HostedEditorWindow::pump (400);
    instance.removeListener (&ear);

    ASSERT_FALSE (ear.changed.isEmpty());
    const auto index = ear.changed.getFirst();
    EXPECT_TRUE (ear.begun.contains (index));
    EXPECT_TRUE (ear.ended.contains (index));
    EXPECT_NE (instance.getParameters()[index]->getCurrentValueAsText(), "0");
}

TEST (EditorE2E, ClosesRightAfterAMenuOfTheWindow)
{
    ScopedHome home;
    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);

    {
        HostedEditorWindow window (plugin->getInstance());
        ASSERT_TRUE (window.isOpen());

        std::thread hand ([]
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (800));
            HostedEditorWindow::pressKey ("Escape");
        });

        window.click ({ 382, 11 });   // EDIT
        HostedEditorWindow::pump (1200);
        hand.join();
    }

    HostedEditorWindow::pump (100);
    HostedEditorWindow again (plugin->getInstance());
    EXPECT_TRUE (again.isOpen());
}
