/*
 * Drives the editor panel: a horizontally scrolled strip of section frames in two layers, a top
 * bar, and an enlarged view of one frame. Tabs and the scroller pick a target. scrollToSection
 * turns that target into an x origin from the column layout built once, then shows, hides and
 * places both layers' frames at the current scale. Clicking a frame enlarges it over dim panels
 * with an animation; closing re-applies the model's editor scale. refreshProgram copies the edit
 * buffer under the model's lock and pushes its bytes to the display and the matching controls.
 */
#include "editor/EditorPanel.h"

#include "plugin/VeltroAudioProcessor.h"
#include "synth/KyrResor.h"
#include "synth/ParDes.h"

namespace
{
    constexpr juce::uint32 barColour = 0xff141414;
    constexpr juce::uint32 stripColour = 0xff000000;
    constexpr juce::uint32 dimColour = 0x77000000;

    constexpr int appBarX = 267;
    constexpr int scrollerHeight = 14;
    constexpr int cornerButtonWidth = 52;

    // Casts toward zero, so a negative scaled position such as -1.5 becomes -1, not -2.
    int truncated (float v) noexcept { return (int) v; }

    /** Every scroll target with the section whose x starts the visible strip. */
    struct ScrollTarget
    {
        int target;
        int section;
    };

    // Targets 12 and 13 both start at section 0's x. Targets absent here, other than 0 and 100,
    // give no origin.
    constexpr ScrollTarget scrollTargets[] { { 1, 1 },  { 2, 2 },   { 3, 3 },   { 4, 4 },   { 5, 6 },   { 6, 7 },  { 7, 8 },
                                             { 8, 13 }, { 9, 9 },   { 10, 11 }, { 11, 14 }, { 12, 0 },  { 13, 0 } };
}

EditorPanel::EditorPanel (VeltroAudioProcessor* processorToUse) : processor (processorToUse)
{
    jassert (processor != nullptr);
    // Without a processor the bar and menu button get a null model and the label shows channel 1.
    auto* model = processor != nullptr ? &processor->getSynthState() : nullptr;

    scroller = std::make_unique<HorScrollClass>();
    addAndMakeVisible (*scroller);
    scroller->addChangeListener (this);

    cornerButton = std::make_unique<CorButton>();
    addAndMakeVisible (*cornerButton);
    cornerButton->addChangeListener (this);

    buildSectionLayout();

    pictureName = KyrResor::loadPicture (pictureNameFile);
    pictureNumber = KyrResor::loadPicture (pictureNumberFile);

    appBar = std::make_unique<AppBar> (model);
    addAndMakeVisible (*appBar);
    appBar->channelLabel->addChangeListener (this);
    appBar->channelLabel->setText ("Chan: " + juce::String (model != nullptr ? model->getMidiChannel() : 1));

    menuButton = std::make_unique<AppSetBarBut> (model);
    addAndMakeVisible (*menuButton);
    menuButton->setBounds (6, 4, 36, 36);

    lcd = std::make_unique<LCD_Comp>();
    addAndMakeVisible (*lcd);
    lcd->setTopLeftPosition (44, 2);

    for (auto* tab : appBar->tabs)
        tab->addListener (this);

    setBufferedToImage (true);
    setOpaque (true);

    // Layer A frame ids equal their index, so groupsA[section] is that section's frame.
    for (int id = 0; id < numFrames; ++id)
        addChildComponent (groupsA.add (new GroupClass (processor, id, 0)));

    // Layer B has no "SLIDERS": its first frame is an empty one under them.
    addChildComponent (groupsB.add (new GroupClass (processor, -1, 1)));

    for (int id = 1; id < numFrames; ++id)
        addChildComponent (groupsB.add (new GroupClass (processor, id, 1)));

    // The last frame of each layer is neither parked nor given a listener in this loop.
    for (int i = 0; i < numFrames - 1; ++i)
    {
        // Parked off-screen until scrollToSection places the strip sections.
        groupsA[i]->setSectionBounds (-2000, 20, 10, 10);
        groupsB[i]->setSectionBounds (-2000, 200, 10, 10);
        groupsA[i]->addChangeListener (this);
        groupsB[i]->addChangeListener (this);
    }

    // The panel has no width yet, so only a frame with r equal to 0 passes the visibility test.
    // resized lays the strip out again when the width changes.
    scrollToSection (1);

    // The "AB MODE" frame stays in the top bar at scale 1 for good; its layer-B twin is never shown.
    auto* abFrame = groupsA[GroupClass::abMode];
    abFrame->addChangeListener (this);
    // Re-applying its own scale and then 1 leaves it at scale 1, and setScale below skips this
    // frame, so it keeps that scale.
    abFrame->setScale (abFrame->scale);
    abFrame->setVisible (true);
    abFrame->shown = true;
    abFrame->setScale (1.0f);
    abFrame->setABModeExpanded (false);

    clickCatcher = std::make_unique<GroupImg> (0);
    addChildComponent (*clickCatcher);

    for (int i = 0; i < 5; ++i)
    {
        auto* panel = dimPanels.add (new GroupImg (dimColour));
        addChildComponent (panel);

        // A click on the dimmed surround closes the view; the panel over the frame only fades it in.
        if (i < 4)
            panel->addChangeListener (this);
    }

    animator = std::make_unique<juce::ComponentAnimator>();
}

EditorPanel::~EditorPanel()
{
    // Passing false stops running moves where they are. Listeners are removed before the
    // broadcasting children are destroyed.
    animator->cancelAllAnimations (false);

    for (auto* frame : groupsA)
        frame->removeChangeListener (this);

    for (auto* frame : groupsB)
        frame->removeChangeListener (this);

    for (auto* panel : dimPanels)
        panel->removeChangeListener (this);

    scroller->removeChangeListener (this);
    cornerButton->removeChangeListener (this);
    appBar->channelLabel->removeChangeListener (this);
}

//==============================================================================
void EditorPanel::buildSectionLayout()
{
    // Sections not placed in any column keep x, y and size 0.
    sectionX.fill (0);
    sectionYA.fill (0);
    sectionYB.fill (0);
    sectionWidth.fill (0);
    sectionHeight.fill (0);

    struct Place
    {
        int section;
        int y;
        int width;
        int height;
    };

    // Columns left to right, 4 px apart; a column of two holds one section above the other.
    const std::vector<std::vector<Place>> columns {
        { { GroupClass::oscillators, 0, 950, 319 } },
        { { GroupClass::character, 0, 246, 319 } },
        { { GroupClass::amplifier, 0, 700, 160 }, { GroupClass::lowPassFilter, 160, 700, 160 } },
        { { GroupClass::highPassFilter, 0, 160, 160 }, { GroupClass::distortion, 160, 160, 160 } },
        { { GroupClass::feedback, 0, 120, 319 } },
        { { GroupClass::delay, 0, 830, 319 } },
        { { GroupClass::lfos, 0, 700, 322 } },
        { { GroupClass::unison, 0, 120, 319 } },
        { { GroupClass::envelope3, 0, 700, 160 }, { GroupClass::envelope4, 160, 700, 160 } },
        { { GroupClass::modulation, 0, 950, 319 } },
        { { GroupClass::arpeggiator, 0, 120, 319 } },
        { { GroupClass::sliders, 0, 130, 319 } },
    };

    // Example: oscillators, 950 wide, start at 0 and character at 954. The amplifier and low-pass
    // column starts at 954 + 246 + 4 = 1204, and the next column at 1204 + 700 + 4 = 1908.
    int x = 0;

    for (const auto& column : columns)
    {
        int columnWidth = 0;

        for (const auto& place : column)
        {
            const auto i = (size_t) place.section;
            sectionX[i] = x;
            sectionYA[i] = place.y;
            sectionYB[i] = place.y + layerRowOffset;
            sectionWidth[i] = place.width;
            sectionHeight[i] = place.height;
            // A column is as wide as its widest section.
            columnWidth = juce::jmax (columnWidth, place.width);
        }

        x += columnWidth + 4;
    }
}

std::optional<int> EditorPanel::getScrollOrigin (int target, const std::array<int, numFrames>& xs)
{
    if (target == 0)
        return 0;

    // With origin -10000 every r is at least 10000, so a frame shows only if r times the scale
    // still fits within the width.
    if (target == 100)
        return -10000;

    for (const auto& entry : scrollTargets)
        if (entry.target == target)
            return xs[(size_t) entry.section];

    // No origin means scrollToSection changes nothing, not even currentTarget.
    return std::nullopt;
}

void EditorPanel::placeFrame (GroupClass& frame, int relativeX, int y, int section)
{
    // The unscaled rectangle is stored, and the bounds are that rectangle times the scale, moved
    // below the top bar. Example: scale 0.5, x 1204, y 160 and size 700 x 160 give x 602, y 80 +
    // topBarHeight and size 350 x 80.
    const auto s = frame.scale;
    const auto i = (size_t) section;
    frame.unscaledX = relativeX;
    frame.unscaledY = y;
    frame.unscaledWidth = sectionWidth[i];
    frame.unscaledHeight = sectionHeight[i];
    frame.setBounds (truncated (s * (float) relativeX), truncated ((float) y * s + (float) topBarHeight),
                     truncated ((float) sectionWidth[i] * s), truncated ((float) sectionHeight[i] * s));
}

void EditorPanel::scrollToSection (int target)
{
    const auto origin = getScrollOrigin (target, sectionX);

    if (! origin.has_value())
        return;

    if (enlarged)
    {
        // Moves are jumped to their end first because closeEnlargedGroup does nothing while an
        // animation runs. Closing re-applies the scale, which lays out the old target before this
        // call lays out the new one.
        animator->cancelAllAnimations (true);
        closeEnlargedGroup();
    }

    const auto panelWidth = (float) getWidth();
    // Every strip frame got the same value from setScale, so groupsA[0]'s scale stands for all of
    // them.
    const auto s = groupsA[0]->scale;

    for (int i = 0; i < numStripSections; ++i)
    {
        // Example with origin 954, width 1024 and scale 1: a section at x 0 gives r -954 and
        // hides, one at 1908 gives r 954 and shows, and one at 2072 gives r 1118 and hides.
        const auto r = sectionX[(size_t) i] - *origin;
        // A frame that starts inside the width is shown even when it reaches past the edge.
        const auto visible = r >= 0 && (float) r * s <= panelWidth;

        for (auto* frame : { groupsA[i], groupsB[i] })
        {
            if (visible)
            {
                frame->setScale (frame->scale);
                frame->setVisible (true);
                frame->shown = true;
            }
            else
            {
                frame->setVisible (false);
                frame->shown = false;
            }
        }

        // Hidden frames are placed too, so their stored rectangles always follow the current
        // origin.
        placeFrame (*groupsA[i], r, sectionYA[(size_t) i], i);
        placeFrame (*groupsB[i], r, sectionYB[(size_t) i], i);
    }

    // Kept so that width and scale changes can lay out the same target again.
    currentTarget = target;
}

//==============================================================================
bool EditorPanel::isAnimating() const
{
    return animator != nullptr && animator->isAnimating();
}

juce::Rectangle<int> EditorPanel::getDisplayArea() const
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();

    if (const auto* display = displays.getDisplayForRect (getScreenBounds()))
        return display->userArea;

    if (const auto* primary = displays.getPrimaryDisplay())
        return primary->userArea;

    return { 0, 0, 1200, 730 };
}

void EditorPanel::openEnlargedGroup (GroupClass* frame)
{
    // Opens are ignored while a move is still running.
    if (frame == nullptr || isAnimating())
        return;

    enlarged = true;
    enlargedFrame = frame;
    const auto stripBounds = frame->getBounds();
    // The catcher covers the frame's old spot in the strip.
    clickCatcher->showAt (stripBounds);

    if (frame->sectionId == GroupClass::abMode)
    {
        frame->setABModeExpanded (true);
    }
    else
    {
        // The window may have moved to another display since the corner was last dragged.
        const auto displayArea = getDisplayArea();

        if (processor != nullptr)
            processor->getSynthState().setDisplayArea (displayArea);

        const auto displayWidth = displayArea.getWidth();
        // Example: a 1920 px wide display gives 1.3, 2560 gives 1.5, 1600 gives 1.3 and 1599 gives
        // 1.0.
        auto enlargedScale = displayWidth <= 1599 ? 1.0f : (displayWidth <= 2000 ? 1.3f : 1.5f);

        // A frame taller than the panel would lose its lower rows below the edge; it
        // shrinks to the panel's height, but never below the scale its controls need.
        if (frame->unscaledHeight > 0 && (float) frame->unscaledHeight * enlargedScale > (float) getHeight())
            enlargedScale = juce::jmax (frame->minScaleForEditing, (float) getHeight() / (float) frame->unscaledHeight);

        // At 1.3 a 319 px high frame needs about 415 px. In a 400 px panel it drops to 400 / 319,
        // about 1.25, unless minScaleForEditing is higher.
        frame->setScale (enlargedScale);
    }

    const auto fw = frame->getWidth();
    const auto fh = frame->getHeight();
    const auto w = getWidth();
    const auto h = getHeight();
    // The frame is centred: e and f are its left and top margins, clamped to 0 when it is larger
    // than the panel.
    const auto e = juce::jmax (0, (w - fw) / 2);
    const auto f = juce::jmax (0, (h - fh) / 2);

    // The rectangles are the left, right, top and bottom strips around the frame, then the frame's
    // own area. Example: a 1200 x 700 panel and a 900 x 400 frame give e = f = 150, a right strip
    // at x 1050 that is 150 wide, and a bottom strip at y 550 that is 150 high.
    const juce::Rectangle<int> areas[] { { 0, 0, e, h },
                                         { e + fw, 0, w - e - fw, h },
                                         { e, 0, fw, f },
                                         { e, f + fh, fw, h - f - fh },
                                         { e, f, fw, fh } };

    for (int i = 0; i < dimPanels.size(); ++i)
    {
        // A frame wider or taller than the panel makes some strips negative; those sizes become 0.
        dimPanels[i]->setBounds (areas[i].withWidth (juce::jmax (0, areas[i].getWidth()))
                                          .withHeight (juce::jmax (0, areas[i].getHeight())));
        // The panel over the frame fades out with the move.
        dimPanels[i]->showFor (i == 4 ? enlargeMilliseconds : 0);
    }

    // setAlwaysOnTop acts only when the flag changes, so clearing and setting it brings the frame
    // in front of its siblings.
    frame->setAlwaysOnTop (false);
    frame->setAlwaysOnTop (true);

    // The move starts from the frame's own rectangle in the strip and grows from it.
    const juce::Rectangle<int> target (e, f, fw, fh);
    // setScale changed the bounds, so resetting them to stripBounds makes the move start where the
    // frame sat in the strip.
    frame->setBounds (stripBounds);
    // The move ends at full opacity, with no proxy image and at even speed.
    animator->animateComponent (frame, target, 1.0f, enlargeMilliseconds, false, 1.0, 1.0);
}

void EditorPanel::closeEnlargedGroup()
{
    // Close requests during a move are ignored, so callers that must close cancel the animation
    // first.
    if (isAnimating())
        return;

    enlarged = false;
    clickCatcher->hide();

    // Only the four surround panels are hidden here; the fifth, over the frame, is not touched.
    for (int i = 0; i < 4; ++i)
        dimPanels[i]->hide();

    if (auto* frame = enlargedFrame.getComponent())
        frame->setAlwaysOnTop (false);

    enlargedFrame = nullptr;

    // Restoring the model's scale resizes every strip frame, collapses AB MODE and re-runs the
    // scroll layout.
    const auto s = processor != nullptr ? processor->getSynthState().getEditorScale() : 1.0f;
    setScale (s);
}

void EditorPanel::setScale (float s)
{
    if (enlarged)
    {
        // A scale change (the size handle) closes the view even while it is still moving.
        animator->cancelAllAnimations (true);
        closeEnlargedGroup();
    }

    if (processor != nullptr)
        processor->getSynthState().setEditorScale (s);

    // The last frame and the AB MODE frame are skipped, so the top-bar frame stays at scale 1.
    for (int i = 0; i < numFrames - 1; ++i)
    {
        if (i == GroupClass::abMode)
            continue;

        groupsA[i]->setScale (s);
        groupsB[i]->setScale (s);
    }

    // Every scale change collapses the AB MODE frame, including the one made when its enlarged
    // view closes.
    groupsA[GroupClass::abMode]->setABModeExpanded (false);

    // A new scale changes which frames start inside the width.
    scrollToSection (currentTarget);

    // Toggling the flags raises the scroller and corner button above the frames just shown.
    scroller->setAlwaysOnTop (false);
    scroller->setAlwaysOnTop (true);
    cornerButton->setAlwaysOnTop (false);
    cornerButton->setAlwaysOnTop (true);
}

//==============================================================================
void EditorPanel::refreshProgram()
{
    if (processor == nullptr)
        return;

    auto& model = processor->getSynthState();
    Bank_Program::Record record;
    juce::String name;

    {
        // One copy under the lock: the MIDI thread may replace the edit buffer meanwhile.
        const juce::ScopedLock sl (model.getLock());
        record = model.getProgramBank().getEditBuffer();
        name = model.getProgramBank().getEditBufferName();
    }

    showProgramDisplay (record, name);

    // Bytes past the record's end read as 0.
    const auto byteAt = [&record] (int index) { return juce::isPositiveAndBelow (index, (int) record.size()) ? (int) record[(size_t) index] : 0; };

    // Layer A ids 0 to 429 and layer B ids 512 to 941 are pushed with force, so each control's
    // remembered value is cleared first.
    for (int id = 0; id <= 429; ++id)
        showParameterValue (id, byteAt (id), true);

    for (int id = 512; id <= 941; ++id)
        showParameterValue (id, byteAt (id), true);
}

void EditorPanel::showProgramDisplay (const Bank_Program::Record& record, const juce::String& name)
{
    // processor is used without a check; both callers return earlier when it is null.
    auto& model = processor->getSynthState();
    const auto byteAt = [&record] (int index) { return juce::isPositiveAndBelow (index, (int) record.size()) ? (int) record[(size_t) index] : 0; };

    // "(A)" appears when either layer's arpeggiator byte is non-zero.
    const auto arpMark = (byteAt (Bank_Program::arpOnOffsetA) != 0 || byteAt (Bank_Program::arpOnOffsetB) != 0) ? "(A)" : "";
    juce::String layerText;

    // Values other than 0, 1 and 2 leave the layer text empty.
    switch (byteAt (Bank_Program::abModeOffset))
    {
        case 0: layerText = "NOR"; break;
        case 1: layerText = "A + B"; break;
        case 2: layerText = "A | B"; break;
        default: break;
    }

    const auto category = byteAt (Bank_Program::categoryOffset);
    lcd->setDisplay (model.getCurrentBank(), model.getCurrentProgram(), category, name, ParDes::getCategoryName (category),
                     layerText, arpMark);
}

void EditorPanel::showParameterValue (int parameterId, int value, bool force)
{
    if (processor == nullptr || parameterId < 0)
        return;

    // The display's layer text, arpeggiator mark and category come from these bytes:
    // a switch turned after the load must not leave them stale.
    if (parameterId == Bank_Program::abModeOffset || parameterId == Bank_Program::categoryOffset
        || parameterId == Bank_Program::arpOnOffsetA || parameterId == Bank_Program::arpOnOffsetB)
    {
        auto& model = processor->getSynthState();
        Bank_Program::Record record;
        juce::String name;

        {
            const juce::ScopedLock sl (model.getLock());
            record = model.getProgramBank().getEditBuffer();
            name = model.getProgramBank().getEditBufferName();
        }

        showProgramDisplay (record, name);
    }

    const auto& tables = processor->getSynthState().getTables();
    const auto layerB = parameterId > 511;
    // Ids above 511 belong to layer B and are moved back by KyrCont::layerSize to the layer's own
    // index before the lookups.
    const auto index = layerB ? parameterId - KyrCont::layerSize : parameterId;
    const auto section = tables.getSection (index);

    // Section 0 and sections outside the frame arrays update no control.
    if (section <= 0 || section >= numFrames)
        return;

    auto* frame = (layerB ? groupsB : groupsA)[section];

    if (frame == nullptr)
        return;

    auto* control = frame->findControl (index);

    if (control == nullptr)
        return;

    if (force)
        control->forgetShownValue();

    frame->showControlValue (control, value);
}

//==============================================================================
void EditorPanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (barColour));
    g.fillRect (0, 0, getWidth(), topBarHeight);
    g.setColour (juce::Colour (stripColour));
    g.fillRect (0, topBarHeight, getWidth(), getHeight() - topBarHeight);

    g.setOpacity (1.0f);
    // Fixed source rectangles: the name picture's 275 x 43 is drawn into 165 x 25, and the number
    // picture's 113 x 56 into 47 x 23 at about 61 % opacity.
    g.drawImage (pictureName, 926, 1, 165, 25, 0, 0, 275, 43);
    g.setOpacity ((float) 0x9c / 255.0f);
    g.drawImage (pictureNumber, 1098, 3, 47, 23, 0, 0, 113, 56);
}

void EditorPanel::resized()
{
    appBar->setBounds (appBarX, 0, getWidth() - appBarX, topBarHeight);

    if (getHeight() < 55)
    {
        // The bank browser is open and the panel is shrunk to its bar.
        scroller->setVisible (false);
        cornerButton->setVisible (false);
    }
    else
    {
        scroller->setBounds (0, getHeight() - scrollerHeight, getWidth() - cornerButtonWidth, scrollerHeight);
        scroller->setAlwaysOnTop (true);
        scroller->setVisible (true);
        cornerButton->setAlwaysOnTop (true);
        cornerButton->setBounds (getWidth() - cornerButtonWidth, getHeight() - scrollerHeight, cornerButtonWidth, scrollerHeight);
        cornerButton->setVisible (true);
    }

    // Updated on every resize, even while the corner button is hidden.
    cornerButton->setBaseSize (getWidth(), getHeight());

    // A wider or narrower panel shows more or fewer frames of the strip.
    if (! enlarged && getWidth() != lastLaidOutWidth)
    {
        lastLaidOutWidth = getWidth();
        scrollToSection (currentTarget);
    }
}

void EditorPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // A click on any frame of either layer opens it; while a view is open, further frame clicks
    // are swallowed.
    for (auto* groups : { &groupsA, &groupsB })
        for (auto* frame : *groups)
            if (source == frame)
            {
                if (! enlarged)
                    openEnlargedGroup (frame);

                return;
            }

    for (int i = 0; i < 4; ++i)
        if (source == dimPanels[i])
        {
            closeEnlargedGroup();
            return;
        }

    if (source == scroller.get())
    {
        // A position outside the tabs gives nullptr and is ignored. Otherwise the tab's id is the
        // target, so the LPF and VCA positions scroll to the same place.
        if (auto* tab = appBar->tabs[scroller->getPosition()])
            scrollToSection (tab->getId());
    }
}

void EditorPanel::kyrbutClicked (KyrBut* button)
{
    // Only tab buttons scroll; a tab's id is its scroll target.
    if (appBar->tabs.contains (button))
        scrollToSection (button->getId());
}
