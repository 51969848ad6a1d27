#pragma once

#include "librarian/LibButListener.h"
#include "widgets/WidgetListeners.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The librarian's push button: a dark rounded face with a caption. It acts on
    the press (releasing elsewhere does not cancel), and reports the mouse
    entering and leaving so the owner can show the button's tip.

    Thread: message thread only.
*/
class LibBut : public juce::Component
{
public:
    // The librarian's button ids.
    enum Id
    {
        noId = 1200,
        doneId = 1201,
        cancelId = 1202,
        renameId = 1203,
        deleteId = 1204,
        clearAllId = 1205,
        applyId = 1206,
        addCurrentId = 1207,
        saveId = 1209,
        loadPresetId = 1211,
        libraryTabId = 1217,
        presetBankTabId = 1218,
        setCurrentId = 1316,
        loadLibraryId = 1319
    };

    static constexpr int width = 100;
    static constexpr int height = 34;

    LibBut (const juce::String& caption, int buttonId, float fontSize);
    ~LibBut() override;

    /** One row of a page's button table. */
    struct Spec
    {
        const char* caption;
        int id;
        const char* tooltip;
    };

    /** Makes a page's buttons from its table, in order: each is shown on the page
        and reports to the listener. */
    template <size_t numButtons>
    static void addButtons (juce::Component& page, LibButListener& listener, const Spec (&specs)[numButtons],
                            std::vector<std::unique_ptr<LibBut>>& buttons)
    {
        for (const auto& spec : specs)
        {
            buttons.push_back (std::make_unique<LibBut> (spec.caption, spec.id, 12.0f));
            auto& button = *buttons.back();
            button.tooltip = spec.tooltip;
            button.addListener (&listener);
            page.addAndMakeVisible (button);
        }
    }

    void addListener (LibButListener* listener) { listeners.add (listener); }
    /** Tells every listener of a press, the most recently added first; false when one deleted the button. */
    bool notifyClicked();

    void setTopLeft (int x, int y);

    int getButtonId() const noexcept { return buttonId; }
    const juce::String& getCaption() const noexcept { return caption; }
    void setCaption (const juce::String& newCaption);
    /** The status text the owner shows while the mouse is over the button. */
    juce::String tooltip;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    WidgetListeners<LibButListener> listeners;
    juce::String caption;
    int buttonId = 0;
    float fontSize = 12.0f;
    juce::Image face, cap;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibBut)
};
