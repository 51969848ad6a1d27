/*
 * Drives the window tools: mouse moves set at most one highlight flag, a press records the tool
 * under the pointer, and a release reports a command to the listeners. In three-tool mode the tool
 * comes from x, and the release must land inside the control on the pressed tool. In close-only
 * mode every position maps to close. paint draws the tools from one strip and overlays the
 * highlighted tool from its second row.
 */
#include "widgets/WinMovCan.h"

#include "synth/KyrResor.h"

WinMovCan::WinMovCan (bool first, bool second)
    : firstFlag (first), secondFlag (second), threeTools (first && second)
{
    strip = KyrResor::loadPicture (stripFile);
    setSize (threeTools ? 54 : 17, 30);
}

WinMovCan::~WinMovCan() = default;

int WinMovCan::getToolAt (int x) noexcept
{
    // Example: x 19 is minimise, 20 to 37 is full screen, and 38 and up is close.
    if (x < minEnd)
        return minimiseCommand;

    if (x > closeStart)
        return closeCommand;

    return fullScreenCommand;
}

int WinMovCan::getHighlightedCommand() const noexcept
{
    if (minimiseHighlighted)
        return minimiseCommand;

    if (fullScreenHighlighted)
        return fullScreenCommand;

    return closeHighlighted ? closeCommand : noCommand;
}

void WinMovCan::setHighlight (int toolCommand)
{
    // Skips the repaint when the highlight already matches; noCommand clears all three flags.
    if (getHighlightedCommand() == toolCommand)
        return;

    minimiseHighlighted = toolCommand == minimiseCommand;
    fullScreenHighlighted = toolCommand == fullScreenCommand;
    closeHighlighted = toolCommand == closeCommand;
    repaint();
}

void WinMovCan::mouseMove (const juce::MouseEvent& e)
{
    setHighlight (threeTools ? getToolAt (e.x) : closeCommand);
}

void WinMovCan::mouseExit (const juce::MouseEvent&)
{
    minimiseHighlighted = fullScreenHighlighted = closeHighlighted = false;
    repaint();
}

void WinMovCan::mouseDown (const juce::MouseEvent& e)
{
    pressedCommand = threeTools ? getToolAt (e.x) : closeCommand;
}

void WinMovCan::mouseUp (const juce::MouseEvent& e)
{
    if (! threeTools)
    {
        command = closeCommand;
        notifyListeners();
        return;
    }

    if (e.x < 0 || e.x > getWidth() || e.y < 0 || e.y > getHeight())
        return;

    command = getToolAt (e.x);

    // Pressing one tool and releasing on another does nothing.
    if (command == pressedCommand)
        notifyListeners();
}

void WinMovCan::notifyListeners()
{
    // Closing the window deletes this control from inside the listener call.
    const auto sentCommand = command;
    // Listeners are called last added first, and the walk stops if one of them deletes this
    // control.
    listeners.callBackwards (*this, [this, sentCommand] (winToolListener& l) { l.winToolCommand (this, sentCommand); });
}

void WinMovCan::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff000000));

    if (! threeTools)
    {
        // With the close tool alone, its face is taken from source x 36 of the strip.
        g.drawImage (strip, 0, 0, 17, 15, 36, 0, 17, 15);
        return;
    }

    g.drawImage (strip, 0, 0, 54, 15, 0, 0, 54, 15);

    if (minimiseHighlighted)
        g.drawImage (strip, 0, 0, 20, 16, 0, 16, 20, 16);
    else if (fullScreenHighlighted)
        g.drawImage (strip, 20, 0, 15, 16, 20, 16, 15, 16);
    else if (closeHighlighted)
        g.drawImage (strip, 37, 0, 17, 16, 37, 16, 17, 16);
}
