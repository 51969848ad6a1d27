/*
 * Builds a button whose caption is painted over a framework text button that serves as its face.
 * For panel, tab and dialog styles, setBoundsAndStyle creates that face, colours and positions it,
 * and registers this object as its listener. A click on the face reaches buttonClicked and then
 * notifyListeners. Dialog buttons leave their bottom two rows uncovered, so a press there goes
 * through this component's own mouseDown and mouseUp and also ends in notifyListeners.
 * paintOverChildren draws the caption last, over the face.
 */
#include "widgets/KyrBut.h"

#include "widgets/QuillonLookAndFeel.h"

KyrBut::KyrBut (const juce::String& captionText, int commandId, int buttonStyle)
    : text (captionText), id (commandId), style (buttonStyle)
{
}

KyrBut::~KyrBut()
{
    if (button != nullptr)
        button->removeListener (this);
}

void KyrBut::setBoundsAndStyle (int x, int y, int width, int height, bool applyBounds)
{
    unscaledBounds = { x, y, width, height };

    // Only these three styles get a face; with any other style the button pointer stays null and
    // no clicks arrive through buttonClicked.
    if (style == panelStyle || style == tabStyle || style == dialogStyle)
    {
        // Each call builds a fresh face, so the old one is unhooked before make_unique replaces
        // and deletes it.
        if (button != nullptr)
            button->removeListener (this);

        button = std::make_unique<juce::TextButton>();
        addAndMakeVisible (*button);
        button->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);

        if (style == dialogStyle)
        {
            button->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff5a6163));
            button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff000000));
            // Taller than the button at the top, two rows short at the bottom: a
            // click on those rows reaches this component itself.
            button->setBounds (0, -5, width, height + 3);
            captionColour = juce::Colour (0xffffffff);
            fontSize = 13.0f;
        }
        else
        {
            button->setColour (juce::TextButton::buttonColourId, juce::Colour (0xffacaaae));
            // Panel and tab faces reach 3 pixels above and below the component, covering all of
            // it, so every click lands on the face.
            button->setBounds (0, -3, width, height + 6);
            captionColour = juce::Colour (0xff000000);
            fontSize = 12.0f;
        }

        button->addListener (this);
    }

    // With applyBounds false the position is still recorded in unscaledBounds, but the component
    // is not moved.
    if (applyBounds)
        setBounds (x, y, width, height);
}

void KyrBut::buttonClicked (juce::Button* clicked)
{
    if (clicked == button.get())
        notifyListeners();
}

void KyrBut::notifyListeners()
{
    // A listener may delete this button (a dialog closing on "OK"); the list stops then.
    listeners.callBackwards (*this, [this] (kyrbutChangeListener& l) { l.kyrbutClicked (this); });
}

void KyrBut::mouseDown (const juce::MouseEvent&)
{
    // Panel and tab buttons rely on their face for press state; every other style tracks its own
    // press on the area the face leaves uncovered.
    if (! hasOwnPressState())
        return;

    pressed = true;
    repaint();
}

void KyrBut::mouseUp (const juce::MouseEvent&)
{
    if (! hasOwnPressState())
        return;

    pressed = false;
    repaint();
    // The release notifies without checking whether the pointer is still inside the button.
    notifyListeners();
}

// Left empty because the child face paints the background.
void KyrBut::paint (juce::Graphics&)
{
}

void KyrBut::paintOverChildren (juce::Graphics& g)
{
    // Styles numbered below panelStyle draw no caption.
    if (style < panelStyle)
        return;

    g.setFont (QuillonLookAndFeel::getArialFont (fontSize));
    g.setColour (captionColour);
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}
