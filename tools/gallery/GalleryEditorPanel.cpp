// The editor panel as a user sees it: top bar and the section strip of both
// layers with the init program loaded, at scale 1 and 1.5, scrolled to every
// part of the strip, with one section enlarged and the "AB MODE" view open.

#include "Gallery.h"

#include "editor/EditorPanel.h"
#include "synth/InitProgramTable.h"

namespace
{
    // The panel is the sheet width less one cell gap on each side.
    constexpr int panelWidth = GalleryStyle::sheetWidth - 2 * GalleryStyle::cellGap;

    /** The panel on a display as wide as a common desktop monitor. */
    struct GalleryPanel : EditorPanel
    {
        using EditorPanel::EditorPanel;
        // A fixed 1920 x 1080 display area means the panel is laid out against the same display on
        // every machine the gallery runs on.
        juce::Rectangle<int> getDisplayArea() const override { return { 0, 0, 1920, 1080 }; }
    };

    // Copies the init program record into the program bank's edit buffer while holding the model's
    // lock.
    void loadInitProgram (VeltroAudioProcessor& processor)
    {
        auto& model = processor.getSynthState();
        const auto record = InitProgramTable::makeRecord();
        const juce::ScopedLock sl (model.getLock());
        model.getProgramBank().setEditBuffer (record.data(), record.size());
    }

    // Each panel is built after the init program is loaded into the shared processor, and
    // refreshProgram runs last, after size, scale and scroll position are set. The height is 640
    // scaled, rounded, plus 70: scale 1.5 gives 960 + 70 = 1030, and scale 0.5 gives 320 + 70 =
    // 390.
    std::unique_ptr<GalleryPanel> makePanel (VeltroAudioProcessor& processor, float scale, int target)
    {
        loadInitProgram (processor);
        auto panel = std::make_unique<GalleryPanel> (&processor);
        panel->setSize (panelWidth, juce::roundToInt (640.0f * scale) + 70);
        panel->setScale (scale);
        panel->scrollToSection (target);
        panel->refreshProgram();
        return panel;
    }

    // Runs the message loop in 20 ms steps for at most 100 steps (about two seconds), stopping as
    // soon as isAnimating turns false. If the animation is still running after that, the panel is
    // painted anyway.
    void waitForAnimation (EditorPanel& panel)
    {
        for (int i = 0; i < 100 && panel.isAnimating(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    juce::Image paintPanel (EditorPanel& panel)
    {
        // The paint scale is 1 because the panel already carries its own scale from setScale.
        return galleryPaintComponent (panel, 1.0f, true);
    }

    void addWholePanel (Gallery& gallery)
    {
        auto& processor = gallery.processor;

        // One exhibit for each gallery scale, each scrolled to section 1.
        for (auto scale : GalleryStyle::scales)
        {
            auto panel = makePanel (processor, scale, 1);
            gallery.add ("editor panel, oscillators and character, x" + juce::String (scale, 1), paintPanel (*panel));
        }

        {
            // Section 3 is scrolled into view at scale 0.5 before layer A's low pass filter group
            // is enlarged.
            auto panel = makePanel (processor, 0.5f, 3);
            panel->openEnlargedGroup (panel->groupsA[GroupClass::lowPassFilter]);
            waitForAnimation (*panel);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (250);   // the dim over the frame fades
            gallery.add ("editor panel at x0.5 with LOW PASS FILTER (layer A) enlarged", paintPanel (*panel));
        }

        {
            auto panel = makePanel (processor, 1.0f, 6);
            panel->openEnlargedGroup (panel->groupsA[GroupClass::abMode]);
            waitForAnimation (*panel);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (250);
            gallery.add ("editor panel with AB MODE expanded", paintPanel (*panel));
        }
    }

    void addStrip (Gallery& gallery, float scale)
    {
        auto& processor = gallery.processor;
        // Each section index is paired with a caption naming the sections the strip shows once
        // scrolled to it.
        const std::pair<int, const char*> targets[] { { 3, "VCA / LPF, HPF / DISTORTION, FEEDBACK, DELAY" },
                                                      { 7, "LFO, UNISON, ENVELOPE 3 / 4" },
                                                      { 10, "MODULATION, ARPEGGIATOR, SLIDERS" } };

        for (const auto& [target, caption] : targets)
        {
            auto panel = makePanel (processor, scale, target);
            gallery.add (juce::String ("editor panel, ") + caption + ", x" + juce::String (scale, 1), paintPanel (*panel));
        }
    }

    // These three pages are registered with the orders 300, 310 and 320. Both strip pages use
    // addStrip and differ only in scale.
    const GalleryPage panelPage ("panel", 300, [] (Gallery& gallery) { addWholePanel (gallery); });
    const GalleryPage stripPage ("panel-strip", 310, [] (Gallery& gallery) { addStrip (gallery, 1.0f); });
    const GalleryPage stripLargePage ("panel-strip-large", 320, [] (Gallery& gallery) { addStrip (gallery, 1.5f); });
}
