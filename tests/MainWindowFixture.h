#pragma once

#include "MidiLinkFixture.h"
#include "TestRecords.h"

#include "editor/AppBar.h"
#include "editor/EditorPanel.h"
#include "editor/MainComp.h"
#include "editor/ModalMenu.h"

#include <cstring>
#include <functional>
#include <future>

/** The edit buffer and bank slots as whole-record copies, as the window reads them. */
inline Bank_Program::Record editBufferOf (MidiCntrState& state)
{
    const juce::ScopedLock sl (state.getLock());
    return state.getProgramBank().getEditBuffer();
}

inline void setEditBuffer (MidiCntrState& state, const Bank_Program::Record& record)
{
    const juce::ScopedLock sl (state.getLock());
    state.getProgramBank().setEditBuffer (record.data(), record.size());
}

inline Bank_Program::Record slotOf (MidiCntrState& state, int bank, int program)
{
    const juce::ScopedLock sl (state.getLock());
    return state.getBank (bank).getSlot (program);
}

/** A pattern record carrying a program name. */
inline Bank_Program::Record namedRecord (unsigned seed, const char* name)
{
    auto record = patternRecord (seed);
    const auto length = std::strlen (name);

    for (size_t i = 0; i < 16; ++i)
        record[402 + i] = (uint8_t) (i < length ? name[i] : ' ');

    return record;
}

/** Answers every popup menu with a scripted id (or the script's choice) and records
    the items it offered. */
struct ScriptedMenus
{
    using Script = std::function<int (const juce::PopupMenu&)>;

    ScriptedMenus()
    {
        ModalMenu::setChooser ([this] (const juce::PopupMenu& menu, const juce::PopupMenu::Options&)
        {
            juce::StringArray items;

            for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
                if (! it.getItem().isSeparator && it.getItem().subMenu == nullptr)
                    items.add (it.getItem().text);

            shown.push_back (items);
            return script ? script (menu) : answer;
        });
    }

    ~ScriptedMenus() { ModalMenu::setChooser ({}); }

    std::vector<juce::StringArray> shown;
    int answer = 0;
    Script script;
};

/** Holds the simulated instrument's thread while it lives: whatever the instrument
    would send waits in its queue until release, so a test sees the state before
    the answer without racing it. */
struct InstrumentPause
{
    explicit InstrumentPause (SimulatedInstrument& instrument)
    {
        auto opened = gate.get_future().share();
        instrument.runOnInstrumentThread ([opened] { opened.wait(); });
    }

    ~InstrumentPause() { release(); }

    void release()
    {
        if (! released)
            gate.set_value();

        released = true;
    }

    std::promise<void> gate;
    bool released = false;
};

/** The product's main component over the simulated instrument, as the editor
    frame creates it, with scripted popup menus.

    Thread: message thread; the instrument answers on its own.
*/
class MainWindowFixture : public MidiLinkFixture
{
protected:
    ~MainWindowFixture() override { window.reset(); }

    /** Opens the window; connected, it waits until the instrument has answered
        the opening's requests, and forgets what the instrument received. */
    MainComp& openWindow (bool connected = true)
    {
        if (processor == nullptr)
        {
            if (connected)
                makeConnectedProcessor();
            else
                processor = std::make_unique<VeltroAudioProcessor>();
        }

        window = std::make_unique<MainComp> (processor.get());

        if (connected)
        {
            EXPECT_TRUE (pumpUntil ([this] { return window->getStatusText() == MainComp::onlineText; }));
            instrument.waitUntilIdle();
        }

        takeReceived();
        return *window;
    }

    /** Opens the window over the processor already made connected. */
    MainComp& openWindowOnline() { return openWindow (true); }

    /** A menu script that chooses the item with this text (first match, submenus too). */
    static ScriptedMenus::Script choose (const juce::String& text)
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

    static const Bytes& globalRequest()
    {
        static const Bytes request { 0xF0, 0x01, 0x2A, 0x0E, 0xF7 };
        return request;
    }

    ScriptedMenus menus;
    std::unique_ptr<MainComp> window;
};
