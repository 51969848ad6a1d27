#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The wave icon beside an oscillator: a picture of its shape (0 to 19) as bent by
    its shape modulation amount (0 to 127). It only shows; the wave is rendered into
    a 32 × 17 picture when the amount is set, and paint only copies pictures.

    Thread: message thread only.
*/
class ShapeClass : public juce::Component
{
public:
    explicit ShapeClass (int yPosition);
    ~ShapeClass() override;

    /** Stores the shape; nothing changes on screen until the next setAmount. */
    void setShape (int newShape);

    /** Stores the amount, renders the icon and repaints. */
    void setAmount (int newAmount);

    /** Redraws the picture from the shape and the amount. */
    void renderIcon();

    /** Stores the scale and sets the bounds (x, y, 36, 21) times it. */
    void setScale (float newScale);

    int getShape() const noexcept { return shape; }
    int getAmount() const noexcept { return amount; }
    const juce::Image& getPicture() const noexcept { return picture; }

    void paint (juce::Graphics& g) override;

    static constexpr int pictureWidth = 32;
    static constexpr int pictureHeight = 17;
    static constexpr const char* frameFile = "shape_frame.png";

private:
    void drawSampledCurve (juce::Graphics& g) const;
    void drawNoiseSlope (juce::Graphics& g) const;

    int amount = 0;
    int shape = 0;
    juce::Image frameImage;
    float scale = 1.0f;
    int x = 214;
    int y = 0;
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShapeClass)
};
