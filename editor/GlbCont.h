#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

/** The name of global setting n ("MIDI Channel:"); empty for 21, 24 and from 26 on. */
juce::String globalSettingName (int n);
/** The text of value v of global setting n, as its control shows it. */
juce::String globalSettingValueText (int n, int v);

/** One control of the global settings page: a value field with its menu, a
    toggle or a knob for one byte of the model's global block. It holds no copy
    of the value: every paint reads the block, every change stores the byte and
    sends it at once as NRPN 1024 + n.

    Thread: message thread only.
*/
class GlbCont : public juce::Component
{
public:
    enum Kind
    {
        valueField = 0,
        toggle = 1,
        knob = 3
    };

    static constexpr int numSettings = 26;
    static constexpr int nrpnBase = 1024;

    explicit GlbCont (MidiCntrState* model);
    ~GlbCont() override;

    /** Takes kind, range, bounds and pictures of setting n from the table. */
    void setupForSetting (int n);
    /** Clamps, stores and sends; a value the block already holds is neither sent nor repainted. */
    void setValue (int v);
    /** The stored byte, read as a signed byte. */
    int getValue() const;
    void showValueMenu();
    /** One item per value whose text is not empty, id value + 1. */
    juce::PopupMenu buildValueMenu() const;
    /** Draws the row's name into the page's background. */
    void paintSettingName (juce::Graphics& g, int indent) const;

    int getSetting() const noexcept { return setting; }
    int getKind() const noexcept { return kind; }
    int getMaximum() const noexcept { return maximum; }
    int getKnobFrame() const noexcept { return knobFrame; }
    /** The knob's film-strip frame for a value: 0 to 54 inside the range, up to 56 outside. */
    static int knobFrameFor (int value, int minimum, int knobMaximum);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;

    static constexpr juce::uint32 valueTextColour = 0xffb6fffd;

protected:
    /** Shows the menu and waits; returns the chosen item id, 0 for none. */
    virtual int runValueMenu (juce::PopupMenu& menu);

private:
    MidiCntrState* model = nullptr;
    int setting = -1;
    int minimum = 0;
    int maximum = 0;
    int kind = valueField;
    juce::Image knobStrip, fieldImage, arrowImage, fieldOverlay, toggleStrip;
    juce::Rectangle<int> area;
    int knobMaximum = 0;
    int knobFrame = 0;
    juce::Point<int> pressPosition;
    int dragStartValue = 0;
    bool dragging = false;
    bool menuArmed = false;
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlbCont)
};
