#include "MidiLinkFixture.h"

#include "editor/EditorPanel.h"
#include "editor/Global_Container.h"
#include "editor/MainComp.h"
#include "storage/WindowLayoutFile.h"
#include "widgets/KeyBrd.h"
#include "widgets/ProgBar.h"

#include <gtest/gtest.h>

#include <typeinfo>

// Every control of every overlay takes a click at every window size and panel
// scale the editor allows: the keyboard strip, the bank browser and later layouts
// never come in front of an open overlay, and a dialog larger than the window
// scrolls instead of being cut off.
namespace
{
    struct Window
    {
        int width, height;
        float scale;
    };

    // The default window, the window that shows panel and strip at scale 1, and the
    // smallest window the editor frame allows; each at the smallest usual, the
    // default and the largest panel scale.
    std::vector<Window> windowsToTry()
    {
        std::vector<Window> windows;

        for (const auto size : { juce::Point<int> { 1200, 730 }, juce::Point<int> { 1200, 882 }, juce::Point<int> { 454, 298 } })
            for (const auto scale : { 0.6f, 1.0f, 1.5f })
                windows.push_back ({ size.x, size.y, scale });

        return windows;
    }

    // One control of an open overlay: the area a click aims at (in the control's own
    // coordinates); the click must reach the control or one of its parts.
    struct Target
    {
        juce::String name;
        juce::Component* component;
        juce::Rectangle<int> area;
    };

    Target whole (const juce::String& name, juce::Component& component)
    {
        return { name, &component, component.getLocalBounds() };
    }

    // A box that closes on a click anywhere: its middle.
    Target middleOf (const juce::String& name, juce::Component& component, juce::Rectangle<int> box)
    {
        return { name, &component, box.withSizeKeepingCentre (40, 20) };
    }

    juce::String describe (const juce::Component* component)
    {
        return component == nullptr ? juce::String ("nothing") : juce::String (typeid (*component).name());
    }
}

class OverlayReach : public MidiLinkFixture
{
protected:
    void SetUp() override
    {
        // No port open: the connection check ends "NOT CONNECTED!" and a receive waits.
        processor = std::make_unique<VeltroAudioProcessor>();
    }

    void TearDown() override { main.reset(); }

    MainComp& openWindow (const Window& window)
    {
        WindowLayoutFile::Layout layout;
        layout.mainBounds = { 0, 0, window.width, window.height };
        layout.panelScale = window.scale;
        layout.keyboardScale = 1.0f;
        layout.keyboardBounds = { 0, 0, window.width, MainComp::keyboardHeight };
        EXPECT_TRUE (WindowLayoutFile::save (dataFolder.plugSettings ("pro12ltwh.dat"), layout));

        main.reset();
        main = std::make_unique<MainComp> (processor.get());
        main->setSize (window.width, window.height);
        // Shown, as the editor frame shows it: a hidden window takes no click.
        main->setVisible (true);
        return *main;
    }

    // What may happen while an overlay is open: the host resizes the window, the
    // strip is dropped or clicked, the children are laid out again.
    void layOutAgain()
    {
        const auto size = main->getBounds();
        main->setSize (size.getWidth() + 40, size.getHeight() + 30);
        main->setSize (size.getWidth(), size.getHeight());
        main->placeKeyboard();
        main->getKeyboardStrip()->toFront (false);
        main->layoutChildren();
    }

    /** Scrolls the dialog layer to the control as a user would, then checks that it
        lies in sight and that a click at its centre reaches it. */
    void expectReachable (const Target& target, const juce::String& where)
    {
        ASSERT_NE (target.component, nullptr) << where << target.name;
        auto& layer = main->getOverlayLayer();
        auto visible = main->getLocalBounds();

        if (layer.isParentOf (target.component))
        {
            layer.scrollToShow (layer.getContent().getLocalArea (target.component, target.area));
            visible = main->getLocalArea (&layer, juce::Rectangle<int> (layer.getMaximumVisibleWidth(), layer.getMaximumVisibleHeight()));
        }

        const auto area = main->getLocalArea (target.component, target.area);
        EXPECT_TRUE (visible.contains (area)) << where << target.name << " lies at " << area.toString() << ", out of sight of "
                                              << visible.toString();

        auto* hit = main->getComponentAt (area.getCentre());
        EXPECT_TRUE (hit == target.component || target.component->isParentOf (hit))
            << where << target.name << ": a click at " << area.getCentre().toString() << " reaches " << describe (hit);
    }

    void expectAllReachable (const std::vector<Target>& targets, const juce::String& where)
    {
        for (const auto& target : targets)
            expectReachable (target, where);
    }

    std::unique_ptr<MainComp> main;
};

TEST_F (OverlayReach, EveryControlOfEveryOverlayTakesAClickAtEverySizeAndScale)
{
    for (const auto& size : windowsToTry())
    {
        auto& window = openWindow (size);
        const auto where = juce::String (size.width) + "x" + juce::String (size.height) + " at scale " + juce::String (size.scale) + ": ";

        // The write dialog, opened over the bank browser, with its rename box.
        window.showBankPanel (true);
        window.appBarCommand (MainComp::writeCommand);
        auto* dialog = window.getWriteDialog();
        ASSERT_NE (dialog, nullptr) << where;
        layOutAgain();

        std::vector<Target> targets;

        for (int i = 0; i < WriteSnd::numUserBanks; ++i)
            targets.push_back (whole ("write dialog bank button " + juce::String (i + 1), dialog->getBankButton (i)));

        targets.push_back (whole ("write dialog LCD", dialog->getLcd()));
        targets.push_back (whole ("write dialog grid", dialog->getGrid()));
        targets.push_back (whole ("write dialog CANCEL", dialog->getCancelButton()));
        targets.push_back (whole ("write dialog WRITE", dialog->getWriteButton()));
        expectAllReachable (targets, where);

        // The rename box opens over the name on the LCD.
        dialog->showRenameBox ("Reach");
        auto* rename = dialog->getRenameBox();
        ASSERT_NE (rename, nullptr) << where;
        layOutAgain();
        expectAllReachable ({ whole ("rename box editor", rename->getEditor()), whole ("rename box OK", rename->getOkButton()),
                              whole ("rename box Cancel", rename->getCancelButton()) },
                            where);

        window.showWriteDialog (false);
        window.showBankPanel (false);

        // The MIDI set-up, its global settings page and the connection check over it.
        window.appBarCommand (MainComp::midiCommand);
        auto* setup = window.getMidiSetup();
        ASSERT_NE (setup, nullptr) << where;
        layOutAgain();

        expectAllReachable ({ { "MIDI In port box", setup, { 61, 81, 289, 23 } },
                              { "MIDI Out port box", setup, { 61, 131, 289, 23 } },
                              whole ("SysEx size", setup->getSysExSizeLabel()),
                              whole ("set-up GLOBALS", setup->getGlobalsButton()),
                              whole ("set-up OK", setup->getOkButton()) },
                            where);

        setup->toggleGlobalSettings();
        auto* page = setup->getGlobalPage();
        ASSERT_NE (page, nullptr) << where;
        layOutAgain();

        targets.clear();

        // Three of the settings have no place on the page: they stand outside it.
        for (int n = 0; n < GlbCont::numSettings; ++n)
            if (auto* row = page->getRow (n); row != nullptr && row->isVisible() && page->getLocalBounds().intersects (row->getBounds()))
                targets.push_back (whole ("global setting " + juce::String (n), *row));

        EXPECT_EQ (targets.size(), (size_t) 23) << where;
        targets.push_back ({ "global page close box", page, { page->getWidth() - 26, 10, 15, 14 } });
        expectAllReachable (targets, where);

        window.showMidiScan (true);
        auto* check = window.getConnectionCheck();
        ASSERT_NE (check, nullptr) << where;
        check->setRetryPlan (1, 1, 1);
        ASSERT_TRUE (pumpUntil ([check] { return check->isNotConnected(); })) << where;
        layOutAgain();

        expectAllReachable ({ middleOf ("connection check", *check, check->getLocalBounds()),
                              whole ("connection check Host settings", check->getHostSettingsButton()) },
                            where);

        window.showMidiScan (false);
        window.appBarCommand (MainComp::midiCommand);
        ASSERT_FALSE (window.isMidiSetupShown()) << where;

        // The modal boxes.
        window.showAboutPanel (true, 0);
        auto* about = window.getAboutPanel();
        ASSERT_NE (about, nullptr) << where;
        layOutAgain();
        expectReachable (middleOf ("about box", *about, about->getBoxBounds()), where);
        window.showAboutPanel (false, 0);

        window.showMessage ("Every control in reach");
        auto* message = window.getMessageBox();
        ASSERT_NE (message, nullptr) << where;
        layOutAgain();
        expectReachable (whole ("message box OK", message->getOkButton()), where);
        window.closeMessageBox();

        window.startTransfer (MidiCntrState::receiveOneBank, 0);
        auto* progress = window.getProgressBox();
        ASSERT_NE (progress, nullptr) << where;
        layOutAgain();
        expectReachable (whole ("progress box CANCEL", progress->getCancelButton()), where);
        window.endTransfer();
    }
}

TEST_F (OverlayReach, TheDialogLayerScrollsOnlyWhereADialogNeedsMoreRoomAndLetsClicksThroughElsewhere)
{
    auto& window = openWindow ({ 1200, 882, 1.0f });
    auto& layer = window.getOverlayLayer();
    EXPECT_FALSE (layer.isVisible()) << "no dialog, no layer";

    // The write dialog leaves the top bar free: its tabs still close the dialog.
    window.appBarCommand (MainComp::writeCommand);
    ASSERT_TRUE (layer.isVisible());
    EXPECT_EQ (layer.getContent().getBounds(), window.getLocalBounds()) << "the dialog fits: nothing scrolls";
    EXPECT_FALSE (layer.getHorizontalScrollBar().isVisible());
    EXPECT_FALSE (layer.getVerticalScrollBar().isVisible());

    auto* tab = window.getEditorPanel()->appBar->tabs[2];
    const auto tabCentre = window.getLocalPoint (tab, tab->getLocalBounds().getCentre());
    auto* hit = window.getComponentAt (tabCentre);
    EXPECT_TRUE (hit == tab || tab->isParentOf (hit)) << describe (hit);

    // The smallest window: the set-up scrolls both ways, and the scroll bars go with it.
    window.showWriteDialog (false);
    window.setSize (454, 298);
    window.appBarCommand (MainComp::midiCommand);
    EXPECT_TRUE (layer.getHorizontalScrollBar().isVisible());
    EXPECT_TRUE (layer.getVerticalScrollBar().isVisible());
    EXPECT_GT (layer.getContent().getWidth(), 454);
    EXPECT_GT (layer.getContent().getHeight(), 298);
    EXPECT_EQ (window.getMidiSetup()->getBounds(), layer.getContent().getLocalBounds()) << "dimmed wherever it scrolls to";
    layer.setViewPosition (1000, 1000);
    EXPECT_EQ (layer.getViewArea().getBottomRight(), layer.getContent().getLocalBounds().getBottomRight());

    // GLOBALS brings the page into view.
    window.getMidiSetup()->toggleGlobalSettings();
    auto* page = window.getMidiSetup()->getGlobalPage();
    ASSERT_NE (page, nullptr);
    EXPECT_GT (layer.getViewPositionY(), 0);
    EXPECT_TRUE (layer.getViewArea().intersects (layer.getContent().getLocalArea (page, page->getLocalBounds())));

    window.appBarCommand (MainComp::midiCommand);
    EXPECT_FALSE (window.isMidiSetupShown());
    EXPECT_EQ (layer.getContent().getNumChildComponents(), 0);
    EXPECT_FALSE (layer.isVisible()) << "closed: the scroll bars do not stay over the panel";
}

TEST_F (OverlayReach, ADialogOpensOnItsTopLeftCornerWhereverTheLastOneWasScrolledTo)
{
    auto& window = openWindow ({ 454, 298, 1.0f });
    auto& layer = window.getOverlayLayer();

    // The set-up left scrolled to its far corner, then closed.
    window.appBarCommand (MainComp::midiCommand);
    ASSERT_TRUE (window.isMidiSetupShown());
    layer.setViewPosition (1000, 1000);
    ASSERT_GT (layer.getViewPositionX(), 0);
    window.appBarCommand (MainComp::midiCommand);
    ASSERT_FALSE (window.isMidiSetupShown());

    // The write dialog then opens with its bank buttons and display in sight.
    window.appBarCommand (MainComp::writeCommand);
    auto* dialog = window.getWriteDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (layer.getViewPosition(), juce::Point<int> (0, 0));
    const auto bankButton = layer.getContent().getLocalArea (&dialog->getBankButton (0), dialog->getBankButton (0).getLocalBounds());
    EXPECT_TRUE (layer.getViewArea().contains (bankButton)) << bankButton.toString() << " out of sight of " << layer.getViewArea().toString();
    window.showWriteDialog (false);

    // And the set-up opened again starts at its top left too.
    window.appBarCommand (MainComp::midiCommand);
    EXPECT_EQ (layer.getViewPosition(), juce::Point<int> (0, 0));
}
