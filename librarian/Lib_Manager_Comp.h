#pragma once

#include "librarian/LibBut.h"
#include "widgets/KeyPlayClass.h"
#include "widgets/KeyPlayListener.h"
#include "widgets/WinMovCan.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class LibClass;
class Lib_Manager_Win;
class Plugin_Bank;
class VeltroAudioProcessor;

/** The content of the librarian window: the title strip (which drags the
    window), the PRESET BANK and LIBRARY tabs with their pages, the close tool,
    the computer-keyboard player as a second drag handle, and a status line with
    the tips of the tabs. Pages are created on first use and kept, with all their
    state, until the window is deleted. DONE on either page and the close tool
    tell the close tool's winToolListeners (the main component) to hide the window.

    Thread: message thread only.
*/
class Lib_Manager_Comp : public juce::Component,
                         public LibButListener,
                         public KeyPlayListener,
                         public juce::ChangeBroadcaster
{
public:
    static constexpr int titleStripHeight = 20;

    explicit Lib_Manager_Comp (VeltroAudioProcessor* processor);
    ~Lib_Manager_Comp() override;

    void showPresetBank();
    void showLibrary();

    /** The window to move; set by the creator right after construction. */
    void setWindow (Lib_Manager_Win* newWindow) noexcept { window = newWindow; }

    const juce::String& getPageName() const noexcept { return pageName; }
    Plugin_Bank* getPresetPage() noexcept { return presetPage.get(); }
    LibClass* getLibraryPage() noexcept { return libraryPage.get(); }
    LibBut& getTab (int index) { return *tabs[(size_t) index]; }
    WinMovCan& getCloseButton() noexcept { return *closeButton; }
    KeyPlayClass& getDragStrip() noexcept { return *dragStrip; }
    juce::Label& getStatusLabel() noexcept { return *statusLabel; }
    bool isDragging() const noexcept { return dragging; }

    void libButClicked (LibBut* button, int buttonId) override;
    void libButEntered (LibBut* button, int buttonId) override;
    void libButExited (LibBut* button, int buttonId) override;

    void keyPlayEvent (int) override {}
    void keyPlayMouseDown (int x, int y) override;
    void keyPlayMouseUp (int, int) override {}
    void keyPlayMouseDrag (int x, int y) override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    void moveWindow();
    void close();

    VeltroAudioProcessor* processor = nullptr;
    std::unique_ptr<juce::Label> statusLabel;
    juce::String pageName;
    bool dragging = false;
    int dragX = 0, dragY = 0;
    int dragStartX = 0, dragStartY = 0;
    Lib_Manager_Win* window = nullptr;
    std::unique_ptr<KeyPlayClass> dragStrip;
    std::unique_ptr<WinMovCan> closeButton;
    std::unique_ptr<Plugin_Bank> presetPage;
    std::vector<std::unique_ptr<LibBut>> tabs;
    std::unique_ptr<LibClass> libraryPage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lib_Manager_Comp)
};
