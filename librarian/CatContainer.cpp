/*
 * Builds the category panel's 27 buttons and counters and places them in a four-column grid. A
 * button's change message becomes a categoryChosen call carrying that button's index. The
 * counters' text is set from outside through getCountLabel.
 */
#include "librarian/CatContainer.h"

#include "synth/ParDes.h"

CatContainer::CatContainer()
{
    for (int i = 0; i < numButtons; ++i)
    {
        // Each button's id is its index, which is the same number categoryChosen later reports.
        categoryButtons.push_back (std::make_unique<StBut> (juce::String(), i));
        countLabels.push_back (std::make_unique<SimpleLabel> (12.0f, background, juce::Font::plain, juce::Justification::centred));
        addChildComponent (*categoryButtons.back());
        addChildComponent (*countLabels.back());
    }

    for (int i = 0; i < numButtons; ++i)
    {
        auto& button = *categoryButtons[(size_t) i];
        button.addChangeListener (this);
        button.setText (ParDes::getCategoryName (i).toUpperCase());
    }

    // Index 0 and index 26 replace the category names given in the loop above.
    categoryButtons.front()->setText ("-----");
    categoryButtons.back()->setText ("LIST ALL");

    for (auto& button : categoryButtons)
    {
        button->applyStyle();
        button->setVisible (true);
    }

    for (auto& label : countLabels)
    {
        label->setSize (100, 18);
        label->setVisible (true);
    }

    // The panel changes only when a counter does: paint it once into a picture.
    setBufferedToImage (true);
}

CatContainer::~CatContainer()
{
    for (auto& button : categoryButtons)
        button->removeChangeListener (this);
}

void CatContainer::layoutButtons()
{
    for (int i = 0; i < numButtons; ++i)
    {
        // Four columns 110 pixels apart and rows 46 pixels apart. For example, index 26 lands at x
        // 220, y 276, and its counter at y 294.
        const auto x = 110 * (i % 4);
        const auto y = 46 * (i / 4);
        categoryButtons[(size_t) i]->setTopLeft (x, y);
        countLabels[(size_t) i]->setTopLeftPosition (x, y + 18);
    }
}

void CatContainer::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (int i = 0; i < numButtons; ++i)
    {
        // The index of the sending button is the category reported. A source that is none of these
        // buttons is ignored.
        if (source == categoryButtons[(size_t) i].get())
        {
            listeners.callBackwards (*this, [i] (CatListener& l) { l.categoryChosen (i); });
            return;
        }
    }
}

void CatContainer::paint (juce::Graphics& g)
{
    g.fillAll (background);
}
