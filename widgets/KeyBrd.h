#pragma once

#include "widgets/KeyPlayClass.h"
#include "widgets/KeyPlayListener.h"
#include "widgets/OctaveKeyClass.h"
#include "widgets/PianoPad.h"
#include "widgets/VelIndClass.h"
#include "widgets/WheelCnt.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

/** The performance strip along the bottom of the editor: note-velocity bar,
    pitch and modulation wheels with the octave selector above them, the 65-key
    on-screen piano, and a top bar with the connection status and the
    computer-keyboard player's message line. The top bar (and the message line)
    is a handle that drags the strip up and down; the end of a move sends the
    strip's change message so that its owner can keep the position.

    Octave and velocity live in the model, so a strip built anew shows what the
    last one left. Going away, it stops every note its piano and player hold.

    Thread: message thread only.
*/
class KeyBrd : public juce::Component,
               public juce::ChangeListener,
               public KeyPlayListener,
               public juce::ChangeBroadcaster
{
public:
    static constexpr int defaultHeight = 172;
    static constexpr int topBarHeight = 20;
    static constexpr int minimumTop = 54;
    static constexpr int handleStopWidth = 60;

    explicit KeyBrd (MidiCntrState& model);
    ~KeyBrd() override;

    /** Accepts a scale of at most 1.0 (a larger one keeps the old scale); places the
        strip at x 0, y, width × scale, height × scale and rescales its children. */
    void setScaleAndBounds (float newScale, int x, int y, int width, int height);
    void setStatusText (const juce::String& text);

    float getScale() const noexcept { return scale; }
    const juce::String& getStatusText() const noexcept { return statusText; }
    bool isMoveDragging() const noexcept { return dragging; }

    OctaveKeyClass& getOctaveSelector() noexcept { return *octaveSelector; }
    WheelCnt& getModWheel() noexcept { return *modWheel; }
    WheelCnt& getPitchWheel() noexcept { return *pitchWheel; }
    KeyPlayClass& getKeyPlayer() noexcept { return *keyPlayer; }
    VelIndClass& getVelocityBar() noexcept { return *velocityBar; }
    PianoPad& getPiano() noexcept { return *piano; }

    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    void keyPlayEvent (int) override {}
    void keyPlayMouseDown (int x, int y) override;
    void keyPlayMouseUp (int x, int y) override;
    void keyPlayMouseDrag (int x, int y) override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    static constexpr const char* wheelWellFile = "wheel_well.png";
    static constexpr const char* topBarFile = "keyboard_top_bar.png";

private:
    bool isInTopBar (int y) const noexcept;
    void bringToFront();
    void startMove (int pointerY);
    void moveTo (int pointerY);
    void endMove();

    MidiCntrState& model;
    float scale = 1.0f;
    std::unique_ptr<OctaveKeyClass> octaveSelector;
    std::unique_ptr<WheelCnt> modWheel, pitchWheel;
    juce::String statusText { "OFF-LINE" };
    std::unique_ptr<KeyPlayClass> keyPlayer;
    std::unique_ptr<VelIndClass> velocityBar;
    std::unique_ptr<PianoPad> piano;
    juce::Image wheelWellImage;
    int dragStartY = 0;
    bool dragging = false;
    juce::Image topBarImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyBrd)
};
