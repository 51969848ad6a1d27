// The gallery's sheet, its painting helpers and the registry of its pages.
// Each page file registers itself with a GalleryPage object, so adding the widgets
// of a new subsystem means adding one file here, not editing the others.
#pragma once

#include "plugin/VeltroAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace GalleryStyle
{
    constexpr float scales[] { 1.0f, 1.5f };
    constexpr int sheetWidth = 1500;
    constexpr int cellGap = 14;
    constexpr int captionHeight = 16;
}

/** A left-button mouse event at (x, y) of a component, for driving widgets into a state. */
juce::MouseEvent galleryMouseAt (juce::Component& component, int x, int y);

/** Paints a component at its own size (scaledByItself) or through a transform. */
juce::Image galleryPaintComponent (juce::Component& component, float scale, bool scaledByItself);

/** Paints with a drawing function into an image of the given size. */
juce::Image galleryPaintWith (int width, int height, const std::function<void (juce::Graphics&)>& draw);

/** Pixels that are not (nearly) transparent. */
int galleryVisiblePixels (const juce::Image& image);

/** One sheet: exhibits in a flow layout with captions; a draw that shows nothing fails the run. */
class Gallery
{
public:
    explicit Gallery (VeltroAudioProcessor& processorToUse) : processor (processorToUse) {}

    void add (const juce::String& caption, juce::Image image);

    /** A widget at both scales; makeWidget builds and configures a fresh one for a scale. */
    void addWidget (const juce::String& caption, const std::function<std::unique_ptr<juce::Component> (float)>& makeWidget,
                    bool scaledByItself = false);

    void fail (const juce::String& message);

    juce::Image makeSheet() const;

    VeltroAudioProcessor& processor;
    bool failed = false;

    struct Exhibit
    {
        juce::String caption;
        juce::Image image;
    };

    std::vector<Exhibit> exhibits;
};

/** A registered page of exhibits. Pages of the sheet "widgets" go into the file named on the
    command line; every other sheet goes into "gallery-<sheet>.png" beside it. Pages run in
    ascending order, sheets in the order of their first page. */
struct GalleryPage
{
    GalleryPage (const char* sheetName, int order, std::function<void (Gallery&)> addExhibits);

    struct Entry
    {
        juce::String sheet;
        int order;
        std::function<void (Gallery&)> addExhibits;
    };

    static std::vector<Entry>& all();
};
