#pragma once

#include "librarian/LibBut.h"
#include "librarian/PlugFileListener.h"
#include "librarian/Plugin_File.h"
#include "librarian/TextInputCont.h"
#include "librarian/TextSetCurCont.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class VeltroAudioProcessor;

/** The PRESET BANK page of the librarian window: the plug-in's "Program Bank"
    (the host's 99 programs). Picking a row makes that preset current at once;
    RENAME names a preset and sets its category; SET CURRENT stores the current
    program under a name into a chosen slot; SAVE and LOAD write and read ".fxp"
    presets and ".fxb" preset banks, and LOAD also fills the bank from a System
    Exclusive bank file or from one of the instrument's eight banks.

    Thread: message thread only.
*/
class Plugin_Bank : public juce::Component,
                    public LibButListener,
                    public textmsgListener,
                    public PlugFileListener,
                    public juce::ChangeBroadcaster,
                    public textSetCurListener
{
public:
    enum ButtonIndex { loadButton, saveButton, applyButton, renameButton, setCurrentButton, doneButton, numButtons };

    // Menu ids.
    static constexpr int loadPresetItem = 11;
    static constexpr int loadPresetBankItem = 10;
    static constexpr int loadSysexBankItem = 14;
    static constexpr int firstSynthBankItem = 100;
    static constexpr int savePresetItem = 21;
    static constexpr int savePresetBankItem = 20;
    static constexpr int closeReason = 1113;
    static constexpr int renameRequest = 1203;

    explicit Plugin_Bank (VeltroAudioProcessor* processor);
    ~Plugin_Bank() override;

    LibBut& getButton (int index) { return *buttons[(size_t) index]; }
    Plugin_File& getList() noexcept { return *list; }
    juce::Label& getStatusLabel() noexcept { return *statusLabel; }
    TextInputCont* getRenameBox() noexcept { return renameBox.get(); }
    TextSetCurCont* getSetCurrentBox() noexcept { return setCurrentBox.get(); }
    int getChangeReason() const noexcept { return changeReason; }

    void updateButtons();
    void sendCloseMessage();
    void applySelectedPreset();
    void askRenamePreset();
    void showSetCurrentDialog();
    void importSynthBank (int bankIndex);
    void importSysExBankFile();

    void showLoadMenu();
    void showSaveMenu();
    /** What a choice of the LOAD or SAVE menu does (0: nothing). */
    void handleLoadChoice (int choice);
    void handleSaveChoice (int choice);
    /** The SAVE menu's preset item: "Save " + the current preset's name + " Preset as". */
    juce::String getSavePresetText();

    bool loadPresetFile();
    bool loadPresetBankFile();
    bool savePresetFile();
    bool savePresetBankFile();

    void clearMenuItems();
    void addMenuItem (int id, const juce::String& text);
    int showMenu (LibBut& button);

    void libButClicked (LibBut* button, int buttonId) override;
    void libButEntered (LibBut* button, int buttonId) override;
    void libButExited (LibBut* button, int buttonId) override;
    void textMsgOk (int requestCode, int requestType) override;
    void textMsgNo (int requestCode, int requestType) override;
    void textMsgCancel (int requestCode, int requestType) override;
    void plugFileChanged (int code, int value) override;
    void plugFileDoubleClicked (int, int) override;
    void textSetCurAccepted (int targetSlot) override;
    void textSetCurCancelled() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    void hideBox (juce::Component* box);
    void coverPage (juce::Component& box);
    void programBankChanged();
    bool chooseFile (int mode, int kind, const juce::String& defaultName, juce::File& chosen);

    VeltroAudioProcessor* processor = nullptr;
    std::unique_ptr<Plugin_File> list;
    std::vector<std::unique_ptr<LibBut>> buttons;
    std::unique_ptr<juce::Label> statusLabel;
    std::unique_ptr<TextInputCont> renameBox;
    std::unique_ptr<TextSetCurCont> setCurrentBox;
    std::vector<int> menuIds;
    juce::StringArray menuTexts;
    int changeReason = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_Bank)
};
