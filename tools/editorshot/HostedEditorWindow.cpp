/*
 * Hosts the plug-in's editor as the only child of an undecorated top-level window that follows the
 * editor's size through childBoundsChanged and paints black wherever the editor does not.
 */
#include "HostedEditorWindow.h"

HostedEditorWindow::HostedEditorWindow (juce::AudioPluginInstance& instance, juce::Point<int> position)
{
    setOpaque (true);
    editor.reset (instance.createEditorIfNeeded());

    if (editor != nullptr)
    {
        addAndMakeVisible (*editor);
        // jmax keeps the window at least 1 x 1 even for an editor that reports a zero size.
        setSize (juce::jmax (1, editor->getWidth()), juce::jmax (1, editor->getHeight()));
    }
    else
    {
        setSize (100, 100);
    }

    setTopLeftPosition (position);
    // No title bar or border: the window is the editor's area and nothing else.
    addToDesktop (0);
    setVisible (true);
    toFront (false);
}

HostedEditorWindow::~HostedEditorWindow()
{
    // The editor is detached before it is deleted, so it is never destroyed while still a child.
    if (editor != nullptr)
        removeChildComponent (editor.get());

    editor.reset();
}

unsigned long HostedEditorWindow::getNativeWindow() const
{
    if (auto* peer = getPeer())
        return (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle();

    return 0;
}

void HostedEditorWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void HostedEditorWindow::childBoundsChanged (juce::Component* child)
{
    // The editor is pinned to the window's origin and the window resized to match, whenever the
    // editor's own bounds change.
    if (child == editor.get() && editor != nullptr)
    {
        editor->setTopLeftPosition (0, 0);
        setSize (juce::jmax (1, editor->getWidth()), juce::jmax (1, editor->getHeight()));
    }
}
