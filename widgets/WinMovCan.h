#pragma once

#include "widgets/WidgetListeners.h"
#include "widgets/winToolListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The small window tools: minimise, full screen and close on the editor's top
    bar (both constructor flags true), or the close tool alone on the librarian
    window (both false). A click is reported to the winToolListener list with
    its command, last added listener first.

    Thread: message thread only.
*/
class WinMovCan : public juce::Component
{
public:
    enum Command
    {
        noCommand = 0,
        minimiseCommand = 120,
        fullScreenCommand = 121,
        closeCommand = 122
    };

    /** Both true: the three tools; anything else: the close tool alone. */
    WinMovCan (bool first, bool second);
    ~WinMovCan() override;

    void addListener (winToolListener* listener) { listeners.add (listener); }

    bool hasThreeTools() const noexcept { return threeTools; }
    int getCommand() const noexcept { return command; }
    int getPressedCommand() const noexcept { return pressedCommand; }
    /** The highlighted tool's command, or 0. */
    int getHighlightedCommand() const noexcept;
    /** The tool under an x of the control in three-tool mode. */
    static int getToolAt (int x) noexcept;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    static constexpr int minEnd = 20;
    static constexpr int closeStart = 37;
    static constexpr const char* stripFile = "window_tools.png";

private:
    void notifyListeners();
    void setHighlight (int toolCommand);

    WidgetListeners<winToolListener> listeners;
    int command = noCommand;
    int pressedCommand = noCommand;
    juce::Image strip;
    bool minimiseHighlighted = false, fullScreenHighlighted = false, closeHighlighted = false;
    bool firstFlag = false, secondFlag = false;
    bool threeTools = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WinMovCan)
};
