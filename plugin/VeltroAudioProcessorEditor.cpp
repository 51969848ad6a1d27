#include "plugin/VeltroAudioProcessorEditor.h"

#include "plugin/VeltroAudioProcessor.h"

VeltroAudioProcessorEditor::VeltroAudioProcessorEditor (VeltroAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner)
{
    resizeCorner = std::make_unique<juce::ResizableCornerComponent> (this, &constrainer);
    addAndMakeVisible (*resizeCorner);
    constrainer.setSizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    setSize (960, 600);
}

VeltroAudioProcessorEditor::~VeltroAudioProcessorEditor() = default;

void VeltroAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void VeltroAudioProcessorEditor::resized()
{
    resizeCorner->setBounds (getWidth() - cornerSize, getHeight() - cornerSize, cornerSize, cornerSize);
}
