#include "editor/MainComp.h"

#include "plugin/VeltroAudioProcessor.h"
#include "synth/DSI_Program.h"
#include "synth/MidiCntrState.h"
#include "synth/SynthEvent.h"
#include "widgets/ProgBar.h"

namespace
{
    constexpr int transmitTickMs = 100;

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

    model->loadWindowLayout();

    // Whatever queued up while no window was open is stale: the window shows the
    // model as it is now. Anything posted from here on triggers a drain.
    model->takeEvents (drainedEvents);
    drainedEvents.clear();

    model->addStateListener (this);
    storeDisplayArea();

    // A transfer still under way when the previous window closed is abandoned.
    model->endTransfer();

    model->getImages().loadKnobImages();
    model->addListener (this);

    // Window size from the saved layout, kept inside the display.
    storeDisplayArea();
    const auto saved = model->getSavedWindowLayout();
    const auto size = initialWindowSize (saved.mainBounds, model->getDisplayArea());
    const auto w = size.x, h = size.y;

    setSize (w, h);

    const auto keyboardScale = saved.keyboardScale < 0.2f ? 1.0f : saved.keyboardScale;
    model->setActiveKeyboardScale (keyboardScale);

    model->requestGlobalDump();
    triggerAsyncUpdate();
}

MainComp::~MainComp()
{
    model->saveWindowLayout();

    model->removeListener (this);
    model->removeStateListener (this);
    cancelPendingUpdate();
    stopTimer();

    // A menu still open belongs to this window: it goes with it.
    juce::PopupMenu::dismissAllActiveMenus();

    // The connection check dies with the window; its flag must not outlive it.
    model->setScanActive (false);

    if (progressBox != nullptr && progressBox->isCurrentlyModal())
        progressBox->exitModalState (0);

    progressBox.reset();
    clipboard.reset();
    retiredChildren.clear();
    deleteAllChildren();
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
    if (((uint32_t) code & 0xFF000000u) == SynthEvent::keyCommandBase)
        selectSectionFromSynth ((uint32_t) code);
}

void MainComp::handleAsyncUpdate()
{
    const juce::Component::SafePointer<MainComp> self (this);

    model->takeEvents (drainedEvents);

    // The handlers may run a nested loop (none does today) or close overlays:
    // walk by index and stop if this window is gone.
    for (size_t i = 0; i < drainedEvents.size(); ++i)
    {
        handleSynthEvent (drainedEvents[i]);

        if (self == nullptr)
            return;
    }

    drainedEvents.clear();
}

void MainComp::handleSynthEvent (uint32_t code)
{
    const auto kind = (int) ((code >> 20) & ~0x0Fu);
    const auto n = (int) ((code >> 20) & 0x0Fu);
    juce::ignoreUnused (n);

    switch (kind)
    {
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
    auto w = saved.getWidth() < 100 ? defaultWidth : saved.getWidth();
    auto h = saved.getHeight() < 100 ? defaultHeight : saved.getHeight();

    // No display known (an empty area): nothing to fit into.
    if (display.getWidth() > 0 && display.getWidth() < w)
        w = display.getWidth() - 10;

    if (display.getHeight() > 0 && display.getHeight() < h)
        h = display.getHeight() - 10;

    return { w, h };
}

float MainComp::usablePanelScale (float saved) noexcept
{
    return saved < 0.1f ? 1.0f : juce::jmin (saved, 1.5f);
}

int MainComp::panelHeightForScale (float scale) noexcept
{
    return (int) (scale * (float) sectionRowHeight + (float) panelExtraHeight);
}

float MainComp::panelHeightForDrag (int value, int displayHeight) noexcept
{
    const auto cap = displayHeight <= 1000 ? 1.0f : (displayHeight <= 1200 ? 1.2f : 1.5f);
    const auto maximum = cap * (float) sectionRowHeight + (float) panelExtraHeight;
    return juce::jlimit (200.0f, maximum, (float) value);
}

int MainComp::sectionTargetForKeyCommand (uint32_t code) noexcept
{
    static constexpr int targets[] { 1, 2, 3, 4, 5, 6, 7, 10, 11 };
    const auto key = (int64_t) code - (int64_t) SynthEvent::keyCommandBase - 727;

    return juce::isPositiveAndBelow (key, (int64_t) std::size (targets)) ? targets[key] : -1;
}

void MainComp::selectSectionFromSynth (uint32_t code)
{
    const auto target = sectionTargetForKeyCommand (code);
    juce::ignoreUnused (target);
}

void MainComp::setStatus (const juce::String& text)
{
    statusText = text;
}

//==============================================================================
// Layout
void MainComp::resized()
{
    layoutChildren();
    storeLayoutInModel();
}

void MainComp::layoutChildren()
{
    model->setActiveKeyboardScale (1.0f);

    if (progressBox != nullptr)
        progressBox->setBounds (getLocalBounds());
}

juce::Rectangle<int> MainComp::getReferencePanelBounds() const
{
    return { 0, 0, getWidth(), 0 };
}

void MainComp::placeKeyboard()
{
}

void MainComp::cornerButtonChanged (int value)
{
    juce::ignoreUnused (value);
}

void MainComp::storeDisplayArea()
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();

    if (const auto* display = displays.getDisplayForRect (getScreenBounds()))
        model->setDisplayArea (display->userArea);
}

void MainComp::storeLayoutInModel()
{
    auto layout = model->getWindowLayout();
    layout.mainBounds = getBounds();
    layout.keyboardScale = model->getActiveKeyboardScale();
    model->setWindowLayout (layout);
}

//==============================================================================
// Transfers
void MainComp::startTransfer (int kind, int bank)
{
    if (progressBox != nullptr)
        endTransfer();

    progressBox = std::make_unique<ProgBar> (getWidth(), getHeight());
    addAndMakeVisible (*progressBox);
    progressBox->toFront (false);
    progressBox->getCancelButton().addListener (this);
    progressBox->enterModalState (false);

    model->beginTransfer (kind, bank);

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

        retire (std::move (progressBox));
    }
}

void MainComp::timerCallback()
{
    if (model->isTransferActive() && isTransmitKind (model->getTransferKind()))
        model->countTransferTick();
    else
        stopTimer();
}

//==============================================================================
// Children and commands
void MainComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    juce::ignoreUnused (source);
}

void MainComp::kyrbutClicked (KyrBut* button)
{
    if (progressBox != nullptr && button == &progressBox->getCancelButton())
    {
        endTransfer();
        return;
    }
}

void MainComp::gridCellClicked (KyrGrid* grid)
{
    juce::ignoreUnused (grid);
}

void MainComp::winToolCommand (WinMovCan* tool, int code)
{
    // Only the librarian's own tool acts; the top bar's hidden one is ignored.
    juce::ignoreUnused (tool, code);
}

void MainComp::showBankPanel (bool show)
{
    bankPanelShown = show;
    layoutChildren();
}

void MainComp::showPanel (int code, bool show, int arg)
{
    if (writeDialogShown && code != writePanel)
        return;

    juce::ignoreUnused (arg);

    if (code == bankPanel)
        showBankPanel (show);
}

void MainComp::setCurrentBankProgram (int bank, int program)
{
    model->setProgramIndex (juce::jlimit (0, MidiCntrState::numBanks - 1, bank) * 99 + juce::jlimit (0, 98, program));
}

//==============================================================================
void MainComp::retire (std::unique_ptr<juce::Component> child)
{
    if (child == nullptr)
        return;

    child->setVisible (false);
    removeChildComponent (child.get());
    retiredChildren.push_back (std::move (child));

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
