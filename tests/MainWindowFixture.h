#pragma once

#include "MidiLinkFixture.h"

#include "editor/AppBar.h"
#include "editor/EditorPanel.h"
#include "editor/MainComp.h"
#include "editor/ModalMenu.h"

#include <functional>
#include <memory>

/** The product's main component over a processor, with the simulated instrument
    behind the device seam and popup menus answered by a script.

    Threads: the test runs on the message thread; the instrument answers on its own.
*/
class MainWindowFixture : public MidiLinkFixture
{
protected:
    /** Answers each popup menu: given the menu, returns the chosen id (0 dismisses). */
    using MenuScript = std::function<int (const juce::PopupMenu&)>;

    MainWindowFixture()
    {
        ModalMenu::setChooser ([this] (const juce::PopupMenu& menu, const juce::PopupMenu::Options&)
        {
            juce::StringArray texts;

            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                texts.add (it.getItem().text);

            shownMenus.push_back (texts);
            return menuScript ? menuScript (menu) : 0;
        });
    }

    ~MainWindowFixture() override
    {
        window.reset();
        ModalMenu::setChooser ({});
    }

    MainComp& openWindow()
    {
        window = std::make_unique<MainComp> (processor.get());
        window->setSize (MainComp::defaultWidth, MainComp::defaultHeight);
        return *window;
    }

    /** Opens the window and waits until the instrument has answered its global request
        and the window has shown it; what it received so far is dropped. */
    MainComp& openWindowOnline()
    {
        auto& main = openWindow();
        EXPECT_TRUE (pumpUntil ([&] { return main.getStatusText() == MainComp::onlineText; }));
        instrument.waitUntilIdle();
        takeReceived();
        return main;
    }

    /** A menu script that chooses the item with this text (first match, submenus too). */
    static MenuScript choose (const juce::String& text)
    {
        return [text] (const juce::PopupMenu& menu)
        {
            for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
                if (it.getItem().text == text)
                    return it.getItem().itemID;

            return 0;
        };
    }

    /** Clicks a function button of the top bar as the user would; its click reaches
        the window on a later message. */
    void clickFunctionButton (int index)
    {
        window->getEditorPanel()->appBar->functionButtons[index]->getFaceButton()->triggerClick();
    }

    /** The same, for the function button that carries this command id. */
    void clickCommandButton (int commandId)
    {
        for (auto* button : window->getEditorPanel()->appBar->functionButtons)
            if (button->getId() == commandId)
                button->getFaceButton()->triggerClick();
    }

    static void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    std::unique_ptr<MainComp> window;
    MenuScript menuScript;
    std::vector<juce::StringArray> shownMenus;
};
