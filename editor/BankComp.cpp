/*
 * Builds and lays out the bank browser's controls and turns their clicks into commands. Category
 * buttons only change the grid's list. Bank, FILE, MIDI and PRESETS buttons and the switch go
 * through sendCommand, which stores the code for getCommand() and broadcasts. Every button is
 * created at the origin and sized 70 x 18, and only gets its place when the owner calls
 * layoutControls.
 */
#include "editor/BankComp.h"

#include "synth/KyrResor.h"
#include "synth/ParDes.h"

BankComp::BankComp (MidiCntrState* modelToUse)
    : model (modelToUse)
{
    setBufferedToImage (true);
    pictureName = KyrResor::loadPicture ("logo_name.png");
    pictureNumber = KyrResor::loadPicture ("logo_number.png");

    for (int i = 0; i < numBankButtons; ++i)
    {
        // Indices 0 to 3 read "BANK U1" to "BANK U4" and 4 to 7 read "BANK F1" to "BANK F4"; e.g.
        // index 5 gives "BANK F2".
        const auto caption = (i < 4 ? "BANK U" : "BANK F") + juce::String (i % 4 + 1);
        bankButtons[(size_t) i] = std::make_unique<KyrBut> (caption, 0, KyrBut::panelStyle);
        addChildComponent (*bankButtons[(size_t) i]);
        bankButtons[(size_t) i]->addListener (this);
    }

    fileButton = std::make_unique<KyrBut> ("FILE", 6, KyrBut::panelStyle);
    midiButton = std::make_unique<KyrBut> ("MIDI", 6, KyrBut::panelStyle);
    presetsButton = std::make_unique<KyrBut> ("PRESETS", 6, KyrBut::panelStyle);
    okButton = std::make_unique<KyrBut> ("OK", 0, KyrBut::dialogStyle);

    for (auto* button : { fileButton.get(), midiButton.get(), presetsButton.get(), okButton.get() })
    {
        addChildComponent (*button);
        button->addListener (this);
    }

    useLoadedDataSwitch = std::make_unique<SwitchLED> ("Use Loaded Data", 10.0f);
    addAndMakeVisible (*useLoadedDataSwitch);
    useLoadedDataSwitch->addChangeListener (this);

    grid = std::make_unique<KyrGrid> (model);
    addChildComponent (*grid);
    grid->setColumnWidths ({ 50, 140, 100, 0 });
    grid->setDefaults();
    grid->setDefaultColours();
    grid->setScrollBarWidth (32);
    // The grid opens on bank 0's list before any bank is picked.
    grid->setList (KyrGrid::bankList, 0);
    grid->setVisible (true);

    for (auto* button : { okButton.get(), bankButtons[0].get(), bankButtons[1].get(), bankButtons[2].get(),
                          bankButtons[3].get(), bankButtons[4].get(), bankButtons[5].get(), bankButtons[6].get(),
                          bankButtons[7].get(), fileButton.get(), midiButton.get(), presetsButton.get() })
    {
        button->setBoundsAndStyle (0, 0, 70, 18, true);
        button->setVisible (true);
    }

    for (int i = 0; i < numCategoryButtons; ++i)
    {
        auto& button = categoryButtons[(size_t) i];
        button = std::make_unique<KyrBut> ("", 0, KyrBut::panelStyle);
        addChildComponent (*button);
        button->addListener (this);

        // Names exist for the 26 categories; the last two buttons stay hidden.
        button->setText (i == 0 ? juce::String ("-----") : ParDes::getCategoryName (i));

        if (i < ParDes::numCategories)
        {
            button->setBoundsAndStyle (0, 0, 70, 18, true);
            button->setVisible (true);
        }
    }
}

BankComp::~BankComp()
{
    // The body runs before the members are destroyed, so the switch drops its pointer to this
    // while both still exist.
    useLoadedDataSwitch->removeChangeListener (this);
}

KyrBut* BankComp::getBankButton (int bank) const
{
    // Any out-of-range index, negative included, returns nullptr instead of touching the array.
    return juce::isPositiveAndBelow (bank, numBankButtons) ? bankButtons[(size_t) bank].get() : nullptr;
}

KyrBut* BankComp::getCategoryButton (int category) const
{
    return juce::isPositiveAndBelow (category, numCategoryButtons) ? categoryButtons[(size_t) category].get() : nullptr;
}

void BankComp::layoutControls (int y, int width, int height)
{
    // Bank buttons form one column at x 102, 36 px apart, so bank 7 lands at y 302.
    for (int i = 0; i < numBankButtons; ++i)
        bankButtons[(size_t) i]->setTopLeftPosition (102, 50 + 36 * i);

    fileButton->setTopLeftPosition (202, 20);
    midiButton->setTopLeftPosition (202 + 78, 20);
    presetsButton->setTopLeftPosition (202 + 78 * 2, 20);
    useLoadedDataSwitch->setTopLeftPosition (446, 26);

    // 4 r + c walks all 28 category buttons row by row: categories 0 to 3 form the top row at x
    // 582, 660, 738 and 816. The hidden ones get positions too.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 4; ++c)
            categoryButtons[(size_t) (4 * r + c)]->setTopLeftPosition (582 + 78 * c, 50 + 36 * r);

    // The grid shows whole rows only.
    const auto gridHeight = juce::jmax (0, (height - 60) / 46 * 46);
    // Rows are 46 px high. With height 500, (500 - 60) / 46 gives 9 rows, so the grid is 414 px
    // high and OK sits at (816, 452) under the fourth category column. A height below 60 gives a
    // zero-high grid.
    okButton->setTopLeftPosition (categoryButtons[3]->getX(), gridHeight + 38);
    grid->setBounds (202, 50, 350, gridHeight);

    // resized is empty, so setting the bounds after the children only moves the whole panel to y.
    setBounds (0, y, width, height);
    repaint();
}

void BankComp::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
    g.setOpacity (1.0f);
    g.drawImage (pictureName, 600, 320, 275, 43, 0, 0, pictureName.getWidth(), pictureName.getHeight());
    // About 61 % opacity for the number picture.
    g.setOpacity (0x9c / 255.0f);
    g.drawImage (pictureNumber, 698, 380, 73, 36, 0, 0, pictureNumber.getWidth(), pictureNumber.getHeight());
}

void BankComp::sendCommand (int code)
{
    // The code must be stored before broadcasting, because listeners read it through getCommand()
    // when the message arrives. Messages merge, so two commands sent before delivery leave only
    // the last one readable.
    command = code;
    sendChangeMessage();
}

void BankComp::kyrbutClicked (KyrBut* button)
{
    for (int i = 0; i < numCategoryButtons; ++i)
        if (button == categoryButtons[(size_t) i].get())
        {
            // A category click only filters the grid and sends nothing to the owner.
            grid->setList (KyrGrid::categoryList, i);
            return;
        }

    for (int i = 0; i < numBankButtons; ++i)
        if (button == bankButtons[(size_t) i].get())
        {
            // The main component refills the grid as it takes the bank.
            grid->setList (KyrGrid::bankList, i);
            sendCommand (bankPicked);
            return;
        }

    // OK has no branch here; the main component listens to it directly.
    if (button == fileButton.get())
        sendCommand (fileMenu);
    else if (button == midiButton.get())
        sendCommand (midiMenu);
    else if (button == presetsButton.get())
        sendCommand (presetsMenu);
}

void BankComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The command carries no on/off state; the owner reads isUseLoadedDataOn().
    if (source == useLoadedDataSwitch.get())
        sendCommand (useLoadedDataClicked);
}
