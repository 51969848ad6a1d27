#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The pictures that several widgets share, one set per plug-in instance
    (held by the synth model, so they outlive the editor): the keyboard strip's
    background and keys, the 61-frame knob film strip and its three plates.
    Also the one way any widget loads a picture from the program's embedded
    PNG data, through the framework's image cache.

    Only images and drawing with a Graphics: it is never shown, so it is no
    component. Thread: message thread only (loading and drawing).
*/
class KyrResor
{
public:
    static constexpr int numKnobFrames = 61;
    static constexpr int knobFrameSize = 56;
    static constexpr int numKnobStyles = 3;

    KyrResor();
    ~KyrResor();

    /** Loads the film strip and the three knob plates (again from the cache when already decoded). */
    void loadKnobImages();

    /** Plate (style 0..2, none for others), shadow and film-strip frame of a knob
        whose control is w pixels wide unscaled, at scale s. */
    void drawKnob (juce::Graphics& g, int w, int frame, int style, float s) const;
    void drawWhiteKey (juce::Graphics& g, float s, bool pressed) const;
    void drawBlackKey (juce::Graphics& g, float s, bool pressed) const;

    /** Left edge of a frame in the film strip; the pitch is 60 pixels, one
        less after frames 6, 18, 30, 42 and 54. Frames outside 0..60 are clamped. */
    static int getFrameSourceX (int frame) noexcept;

    /** A picture of the embedded data by its file name ("knob_strip.png"),
        decoded once through the image cache; a null image when there is none. */
    static juce::Image loadPicture (const char* fileName);
    /** File names of every embedded picture. */
    static juce::StringArray getPictureFileNames();

    const juce::Image& getKeyboardBackground() const noexcept { return keyboardBackground; }
    const juce::Image& getWhiteKey (bool pressed) const noexcept { return pressed ? whiteKeyDown : whiteKeyUp; }
    const juce::Image& getBlackKey (bool pressed) const noexcept { return pressed ? blackKeyDown : blackKeyUp; }
    const juce::Image& getKnobStrip() const noexcept { return knobStrip; }
    const juce::Image& getKnobBackground (int style) const noexcept;

    // Picture files of this class.
    static constexpr const char* keyboardBackgroundFile = "keyboard_background.png";
    static constexpr const char* whiteKeyUpFile = "key_white_up.png";
    static constexpr const char* whiteKeyDownFile = "key_white_down.png";
    static constexpr const char* blackKeyUpFile = "key_black_up.png";
    static constexpr const char* blackKeyDownFile = "key_black_down.png";
    static constexpr const char* knobStripFile = "knob_strip.png";
    static constexpr std::array<const char*, numKnobStyles> knobBackgroundFiles { "knob_plate_0.png",
                                                                                  "knob_plate_1.png",
                                                                                  "knob_plate_2.png" };

private:
    juce::Image keyboardBackground;
    juce::Image whiteKeyUp;
    juce::Image whiteKeyDown;
    juce::Image blackKeyUp;
    juce::Image blackKeyDown;
    juce::Image knobStrip;
    std::array<juce::Image, numKnobStyles> knobBackground;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KyrResor)
};
