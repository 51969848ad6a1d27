#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class VeltroAudioProcessor;

/** The envelope graph of a section: attack, decay, sustain and release drawn as a
    filled polygon, edited by dragging three handles (attack peak, sustain plateau,
    release end). Before each change message it stores a reason; the section reads
    it and the four values in its change callback.

    Thread: message thread only.
*/
class Envel : public juce::Component,
              public juce::ChangeBroadcaster,
              private juce::Timer
{
public:
    enum EnvelChangeReason
    {
        valuesDragged = 1,        // a drag changed at least one value
        editEnded = 66,           // 100 ms after a left-button release
        handleGrabbed = 67,       // the mouse went down on a handle
        enlargeRequested = 100    // right button, or any button below the editing scale
    };

    enum Handle
    {
        noHandle = -1,
        attackPeak = 0,
        sustainPlateau = 1,
        releaseEnd = 2
    };

    /** The processor is kept for the section's sake; the graph itself sends nothing. */
    explicit Envel (VeltroAudioProcessor* processorToKeep);
    ~Envel() override;

    /** Stores all four values (0 attack, 1 decay, 2 sustain, 3 release) as they come. */
    void setValues (int attackValue, int decayValue, int sustainValue, int releaseValue);

    /** Stores one value: which is 0 attack, 1 decay, 2 sustain, 3 release. */
    void setValue (int which, int value);

    /** Recomputes the corners and the scaled polygon. */
    void updatePath();

    /** The handle under a point in scaled pixels: attackPeak, sustainPlateau, releaseEnd or noHandle. */
    int hitTestPoint (int x, int y) const;

    /** Stores the scale the section lays the graph out at and rebuilds the polygon. */
    void setScale (float newScale);

    void setSectionId (int newSectionId) noexcept { sectionId = newSectionId; }
    int getSectionId() const noexcept { return sectionId; }

    int getReason() const noexcept { return reason; }
    int getAttack() const noexcept { return (int) attack; }
    int getDecay() const noexcept { return (int) decay; }
    int getSustain() const noexcept { return (int) sustain; }
    int getRelease() const noexcept { return (int) release; }
    float getScale() const noexcept { return scale; }
    bool isDragging() const noexcept { return dragging; }
    bool isReleaseTimerRunning() const noexcept { return isTimerRunning(); }
    int getGrabbedPoint() const noexcept { return grabbedPoint; }

    /** Corner i (0 to 4) in unscaled pixels. */
    juce::Point<float> getCorner (int i) const { return { pointX[(size_t) i], pointY[(size_t) i] }; }
    const juce::Path& getPath() const noexcept { return path; }

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The 100 ms after a release: reports the end of the edit. */
    void timerCallback() override;

    static constexpr int releaseDelayMs = 100;
    static constexpr const char* backgroundFile = "envelope_background.png";
    static constexpr const char* overlayFile = "envelope_overlay.png";

private:
    void requestEnlargement();
    void clearDragState();

    int reason = 0;
    float attack = 30.0f, decay = 30.0f, sustain = 30.0f, release = 30.0f;
    int sectionId = 0;
    float scale = 1.0f;
    juce::Image backgroundImage;
    juce::Image overlayImage;
    juce::Path path;
    std::array<float, 5> pointX {}, pointY {};
    std::array<float, 4> dragStartValues {};
    float pixelsPerUnit = 0.37795275f; // 48 / 127: 127 units span 48 px
    float graphHeight = 54.0f, graphLeft = 16.0f, graphTop = 16.0f;
    bool dragging = false;
    int grabbedPoint = noHandle;
    int sustainMax = 127, timeMax = 127;
    int dragStartX = 0, dragStartY = 0, lastX = 0, lastY = 0;
    float minScaleForEditing = 0.6f;
    [[maybe_unused]] VeltroAudioProcessor* processor = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Envel)
};
