#include "plugin/VeltroAudioProcessorEditor.h"

#include "editor/MainComp.h"
#include "plugin/VeltroAudioProcessor.h"

// Every panel scale the window offers fits in the frame with the whole keyboard strip.
static_assert (VeltroAudioProcessorEditor::maximumHeight
               == MainComp::panelHeightForScale (MainComp::maximumPanelScale) + MainComp::keyboardHeight);

VeltroAudioProcessorEditor::VeltroAudioProcessorEditor (VeltroAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner)
{
    mainComp = std::make_unique<MainComp> (&owner);
    addAndMakeVisible (*mainComp);
    mainComp->addChangeListener (this);

    resizeCorner = std::make_unique<juce::ResizableCornerComponent> (this, &constrainer);
    addAndMakeVisible (*resizeCorner);
    constrainer.setSizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    setConstrainer (&constrainer);
    setResizable (true, false);

    // MainComp has sized itself from the saved window layout.
    const auto size = limitedSize (mainComp->getWidth(), mainComp->getHeight());
    setSize (size.x, size.y);
}

VeltroAudioProcessorEditor::~VeltroAudioProcessorEditor()
{
    mainComp->removeChangeListener (this);

    // The last added first: the corner, then the main component, whose
    // destructor saves the window layout and leaves the model.
    resizeCorner.reset();
    mainComp.reset();
}

void VeltroAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void VeltroAudioProcessorEditor::resized()
{
    if (mainComp != nullptr)
        mainComp->setSize (getWidth(), getHeight());

    if (resizeCorner != nullptr)
    {
        resizeCorner->setBounds (getWidth() - cornerSize, getHeight() - cornerSize, cornerSize, cornerSize);
        resizeCorner->toFront (false);
    }
}

void VeltroAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (mainComp != nullptr && source == mainComp.get())
    {
        const auto size = limitedSize (mainComp->getWidth(), mainComp->getHeight());
        setSize (size.x, size.y);

        // Held at a limit the frame keeps its size, and MainComp takes it back.
        if (mainComp->getWidth() != getWidth() || mainComp->getHeight() != getHeight())
            resized();
    }
}

juce::Point<int> VeltroAudioProcessorEditor::limitedSize (int width, int height) noexcept
{
    return { juce::jlimit (minimumWidth, maximumWidth, width), juce::jlimit (minimumHeight, maximumHeight, height) };
}
