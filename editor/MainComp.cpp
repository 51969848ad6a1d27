/*
 * Hosts the editor window: it builds the editor panel, the bank browser, the keyboard strip and
 * the overlay dialogs, lays them out from the saved window layout, and keeps that layout in the
 * model. Model listeners may fire on any thread and only schedule an async update.
 * handleAsyncUpdate then drains the model's event queue on the message thread and decodes each
 * packed code into a panel, keyboard, grid or status update. Child widgets report through change
 * messages and button callbacks, which are routed to menus, dialogs, bank-browser commands and
 * program transfers. A transfer shows a modal progress box, transmit kinds are paced by this
 * component's timer, and a finished box is deleted on a later message.
 */
#include "editor/MainComp.h"

#include "editor/BankComp.h"
#include "editor/EditorPanel.h"
#include "editor/KyrGrid.h"
#include "librarian/Lib_Manager_Comp.h"
#include "librarian/Lib_Manager_Win.h"
#include "plugin/VeltroAudioProcessor.h"
#include "synth/DSI_Program.h"
#include "synth/MidiCntrState.h"
#include "synth/ParDes.h"
#include "synth/SynthEvent.h"
#include "widgets/KeyBrd.h"
#include "widgets/P_Slider.h"
#include "widgets/ProgBar.h"

namespace
{
    // Tick period for paced transmits. Each tick calls countTransferTick while a transmit transfer
    // is active.
    constexpr int transmitTickMs = 100;

    // The three transfer kinds that send to the instrument, and the only kinds that start the tick
    // timer.
    bool isTransmitKind (int kind) noexcept
    {
        return kind == MidiCntrState::transmitCurrentBank || kind == MidiCntrState::transmitAllFactoryBanks
               || kind == MidiCntrState::transmitAllUserBanks;
    }
}

//==============================================================================
MainComp::MainComp (VeltroAudioProcessor* processorToUse)
    : processor (processorToUse),
      model (&processorToUse->getSynthState())
{
    // The drain swaps its vector with the model's queue: give both the same room,
    // so neither side allocates in steady state.
    drainedEvents.reserve (4096);

    // Loaded before getSavedWindowLayout is read below.
    model->loadWindowLayout();

    // Whatever queued up while no window was open is stale: the window shows the
    // model as it is now. Anything posted from here on triggers a drain.
    model->takeEvents (drainedEvents);
    drainedEvents.clear();

    model->addStateListener (this);

    // A transfer still under way when the previous window closed is abandoned.
    model->endTransfer();

    model->getImages().loadKnobImages();
    model->addListener (this);

    editorPanel = std::make_unique<EditorPanel> (processor);
    addChildComponent (*editorPanel);
    editorPanel->addChangeListener (this);
    editorPanel->appBar->addChangeListener (this);
    editorPanel->menuButton->addChangeListener (this);
    editorPanel->cornerButton->addChangeListener (this);
    editorPanel->appBar->channelLabel->addChangeListener (this);
    editorPanel->lcd->addChangeListener (this);

    // Tabs and function buttons share kyrbutClicked, which tells them apart by pointer.
    for (auto* tab : editorPanel->appBar->tabs)
        tab->addListener (this);

    for (auto* button : editorPanel->appBar->functionButtons)
        button->addListener (this);

    editorPanel->appBar->windowTools->addListener (this);
    editorPanel->appBar->channelLabel->setText ("Chan: " + juce::String (model->getMidiChannel()));

    // The bank browser exists from the start and is shown on demand.
    bankBrowser = std::make_unique<BankComp> (model);
    addChildComponent (*bankBrowser);
    bankBrowser->getGrid()->addListener (this);
    bankBrowser->getOkButton()->addListener (this);
    bankBrowser->addChangeListener (this);

    keyboardStrip = std::make_unique<KeyBrd> (*model);
    addAndMakeVisible (*keyboardStrip);
    keyboardStrip->addChangeListener (this);

    // The strip brings itself in front of the pages; the dialogs stay in front of it,
    // whatever is laid out or clicked later.
    addChildComponent (overlayLayer);
    overlayLayer.setAlwaysOnTop (true);

    // Each overlay holder calls back here when it opens or closes, so the overlays are laid out
    // again. The destructor clears these callbacks before anything is torn down.
    for (auto* onChange : { &midiSetup.onOpenOrClose, &connectionCheck.onOpenOrClose, &writeDialog.onOpenOrClose })
        *onChange = [this] { layoutOverlays(); };

    // Window size from the saved layout, kept inside the display.
    storeDisplayArea();
    const auto saved = model->getSavedWindowLayout();
    const auto size = initialWindowSize (saved.mainBounds, model->getDisplayArea());
    const auto w = size.x, h = size.y;

    setSize (w, h);

    // The saved panel scale is capped by the display height so that the panel and the keyboard
    // strip fit.
    const auto panelScale = usablePanelScale (saved.panelScale, model->getDisplayArea().getHeight());
    editorPanel->setBounds (0, 0, w, panelHeightForScale (panelScale));
    editorPanel->setScale (panelScale);
    editorPanel->cornerButton->setPercent ((int) (panelScale * 100.0f));
    editorPanel->scroller->storePosition (0);
    editorPanel->scroller->notifyChanged();
    editorPanel->setVisible (true);

    // A saved scale below 0.2 is treated as missing and replaced by 1.
    const auto keyboardScale = saved.keyboardScale < 0.2f ? 1.0f : saved.keyboardScale;
    model->setActiveKeyboardScale (keyboardScale);
    // A saved strip shorter than 50 pixels falls back to keyboardHeight.
    const auto savedKeyboardHeight = saved.keyboardBounds.getHeight();
    keyboardStrip->setScaleAndBounds (keyboardScale, 0, editorPanel->getBottom(), w,
                                      savedKeyboardHeight < 50 ? keyboardHeight : savedKeyboardHeight);
    // The adjusted layout goes back to the model at once, so a window closed before any resize
    // still saves these values.
    storeLayoutInModel();

    editorPanel->refreshProgram();

    model->requestGlobalDump();
    // A first async update runs the drain even if nothing has been posted since the queue was
    // emptied.
    triggerAsyncUpdate();
}

MainComp::~MainComp()
{
    // The open-or-close callbacks are cleared first, so closing the overlays below cannot call
    // layoutOverlays on a half-destroyed window.
    for (auto* onChange : { &midiSetup.onOpenOrClose, &connectionCheck.onOpenOrClose, &writeDialog.onOpenOrClose })
        *onChange = nullptr;

    // The layout is saved while the children still exist.
    model->saveWindowLayout();

    // Listeners are removed and the pending update cancelled before any child goes, so no drain
    // runs against deleted widgets.
    model->removeListener (this);
    model->removeStateListener (this);
    cancelPendingUpdate();
    stopTimer();

    // A menu still open belongs to this window: it goes with it.
    juce::PopupMenu::dismissAllActiveMenus();

    // The connection check dies with the window; its flag must not outlive it.
    model->setScanActive (false);

    // A modal box is released from its modal state before it is destroyed.
    if (progressBox != nullptr && progressBox->isCurrentlyModal())
        progressBox->exitModalState (0);

    // Children are destroyed in this order, and the member overlayLayer is removed from the child
    // list last.
    bankBrowser.reset();
    editorPanel.reset();

    midiSetup.close();
    midiSetup.deleteClosed();
    connectionCheck.close();
    connectionCheck.deleteClosed();
    aboutPanel.close();
    aboutPanel.deleteClosed();
    writeDialog.close();
    writeDialog.deleteClosed();
    progressBox.reset();
    keyboardStrip.reset();
    clipboard.reset();
    messageBox.close();
    messageBox.deleteClosed();
    libraryWindow.reset();
    retiredChildren.clear();
    removeChildComponent (&overlayLayer);
}

//==============================================================================
// Model listeners: any thread, so nothing but scheduling.
void MainComp::midiCntrStateChanged (MidiCntrState*)
{
    triggerAsyncUpdate();
}

void MainComp::stateChanged()
{
    triggerAsyncUpdate();
}

void MainComp::stateEvent (int code)
{
    // Only codes whose top byte equals the key-command base are handled here; all other codes come
    // through the queue.
    if (((uint32_t) code & 0xFF000000u) == SynthEvent::keyCommandBase)
        selectSectionFromSynth ((uint32_t) code);
}

void MainComp::handleAsyncUpdate()
{
    const juce::Component::SafePointer<MainComp> self (this);

    // Takes every queued code in one step into drainedEvents, which the next drain refills.
    model->takeEvents (drainedEvents);

    // The handlers may run a nested loop (none does today) or close overlays:
    // walk by index and stop if this window is gone.
    for (size_t i = 0; i < drainedEvents.size(); ++i)
    {
        handleSynthEvent (drainedEvents[i]);

        if (self == nullptr)
            return;
    }

    // Cleared only after a full pass. If the window is gone partway through, the method has
    // already returned without touching members.
    drainedEvents.clear();
}

void MainComp::handleSynthEvent (uint32_t code)
{
    // Bits 20 and up select the kind with their lowest nibble cleared, and that nibble is n. A
    // value of 0x1B1 there gives kind 0x1B0 and n 1, the second slider latch.
    const auto kind = (int) ((code >> 20) & ~0x0Fu);
    const auto n = (int) ((code >> 20) & 0x0Fu);

    switch (kind)
    {
        case 0xB0:
            // Bits 7 to 13 hold the controller number and bits 0 to 6 its value. Only controller
            // 1, the modulation wheel, is shown.
            if (((code >> 7) & 0x7F) == 1)
                keyboardStrip->getModWheel().setValue ((int) (code & 0x7F), false);
            break;

        case 0xE0:
            // The pitch wheel shows bits 7 to 13, the coarse value.
            keyboardStrip->getPitchWheel().setValue ((int) ((code >> 7) & 0x7F), false);
            break;

        case 0x100:
            editorPanel->showParameterValue (SynthEvent::parameterIdOf (code), SynthEvent::parameterValueOf (code), false);
            break;

        case 0x110:
            editorPanel->refreshProgram();
            break;

        case 0x190:
            refillGrid();
            break;

        case 0x1A0:
            showSliderValues();
            break;

        case 0x1B0:
            showSliderLatch (n);
            break;

        case 0x120:
            setStatus (onlineText);
            break;

        case 0x130:
            setStatus (offlineText);
            break;

        case 0x160:
            endTransfer();
            break;

        case 0x170:
            // A late dump after CANCEL, or one from another window's transfer: no box, nothing to show.
            if (progressBox != nullptr)
            {
                // The low byte is the program and the next byte the bank, so 0x0305 gives bank 3,
                // program 5.
                const auto program = (int) (code & 0xFF);
                const auto bank = (int) ((code >> 8) & 0xFF);
                progressBox->setProgress (program, formatBankSlot (bank, program));
            }
            break;

        case 0x210:
            selectSectionFromSynth (code);
            break;

        default:
            break;
    }
}

juce::Point<int> MainComp::initialWindowSize (juce::Rectangle<int> saved, juce::Rectangle<int> display)
{
    // Saved sides under 100 are treated as missing. A saved 1600 by 1000 on a 1440 by 900 display
    // becomes 1430 by 890.
    auto w = saved.getWidth() < 100 ? defaultWidth : saved.getWidth();
    auto h = saved.getHeight() < 100 ? defaultHeight : saved.getHeight();

    // No display known (an empty area): nothing to fit into.
    if (display.getWidth() > 0 && display.getWidth() < w)
        w = display.getWidth() - 10;

    if (display.getHeight() > 0 && display.getHeight() < h)
        h = display.getHeight() - 10;

    return { w, h };
}

float MainComp::usablePanelScale (float saved, int displayHeight) noexcept
{
    // A saved scale under 0.1 counts as missing; any other value is capped at maximumPanelScale
    // and then by the display.
    const auto scale = saved < 0.1f ? 1.0f : juce::jmin (saved, maximumPanelScale);
    return juce::jmin (scale, largestPanelScaleForDisplay (displayHeight));
}

float MainComp::largestPanelScaleForDisplay (int displayHeight) noexcept
{
    // With an unknown display height there is no limit beyond the maximum.
    if (displayHeight <= 0)
        return maximumPanelScale;

    // The starting scale is 1 up to 1000 pixels of height, 1.2 up to 1200, and the maximum above
    // that. The loop then steps down through 1.2 and 1 until panel and strip fit, stopping at 1
    // even if that still does not fit.
    auto scale = displayHeight <= 1000 ? 1.0f : (displayHeight <= 1200 ? 1.2f : maximumPanelScale);

    // The window is at most the display's height less 10: the whole strip must fit in it.
    for (auto smaller : { 1.2f, 1.0f })
        if (scale > smaller && panelHeightForScale (scale) + keyboardHeight > displayHeight - 10)
            scale = smaller;

    return scale;
}

float MainComp::panelHeightForDrag (int value, int displayHeight) noexcept
{
    const auto cap = largestPanelScaleForDisplay (displayHeight);
    // The upper bound is the panel height at the largest usable scale, the formula that
    // cornerButtonChanged inverts, so a drag to the limit gives exactly that scale. The lower
    // bound is 200 pixels.
    const auto maximum = cap * (float) sectionRowHeight + (float) panelExtraHeight;
    return juce::jlimit (200.0f, maximum, (float) value);
}

int MainComp::sectionTargetForKeyCommand (uint32_t code) noexcept
{
    static constexpr int targets[] { 1, 2, 3, 4, 5, 6, 7, 10, 11 };
    // A code 727 past the key-command base maps to index 0, which selects section 1; index 7
    // selects section 10, and anything outside the nine entries gives -1. The 64-bit difference
    // keeps codes below the base negative instead of wrapping.
    const auto key = (int64_t) code - (int64_t) SynthEvent::keyCommandBase - 727;

    return juce::isPositiveAndBelow (key, (int64_t) std::size (targets)) ? targets[key] : -1;
}

void MainComp::selectSectionFromSynth (uint32_t code)
{
    const auto target = sectionTargetForKeyCommand (code);

    if (target >= 0)
        editorPanel->scrollToSection (target);
}

void MainComp::setStatus (const juce::String& text)
{
    // Kept here as well, and passed to the set-up only while one is open.
    statusText = text;
    keyboardStrip->setStatusText (text);

    if (auto* setup = midiSetup.get())
        setup->setStatusText (text);
}

void MainComp::showSliderValues()
{
    // Only the first group holds the two sliders, and a missing group or slider makes this a
    // no-op.
    auto* sliders = editorPanel->groupsA[0];

    if (sliders == nullptr || sliders->slider1 == nullptr || sliders->slider2 == nullptr)
        return;

    // Each show stores what it shows back into the model, so read again after it.
    const auto shown = [this] (int id) { return model->getSliderValue (id); };
    const auto sent = [this] (int id) { return model->getSentSliderValue (id); };

    // Pressure is checked first and redrawn on slider 1 at its shown position. The position checks
    // below read the model again after that.
    if (sent (MidiCntrState::sliderPressureId) != shown (MidiCntrState::sliderPressureId))
        sliders->slider1->showPositionAndPressure (shown (MidiCntrState::slider1Id), sent (MidiCntrState::sliderPressureId));

    if (sent (MidiCntrState::slider1Id) != shown (MidiCntrState::slider1Id))
        sliders->slider1->showPositionAndPressure (sent (MidiCntrState::slider1Id), shown (MidiCntrState::sliderPressureId));

    // Slider 2 takes the shown pressure, which the first check may already have updated.
    if (sent (MidiCntrState::slider2Id) != shown (MidiCntrState::slider2Id))
        sliders->slider2->showPositionAndPressure (sent (MidiCntrState::slider2Id), shown (MidiCntrState::sliderPressureId));
}

void MainComp::showSliderLatch (int which)
{
    auto* sliders = editorPanel->groupsA[0];

    // Only latches 0 and 1 exist, and which picks both the control and the model id.
    if (sliders == nullptr || (which != 0 && which != 1))
        return;

    if (auto* control = sliders->controls[which])
        control->setValue (model->getSliderValue (MidiCntrState::sliderLatch1Id + which), {});
}

//==============================================================================
// Layout
void MainComp::resized()
{
    layoutChildren();
    // Every resize goes into the stored layout.
    storeLayoutInModel();
}

void MainComp::layoutChildren()
{
    model->setActiveKeyboardScale (1.0f);

    if (editorPanel == nullptr || keyboardStrip == nullptr)
        return;

    const auto w = getWidth();
    const auto h = getHeight();

    layoutOverlays();

    // While the browser shows, the panel shrinks to its top bar, and the browser takes the height
    // below it less 74.
    if (bankPanelShown)
    {
        editorPanel->setBounds (0, 0, w, topBarHeight);
        bankBrowser->toFront (false);
        bankBrowser->layoutControls (topBarHeight, w, h - 74);
    }
    else
        editorPanel->setBounds (editorPanel->getX(), editorPanel->getY(), w, editorPanel->getHeight());

    // The strip sits under whichever panel is shown.
    const auto reference = getReferencePanelBounds();
    keyboardStrip->setScaleAndBounds (1.0f, 0, reference.getBottom(), w, keyboardHeight);

    if (auto* about = aboutPanel.get(); about != nullptr && about->isVisible())
    {
        // The box is centred horizontally and placed a third of the way down the window.
        about->setBoxPosition ((w - AboutPanel::boxWidth) / 2, (h - AboutPanel::boxHeight) / 3);
        about->setBounds (0, 0, w, h);
        about->toFront (false);
    }

    // The boxes centre themselves in the window as it is now.
    if (auto* box = messageBox.get())
        box->setBounds (getLocalBounds());

    if (progressBox != nullptr)
    {
        progressBox->setBounds (getLocalBounds());
        progressBox->toFront (false);
    }
}

juce::Rectangle<int> MainComp::getReferencePanelBounds() const
{
    if (bankPanelShown && bankBrowser != nullptr)
        return bankBrowser->getBounds();

    // With neither panel, the reference has zero height at the top, so the keyboard sits at y 0.
    return editorPanel != nullptr ? editorPanel->getBounds() : juce::Rectangle<int> { 0, 0, getWidth(), 0 };
}

void MainComp::placeKeyboard()
{
    const auto bottom = getReferencePanelBounds().getBottom();
    // With scale 1 and a panel bottom at 600, a strip dropped below y 460 snaps to 600.
    const auto strip = keyboardStrip->getBounds();

    // Dropped near the panel's bottom edge, the strip snaps to it; elsewhere it stays.
    if ((float) strip.getY() > (float) bottom - keyboardStrip->getScale() * 140.0f)
        keyboardStrip->setBounds (strip.withY (bottom));

    // Brought to the front after every drop, and the new position is stored.
    keyboardStrip->toFront (false);
    storeLayoutInModel();
}

void MainComp::cornerButtonChanged (int value)
{
    auto& corner = *editorPanel->cornerButton;
    auto& scroller = *editorPanel->scroller;

    switch (corner.getReason())
    {
        case CorButton::dragStarted:
            // A new drag first closes any enlarged group and resets the scroll position.
            editorPanel->closeEnlargedGroup();
            scroller.storePosition (0);
            scroller.notifyChanged();
            break;

        case CorButton::dragEnded:
            // After a drag the window may be on another display, so that display's area is stored
            // for later limits.
            storeDisplayArea();
            break;

        default:
        {
            const auto height = panelHeightForDrag (value, model->getDisplayArea().getHeight());
            // This is the inverse of panelHeightForDrag's bound: height = scale * sectionRowHeight
            // + panelExtraHeight.
            const auto scale = (height - (float) panelExtraHeight) / (float) sectionRowHeight;

            editorPanel->setSize (editorPanel->getWidth(), (int) height);
            editorPanel->setScale (scale);
            scroller.storePosition (0);
            scroller.notifyChanged();
            // The window grows or shrinks with the panel, so the strip below keeps its height.
            setSize (getWidth(), keyboardStrip->getHeight() + (int) height);
            corner.setPercent ((int) (scale * 100.0f));
            sendChangeMessage();
            break;
        }
    }
}

void MainComp::storeDisplayArea()
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();

    // If no display is found for the window's rectangle, the stored area is left unchanged.
    if (const auto* display = displays.getDisplayForRect (getScreenBounds()))
        model->setDisplayArea (display->userArea);
}

void MainComp::storeLayoutInModel()
{
    // Starts from the stored layout, so fields not set here, such as the panel scale, are kept.
    auto layout = model->getWindowLayout();
    layout.mainBounds = getBounds();

    if (editorPanel != nullptr)
        layout.panelBounds = editorPanel->getBounds();

    if (keyboardStrip != nullptr)
        layout.keyboardBounds = keyboardStrip->getBounds();

    layout.keyboardScale = model->getActiveKeyboardScale();
    model->setWindowLayout (layout);
}

//==============================================================================
// Transfers
void MainComp::startTransfer (int kind, int bank)
{
    // A transfer still shown is ended first, so only one progress box exists at a time.
    if (progressBox != nullptr)
        endTransfer();

    progressBox = std::make_unique<ProgBar> (getWidth(), getHeight());
    addAndMakeVisible (*progressBox);
    progressBox->setAlwaysOnTop (true);
    progressBox->getCancelButton().addListener (this);
    // Modal, so other components ignore clicks while data moves. The box's CANCEL is routed to
    // kyrbutClicked.
    progressBox->enterModalState (false);

    model->beginTransfer (kind, bank);

    // Only transmit kinds are paced by the timer; other kinds end on their end event or on CANCEL.
    if (isTransmitKind (kind))
        startTimer (transmitTickMs);
}

void MainComp::endTransfer()
{
    // Ending twice (CANCEL and a late end event) is harmless.
    model->endTransfer();
    stopTimer();

    if (progressBox != nullptr)
    {
        if (progressBox->isCurrentlyModal())
            progressBox->exitModalState (0);

        // Retired rather than deleted, because this may run inside the box's own CANCEL callback.
        retire (std::move (progressBox));
    }
}

void MainComp::timerCallback()
{
    // The timer stops itself once no transmit transfer is active, including one ended elsewhere.
    if (model->isTransferActive() && isTransmitKind (model->getTransferKind()))
        model->countTransferTick();
    else
        stopTimer();
}

//==============================================================================
// Children and commands
void MainComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // A transfer ends on CANCEL or on its end event, never on another child's change message.
    auto& appBar = *editorPanel->appBar;

    // Sources are matched by pointer in a fixed order, and the first match returns.
    if (source == editorPanel->menuButton.get())
    {
        showLibraryWindow();
        return;
    }

    if (source == appBar.channelLabel.get())
    {
        showChannelMenu();
        return;
    }

    if (source == editorPanel->lcd.get())
    {
        const auto area = editorPanel->lcd->getReason();

        if (area == LCD_Comp::positionClicked)
        {
            showProgramSelectMenu();
        }
        else if (area == LCD_Comp::categoryClicked)
        {
            const juce::Component::SafePointer<MainComp> self (this);
            // The menu may outlive this window, so the LCD is only updated if the window still
            // exists.
            showCategoryMenu (categoryOfEditBuffer, 0, 0);

            if (self != nullptr)
                showCategoryOnLcd();
        }

        return;
    }

    if (source == editorPanel->cornerButton.get())
    {
        cornerButtonChanged (editorPanel->cornerButton->getNewHeight());
        return;
    }

    if (aboutPanel.holds (source))
    {
        // While the write dialog is open, a change from the about panel is ignored.
        if (! writeDialog.isOpen())
            showAboutPanel (false, 0);

        return;
    }

    if (midiSetup.holds (source))
    {
        // The set-up stored this code and value before it broadcast.
        handleMidiSetupCommand (midiSetup.get()->getCommandCode(), midiSetup.get()->getCommandValue());
        return;
    }

    if (auto* dialog = writeDialog.get(); dialog != nullptr && source == &dialog->getLcd())
    {
        const auto area = dialog->getLcd().getReason();

        if (area == LCD_Comp::nameClicked)
            dialog->showRenameBox (dialog->getProgramName());
        else if (area == LCD_Comp::categoryClicked)
            showCategoryMenu (categoryOfWriteDialog, 0, 0);

        return;
    }

    if (connectionCheck.holds (source))
    {
        showMidiScan (false);
        return;
    }

    // Browser commands count only while the browser is shown.
    if (bankPanelShown && source == bankBrowser.get())
    {
        bankBrowserCommand (bankBrowser->getCommand());
        return;
    }

    // Any other source matters only if it is the keyboard strip, which is then placed.
    if (source == keyboardStrip.get())
        placeKeyboard();
}

void MainComp::bankBrowserCommand (int command)
{
    auto& grid = *bankBrowser->getGrid();

    switch (command)
    {
        case bankPicked:
            if (grid.getListKind() == KyrGrid::bankList)
            {
                // The bank comes from the grid and the program from the model, both clamped. Bank
                // 2 with current program 5 selects index 2 * numSlots + 5.
                const auto bank = juce::jlimit (0, MidiCntrState::numBanks - 1, grid.getListIndex());
                const auto program = juce::jlimit (0, Bank_Program::numSlots - 1, model->getCurrentProgram());
                model->setProgramIndex (bank * Bank_Program::numSlots + program);
                model->selectProgram (bank * Bank_Program::numSlots + program, true, true);
                refillGrid();
            }
            else
            {
                // In a category list, a pick opens the category menu instead.
                showCategoryMenu (categoryOfGridList, 0, 0);
            }
            break;

        case presetsMenuCommand:
            if (grid.getListKind() == KyrGrid::bankList)
                showPresetsMenu();
            break;

        case useLoadedDataToggled:
            // Set from the switch, never toggled: merged change messages leave both agreeing.
            model->setUseLoadedData (bankBrowser->isUseLoadedDataOn());
            break;

        case bankFileMenuCommand:
            showBankFileMenu();
            break;

        case bankMidiMenuCommand:
            showMidiTransferMenu();
            break;

        default:
            break;
    }
}

void MainComp::kyrbutClicked (KyrBut* button)
{
    auto& appBar = *editorPanel->appBar;

    if (appBar.functionButtons.contains (button))
    {
        // Function buttons are checked first, and appBarCommand takes the button's id.
        appBarCommand (button->getId());
        return;
    }

    // The progress box's CANCEL ends the transfer.
    if (progressBox != nullptr && button == &progressBox->getCancelButton())
    {
        endTransfer();
        return;
    }

    if (auto* dialog = writeDialog.get())
    {
        if (button == &dialog->getWriteButton())
        {
            writeProgramFromDialog();
            return;
        }

        if (button == &dialog->getCancelButton())
        {
            showWriteDialog (false);
            return;
        }
    }

    if (auto* box = messageBox.get())
    {
        // OK and CANCEL both take the one close path.
        if (button == &box->getOkButton() || button == &box->getCancelButton())
        {
            closeMessageBox();
            return;
        }
    }

    // The browser's OK closes it unless the write dialog is on top.
    if (bankPanelShown && button == bankBrowser->getOkButton())
    {
        if (! writeDialog.isOpen())
            showBankPanel (false);

        return;
    }

    if (appBar.tabs.contains (button))
    {
        // The tab scrolls the panel itself; the pages over the panel make way.
        if (bankPanelShown)
            showBankPanel (false);

        if (writeDialog.isOpen())
            showWriteDialog (false);
    }
}

void MainComp::showCategoryOnLcd()
{
    const auto category = currentCategoryOfEditBuffer();
    editorPanel->lcd->setCategory (category, ParDes::getCategoryName (category));
}

int MainComp::currentCategoryOfEditBuffer() const
{
    // The edit buffer is read under the model's lock, as bank data is elsewhere.
    const juce::ScopedLock sl (model->getLock());
    return model->getProgramBank().getEditBufferByte (Bank_Program::categoryOffset);
}

void MainComp::gridCellClicked (KyrGrid* grid)
{
    if (grid == nullptr)
        return;

    const auto bank = grid->getClickedBank();
    const auto program = grid->getClickedProgram();

    // Clicks outside the bank and slot ranges are ignored before anything is selected.
    if (! juce::isPositiveAndBelow (bank, MidiCntrState::numBanks) || ! juce::isPositiveAndBelow (program, Bank_Program::numSlots))
        return;

    // The clicked slot becomes current before the event is handled, so the menus act on it.
    setCurrentBankProgram (bank, program);

    switch (grid->getEventCode())
    {
        case KyrGrid::rightClickOnCategory:
            showCategoryMenu (categoryOfBankSlot, bank, program);
            break;

        case KyrGrid::rightClick:
            showProgramMenu (bank, program);
            break;

        case KyrGrid::rowPicked:
            if (! model->getUseLoadedData())
            {
                model->selectProgram (bank * Bank_Program::numSlots + program, true, true);
            }
            else
            {
                // The stored copy, not the instrument: nothing is sent.
                Bank_Program::Record record;
                {
                    const juce::ScopedLock sl (model->getLock());
                    record = model->getBank (bank).getSlot (program);
                }

                // The copy is taken under the lock, and writeEditBuffer runs after the lock is
                // released.
                writeEditBuffer (record.data(), record.size());
            }
            break;

        default:
            break;
    }
}

void MainComp::winToolCommand (WinMovCan* tool, int code)
{
    // Only the librarian's own tool acts; the top bar's hidden one is ignored.
    if (libraryWindow == nullptr || tool != &libraryWindow->getContent().getCloseButton())
        return;

    switch (code)
    {
        // Code 120 minimises the window, 121 toggles full screen, and 122 hides the window, which
        // is kept for the next showLibraryWindow.
        case 120: libraryWindow->setMinimised (true); break;
        case 121: libraryWindow->setFullScreen (! libraryWindow->isFullScreen()); break;
        case 122: libraryWindow->setVisible (false); break;
        default: break;
    }
}

void MainComp::showLibraryWindow()
{
    // Created once and reused, so later calls only bring it to the front.
    if (libraryWindow == nullptr)
    {
        libraryWindow = std::make_unique<Lib_Manager_Win> (processor);
        libraryWindow->repaint();
        auto& content = libraryWindow->getContent();
        content.getCloseButton().addListener (this);
        content.setSize (1000, 620);
        libraryWindow->centreWithSize (1000, 620);
    }

    libraryWindow->showOnTop();
}

void MainComp::showBankPanel (bool show)
{
    const auto wasShown = bankPanelShown;
    bankPanelShown = show;

    if (show)
    {
        bankBrowser->getUseLoadedDataSwitch()->setOn (model->getUseLoadedData());

        auto& grid = *bankBrowser->getGrid();
        const auto program = juce::jlimit (0, Bank_Program::numSlots - 1, model->getCurrentProgram());
        grid.setList (KyrGrid::bankList, juce::jlimit (0, MidiCntrState::numBanks - 1, model->getCurrentBank()));
        grid.setSelectedRow (program);

        // Reduced to its top bar while the browser covers the strip.
        if (! wasShown)
            rememberedPanelHeight = editorPanel->getHeight();

        editorPanel->setBounds (0, 0, getWidth(), topBarHeight);
        bankBrowser->setVisible (true);
        layoutChildren();

        // Rows are known once the grid has its height: show the current program's row.
        const auto rows = grid.getRowCount();
        // Program 95 with 99 rows and 20 visible gives top 79, the last full page. With fewer rows
        // than are visible, top is 0.
        auto top = juce::jmin (program, rows - 1);
        top = juce::jmax (0, juce::jmin (top, rows - grid.getVisibleRows()));
        grid.scrollToRow (top);
    }
    else
    {
        // Moved off to the left as well as hidden.
        bankBrowser->setBounds (-20, topBarHeight, 10, 10);
        bankBrowser->setVisible (false);

        // The height remembered on opening is restored only if the browser was actually shown.
        if (wasShown)
            editorPanel->setBounds (0, 0, getWidth(), rememberedPanelHeight);

        layoutChildren();
    }

    storeLayoutInModel();
}

void MainComp::setCurrentBankProgram (int bank, int program)
{
    // Clamped to 99 slots per bank, so bank 2, program 5 gives index 203.
    model->setProgramIndex (juce::jlimit (0, MidiCntrState::numBanks - 1, bank) * 99 + juce::jlimit (0, 98, program));

    if (bankPanelShown)
        bankBrowser->getGrid()->repaint();
}

//==============================================================================
void MainComp::retire (std::unique_ptr<juce::Component> child)
{
    // A null child is ignored.
    if (child == nullptr)
        return;

    // Hidden and detached at once but still owned, so code further up the stack that refers to it
    // keeps a live object until the async call.
    child->setVisible (false);
    removeChildComponent (child.get());
    retiredChildren.push_back (std::move (child));

    // The safe pointer skips the deletion if this window is gone; the destructor clears the list
    // in that case.
    juce::MessageManager::callAsync ([self = juce::Component::SafePointer<MainComp> (this)]
                                     {
                                         if (self != nullptr)
                                             self->deleteRetired();
                                     });
}

void MainComp::deleteRetired()
{
    retiredChildren.clear();
}
