#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The editor of a hosted plug-in in a top-level window on the (virtual) X
    display, as a DAW shows it: opened through the VST3 hosting path, with its
    pixels read back from the screen and the user's mouse played through the X
    server, since the plug-in draws into a window of its own.

    Message thread only. */
class HostedEditorWindow
{
public:
    /** Opens the editor and runs the message loop for settleMs so it can paint. */
    HostedEditorWindow (juce::AudioPluginInstance& instance, juce::Point<int> topLeft = { 0, 0 }, int settleMs = 400);
    ~HostedEditorWindow();

    bool isOpen() const noexcept { return editor != nullptr; }
    juce::AudioProcessorEditor* getEditor() const noexcept { return editor.get(); }
    void close();

    /** Runs the message loop for a while, so both sides paint and answer. */
    static void pump (int milliseconds);

    /** The window's pixels as the screen shows them. */
    juce::Image grab() const;
    /** A press and release at a position of the editor, through the X server. */
    void click (juce::Point<int> position, bool rightButton = false) const;
    static bool isDisplayAvailable();

    /** The position of an editor point on the screen (message thread). */
    juce::Point<int> toScreen (juce::Point<int> position) const;

    /** The user's hand while the plug-in runs a nested loop (a popup): from another
        thread, with a connection of its own, after a delay. */
    static void pressOnScreen (juce::Point<int> screenPosition, bool rightButton = false);
    static void dragOnScreen (juce::Point<int> from, juce::Point<int> to);
    static void pressKey (const char* keyName);
    /** Any thread: the screen's pixels in an area. */
    static juce::Image grabScreen (juce::Rectangle<int> area);

    /** Runs the message loop until a block in the middle of the window shows
        anything but black; false when that does not happen within the time. */
    bool waitUntilPainted (int timeoutMs = 5000) const;

private:
    juce::AudioPluginInstance& instance;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
