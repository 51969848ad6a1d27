/*
 * Shows a popup menu modally and returns the picked id, unless a non-empty chooser installed by
 * setChooser answers in its place.
 */
#include "editor/ModalMenu.h"

#include "synth/ParDes.h"

namespace
{
    ModalMenu::Chooser& installedChooser()
    {
        static ModalMenu::Chooser chooser;
        return chooser;
    }
}

int ModalMenu::show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options)
{
    if (auto& chooser = installedChooser())
        return chooser (menu, options);

    // The look must outlive the nested loop in which the menu runs.
    const auto look = ParDes::getMenuLookAndFeel();
    // A copy takes the look, so the caller's menu keeps its own.
    auto shown = menu;
    shown.setLookAndFeel (look.get());
    return shown.showMenu (options);
}

void ModalMenu::setChooser (Chooser newChooser)
{
    installedChooser() = std::move (newChooser);
}
