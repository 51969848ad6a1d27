#include "librarian/Lib_Manager_Win.h"

#include "librarian/Lib_Manager_Comp.h"

Lib_Manager_Win::Lib_Manager_Win (VeltroAudioProcessor* processor)
    : juce::DocumentWindow ({}, juce::Colour (0xff000000), 0, true)
{
    setUsingNativeTitleBar (false);
    setTitleBarHeight (0);
    setResizable (false, false);

    content = new Lib_Manager_Comp (processor);
    setContentOwned (content, true);
    content->setWindow (this);
}

Lib_Manager_Win::~Lib_Manager_Win()
{
    // The content (and with it the library page, which writes the default library) goes first.
    clearContentComponent();
}

void Lib_Manager_Win::showOnTop()
{
    // Clearing first makes setting the flag bring the window to the front again.
    setAlwaysOnTop (false);
    setAlwaysOnTop (true);
    setVisible (true);
    toFront (true);
}
