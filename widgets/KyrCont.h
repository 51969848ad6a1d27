#pragma once

#include "widgets/KyrContListener.h"
#include "widgets/WidgetListeners.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VeltroAudioProcessor;

/** The control of one synthesizer parameter on a section page, in five kinds:
    value box with a popup of value names (0), LED toggle (1), film-strip knob (3),
    A/B switch (12) and centred LED toggle (101).

    It never stores a value of its own accord: a user action goes to the
    processor's parameterChanged, and the value comes back through setValue
    when the model has taken it.

    Thread: message thread only.
*/
class KyrCont : public juce::Component
{
public:
    enum Type
    {
        valueBox = 0,
        toggle = 1,
        knob = 3,
        abSwitch = 12,
        centredToggle = 101
    };

    static constexpr int layerSize = 512;

    KyrCont (VeltroAudioProcessor* processor, int layer);
    ~KyrCont() override;

    void setup (int paramIndex, const juce::String& label, int x, int y, int width, int height,
                int minValue, int maxValue, int type, int valueTable);

    /** Shows a value the model holds; sends nothing. An unchanged value keeps its old text. */
    void setValue (int newValue, const juce::String& newValueText);
    /** A change made by the user: clamped, and sent unless it equals the shown value. */
    void setParamValue (int newValue, bool endGestureNow);

    void setScale (float newScale);
    void setPosition (int x, int y);
    void setKnobStyle (int style) noexcept { knobStyle = style; }

    void addListener (KyrContListener* listener) { listeners.add (listener); }

    int getValue() const noexcept { return value; }
    /** Makes the next setValue go through even when the value did not change. */
    void forgetShownValue() noexcept { value = -1; }

    int getParameterId() const noexcept { return layer * layerSize + paramIndex; }
    int getParamIndex() const noexcept { return paramIndex; }
    int getValueTable() const noexcept { return valueTable; }
    int getType() const noexcept { return type; }
    int getKnobStyle() const noexcept { return knobStyle; }
    int getKnobFrame() const noexcept { return knobFrame; }
    int getMinValue() const noexcept { return minValue; }
    int getMaxValue() const noexcept { return maxValue; }
    float getScale() const noexcept { return scale; }
    const juce::String& getValueText() const noexcept { return valueText; }
    const juce::String& getLabel() const noexcept { return label; }
    bool isDragging() const noexcept { return dragging; }
    bool isBoxPressed() const noexcept { return boxPressed; }

    /** Film-strip frame of a knob value: 60 (value - min) / (max - min), rounded. */
    static int computeKnobFrame (int value, int minValue, int maxValue) noexcept;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;

    static constexpr float minScaleForEditing = 0.6f;

    // Picture files of this class.
    static constexpr const char* boxFile = "value_box.png";
    static constexpr const char* arrowFile = "value_box_arrow.png";
    static constexpr const char* overlayFile = "value_box_overlay.png";
    static constexpr const char* ledStripFile = "led_strip.png";

protected:
    /** Shows the value popup and returns the chosen value, or -1 when dismissed.
        Runs a nested loop: this control may be deleted before it returns. */
    virtual int showValueMenu();

private:
    void notifyClicked();
    void applyBounds();
    void drawLed (juce::Graphics& g, int x, int y, bool lit) const;
    bool toggleHit (int x) const;

    VeltroAudioProcessor* processor = nullptr;
    WidgetListeners<KyrContListener> listeners;
    int layer = 0;
    int knobStyle = 0;
    int valueTable = 0;
    int value = -1;
    int paramIndex = 0;
    int minValue = 0;
    int maxValue = 0;
    juce::String label;
    float unscaledX = 0.0f, unscaledTop = 0.0f, unscaledWidth = 0.0f, unscaledHeight = 0.0f;
    juce::Image boxImage, arrowImage, overlayImage;
    juce::Image ledStrip;
    int dragStartValue = 0;
    int width = 0;
    int height = 0;
    int type = -1;
    juce::String valueText;
    bool dragging = false;
    bool boxPressed = false;
    int knobFrame = 0;
    int mouseDownX = 0, mouseDownY = 0;
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KyrCont)
};
