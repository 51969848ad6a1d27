#include "widgets/CorButton.h"

#include "synth/KyrResor.h"
#include "widgets/QuillonLookAndFeel.h"

CorButton::CorButton()
{
    face = KyrResor::loadPicture (faceFile);
    setSize (52, 14);
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}

CorButton::~CorButton() = default;

void CorButton::mouseMove (const juce::MouseEvent& e)
{
    setMouseCursor (e.x < grabStartX ? juce::MouseCursor::NormalCursor : juce::MouseCursor::UpDownResizeCursor);
}

void CorButton::mouseDown (const juce::MouseEvent& e)
{
    // A new grab starts from no offset: a release without any drag asks for the size as it is.
    dx = 0;
    dy = 0;
    dragging = e.x >= grabStartX;

    if (! dragging)
        return;

    pressX = e.x;
    pressY = e.y;
    reason = dragStarted;
    sendChangeMessage();
}

void CorButton::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    // The owner moves the handle with the panel's corner, so handle pixels keep
    // the panel under the mouse.
    dx = e.x - pressX;
    dy = e.y - pressY;
    reason = dragMoved;
    newHeight = baseHeight + dy;
    newWidth = baseWidth - dx;
    sendChangeMessage();
    lastWidth = newWidth;
    lastHeight = newHeight;
}

void CorButton::mouseUp (const juce::MouseEvent&)
{
    if (! dragging)
        return;

    newWidth = baseWidth - dx;
    newHeight = baseHeight + dy;
    reason = dragEnded;
    sendChangeMessage();
}

void CorButton::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff000000));
    g.drawImage (face, 0, 0, 50, 14, 0, 0, face.getWidth(), face.getHeight());
    g.setFont (QuillonLookAndFeel::getArialFont (12.0f));
    g.drawText (juce::String (percent) + "%", 0, 0, 38, 14, juce::Justification::centred, true);
}
