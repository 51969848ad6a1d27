/*
 * Turns one shot into one PNG: run writes the layout file, loads the bundle, opens the editor
 * window, waits for a settled picture, plays each step through playStep, waits again and writes
 * the file, collecting warnings and at most one error in a Result. Every wait runs the message
 * loop in short slices, so the process keeps handling events while the screen is polled. The
 * plug-in and its window live for one shot only, the window inside a nested block so that it is
 * destroyed before the plug-in is released.
 */
#include "EditorShotRunner.h"

#include "EditorLayoutSeed.h"
#include "HostedEditorWindow.h"
#include "HostedPlugin.h"
#include "PictureContent.h"
#include "X11Screen.h"

namespace
{
    // The gap between quick reads while nothing has been painted yet.
    constexpr int pollIntervalMs = 40;
    // The gap between two full reads that must agree before a picture counts as settled.
    constexpr int settleIntervalMs = 250;
    // Long enough for a click's consequences: a 200 ms move of an enlarged
    // section and the repaint timers after it.
    constexpr int afterInputMs = 700;
}

EditorShotRunner::EditorShotRunner (X11Screen& screenToUse, Options optionsToUse)
    : screen (screenToUse), options (std::move (optionsToUse))
{
}

void EditorShotRunner::runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

juce::Rectangle<int> EditorShotRunner::areaOf (X11Screen& screen, const HostedEditorWindow& window)
{
    return screen.getWindowArea (window.getNativeWindow());
}

juce::Image EditorShotRunner::waitForContent (X11Screen& screen, const HostedEditorWindow& window, int timeoutMs)
{
    // Measured on the unsigned millisecond counter; the loop ends on the first check past the
    // deadline, so it can overrun by about one poll interval.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    for (;;)
    {
        // The quick read polls; the full picture is built once there is something to see.
        if (screen.showsContent (areaOf (screen, window)))
        {
            // The area is read again for the capture, since the window may have moved or resized
            // since the quick read; the full check then applies the colour tolerance that
            // showsContent lacks.
            auto picture = screen.capture (areaOf (screen, window));

            if (! PictureContent::isNearlyUniform (picture))
                return picture;
        }

        if (juce::Time::getMillisecondCounter() > deadline)
            return {};

        runMessageLoop (pollIntervalMs);
    }
}

juce::Image EditorShotRunner::waitForSettledPicture (X11Screen& screen, const HostedEditorWindow& window, int timeoutMs)
{
    // One deadline covers both phases: the settling loop gets only what waitForContent left of it.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    auto previous = waitForContent (screen, window, timeoutMs);

    if (! previous.isValid())
        return {};

    for (;;)
    {
        runMessageLoop (settleIntervalMs);
        auto picture = screen.capture (areaOf (screen, window));

        // A picture still changing after the time is taken as it stands: an
        // editor may animate for good (a blinking caret, a meter).
        if (PictureContent::haveSamePixels (picture, previous) || juce::Time::getMillisecondCounter() > deadline)
            return PictureContent::isNearlyUniform (picture) ? juce::Image() : picture;

        // Each read is compared with the one just before it, not with the first, so a picture
        // counts as settled once it has stopped changing for one interval.
        previous = picture;
    }
}

bool EditorShotRunner::playStep (const EditorShot::Step& step, const HostedEditorWindow& window, Result& result)
{
    // A wait needs neither the window nor XTest, so it is played even where input cannot be.
    if (step.kind == EditorShot::Step::Kind::wait)
    {
        runMessageLoop (step.milliseconds);
        return true;
    }

    const auto area = areaOf (screen, window);
    const auto local = area.withZeroOrigin();

    // Both ends are checked in window coordinates, where the right and bottom edges lie outside:
    // in an 800x600 window, x 799 is inside and x 800 is not.
    if (! local.contains (step.from) || ! local.contains (step.to))
    {
        const auto message = "step \"" + step.text + "\" lies outside the " + juce::String (area.getWidth()) + "x"
                             + juce::String (area.getHeight()) + " window: skipped";

        if (options.strict)
        {
            result.error = message;
            return false;
        }

        result.warnings.add (message);
        return true;
    }

    // Checked per pointer step, so a shot made only of waits still runs without XTest.
    if (! screen.canPlayInput())
    {
        result.error = "the X server has no XTest extension: input cannot be played";
        return false;
    }

    // Window coordinates become screen coordinates by adding the window's origin: a window at
    // 100,50 and a step at 20,30 put the pointer at 120,80. The short pauses let the editor see
    // the move before the press, and the press before any motion.
    screen.movePointer (area.getPosition() + step.from);
    runMessageLoop (60);
    screen.pressButton (step.button, true);
    runMessageLoop (60);

    if (step.kind == EditorShot::Step::Kind::drag)
    {
        // A drag moves in ten even steps so the editor receives intermediate motion; with integer
        // division a drag from 0,0 to 95,0 passes 9,0 then 19,0 and ends exactly on 95,0 at i =
        // 10.
        constexpr int moves = 10;

        for (int i = 1; i <= moves; ++i)
        {
            const auto point = step.from + (step.to - step.from) * i / moves;
            screen.movePointer (area.getPosition() + point);
            runMessageLoop (30);
        }
    }

    screen.pressButton (step.button, false);
    runMessageLoop (afterInputMs);
    return true;
}

EditorShotRunner::Result EditorShotRunner::run (const EditorShot& shot)
{
    Result result;

    // Written before the bundle is loaded afresh, so every shot starts from its own scale and
    // window size.
    if (! EditorLayoutSeed::write (shot.scale, shot.windowSize))
    {
        result.error = "cannot write the window layout file " + EditorLayoutSeed::getLayoutFile().getFullPathName();
        return result;
    }

    juce::String loadError;
    auto plugin = HostedPlugin::load (options.bundle, loadError);

    if (plugin == nullptr)
    {
        result.error = "cannot load " + options.bundle.getFullPathName() + ": " + loadError;
        return result;
    }

    {
        // Declared after the plug-in and scoped, so the editor closes before the plug-in is
        // released; an early return inside the block also destroys the window first.
        HostedEditorWindow window (plugin->getInstance(), options.windowPosition);

        if (! window.hasEditor())
        {
            result.error = "the plug-in opened no editor";
            return result;
        }

        const auto opened = waitForSettledPicture (screen, window, options.paintTimeoutMs);

        if (! opened.isValid())
        {
            result.error = "the editor window stayed one flat colour: nothing of the plug-in was painted";
            return result;
        }

        for (const auto& step : shot.steps)
            if (! playStep (step, window, result))
                return result;

        // The pointer leaves the window so that no hover state is pictured.
        if (! shot.steps.empty() && screen.canPlayInput())
            screen.movePointer (screen.getScreenBounds().getBottomRight() - juce::Point<int> (1, 1));

        // Without steps the picture taken on opening is kept, with no second wait.
        const auto picture = shot.steps.empty() ? opened : waitForSettledPicture (screen, window, options.paintTimeoutMs);

        if (! picture.isValid())
        {
            result.error = "the editor window turned one flat colour after the shot's input";
            return result;
        }

        // Compared with the picture on opening, so input whose effect was undone again also counts
        // as no change.
        if (! shot.steps.empty() && PictureContent::haveSamePixels (picture, opened))
        {
            const juce::String message ("the shot's input changed nothing in the window");

            if (options.strict)
            {
                result.error = message;
                return result;
            }

            result.warnings.add (message);
        }

        // Read after the input, so a window that the input resized is reported at its final size.
        result.area = areaOf (screen, window);

        if (! screen.getScreenBounds().contains (result.area))
            result.warnings.add ("the window reaches past the screen: only its visible part is pictured");

        result.picture = options.outputFolder.getChildFile (shot.name + ".png");
        // JUCE's FileOutputStream writes after the end of an existing file, so an old picture of
        // the same name is removed first.
        result.picture.deleteFile();
        juce::FileOutputStream out (result.picture);
        juce::PNGImageFormat png;

        if (! out.openedOk() || ! png.writeImageToStream (picture, out))
        {
            result.error = "cannot write " + result.picture.getFullPathName();
            return result;
        }
    }

    // Let the plug-in finish closing its window before it is unloaded.
    runMessageLoop (100);
    plugin->getInstance().releaseResources();
    plugin.reset();
    result.ok = true;
    return result;
}
