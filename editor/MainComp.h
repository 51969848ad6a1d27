#pragma once

#include "editor/AboutPanel.h"
#include "editor/GridListener.h"
#include "editor/MIDI_Setup.h"
#include "editor/MIDI_scan.h"
#include "editor/MsgCont.h"
#include "editor/OverlayLayer.h"
#include "editor/OverlaySlot.h"
#include "editor/WriteSnd.h"
#include "synth/MidiCntrStateListener.h"
#include "synth/stateListener.h"
#include "widgets/kyrbutChangeListener.h"
#include "widgets/winToolListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class VeltroAudioProcessor;
class MidiCntrState;
class DSI_Program;
class ProgBar;
class BankComp;
class KyrGrid;
class EditorPanel;
class KeyBrd;
class Lib_Manager_Win;

/** The single content component of the plug-in window: owns the editor panel,
    the bank browser, the keyboard strip, the overlays and dialogs, the clipboard
    program and the librarian window; drains the model's event queue, runs the
    bank transfers and dispatches every command and menu of its children.

    Thread: message thread only; the two model listener calls come from any thread
    and do nothing but schedule the asynchronous drain.
*/
class MainComp : public juce::Component,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster,
                 public stateListener,
                 public kyrbutChangeListener,
                 public MidiCntrStateListener,
                 public winToolListener,
                 public juce::Timer,
                 public GridListener,
                 public juce::AsyncUpdater
{
public:
    // Layout constants, unscaled pixels.
    static constexpr int keyboardHeight = 172;
    static constexpr int sectionRowHeight = 640;
    static constexpr int panelExtraHeight = 70;
    static constexpr int topBarHeight = 54;
    static constexpr int defaultWidth = 1200;
    static constexpr int defaultHeight = 730;
    static constexpr float maximumPanelScale = 1.5f;

    // Top-bar commands (the function buttons' ids).
    enum AppBarCommand
    {
        reloadCommand = 70,
        receiveCommand = 71,
        editCommand = 73,
        fileCommand = 75,
        midiCommand = 77,
        banksCommand = 99,
        sendCommand = 701,
        aboutCommand = 968,
        writeCommand = 969
    };

    // What the category menu's choice applies to.
    enum CategoryMenuTarget
    {
        categoryOfGridList = 86,
        categoryOfEditBuffer = 87,
        categoryOfBankSlot = 88,
        categoryOfWriteDialog = 89
    };

    // The bank browser's change-message commands.
    enum BankCommand
    {
        bankPicked = 200,
        presetsMenuCommand = 201,
        useLoadedDataToggled = 206,
        bankFileMenuCommand = 890,
        bankMidiMenuCommand = 891
    };

    // showPanel codes.
    enum PanelCode
    {
        writePanel = 100,
        aboutPanelCode = 102,
        bankPanel = 103,
        midiSetupPanel = 104
    };

    static constexpr const char* onlineText = "DSI:  PROPHET 12 KBD ON-LINE";
    static constexpr const char* offlineText = "OFF-LINE";

    explicit MainComp (VeltroAudioProcessor* processor);
    ~MainComp() override;

    //==============================================================================
    // Framework and listener operations
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void timerCallback() override;
    void handleAsyncUpdate() override;
    void midiCntrStateChanged (MidiCntrState* state) override;
    void stateChanged() override;
    void stateEvent (int code) override;
    void kyrbutClicked (KyrBut* button) override;
    void gridCellClicked (KyrGrid* grid) override;
    void winToolCommand (WinMovCan* tool, int code) override;

    //==============================================================================
    // Events, layout, transfers and overlays
    void handleSynthEvent (uint32_t code);
    void selectSectionFromSynth (uint32_t code);
    /** The scroll target of a digit-key command (keys 1..9), -1 for any other code. */
    static int sectionTargetForKeyCommand (uint32_t code) noexcept;
    /** The scroll target of a "Voice Parameters " item (101..109), -1 for any other id. */
    static int sectionTargetForVoiceItem (int id) noexcept;
    void layoutChildren();
    void placeKeyboard();
    void cornerButtonChanged (int value);

    void startTransfer (int kind, int bank);
    void endTransfer();

    void showMessage (const juce::String& text);
    void showLibraryWindow();
    void closeMessageBox();
    void showBankPanel (bool show);
    void showAboutPanel (bool show, int closeDelayMs);
    void showWriteDialog (bool show);
    void showMidiSetup (bool show);
    void showMidiScan (bool show);
    void handleMidiSetupCommand (int code, int value);
    void showPanel (int code, bool show, int arg);
    void setCurrentBankProgram (int bank, int program);

    //==============================================================================
    // Commands and menus
    void appBarCommand (int id);
    void reloadEditBuffer();
    void copyEditBuffer();
    void pasteProgram (bool toBank, int bank, int program);
    static juce::String formatBankSlot (int bank, int program);
    void requestEditBuffer();
    bool loadBankFile (int bank);

    void showEditMenu();
    void showFileMenu();
    void showSendMenu();
    void showChannelMenu();
    void showProgramSelectMenu();
    void showCategoryMenu (int target, int bank, int program);
    void showProgramMenu (int bank, int program);
    void showPresetsMenu();
    void showMidiTransferMenu();
    void showBankFileMenu();

    /** Each menu as built for showing, and what a chosen item does: the show
        operations are build, show synchronously, then apply. */
    juce::PopupMenu buildEditMenu() const;
    juce::PopupMenu buildFileMenu() const;
    juce::PopupMenu buildSendMenu() const;
    static juce::PopupMenu buildChannelMenu();
    juce::PopupMenu buildProgramSelectMenu() const;
    static juce::PopupMenu buildCategoryMenu();
    juce::PopupMenu buildProgramMenu (int bank, int program) const;
    juce::PopupMenu buildPresetsMenu() const;
    juce::PopupMenu buildMidiTransferMenu() const;
    static juce::PopupMenu buildBankFileMenu();

    void applyEditMenu (int id);
    void applyFileMenu (int id);
    void applySendMenu (int id);
    void applyChannelMenu (int id);
    void applyProgramSelectMenu (int id);
    void applyCategoryMenu (int id, int target, int bank, int program);
    void applyProgramMenu (int id, int bank, int program);
    void applyPresetsMenu (int id);
    void applyMidiTransferMenu (int id);
    void applyBankFileMenu (int id);

    //==============================================================================
    // State the window shows
    MidiCntrState& getModel() const noexcept { return *model; }
    const juce::String& getStatusText() const noexcept { return statusText; }
    bool isClipboardFull() const noexcept { return clipboardFull; }
    const DSI_Program* getClipboard() const noexcept { return clipboard.get(); }
    ProgBar* getProgressBox() const noexcept { return progressBox.get(); }
    bool isBankPanelShown() const noexcept { return bankPanelShown; }
    bool isMidiSetupShown() const noexcept { return midiSetup.isOpen(); }
    bool isAboutShown() const noexcept { return aboutPanel.isOpen(); }
    bool isWriteDialogShown() const noexcept { return writeDialog.isOpen(); }
    bool isMessageShown() const noexcept { return messageBox.isOpen(); }
    MIDI_Setup* getMidiSetup() const noexcept { return midiSetup.get(); }
    MIDI_scan* getConnectionCheck() const noexcept { return connectionCheck.get(); }
    AboutPanel* getAboutPanel() const noexcept { return aboutPanel.get(); }
    WriteSnd* getWriteDialog() const noexcept { return writeDialog.get(); }
    MsgCont* getMessageBox() const noexcept { return messageBox.get(); }

    EditorPanel* getEditorPanel() const noexcept { return editorPanel.get(); }
    BankComp* getBankBrowser() const noexcept { return bankBrowser.get(); }
    KeyBrd* getKeyboardStrip() const noexcept { return keyboardStrip.get(); }
    Lib_Manager_Win* getLibraryWindow() const noexcept { return libraryWindow.get(); }
    /** Where the MIDI set-up, the connection check and the write dialog open. */
    OverlayLayer& getOverlayLayer() noexcept { return overlayLayer; }

    /** The window size for a saved main-window size on a display's user area:
        1200 x 730 for saved sizes below 100, display size - 10 where the display is smaller. */
    static juce::Point<int> initialWindowSize (juce::Rectangle<int> saved, juce::Rectangle<int> display);
    /** A saved panel scale as used: 1.0 below 0.1, at most 1.5, and at most the
        largest scale the display offers (a layout saved on a taller display). */
    static float usablePanelScale (float saved, int displayHeight = 0) noexcept;
    /** The largest panel scale the corner offers on a display: 1.0 up to 1000
        pixels, 1.2 up to 1200, else 1.5; a scale whose window with the keyboard
        strip would not fit on the display is not offered. 0 means no display known. */
    static float largestPanelScaleForDisplay (int displayHeight) noexcept;
    /** The editor panel height for a scale: int (scale * 640 + 70). */
    static constexpr int panelHeightForScale (float scale) noexcept
    {
        return (int) (scale * (float) sectionRowHeight + (float) panelExtraHeight);
    }
    /** The panel height a corner drag asks for, held between 200 and the display's cap. */
    static float panelHeightForDrag (int value, int displayHeight) noexcept;

    /** The panel whose bottom the keyboard strip sits on: the bank browser when shown. */
    juce::Rectangle<int> getReferencePanelBounds() const;

private:
    void setStatus (const juce::String& text);
    void bankBrowserCommand (int command);
    void showSliderValues();
    void showSliderLatch (int which);
    void refillGrid();
    void showCategoryOnLcd();
    int currentCategoryOfEditBuffer() const;
    void storeDisplayArea();
    void storeLayoutInModel();
    void writeEditBuffer (const uint8_t* data, size_t size);
    void writeProgramFromDialog();
    /** The dialog layer over the window and the dialogs in it, scrolling where they need more room. */
    void layoutOverlays();
    juce::Point<int> overlayRoomNeeded() const;

    /** Takes a child out of sight and deletes it once the current callback has
        returned: a child is never deleted inside its own callback. */
    void retire (std::unique_ptr<juce::Component> child);
    void deleteRetired();

    /** Shows a menu synchronously with the shared popup look. Returns 0 when it was
        dismissed or when this window was closed meanwhile (the caller must then
        touch nothing of itself). */
    int showMenuSync (const juce::PopupMenu& menu, juce::Component* attachTo);

    VeltroAudioProcessor* processor = nullptr;
    MidiCntrState* model = nullptr;

    std::unique_ptr<Lib_Manager_Win> libraryWindow;
    std::unique_ptr<BankComp> bankBrowser;
    bool bankPanelShown = false;
    std::unique_ptr<EditorPanel> editorPanel;
    // In front of the pages and the keyboard strip; the modal boxes open in front of it.
    OverlayLayer overlayLayer;
    // Overlays: open exactly while their slot holds one; a closed one is deleted
    // on a later message, never inside its own callback.
    OverlaySlot<MIDI_Setup> midiSetup { overlayLayer.getContent() };
    OverlaySlot<MIDI_scan> connectionCheck { overlayLayer.getContent() };
    OverlaySlot<AboutPanel> aboutPanel { *this };
    OverlaySlot<WriteSnd> writeDialog { overlayLayer.getContent() };
    OverlaySlot<MsgCont> messageBox { *this };
    std::unique_ptr<ProgBar> progressBox;
    std::unique_ptr<KeyBrd> keyboardStrip;
    std::unique_ptr<DSI_Program> clipboard;
    bool clipboardFull = false;

    juce::String statusText { offlineText };
    int rememberedPanelHeight = 0;
    std::vector<uint32_t> drainedEvents;
    std::vector<std::unique_ptr<juce::Component>> retiredChildren;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComp)
};
