#pragma once

#include "librarian/CatListener.h"
#include "librarian/SimpleLabel.h"
#include "widgets/StBut.h"
#include "widgets/WidgetListeners.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** The library page's category filter: 26 category buttons and "LIST ALL",
    each with a counter below it, in four columns. A click reports the category
    (26 for all) to the CatListeners, asynchronously through the button's change
    message.

    Thread: message thread only.
*/
class CatContainer : public juce::Component,
                     public juce::ChangeListener
{
public:
    static constexpr int numButtons = 27;
    static constexpr int listAllIndex = 26;

    CatContainer();
    ~CatContainer() override;

    void addListener (CatListener* listener) { listeners.add (listener); }
    void layoutButtons();

    SimpleLabel& getCountLabel (int index) { return *countLabels[(size_t) index]; }
    StBut& getCategoryButton (int index) { return *categoryButtons[(size_t) index]; }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress&) override { return false; }

private:
    WidgetListeners<CatListener> listeners;
    std::vector<std::unique_ptr<SimpleLabel>> countLabels;
    std::vector<std::unique_ptr<StBut>> categoryButtons;
    juce::Colour background { 0xff373535 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CatContainer)
};
