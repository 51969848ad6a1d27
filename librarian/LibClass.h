#pragma once

#include "librarian/CatContainer.h"
#include "librarian/KyrFile.h"
#include "librarian/LibBut.h"
#include "librarian/SimpleLabel.h"
#include "librarian/TextInputCont.h"
#include "storage/DataFileLock.h"
#include "storage/DataFileWriteScheduler.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class VeltroAudioProcessor;

/** The LIBRARY page of the librarian window: the program library in its list,
    the category filter, and LOAD (library files, bank files, the instrument's
    banks, the preset bank), SAVE, CLEAR ALL, RENAME, DELETE, ADD CURRENT and
    DONE. Pressing a row makes that program the plug-in's current program.
    Questions and names are asked in a box that covers the page.

    The library is read from the default library file once, when the page is
    first shown. Each change reaches that file within about a second, applied to
    the file as it then is (other instances share it), and closing the page
    writes what is still unwritten.

    Thread: message thread only.
*/
class LibClass : public juce::Component,
                 public LibButListener,
                 public textmsgListener,
                 public KyrFileListener,
                 public CatListener
{
public:
    // Button indices, in the order of the page's buttons.
    enum ButtonIndex { loadButton, saveButton, clearAllButton, applyButton, renameButton, deleteButton, addCurrentButton, doneButton, numButtons };

    // Load menu ids.
    static constexpr int fromLibraryFile = 200;
    static constexpr int fromProgramBankFile = 300;
    static constexpr int firstSynthBank = 100;
    static constexpr int fromPresetBank = 777;

    // Requests of the box, with their types.
    static constexpr int appendOrSaveRequest = 256;
    static constexpr int appendType = 5;
    static constexpr int saveType = 6;
    static constexpr int clearRequest = 768;
    static constexpr int deleteRequest = 1024;
    static constexpr int renameRequest = 1280;
    static constexpr int addRequest = 1536;
    static constexpr int noticeRequest = 0;

    explicit LibClass (VeltroAudioProcessor* processor);
    ~LibClass() override;

    LibBut& getButton (int index) { return *buttons[(size_t) index]; }
    KyrFile& getList() noexcept { return *list; }
    CatContainer& getCategories() noexcept { return *categories; }
    SimpleLabel& getCategoryTitle() noexcept { return *categoryTitle; }
    juce::Label& getStatusLabel() noexcept { return *statusLabel; }
    /** The box, or nullptr before its first use. */
    TextInputCont* getMessageBox() noexcept { return messageBox.get(); }

    void updateButtons();
    void showLoadMenu();
    /** What a choice of the load menu does (0: nothing). */
    void handleLoadChoice (int choice);
    void showMessageBox (const juce::String& text, const juce::String& cancelCaption, const juce::String& okCaption,
                         const juce::String& noCaption, int requestCode, int requestType);
    void showNameDialog (const juce::String& prompt, const juce::String& name, int category,
                         const juce::String& cancelCaption, const juce::String& okCaption, int requestCode);
    void applySelectedProgram();
    void loadDefaultLibrary();
    /** Applies this page's unwritten changes to the default library file as it is
        now; true when nothing is left unwritten. */
    bool saveDefaultLibrary (DataFileLock::Wait wait = DataFileLock::Wait::brief);
    /** A write of the default library file is waiting for its moment. */
    bool isLibraryWritePending() const noexcept { return libraryWriter->isPending(); }
    bool importLibraryFile();
    void askAddCurrentProgram();
    void addCurrentProgram (const juce::String& text, int category);
    void renameSelectedProgram (const juce::String& text, int category);

    void libButClicked (LibBut* button, int buttonId) override;
    void libButEntered (LibBut* button, int buttonId) override;
    void libButExited (LibBut* button, int buttonId) override;
    void textMsgOk (int requestCode, int requestType) override;
    void textMsgNo (int requestCode, int requestType) override;
    void textMsgCancel (int requestCode, int requestType) override;
    void kyrFileChanged (int code, int value) override;
    void kyrFileDoubleClicked (int, int) override;
    void categoryChosen (int index) override;

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    void mergeStep();
    void libraryChanged();
    void dismissBox();
    juce::String selectedName() const;
    static void setVisibleIfChanged (juce::Component& component, bool shouldBeVisible);

    VeltroAudioProcessor* processor = nullptr;
    juce::Colour background { 0xff373535 };
    std::vector<std::unique_ptr<LibBut>> buttons;
    std::unique_ptr<juce::Label> statusLabel;
    std::unique_ptr<TextInputCont> messageBox;
    std::unique_ptr<KyrFile> list;
    std::unique_ptr<CatContainer> categories;
    std::unique_ptr<SimpleLabel> categoryTitle;
    bool defaultLibraryLoaded = false;
    // The default library file was too large to read whole: it is never written.
    bool defaultLibraryRefused = false;
    // Declared last: gone before the list whose changes it writes.
    std::unique_ptr<DataFileWriteScheduler> libraryWriter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibClass)
};
