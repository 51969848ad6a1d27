#pragma once

#include "EditorShot.h"

#include <juce_audio_processors/juce_audio_processors.h>

class HostedEditorWindow;
class X11Screen;

/** Takes pictures of a plug-in's editor: for each shot it writes the layout
    file, loads the bundle afresh, opens the editor in a top-level window,
    waits until the plug-in has painted, plays the shot's input, and reads the
    window's pixels back from the X server into a PNG. A picture that is
    (nearly) one flat colour is a failed capture.
    Message thread only; runs the message loop while it waits. */
class EditorShotRunner
{
public:
    struct Options
    {
        juce::File bundle;
        juce::File outputFolder;
        /** Input that is skipped or changes nothing fails the shot (else a warning). */
        bool strict = false;
        int paintTimeoutMs = 20000;
        juce::Point<int> windowPosition;
    };

    struct Result
    {
        bool ok = false;
        juce::File picture;
        juce::Rectangle<int> area;
        juce::StringArray warnings;
        juce::String error;
    };

    EditorShotRunner (X11Screen& screenToUse, Options optionsToUse);

    Result run (const EditorShot& shot);

    /** Runs the message loop until the window shows more than one flat colour,
        then until two reads in a row agree; returns the last read. An invalid
        image when the time runs out with nothing painted. */
    static juce::Image waitForSettledPicture (X11Screen& screen, const HostedEditorWindow& window, int timeoutMs);
    /** Runs the message loop until the window shows more than one flat colour;
        returns that first read, or an invalid image when the time runs out. */
    static juce::Image waitForContent (X11Screen& screen, const HostedEditorWindow& window, int timeoutMs);

    static juce::Rectangle<int> areaOf (X11Screen& screen, const HostedEditorWindow& window);
    static void runMessageLoop (int milliseconds);

private:
    bool playStep (const EditorShot::Step& step, const HostedEditorWindow& window, Result& result);

    X11Screen& screen;
    Options options;
};
