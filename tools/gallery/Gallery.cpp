/*
 * Turns widgets and drawing functions into transparent ARGB images, which a Gallery keeps as
 * captioned exhibits and flows into one opaque sheet. addWidget builds a fresh component for each
 * entry of GalleryStyle::scales and passes its painting to add. add calls fail when fewer than
 * four pixels show, and fail prints to stderr and sets failed. makeSheet lays the exhibits out in
 * the order they were added. GalleryPage constructors append to the function-local static vector
 * in all(), so page objects at namespace scope in other files register during static
 * initialisation, whatever order those files start in.
 */
#include "Gallery.h"

#include "widgets/QuillonLookAndFeel.h"

#include <iostream>

namespace
{
    const juce::Colour panelColour (0xff1c1e22);
    const juce::Colour captionColour (0xffb0b4ba);
}

// Builds a left-button event at (x, y) in the component's own coordinates, with that component as
// both event and originating component, one click, and the same time for the event and its
// mouse-down, so pages can call mouseEnter, mouseDown or mouseMove directly on a widget that has
// no window.
juce::MouseEvent galleryMouseAt (juce::Component& component, int x, int y)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(),
                             juce::Point<float> ((float) x, (float) y),
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now,
                             juce::Point<float> ((float) x, (float) y), now, 1, false);
}

juce::Image galleryPaintComponent (juce::Component& component, float scale, bool scaledByItself)
{
    // A widget built at its scale is painted one to one; otherwise the graphics transform scales
    // it, so an 80 x 22 button at 1.5 gives a 120 x 33 image.
    const auto factor = scaledByItself ? 1.0f : scale;
    const auto width = juce::jmax (1, juce::roundToInt ((float) component.getWidth() * factor));
    const auto height = juce::jmax (1, juce::roundToInt ((float) component.getHeight() * factor));
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (factor));
    component.paintEntireComponent (g, true);
    return image;
}

juce::Image galleryPaintWith (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

int galleryVisiblePixels (const juce::Image& image)
{
    int count = 0;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += pixels.getPixelColour (x, y).getAlpha() > 24 ? 1 : 0;

    return count;
}

void Gallery::add (const juce::String& caption, juce::Image image)
{
    // The exhibit is still kept after a failure, so the sheet shows the empty cell beside its
    // caption.
    if (galleryVisiblePixels (image) < 4)
        fail (caption + ": drew nothing");

    exhibits.push_back ({ caption, std::move (image) });
}

void Gallery::addWidget (const juce::String& caption,
                         const std::function<std::unique_ptr<juce::Component> (float)>& makeWidget, bool scaledByItself)
{
    for (auto scale : GalleryStyle::scales)
    {
        auto widget = makeWidget (scale);
        add (caption + " x" + juce::String (scale, 1), galleryPaintComponent (*widget, scale, scaledByItself));
    }
}

void Gallery::fail (const juce::String& message)
{
    std::cerr << "gallery: " << message << std::endl;
    failed = true;
}

juce::Image Gallery::makeSheet() const
{
    // Flow layout: cells left to right, wrapping at the sheet width.
    struct Placed { const Exhibit* exhibit; juce::Point<int> at; };
    std::vector<Placed> placed;
    int x = GalleryStyle::cellGap, y = GalleryStyle::cellGap, rowHeight = 0;

    for (const auto& exhibit : exhibits)
    {
        const auto font = QuillonLookAndFeel::getArialFont (12.0f);
        const auto cellWidth = juce::jmax (exhibit.image.getWidth(), font.getStringWidth (exhibit.caption));
        const auto cellHeight = exhibit.image.getHeight() + GalleryStyle::captionHeight;

        // Wraps when the cell would cross the right margin, unless it is first in its row, so a
        // cell wider than the sheet sits alone instead of forcing an empty row; at x 1200 a 300
        // wide cell ends past 1486 and moves to x 14 of the next row.
        if (x + cellWidth > GalleryStyle::sheetWidth - GalleryStyle::cellGap && x > GalleryStyle::cellGap)
        {
            x = GalleryStyle::cellGap;
            y += rowHeight + GalleryStyle::cellGap;
            rowHeight = 0;
        }

        placed.push_back ({ &exhibit, { x, y } });
        x += cellWidth + GalleryStyle::cellGap;
        rowHeight = juce::jmax (rowHeight, cellHeight);
    }

    // Height follows the last row; with no exhibits it is 14 + 0 + 14 = 28.
    juce::Image sheet (juce::Image::RGB, GalleryStyle::sheetWidth, y + rowHeight + GalleryStyle::cellGap, true);
    juce::Graphics g (sheet);
    g.fillAll (panelColour);
    g.setFont (QuillonLookAndFeel::getArialFont (12.0f));

    for (const auto& item : placed)
    {
        g.setColour (captionColour);
        g.drawText (item.exhibit->caption, item.at.x, item.at.y, GalleryStyle::sheetWidth, GalleryStyle::captionHeight - 2,
                    juce::Justification::centredLeft, false);
        g.drawImageAt (item.exhibit->image, item.at.x, item.at.y + GalleryStyle::captionHeight);
    }

    return sheet;
}

GalleryPage::GalleryPage (const char* sheetName, int order, std::function<void (Gallery&)> addExhibits)
{
    all().push_back ({ sheetName, order, std::move (addExhibits) });
}

std::vector<GalleryPage::Entry>& GalleryPage::all()
{
    static std::vector<Entry> pages;
    return pages;
}
