#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** One picture of the editor: its file name, the user-interface scale and
    window size the editor opens with, and the input played before the picture
    is taken. Written on the command line as
        NAME,scale=S[,size=WxH][,steps=STEP+STEP...]
    with the steps banks, midi, write, globals, section (EditorClickTable), left:X:Y, right:X:Y,
    drag:X1:Y1:X2:Y2 (left button) and wait:MS, in window coordinates.
    Any thread. */
class EditorShot
{
public:
    struct Step
    {
        enum class Kind
        {
            press,
            drag,
            wait
        };

        Kind kind = Kind::wait;
        int button = 1;
        juce::Point<int> from, to;
        int milliseconds = 0;
        juce::String text;
    };

    juce::String name;
    float scale = 1.0f;
    /** The window size written to the layout file. */
    juce::Point<int> windowSize;
    std::vector<Step> steps;

    /** False, with the reason in error, for a malformed shot. */
    static bool parse (const juce::String& text, EditorShot& shot, juce::String& error);

    /** The pictures CI shows: scales 1 and 1.5, then the bank browser, the MIDI
        set-up and an enlarged section, each once at scale 1, then the write dialog
        and the global settings page in the 1200 x 882 window and at scale 0.6. */
    static std::vector<EditorShot> standardShots();

    static constexpr float minimumScale = 0.1f;
    static constexpr float maximumScale = 1.5f;
};
