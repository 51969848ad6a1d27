/*
 * Writes the editor description that the slider probe reads. It seeds the layout file at the
 * requested scale under a scratch home, then builds the real processor and its editor. It walks
 * the editor's component tree to collect the editor-relative bounds of each visible leaf control,
 * and writes "editor W H" followed by one "x y w h" line per control. The tally of controls by C++
 * type goes only to standard output; the file holds geometry alone. The seed is written before the
 * editor exists, since the editor sizes itself from it when it opens.
 */
#include "EditorLayoutSeed.h"
#include "ScratchHome.h"
#include "plugin/VeltroAudioProcessor.h"

#include <iostream>
#include <map>
#include <typeinfo>

// Describes the real editor for the slider probe: its size and the bounds of
// every visible control it shows, read from the editor's own component tree.
// A control is a visible component without visible children (a leaf) inside
// the editor's area.
namespace
{
    // Recurses depth-first, passing the editor down unchanged so every rectangle is expressed in
    // the editor's coordinates rather than its parent's. A visible child whose children are all
    // hidden counts as a leaf, so such a container is recorded as one control.
    void collectControls (juce::Component& editor, juce::Component& parent, std::vector<juce::Rectangle<int>>& controls,
                          std::map<std::string, int>& kinds)
    {
        for (auto* child : parent.getChildren())
        {
            if (! child->isVisible())
                continue;

            // getLocalArea maps through every intervening parent: a 30 × 45 child at 10,5 inside a
            // panel at 100,200 becomes 110,205,30,45.
            const auto bounds = editor.getLocalArea (child, child->getLocalBounds());

            // A child lying wholly outside the editor is dropped together with its whole subtree,
            // whatever that subtree holds.
            if (! bounds.intersects (editor.getLocalBounds()))
                continue;

            bool hasVisibleChild = false;

            for (auto* grandChild : child->getChildren())
                hasVisibleChild = hasVisibleChild || grandChild->isVisible();

            if (hasVisibleChild)
            {
                collectControls (editor, *child, controls, kinds);
            }
            else
            {
                controls.push_back (bounds);
                // The type name is compiler-specific and is used only for the console summary,
                // never written to the file.
                ++kinds[typeid (*child).name()];
            }
        }
    }
}

int main (int argc, char* argv[])
{
    if (argc < 2)
    {
        std::cerr << "usage: quillon-editor-layout OUTPUT_FILE [SCALE]\n";
        return 2;
    }

    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    const auto scale = argc > 2 ? juce::String (argv[2]).getFloatValue() : 1.0f;

    ScratchHome home;

    if (! home.isValid() || ! EditorLayoutSeed::write (scale, EditorLayoutSeed::defaultWindowSize (scale)))
    {
        std::cerr << "quillon-editor-layout: cannot prepare a home folder\n";
        return 1;
    }

    // The GUI initialiser comes after seeding and before any component is built, since components
    // need the message manager it sets up.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    std::vector<juce::Rectangle<int>> controls;
    std::map<std::string, int> kinds;
    juce::Point<int> size;
    {
        // The inner scope destroys the editor before the processor, and both before the
        // initialiser; only the size and the plain rectangles leave it.
        VeltroAudioProcessor processor;
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());

        if (editor == nullptr)
        {
            std::cerr << "quillon-editor-layout: the plug-in has no editor\n";
            return 1;
        }

        size = { editor->getWidth(), editor->getHeight() };
        // The editor is both root and parent, so its top-level children are mapped into its own
        // coordinates.
        collectControls (*editor, *editor, controls, kinds);
    }

    juce::String text;
    text << "# the editor at scale " << scale << ": its size, then x y width height of each visible control\n";
    text << "editor " << size.x << " " << size.y << "\n";

    for (const auto& bounds : controls)
        text << bounds.getX() << " " << bounds.getY() << " " << bounds.getWidth() << " " << bounds.getHeight() << "\n";

    if (! output.replaceWithText (text))
    {
        std::cerr << "quillon-editor-layout: cannot write " << output.getFullPathName().toStdString() << '\n';
        return 1;
    }

    std::cout << "editor " << size.x << "x" << size.y << ", " << controls.size() << " controls:";

    // std::map orders the summary by type name.
    for (const auto& [kind, count] : kinds)
        std::cout << ' ' << count << " × " << kind;

    std::cout << std::endl;
    return 0;
}
