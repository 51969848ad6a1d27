#include "editor/Global_Container.h"

#include "synth/KyrResor.h"
#include "widgets/QuillonLookAndFeel.h"

Global_Container::Global_Container (MidiCntrState* modelToUse)
    : model (modelToUse)
{
    closeImage = KyrResor::loadPicture ("close_box.png");
    setSize (600, 400);
}

Global_Container::~Global_Container() = default;

void Global_Container::addListener (Global_Listener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

void Global_Container::removeListener (Global_Listener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.removeAllInstancesOf (listener);
}

void Global_Container::mouseDown (const juce::MouseEvent& e)
{
    const auto w = getWidth();

    if (! (e.x > w - 27 && e.x < w - 10 && e.y >= 9 && e.y <= 24))
        return;

    juce::Array<Global_Listener*> copy;

    {
        const juce::ScopedLock sl (listenerLock);
        copy = listeners;
    }

    for (int i = copy.size(); --i >= 0;)
        copy.getUnchecked (i)->globalCommand (GlobalSettingsCloseCode, 0);
}

void Global_Container::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();

    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colour (0xdd000000));
    g.fillRoundedRectangle (area, 10.0f);
    g.setColour (juce::Colour (0xdd457089));
    g.drawRoundedRectangle (area, 10.0f, 3.0f);

    g.setColour (juce::Colours::white);
    g.setFont (QuillonLookAndFeel::getArialFont (12.0f, juce::Font::bold));
    g.drawText ("Global Settings:", 14, 4, 200, 30, juce::Justification::centredLeft, false);

    if (closeImage.isValid())
        g.drawImage (closeImage, getWidth() - 25, 10, 15, 15, 0, 0, closeImage.getWidth(), closeImage.getHeight());
}
