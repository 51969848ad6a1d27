#pragma once

#include "editor/AppBar.h"
#include "editor/GroupClass.h"
#include "editor/GroupImg.h"
#include "synth/Bank_Program.h"
#include "widgets/AppSetBarBut.h"
#include "widgets/CorButton.h"
#include "widgets/HorScrollClass.h"
#include "widgets/LCD_Comp.h"
#include "widgets/kyrbutChangeListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>
#include <memory>

class VeltroAudioProcessor;

/** The upper part of the editor window: the 54-pixel top bar (menu button,
    program display, tabs and function buttons, the compact "AB MODE" strip and
    the instrument's name pictures) over the strip of section frames, layer A
    on top of layer B, which scrolls section by section, scales, and shows one
    frame enlarged over a dimmed panel.

    The main component owns it, sets its height and scale, forwards
    parameter-changed and program-loaded events, and handles the function
    buttons, menu button, channel label, program display and size handle.

    Thread: message thread only.
*/
class EditorPanel : public juce::Component,
                    public juce::ChangeListener,
                    public kyrbutChangeListener,
                    public juce::ChangeBroadcaster
{
public:
    static constexpr int numFrames = 20;
    static constexpr int numStripSections = 15;   // 0..14; "AB MODE" (15) lives in the top bar
    static constexpr int topBarHeight = 54;
    static constexpr int layerRowOffset = 320;
    static constexpr int enlargeMilliseconds = 200;

    explicit EditorPanel (VeltroAudioProcessor* processor);
    ~EditorPanel() override;

    /** Starts the visible strip at the target's section; an unknown target does nothing. */
    void scrollToSection (int target);
    void openEnlargedGroup (GroupClass* frame);
    void closeEnlargedGroup();
    void setScale (float scale);
    /** Shows the whole edit buffer (after a program load). */
    void refreshProgram();
    /** Shows one value (after a parameter change); ids without a frame or control do nothing. */
    void showParameterValue (int parameterId, int value, bool force);
    void buildSectionLayout();

    /** The strip x a scroll target starts at, or nothing for an unknown target. */
    static std::optional<int> getScrollOrigin (int target, const std::array<int, numFrames>& sectionX);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void kyrbutClicked (KyrBut* button) override;

    bool isEnlarged() const noexcept { return enlarged; }
    GroupClass* getEnlargedFrame() const noexcept { return enlargedFrame.getComponent(); }
    bool isAnimating() const;

    // The main component reads these children and registers its own listeners on them.
    VeltroAudioProcessor* processor = nullptr;
    std::unique_ptr<AppSetBarBut> menuButton;
    std::unique_ptr<AppBar> appBar;
    std::unique_ptr<juce::ComponentAnimator> animator;
    juce::Image pictureNumber, pictureName;
    std::unique_ptr<LCD_Comp> lcd;
    juce::OwnedArray<GroupClass> groupsA, groupsB;
    std::array<int, numFrames> sectionX {}, sectionYA {}, sectionYB {}, sectionWidth {}, sectionHeight {};
    std::unique_ptr<HorScrollClass> scroller;
    std::unique_ptr<CorButton> cornerButton;
    bool enlarged = false;
    std::unique_ptr<GroupImg> clickCatcher;
    juce::OwnedArray<GroupImg> dimPanels;

    static constexpr const char* pictureNameFile = "logo_name.png";
    static constexpr const char* pictureNumberFile = "logo_number.png";

protected:
    /** The user area of the display that holds the panel; its width decides the enlarged scale. */
    virtual juce::Rectangle<int> getDisplayArea() const;

private:
    /** The program display from a copy of the edit buffer. */
    void showProgramDisplay (const Bank_Program::Record& record, const juce::String& name);

    void placeFrame (GroupClass& frame, int relativeX, int y, int section);

    juce::Component::SafePointer<GroupClass> enlargedFrame;
    int currentTarget = 1;
    int lastLaidOutWidth = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorPanel)
};
