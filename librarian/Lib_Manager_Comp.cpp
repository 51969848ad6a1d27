/*
 * Hosts the librarian window's content: a title strip that drags the window, two tabs that swap
 * between a preset-bank page and a library page, a close tool, an optional keyboard-player strip
 * that works as a second drag handle, and a status line that shows tab tips. Each page is built
 * the first time its tab is chosen, then hidden and moved off-screen rather than destroyed when
 * the other tab is chosen. Drags from the title strip and from the player strip both end in
 * moveWindow, which only works once setWindow has been called. The close tool, and DONE on either
 * page, reach the close tool's own mouse-up handling.
 */
#include "librarian/Lib_Manager_Comp.h"

#include "librarian/LibClass.h"
#include "librarian/Lib_Manager_Win.h"
#include "librarian/Plugin_Bank.h"
#include "plugin/VeltroAudioProcessor.h"

Lib_Manager_Comp::Lib_Manager_Comp (VeltroAudioProcessor* processorToUse)
    : processor (processorToUse)
{
    tabs.push_back (std::make_unique<LibBut> ("PRESET BANK", LibBut::presetBankTabId, 12.0f));
    tabs.push_back (std::make_unique<LibBut> ("LIBRARY", LibBut::libraryTabId, 12.0f));
    tabs[0]->tooltip = "The plug-in's preset bank: the host's programs";
    tabs[1]->tooltip = "The program library";

    for (auto& tab : tabs)
    {
        addAndMakeVisible (*tab);
        tab->addListener (this);
    }

    closeButton = std::make_unique<WinMovCan> (false, false);
    addAndMakeVisible (*closeButton);

    // Every child that resized() places exists before the first layout.
    if (processor != nullptr)
    {
        // The strip exists only when a processor was given, so a component built without one has
        // no drag strip and getDragStrip must not be called on it.
        dragStrip = std::make_unique<KeyPlayClass> (processor->getSynthState(), KeyPlayClass::librarianMode);
        addAndMakeVisible (*dragStrip);
        dragStrip->addListener (this);
        dragStrip->setMouseCursor (juce::MouseCursor::DraggingHandCursor);
        dragStrip->setColours (juce::Colour (0x000a0a0a), juce::Colour (0xffffffff));
        // These fixed bounds put the strip inside the dark title band that paint draws from y 4 to
        // 24, and resized never moves it.
        dragStrip->setBounds (100, 4, 200, 20);
    }

    // The label is created before setSize below, because setSize triggers resized, which uses
    // statusLabel without a null check.
    statusLabel = std::make_unique<juce::Label>();
    statusLabel->setFont (juce::Font (15.0f));
    statusLabel->setJustificationType (juce::Justification::centredLeft);
    statusLabel->setEditable (false);
    statusLabel->setColour (juce::Label::textColourId, juce::Colour (0xffcebdbd));
    statusLabel->setSize (400, 24);
    addAndMakeVisible (*statusLabel);

    setSize (500, 620);
    // The window opens on the first tab's page, chosen through the tab's own click notification
    // rather than a direct call.
    tabs[0]->notifyClicked();
}

Lib_Manager_Comp::~Lib_Manager_Comp()
{
    // The library page writes the default library as it goes.
    tabs.clear();
    // The explicit resets fix the teardown order instead of leaving it to member declaration
    // order.
    libraryPage.reset();
    presetPage.reset();
}

//==============================================================================
void Lib_Manager_Comp::showPresetBank()
{
    if (libraryPage != nullptr)
    {
        // The hidden page is also parked off-screen, because resized only lays out visible pages
        // and leaves this one where it is put here.
        libraryPage->setBounds (-1000, -1000, 20, 20);
        libraryPage->setVisible (false);
    }

    pageName = "PRESET BANK";

    if (presetPage == nullptr)
    {
        presetPage = std::make_unique<Plugin_Bank> (processor);
        addAndMakeVisible (*presetPage);
        presetPage->getButton (Plugin_Bank::doneButton).addListener (this);
    }

    if (processor != nullptr)
    {
        // The host's current program, shown selected and in view.
        const auto slot = processor->getCurrentProgram();
        // The page's list selection follows the host's current program each time this tab is
        // shown, not only when the page is first built.
        presetPage->getList().setSelectedRow (slot);
        presetPage->updateButtons();
    }

    presetPage->setVisible (true);
    resized();
    repaint();
}

void Lib_Manager_Comp::showLibrary()
{
    if (presetPage != nullptr)
    {
        presetPage->setBounds (-1000, -1000, 20, 20);
        presetPage->setVisible (false);
    }

    pageName = "LIBRARY";

    if (libraryPage == nullptr)
    {
        libraryPage = std::make_unique<LibClass> (processor);
        addAndMakeVisible (*libraryPage);
        libraryPage->getButton (LibClass::doneButton).addListener (this);
        // The default library is loaded only when the page is first created, so switching tabs
        // later keeps any unsaved state the page holds.
        libraryPage->loadDefaultLibrary();
    }

    libraryPage->setVisible (true);
    resized();
    repaint();
}

void Lib_Manager_Comp::close()
{
    // Exactly as a click on the close tool: its listeners hide the window.
    const auto now = juce::Time::getCurrentTime();
    // The synthetic release is placed at the close tool's origin, with the tool as both event
    // component and originator and a click count of one.
    const juce::MouseEvent release (juce::Desktop::getInstance().getMainMouseSource(), {}, juce::ModifierKeys(),
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                    juce::MouseInputSource::defaultTiltY, closeButton.get(), closeButton.get(), now, {}, now, 1, false);
    closeButton->mouseUp (release);
}

//==============================================================================
void Lib_Manager_Comp::libButClicked (LibBut*, int buttonId)
{
    // Both pages' DONE buttons send doneId, so either one closes the window.
    switch (buttonId)
    {
        case LibBut::doneId:          close(); break;
        case LibBut::libraryTabId:    showLibrary(); break;
        case LibBut::presetBankTabId: showPresetBank(); break;
        default: break;
    }
}

void Lib_Manager_Comp::libButEntered (LibBut* button, int)
{
    if (button != nullptr)
        statusLabel->setText (button->tooltip, juce::dontSendNotification);
}

void Lib_Manager_Comp::libButExited (LibBut*, int)
{
    statusLabel->setText ({}, juce::dontSendNotification);
}

void Lib_Manager_Comp::keyPlayMouseDown (int x, int y)
{
    // Only the differences between dragX and dragStartX (and Y) are used, so these positions need
    // only share one coordinate frame with the later drag positions.
    dragStartX = x;
    dragStartY = y;
    dragging = true;
}

void Lib_Manager_Comp::keyPlayMouseDrag (int x, int y)
{
    dragX = x;
    dragY = y;
    moveWindow();
}

void Lib_Manager_Comp::mouseMove (const juce::MouseEvent& e)
{
    // The hand cursor marks the band that mouseDown accepts as a drag handle, the top
    // titleStripHeight (20) pixels.
    setMouseCursor (e.y < titleStripHeight ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::NormalCursor);
}

void Lib_Manager_Comp::mouseDown (const juce::MouseEvent& e)
{
    dragStartX = e.x;
    dragStartY = e.y;
    // A press at y 25 sets dragging to false, so the drags that follow it do not move the window.
    dragging = e.y < titleStripHeight;
}

void Lib_Manager_Comp::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    dragX = e.x;
    dragY = e.y;
    moveWindow();
}

void Lib_Manager_Comp::moveWindow()
{
    // Positions are in this component's coordinates, which move with the window:
    // the point under the mouse stays under it.
    if (window == nullptr)
        return;

    // Example: a press at (50, 10) followed by a drag to (60, 12) moves the window by (10, 2).
    // Because the component moves with the window, the next event reads about (50, 10) again, so
    // the offsets never add up.
    window->setTopLeftPosition (window->getX() + dragX - dragStartX, window->getY() + dragY - dragStartY);
}

//==============================================================================
void Lib_Manager_Comp::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    closeButton->setBounds (w - 20, 6, 18, 22);

    // For the default 500 by 620 size, a page fills y 50 to 578, below the tabs and above the
    // status line.
    if (presetPage != nullptr && presetPage->isVisible())
        presetPage->setBounds (0, 50, w, h - 92);

    if (libraryPage != nullptr && libraryPage->isVisible())
        libraryPage->setBounds (0, 50, w, h - 92);

    tabs[0]->setTopLeft (20, 22);
    tabs[1]->setTopLeft (130, 22);
    // At the default width of 500 the label starts at x 100 and covers y 590 to 614.
    statusLabel->setBounds (w - 400, h - 30, 400, 24);
}

void Lib_Manager_Comp::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff373535));
    g.setColour (juce::Colour (0xff0a0a0a));
    g.fillRect (0, 4, getWidth(), 20);
    g.setColour (juce::Colour (0xffede9e9));
    g.setFont (juce::Font (15.0f));
    g.drawText ("PROPHET 12 : " + pageName, juce::Rectangle<int> (0, 4, getWidth(), 20), juce::Justification::centred, true);
}
