/*
 * Builds the write dialog. The user bank buttons and the grid choose a destination slot, the LCD
 * shows that slot with the program's name and category, and a rename box edits the name. Bank
 * clicks switch the grid's list, and a picked grid row moves the LCD's position. writeToInstrument
 * gathers the destination, category and converted name, then asks the model to store the edit
 * buffer. The rename box lives in an OverlaySlot, so its own OK or CANCEL can close it during the
 * click.
 */
#include "editor/WriteSnd.h"

#include "synth/DSI_Program.h"
#include "synth/MidiCntrState.h"
#include "synth/ParDes.h"

WriteSnd::WriteSnd (MidiCntrState* modelToUse, int bank, int program, const juce::String& name, int category)
    : model (modelToUse)
{
    setBufferedToImage (true);

    // Only the user banks can be written: a factory bank starts the choice on user bank 1.
    const auto destinationBank = juce::isPositiveAndBelow (bank, numUserBanks) ? bank : 0;
    // A program outside the bank's slots is clamped, so -3 becomes 0.
    const auto destinationProgram = juce::jlimit (0, Bank_Program::numSlots - 1, program);

    for (int i = 0; i < numUserBanks; ++i)
    {
        auto& button = bankButtons[(size_t) i];
        button = std::make_unique<KyrBut> ("BANK U" + juce::String (i + 1), 0, KyrBut::panelStyle);
        button->addListener (this);
        addChildComponent (*button);
    }

    writeButton = std::make_unique<KyrBut> ("WRITE", buttonId, KyrBut::dialogStyle);
    addChildComponent (*writeButton);
    cancelButton = std::make_unique<KyrBut> ("CANCEL", buttonId, KyrBut::dialogStyle);
    addChildComponent (*cancelButton);

    grid = std::make_unique<KyrGrid> (model);
    grid->addListener (this);
    grid->setColumnWidths ({ 50, 140, 100, 0 });
    grid->setDefaults();
    grid->setDefaultColours();
    grid->setScrollBarWidth (32);
    grid->setList (KyrGrid::bankList, destinationBank);
    addChildComponent (*grid);

    juce::String layerText, arpText;

    if (model != nullptr)
    {
        // The slot's layer and arp marks are read under the model's lock; with no model both stay
        // empty.
        const juce::ScopedLock sl (model->getLock());
        const auto& slotBank = model->getBank (destinationBank);
        layerText = slotBank.getSlotLayerModeText (destinationProgram);
        arpText = slotBank.getSlotArpMark (destinationProgram);
    }

    lcd = std::make_unique<LCD_Comp>();
    lcd->setDisplay (destinationBank, destinationProgram, category, name, ParDes::getCategoryName (category), layerText, arpText);
    addChildComponent (*lcd);

    programName = fitName (name);
    openedCategory = category;

    for (auto& button : bankButtons)
    {
        button->setBoundsAndStyle (0, 0, 70, 18, true);
        button->setVisible (true);
    }

    for (auto* button : { cancelButton.get(), writeButton.get() })
    {
        button->setBoundsAndStyle (0, 0, 70, 18, true);
        button->setVisible (true);
    }
}

WriteSnd::~WriteSnd()
{
    renameBox.close();
    // Deletes the closed box now instead of on a later message, because the slot goes away with
    // this dialog.
    renameBox.deleteClosed();
}

void WriteSnd::layoutControls (int y, int width, int height)
{
    for (int i = 0; i < numUserBanks; ++i)
        bankButtons[(size_t) i]->setTopLeftPosition (102, 80 + 36 * i);

    lcd->setYAndScale (18, 1.0f);
    lcd->repaint();
    lcd->setVisible (true);

    // Only whole rows show.
    const auto rowHeight = 46;
    // Rounds down to whole 46-px rows. When layoutOffset + height is 400, 310 / 46 gives 6 rows,
    // so the grid is 276 px tall.
    const auto gridHeight = ((layoutOffset + height - 90) / rowHeight) * rowHeight;
    grid->setBounds (202, 74, 350, gridHeight);
    grid->setVisible (true);

    // Write's 18-px bottom edge meets the grid's bottom edge, and Cancel sits 36 px above Write.
    const auto e = 74 + gridHeight - 18;
    cancelButton->setTopLeftPosition (582, e - 36);
    writeButton->setTopLeftPosition (582, e);

    setBounds (0, y, width, height);
}

juce::String WriteSnd::fitName (const juce::String& name)
{
    // Cuts the name to nameLength characters and pads it with trailing spaces, so the result is
    // always exactly nameLength characters long.
    return name.substring (0, nameLength).paddedRight (' ', nameLength);
}

void WriteSnd::setProgramName (const juce::String& name)
{
    programName = fitName (name);
    lcd->setName (name);
    lcd->repaint();
}

juce::String WriteSnd::getDestinationName() const
{
    const auto fitted = fitName (lcd->getNameText());
    juce::String result;

    // Maps each padded character through DSI_Program::charCodeOf, keeping the name at nameLength
    // characters.
    for (int i = 0; i < nameLength; ++i)
        result += juce::String::charToString ((juce::juce_wchar) DSI_Program::charCodeOf (fitted[i]));

    return result;
}

bool WriteSnd::writeToInstrument()
{
    if (model == nullptr)
        return false;

    const auto bank = getDestinationBank();
    const auto program = getDestinationProgram();
    const auto category = lcd->getCategory();

    // A category picked on the display is written with the program, as the name is;
    // the edit buffer takes it too, so the editor shows what the instrument holds.
    if (category != openedCategory && juce::isPositiveAndBelow (category, ParDes::numCategories)
        && juce::isPositiveAndBelow (bank, numUserBanks) && juce::isPositiveAndBelow (program, Bank_Program::numSlots))
    {
        // Only a changed category in range, for a user-bank slot in range, goes into the edit
        // buffer, under the lock and before the write call stores it.
        const juce::ScopedLock sl (model->getLock());
        model->getProgramBank().setEditBufferByte (Bank_Program::categoryOffset, (uint8_t) category);
    }

    return model->writeEditBufferToProgram (bank, program, getDestinationName());
}

void WriteSnd::showRenameBox (const juce::String& name)
{
    // Keeps the cut but untrimmed name, while the box starts with the trimmed text.
    programName = name.substring (0, nameLength);

    auto& box = renameBox.open (std::make_unique<RenameCnt> (lcd->getX() + 72, lcd->getY() + 10, programName.trim()), false);
    box.getOkButton().addListener (this);
    box.getCancelButton().addListener (this);

    // Focus is only requested while the box is on screen.
    if (box.isShowing())
        box.getEditor().grabKeyboardFocus();

    renameOpen = true;
}

void WriteSnd::closeRenameBox()
{
    // The box's own button is calling: it is hidden now and deleted on a later message.
    renameBox.close();
    renameOpen = false;
}

void WriteSnd::kyrbutClicked (KyrBut* button)
{
    for (int i = 0; i < numUserBanks; ++i)
    {
        // Bank button i lists user bank i in the grid, and the click ends there.
        if (button == bankButtons[(size_t) i].get())
        {
            grid->setList (KyrGrid::bankList, i);
            return;
        }
    }

    // Any other click counts only when it comes from the open rename box's buttons.
    if (auto* box = renameBox.get())
    {
        if (button == &box->getCancelButton())
        {
            closeRenameBox();
        }
        else if (button == &box->getOkButton())
        {
            // Read before closeRenameBox, while renameBox.get() still returns the box.
            setProgramName (box->getText());
            closeRenameBox();
        }
    }
}

void WriteSnd::gridCellClicked (KyrGrid* clickedGrid)
{
    // Only row picks from this dialog's own grid move the LCD.
    if (clickedGrid != grid.get() || clickedGrid->getEventCode() != KyrGrid::rowPicked)
        return;

    lcd->setPosition (clickedGrid->getClickedBank(), clickedGrid->getClickedProgram());
    lcd->repaint();
}

void WriteSnd::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff141414));
}
