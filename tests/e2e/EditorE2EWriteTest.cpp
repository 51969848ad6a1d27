#include "EditorLayoutSeed.h"
#include "EditorShotRunner.h"
#include "HostedEditorWindow.h"
#include "HostedPlugin.h"
#include "HostedState.h"
#include "PictureContent.h"
#include "ScratchHome.h"
#include "X11Screen.h"

#include <gtest/gtest.h>

// The write dialog as a DAW shows it: the built bundle through the VST3 hosting
// path, clicked through the X server in the window that shows the panel and the
// whole keyboard strip, where the dialog's buttons lie over the strip.
namespace
{
    bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > deadline)
                return false;

            EditorShotRunner::runMessageLoop (20);
        }

        return true;
    }

    void click (X11Screen& screen, juce::Point<int> position)
    {
        screen.movePointer (position);
        EditorShotRunner::runMessageLoop (60);
        screen.pressButton (1, true);
        EditorShotRunner::runMessageLoop (40);
        screen.pressButton (1, false);
    }
}

TEST (EditorE2E, WriteClickedOverTheKeyboardStripWritesTheProgram)
{
    X11Screen screen;
    ASSERT_TRUE (screen.isOpen()) << "needs an X display";
    ASSERT_TRUE (screen.canPlayInput()) << "needs the XTest extension";

    // 1200 x 882 at scale 1: the strip lies from y 710 to the bottom, the dialog's WRITE at y 846.
    ScratchHome home;
    ASSERT_TRUE (EditorLayoutSeed::write (1.0f, { 1200, 882 }));
    const juce::Rectangle<int> topBarWrite (267 + 6 * 46, 3, 46, 16);
    const juce::Rectangle<int> dialogWrite (582, 54 + 792, 70, 18);

    juce::String error;
    auto plugin = HostedPlugin::load (juce::File (QUILLON_BUNDLE_PATH), error);
    ASSERT_NE (plugin, nullptr) << error;
    auto& instance = plugin->getInstance();
    auto& programNumber = *instance.getParameters()[618];

    // The host's program 6 gets a name of its own, through the state the host restores.
    const juce::String name ("Written By Click");
    {
        const auto state = plugin->saveState();
        auto chunk = HostedState::componentStateOf (state);
        ASSERT_GE (chunk.getSize(), HostedState::bankChunkSize);
        const auto nameAt = HostedState::slotsOffset + 5 * HostedState::slotSize + HostedState::nameOffset;
        chunk.copyFrom (name.toRawUTF8(), (int) nameAt, (size_t) name.length());
        plugin->restoreState (HostedState::withComponentState (state, chunk));
    }

    // U1 P3 becomes the current program, the write dialog's destination; the edit
    // buffer then takes the renamed program.
    programNumber.setValueNotifyingHost (2.0f / 791.0f);
    const auto before = programNumber.getCurrentValueAsText();
    ASSERT_TRUE (before.startsWith ("U 1: P 3 ")) << before;
    instance.setCurrentProgram (5);
    ASSERT_NE (before, "U 1: P 3 " + name) << "the write must change what the slot holds";

    {
        HostedEditorWindow window (instance, { 0, 0 });
        ASSERT_TRUE (window.hasEditor());
        const auto opened = EditorShotRunner::waitForSettledPicture (screen, window, 20000);
        ASSERT_TRUE (opened.isValid());
        const auto area = EditorShotRunner::areaOf (screen, window);
        ASSERT_EQ (area.getHeight(), 882);

        // The dialog opens: where the strip's keys were, its WRITE button is drawn.
        click (screen, area.getPosition() + topBarWrite.getCentre());
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    const auto now = screen.capture (dialogWrite + area.getPosition());
                                    return ! PictureContent::haveSamePixels (now, opened.getClippedImage (dialogWrite));
                                },
                                10000))
            << "the write dialog did not open";
        ASSERT_TRUE (EditorShotRunner::waitForSettledPicture (screen, window, 10000).isValid());

        click (screen, area.getPosition() + dialogWrite.getCentre());
        EXPECT_TRUE (pumpUntil ([&] { return programNumber.getCurrentValueAsText() == "U 1: P 3 " + name; }, 10000))
            << "the slot holds " << programNumber.getCurrentValueAsText();
    }

    EditorShotRunner::runMessageLoop (100);
    instance.releaseResources();
}
