#pragma once

#include "editor/GridListener.h"
#include "editor/KyrGrid.h"
#include "editor/OverlaySlot.h"
#include "widgets/KyrBut.h"
#include "widgets/LCD_Comp.h"
#include "widgets/RenameCnt.h"
#include "widgets/kyrbutChangeListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MidiCntrState;

/** The write dialog: where in the user banks the edit buffer is to be written and
    under which name. Four bank buttons choose the bank the grid lists, a pick in
    the grid sets the destination on the LCD, and the LCD's name opens one rename
    box. "WRITE" and "CANCEL" are the owner's to listen to; the owner reads the
    destination from the LCD (getDestination...).

    Thread: message thread only.
*/
class WriteSnd : public juce::Component,
                 public kyrbutChangeListener,
                 public GridListener
{
public:
    static constexpr int numUserBanks = 4;
    static constexpr int nameLength = 16;
    static constexpr int layoutOffset = 10;
    static constexpr int buttonId = 999;

    /** A factory bank as the current bank puts the destination on user bank 1, same program. */
    WriteSnd (MidiCntrState* model, int bank, int program, const juce::String& name, int category);
    ~WriteSnd() override;

    void layoutControls (int y, int width, int height);

    /** programName = the name cut to 16 and padded; the LCD shows it as given. */
    void setProgramName (const juce::String& name);
    /** Opens the rename box on the name's first 16 characters, replacing one already open. */
    void showRenameBox (const juce::String& name);

    int getDestinationBank() const noexcept { return lcd->getBank(); }
    int getDestinationProgram() const noexcept { return lcd->getProgram(); }
    /** The name the write uses: the LCD's, cut to 16, padded with blanks, characters
        outside codes 20..159 blanked. */
    juce::String getDestinationName() const;
    /** The edit buffer goes to the destination under that name (user banks only),
        with the category the display shows when it was changed on the dialog. */
    bool writeToInstrument();

    const juce::String& getProgramName() const noexcept { return programName; }
    bool isRenameOpen() const noexcept { return renameOpen; }
    RenameCnt* getRenameBox() const noexcept { return renameBox.get(); }

    KyrBut& getBankButton (int i) noexcept { return *bankButtons[(size_t) juce::jlimit (0, numUserBanks - 1, i)]; }
    KyrBut& getWriteButton() noexcept { return *writeButton; }
    KyrBut& getCancelButton() noexcept { return *cancelButton; }
    KyrGrid& getGrid() noexcept { return *grid; }
    LCD_Comp& getLcd() noexcept { return *lcd; }

    void kyrbutClicked (KyrBut* button) override;
    void gridCellClicked (KyrGrid* clickedGrid) override;
    void paint (juce::Graphics& g) override;

    /** The name cut to 16 characters and padded with blanks. */
    static juce::String fitName (const juce::String& name);

private:
    void closeRenameBox();

    MidiCntrState* model = nullptr;
    std::array<std::unique_ptr<KyrBut>, numUserBanks> bankButtons;
    std::unique_ptr<KyrGrid> grid;
    std::unique_ptr<KyrBut> writeButton;
    std::unique_ptr<KyrBut> cancelButton;
    std::unique_ptr<LCD_Comp> lcd;
    bool renameOpen = false;
    OverlaySlot<RenameCnt> renameBox { *this };
    juce::String programName;
    int openedCategory = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WriteSnd)
};
