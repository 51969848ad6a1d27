/*
 * Shows the processor's program bank slots as list rows, reading each name and category while
 * holding the synth state's lock. The selected row and selected slot are always equal and are
 * limited to the bank's slot range. A press selects the row and notifies listeners; a right click
 * then sends a second code chosen by the click position, and a double click is passed on. The list
 * can also fill the program bank from another bank or from a chosen System Exclusive bank file.
 */
#include "librarian/Plugin_File.h"

#include "librarian/OnTopSuspender.h"
#include "plugin/VeltroAudioProcessor.h"
#include "storage/FileMan.h"

Plugin_File::Plugin_File (VeltroAudioProcessor* processorToUse, const juce::String& name)
    : processor (processorToUse)
{
    setName (name);
    boldRows = true;
    setDefaultColours();
    setDefaultMetrics();
}

Plugin_File::~Plugin_File() = default;

void Plugin_File::notifyListeners (int code)
{
    // Listeners are called from last to first, each with a value of 0.
    listeners.callBackwards (*this, [code] (PlugFileListener& l) { l.plugFileChanged (code, 0); });
}

void Plugin_File::setColumnWidths (const std::vector<int>& widths)
{
    columnWidths = widths;
    // Changing the columns drops the selection and scrolls back.
    selectedRow = -1;
    selectedSlot = -1;
    resetScroll();
}

void Plugin_File::selectRow (int row)
{
    // Rows past the bank's 99 slots have no program to apply or rename.
    if (! juce::isPositiveAndBelow (row, Bank_Program::numSlots))
        return;

    selectedRow = row;
    selectedSlot = row;
    repaint();
    notifyListeners (rowPressed65);
}

void Plugin_File::setSelectedRow (int row)
{
    // Unlike selectRow, this notifies no listener and scrolls the row into view; choosing the row
    // that is already selected does nothing.
    if (! juce::isPositiveAndBelow (row, Bank_Program::numSlots) || row == selectedRow)
        return;

    selectedRow = row;
    selectedSlot = row;
    keepRowVisible (row);
    repaint();
}

void Plugin_File::importBankPrograms (const Bank_Program& bank, int count)
{
    if (processor == nullptr)
        return;

    auto& state = processor->getSynthState();
    const juce::ScopedLock sl (state.getLock());
    auto& programBank = state.getProgramBank();

    // At most numSlots records are copied; slots at or past count keep their programs.
    for (int slot = 0; slot < juce::jmin (count, Bank_Program::numSlots); ++slot)
    {
        const auto record = bank.getSlot (slot);
        programBank.setSlot (slot, record.data(), record.size());
    }

    repaint();
}

bool Plugin_File::importSysExBankFile()
{
    FileMan fileMan;
    const SafePointer<Plugin_File> alive (this);
    bool chosen = false;

    {
        const OnTopSuspender suspender (this);
        chosen = fileMan.browse (FileMan::openMode, FileMan::loadProgramBankKind, {});
    }

    if (alive == nullptr || ! chosen || ! fileMan.readSysexBankFile (juce::File (fileMan.getChosenPath())))
        return false;

    // The file is parsed into a temporary bank, and only as many slots as loadSysexBank reports
    // are copied into the program bank.
    Bank_Program bank { juce::String() };
    const auto taken = bank.loadSysexBank (fileMan.getFileBytes());
    importBankPrograms (bank, taken);
    return taken > 0;
}

juce::String Plugin_File::getRowName (int row) const
{
    if (processor == nullptr || ! juce::isPositiveAndBelow (row, Bank_Program::numSlots))
        return {};

    auto& state = processor->getSynthState();
    const juce::ScopedLock sl (state.getLock());
    return state.getProgramBank().getSlotName (row);
}

int Plugin_File::getRowCategory (int row) const
{
    if (processor == nullptr || ! juce::isPositiveAndBelow (row, Bank_Program::numSlots))
        return 0;

    auto& state = processor->getSynthState();
    const juce::ScopedLock sl (state.getLock());
    return state.getProgramBank().getSlotCategory (row);
}

void Plugin_File::rowPressed (int row, const juce::MouseEvent& e)
{
    if (! juce::isPositiveAndBelow (row, Bank_Program::numSlots))
        return;

    const SafePointer<Plugin_File> alive (this);
    selectRow (row);

    // The page is checked again because the listeners ran inside selectRow. An x of 180 or more
    // sends rightClickRight; for example, x = 200 gives rightClickRight.
    if (alive != nullptr && e.mods.isRightButtonDown())
        notifyListeners (e.x >= 180 ? rightClickRight : rightClickLeft);
}

void Plugin_File::listDoubleClicked()
{
    listeners.callBackwards (*this, [] (PlugFileListener& l) { l.plugFileDoubleClicked (0, 0); });
}
