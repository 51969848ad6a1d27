/*
 * Builds the global settings page. It creates the row controls, then configures and shows one
 * control per table setting. The page paints the setting names once into a cached background image
 * and polls the model's global block every 100 ms, repainting when the block changes. A click on
 * the close box is passed to the registered Global_Listeners, which decide whether to close the
 * page.
 */
#include "editor/Global_Container.h"

#include "synth/KyrResor.h"
#include "synth/MidiCntrState.h"
#include "widgets/QuillonLookAndFeel.h"

namespace
{
    // shownBlock is a 100-byte array compared directly with the model's block, so the two sizes
    // must match.
    static_assert (MidiCntrState::globalParamsSize == 100);

    // The names the page draws itself, in drawing order; knobs draw their own.
    constexpr int namedSettings[] { 2, 12, 3, 4, 5, 6, 8, 9, 10, 7, 23, 18, 20, 19, 13, 16, 17, 14, 15, 22, 25 };
}

Global_Container::Global_Container (MidiCntrState* modelToUse)
    : model (modelToUse)
{
    // All rows are created as hidden children. Rows beyond the 26 table settings are never
    // configured, keep setting -1, and stay hidden.
    for (auto& row : rows)
    {
        row = std::make_unique<GlbCont> (model);
        addChildComponent (*row);
    }

    closeImage = KyrResor::loadPicture ("close_box.png");

    for (int n = 0; n < GlbCont::numSettings; ++n)
    {
        rows[(size_t) n]->setupForSetting (n);
        rows[(size_t) n]->setVisible (true);
    }

    // Starting from the current block keeps the first timer tick from repainting needlessly.
    if (model != nullptr)
        shownBlock = model->getGlobalParams();

    setSize (600, 400);
    startTimer (100);
}

Global_Container::~Global_Container()
{
    stopTimer();
}

void Global_Container::addListener (Global_Listener* listener)
{
    const juce::ScopedLock sl (listenerLock);

    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void Global_Container::removeListener (Global_Listener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.removeAllInstancesOf (listener);
}

GlbCont* Global_Container::getRow (int n) const
{
    return juce::isPositiveAndBelow (n, numRows) ? rows[(size_t) n].get() : nullptr;
}

void Global_Container::refreshIfChanged()
{
    if (model == nullptr)
        return;

    const auto block = model->getGlobalParams();

    // Equal blocks mean there is nothing to redraw, so the page repaints only after a change.
    if (block == shownBlock)
        return;

    shownBlock = block;
    repaint();
}

void Global_Container::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // A zero-sized page drops the cached image.
    if (w <= 0 || h <= 0)
    {
        background = {};
        return;
    }

    // The background is rendered once per size. paint only copies it, and the rows draw themselves
    // on top.
    background = juce::Image (juce::Image::RGB, w, h, true);
    juce::Graphics g (background);
    renderBackground (g, w, h);
}

void Global_Container::renderBackground (juce::Graphics& g, int w, int h) const
{
    const juce::Rectangle<float> frame (0.0f, 0.0f, (float) w, (float) h);
    g.setColour (juce::Colour (0xdd000000));
    g.fillRoundedRectangle (frame, 10.0f);
    g.setColour (juce::Colour (0xdd457089));
    g.drawRoundedRectangle (frame, 10.0f, 3.0f);

    g.setColour (juce::Colours::white);
    g.setFont (QuillonLookAndFeel::getArialFont (12.0f, juce::Font::bold));
    g.drawText ("Global Settings:", 14, 4, 200, 30, juce::Justification::centredLeft, true);

    for (auto n : namedSettings)
    {
        const auto& row = *rows[(size_t) n];
        // A toggle's name is indented 150 pixels to the left of its control; all other names are
        // indented 120.
        row.paintSettingName (g, row.getKind() == GlbCont::toggle ? 150 : 120);
    }

    g.drawImage (closeImage, w - 25, 10, 15, 15, 0, 0, closeImage.getWidth(), closeImage.getHeight());
}

void Global_Container::paint (juce::Graphics& g)
{
    g.drawImage (background, 0, 0, getWidth(), getHeight(), 0, 0, background.getWidth(), background.getHeight());
}

void Global_Container::mouseDown (const juce::MouseEvent& e)
{
    const auto w = getWidth();

    // The hit area, x from w − 26 to w − 11 and y from 9 to 24, covers the 15-pixel close image
    // drawn at (w − 25, 10). Clicks anywhere else are ignored.
    if (! (w - 27 < e.x && e.x < w - 10 && 9 <= e.y && e.y <= 24))
        return;

    // Listeners are called on a copy taken under the lock, so a listener may add or remove
    // listeners during its call.
    juce::Array<Global_Listener*> copy;
    {
        const juce::ScopedLock sl (listenerLock);
        copy = listeners;
    }

    // A listener may delete the page; nothing of it is touched after that.
    const juce::Component::SafePointer<Global_Container> self (this);

    // Listeners are called from the last one added back to the first.
    for (int i = copy.size(); --i >= 0;)
    {
        copy.getUnchecked (i)->globalCommand (GlobalSettingsCloseCode, 0);

        if (self == nullptr)
            return;
    }
}
