/*
 * A 36-pixel-square button drawn as three grey bars that stores menuReason on any mouse release
 * and broadcasts a change.
 */
#include "widgets/AppSetBarBut.h"

AppSetBarBut::AppSetBarBut (MidiCntrState* modelToKeep)
    : model (modelToKeep)
{
    juce::ignoreUnused (model);
    setSize (36, 36);
}

AppSetBarBut::~AppSetBarBut() = default;

void AppSetBarBut::mouseUp (const juce::MouseEvent&)
{
    // The reason is stored before the broadcast, so the listener reads it through getReason.
    reason = menuReason;
    sendChangeMessage();
}

void AppSetBarBut::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff999999));

    for (auto y : { 8, 14, 20 })
        g.fillRect (8, y, 20, 3);
}
