/*
 * Drives one control of the global settings page from a fixed table of 26 rows, indexed by the
 * byte of the model's global block that each row edits. setupForSetting copies a row's kind, range
 * and bounds and loads only that kind's pictures. After that, every paint reads the byte back
 * through getValue. Every edit, whether by click, drag, wheel or menu, goes through setValue,
 * which clamps, stores, sends the NRPN and repaints. The free functions globalSettingName and
 * globalSettingValueText turn a setting index and a raw value into the texts that the knob, field,
 * menu and page background draw.
 */
#include "editor/GlbCont.h"

#include "synth/KyrResor.h"
#include "synth/MidiCntrState.h"
#include "synth/ParDes.h"
#include "widgets/QuillonLookAndFeel.h"

#include <cmath>

namespace
{
    // One table row holds the drawn name, the control kind, the largest value the control may
    // store (the smallest is always 0) and the control's bounds in the page.
    struct GlobalSettingRow
    {
        const char* name;
        int kind;
        int maximum;
        int x, y, w, h;
    };

    // Rows placed at this x and y lie far off the page's left and top edges, so their controls sit
    // outside the visible area.
    constexpr int hidden = -1000;

    // Byte n of the global block, sent as NRPN 1024 + n.
    constexpr GlobalSettingRow globalSettingTable[GlbCont::numSettings] {
        { "Coarse",                 GlbCont::knob,       24,  44,  50,  64, 65 },
        { "Fine",                   GlbCont::knob,       100, 114, 50,  64, 65 },
        { "MIDI Channel:",          GlbCont::valueField, 16,  340, 50,  100, 30 },
        { "MIDI Clock Mode",        GlbCont::valueField, 3,   580, 50,  100, 30 },
        { "MIDI Clock Cable",       GlbCont::valueField, 2,   580, 78,  100, 30 },
        { "MIDI Param Send",        GlbCont::valueField, 2,   140, 128, 100, 30 },
        { "MIDI Param Recv.",       GlbCont::valueField, 3,   140, 162, 100, 30 },
        { "MIDI Controller Enable", GlbCont::toggle,     1,   410, 128, 40, 30 },
        { "MIDI SysEx Enable",      GlbCont::toggle,     1,   170, 196, 40, 30 },
        { "MIDI SysEx Cable",       GlbCont::valueField, 2,   140, 230, 100, 30 },
        { "MIDI Out Select",        GlbCont::valueField, 3,   140, 264, 100, 30 },
        { "Local Control",          GlbCont::toggle,     1,   hidden, hidden, 40, 30 },
        { "Audio Output",           GlbCont::valueField, 1,   340, 78,  100, 30 },
        { "Pot Mode",               GlbCont::valueField, 2,   620, 128, 100, 30 },
        { "Sustain Polarity",       GlbCont::valueField, 1,   620, 230, 100, 30 },
        { "Sustain Mode",           GlbCont::valueField, 1,   620, 264, 100, 30 },
        { "Pedal 1 Mode",           GlbCont::valueField, 5,   620, 162, 100, 30 },
        { "Pedal 2 Mode",           GlbCont::valueField, 5,   620, 196, 100, 30 },
        { "Pressure Enable",        GlbCont::toggle,     1,   410, 196, 40, 24 },
        { "Pressure Curve",         GlbCont::valueField, 3,   380, 264, 100, 30 },
        { "Velocity Curve",         GlbCont::valueField, 3,   380, 230, 100, 30 },
        { "",                       GlbCont::valueField, 1,   hidden, hidden, 40, 30 },
        { "Screen Server",          GlbCont::toggle,     1,   650, 298, 100, 30 },
        { "MIDI Arp Notes",         GlbCont::toggle,     1,   410, 162, 40, 24 },
        { "",                       GlbCont::valueField, 1,   hidden, hidden, 40, 30 },
        { "Alt. Tuning Scale:",     GlbCont::valueField, 16,  140, 298, 200, 30 },
    };

    // Returns the texts of a value field's choices, indexed by value. Settings without a list
    // (knobs, toggles, the channel field and unlisted fields) get the shared empty list, so
    // callers fall back to the plain number.
    const juce::StringArray& valueTexts (int n)
    {
        // Function-local statics are built once, on the first call, and live for the whole
        // program, so the references returned below stay valid.
        static const juce::StringArray none;
        static const juce::StringArray clockMode { "Internal", "Intr with send", "External", "Ext with send" };
        static const juce::StringArray clockCable { "MIDI port", "USB" };
        static const juce::StringArray paramSend { "NRPN", "CC", "OFF" };
        static const juce::StringArray paramReceive { "All", "NRPN only", "CC only", "OFF" };
        static const juce::StringArray sysexCable { "NONE", "MIDI Port", "USB" };
        static const juce::StringArray outSelect { "OFF", "MIDI", "USB", "MIDI/USB" };
        static const juce::StringArray audioOutput { "Stereo", "Mono" };
        static const juce::StringArray potMode { "Relative", "Pass Thru", "Jump" };
        static const juce::StringArray sustainPolarity { "Normally Open", "Normally Closed" };
        static const juce::StringArray sustainMode { "Sustain", "Arp Hold On/Off" };
        static const juce::StringArray pedalMode { "Breath CC#2", "Foot Cnt CC#4", "Expression CC#11",
                                                   "Master Volume", "LP Filter", "LP Filter Half" };
        static const juce::StringArray curves { "Curve 1", "Curve 2", "Curve 3", "Curve 4" };
        static const juce::StringArray scales { "1. 12-Tone Equal Temp",
                                                "2. Harmonic Series",
                                                "3. Just Intonation in C",
                                                "4. Meantone Temperament",
                                                "5. 1/4-Tone Equal Temp",
                                                "6. 19-Tone Equal Temp",
                                                "7. 31-Tone Equal Temp",
                                                "8. Pythagorean C",
                                                "9. Just Inton in A with 7-limit Tritone at D#",
                                                "10. 3-5 Lattice in A",
                                                "11. 3-7 Lattice in A",
                                                "12. Other Music 7-Limit Black Keys in C",
                                                "13. Pelog Approximation in C",
                                                "14. Yamaha Just Major C",
                                                "15. Yamaha Just Minor C",
                                                "16. 22-Shruti Raga in C",
                                                "17. Arabic 12-Tone" };

        // Pedal 1 and pedal 2 share one list, as do the pressure and velocity curves.
        switch (n)
        {
            case 3:  return clockMode;
            case 4:  return clockCable;
            case 5:  return paramSend;
            case 6:  return paramReceive;
            case 9:  return sysexCable;
            case 10: return outSelect;
            case 12: return audioOutput;
            case 13: return potMode;
            case 14: return sustainPolarity;
            case 15: return sustainMode;
            case 16:
            case 17: return pedalMode;
            case 19:
            case 20: return curves;
            case 25: return scales;
            default: return none;
        }
    }
}

juce::String globalSettingName (int n)
{
    // An index outside the table gives an empty name instead of reading past the table.
    return juce::isPositiveAndBelow (n, GlbCont::numSettings) ? juce::String (globalSettingTable[n].name) : juce::String();
}

juce::String globalSettingValueText (int n, int v)
{
    // Settings with offsets or special texts are handled here; all others fall through to the list
    // lookup below.
    switch (n)
    {
        // Coarse is stored offset by 12, so stored 12 shows "0" and the range 0..24 shows as
        // -12..12.
        case 0: return juce::String (v - 12);
        // Fine is stored offset by 50, so 0..100 shows as -50..50.
        case 1: return juce::String (v - 50);
        // Value 0 means all channels and 1..16 name the channel. Values above 16 give an empty
        // text, which also keeps them out of the value menu; negative values show as numbers.
        case 2:
            if (v == 0)
                return "ALL CHANNELS";
            if (v >= 1 && v <= 16)
                return "CHANNEL " + juce::String (v);
            return v > 16 ? juce::String() : juce::String (v);
        case 25:
            // 17 scales; 17 to 19 are empty places of the list.
            if (v >= 17 && v <= 19)
                return {};
            break;
        default:
            break;
    }

    const auto& texts = valueTexts (n);
    // Values past the list, or settings without a list, show the plain number; for example setting
    // 13 with value 5 shows "5".
    return juce::isPositiveAndBelow (v, texts.size()) ? texts[v] : juce::String (v);
}

//==============================================================================
GlbCont::GlbCont (MidiCntrState* modelToUse)
    : model (modelToUse)
{
}

GlbCont::~GlbCont() = default;

void GlbCont::setupForSetting (int n)
{
    // An index outside the table leaves the control unconfigured with setting at -1, so getValue,
    // setValue and paint do nothing for it.
    if (! juce::isPositiveAndBelow (n, numSettings))
        return;

    const auto& row = globalSettingTable[n];
    setting = n;
    kind = row.kind;
    // Every row's range starts at 0. knobMaximum keeps a separate copy of the maximum for
    // knobFrameFor's film-strip mapping.
    minimum = 0;
    maximum = row.maximum;
    knobMaximum = row.maximum;
    area = { row.x, row.y, row.w, row.h };

    // Only the pictures of the row's kind; the image cache shares them between rows.
    if (kind == knob)
    {
        knobStrip = KyrResor::loadPicture ("global_knob_strip.png");
    }
    else if (kind == toggle)
    {
        toggleStrip = KyrResor::loadPicture ("led_strip.png");
    }
    else
    {
        fieldImage = KyrResor::loadPicture ("value_box.png");
        arrowImage = KyrResor::loadPicture ("value_box_arrow.png");
        fieldOverlay = KyrResor::loadPicture ("value_box_overlay.png");
    }

    // The control takes the row's unscaled bounds in the parent page's coordinates.
    setBounds (area);
}

int GlbCont::getValue() const
{
    // With no model, or before setupForSetting has run, the control reads as 0.
    if (model == nullptr || setting < 0)
        return 0;

    // The byte is reinterpreted as signed: stored 200 reads as -56, while 0..127 read unchanged.
    return (int) (int8_t) (uint8_t) model->getGlobalParam (setting);
}

void GlbCont::setValue (int v)
{
    if (model == nullptr || setting < 0)
        return;

    // Clamping to the row's range makes toggles move only between 0 and 1 and stops wheel or drag
    // at the ends; for example Coarse at 24 stays at 24 on a further step up.
    const auto clamped = juce::jlimit (minimum, maximum, v);

    // An unchanged value returns early, so repeated drag or wheel events at a limit send no
    // duplicate NRPN.
    if (clamped == model->getGlobalParam (setting))
        return;

    model->setGlobalParam (setting, clamped);
    // The sent value is read back from the model after storing, so the NRPN carries what the block
    // actually holds; for example setting 2 goes out as NRPN 1026.
    model->sendNrpn (nrpnBase + setting, model->getGlobalParam (setting));
    repaint();
}

int GlbCont::knobFrameFor (int value, int knobMinimum, int knobMax)
{
    // A zero or negative maximum would divide by zero below, so such rows draw frame 0.
    if (knobMax <= 0)
        return 0;

    // The value's position in the range maps linearly onto 0..290, and dividing by 5.35 gives
    // about 54 frames. With knobMax 24, value 12 gives (290 − 12 × 290/24) / 5.35 ≈ 27.1, which is
    // frame 27; value 24 gives 290 / 5.35 ≈ 54.2, frame 54; value 0 gives frame 0. Out-of-range
    // results are clamped to 0..56, so value 25 gives 56.
    const auto frame = (290.0 - (double) (knobMax - (value - knobMinimum)) * (290.0 / (double) knobMax)) / 5.35;
    // Ties go to the even frame.
    return (int) std::nearbyint (juce::jlimit (0.0, 56.0, frame));
}

juce::PopupMenu GlbCont::buildValueMenu() const
{
    juce::PopupMenu menu;

    // Item ids are value + 1 because a popup menu reports 0 when it is dismissed without a choice.
    // Values whose text is empty, such as channels above 16, are left out.
    for (int v = 0; v <= maximum; ++v)
        if (const auto text = globalSettingValueText (setting, v); text.isNotEmpty())
            menu.addItem (v + 1, text, true, false);

    return menu;
}

int GlbCont::runValueMenu (juce::PopupMenu& menu)
{
    // Shows the menu synchronously at this control and returns the chosen id. A subclass can
    // override this to supply a choice without showing a menu.
    return menu.showAt (this);
}

void GlbCont::showValueMenu()
{
    jassert (juce::MessageManager::existsAndIsCurrentThread());

    // The look is declared first: the menu keeps a weak reference to it.
    auto look = ParDes::getMenuLookAndFeel();
    auto menu = buildValueMenu();
    menu.setLookAndFeel (look.get());

    // The menu runs a nested loop, in which the host may close the editor.
    const juce::Component::SafePointer<GlbCont> self (this);
    const auto chosen = runValueMenu (menu);

    // The safe pointer is checked first, so nothing is touched if the control was deleted while
    // the menu was open. An id of 0 means the menu was dismissed, and it changes nothing.
    if (self != nullptr && chosen > 0)
        setValue (chosen - 1);
}

void GlbCont::paintSettingName (juce::Graphics& g, int indent) const
{
    g.setColour (juce::Colours::white);
    g.setFont (QuillonLookAndFeel::getArialFont (12.0f));
    // The name is drawn at the row's position in the page's coordinates, shifted left by indent so
    // that it sits before the control, in a 200 by 18 box.
    g.drawText (globalSettingName (setting), area.getX() - indent, area.getY() + 1, 200, 18,
                juce::Justification::centredLeft, true);
}

void GlbCont::mouseDown (const juce::MouseEvent& e)
{
    // The press point is kept as the origin for knob drags.
    pressPosition = e.getPosition();

    if (kind == valueField)
    {
        // A value field only arms here; the menu opens on release, in mouseUp.
        menuArmed = true;
    }
    else if (kind == toggle)
    {
        // A toggle flips at press: any non-zero value becomes 0, and 0 becomes 1.
        setValue (getValue() == 0 ? 1 : 0);
    }
    else if (kind == knob)
    {
        dragging = true;
        // Drags are measured from the value at press rather than added up per event, so the value
        // follows the pointer's total offset.
        dragStartValue = getValue();
    }
}

void GlbCont::mouseDrag (const juce::MouseEvent& e)
{
    if (kind != knob || ! dragging)
        return;

    // Right and up raise the value; short ranges move one step per 15 pixels.
    const auto step = maximum < 30 ? 15 : 2;
    // Each axis is divided separately, with truncation toward zero. On Coarse (maximum 24, step
    // 15) a 45-pixel move right gives +3, while a 14-pixel move gives nothing. On Fine (maximum
    // 100, step 2) a 10-pixel move up gives +5.
    setValue (dragStartValue + (e.x - pressPosition.x) / step - (e.y - pressPosition.y) / step);
}

void GlbCont::mouseUp (const juce::MouseEvent&)
{
    // The flags are read and cleared before the menu opens, because showValueMenu runs a nested
    // loop during which this control may be deleted.
    const auto openMenu = kind == valueField && menuArmed;
    dragging = false;
    menuArmed = false;

    if (openMenu)
        showValueMenu();
}

void GlbCont::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Each wheel event moves one step, whatever its size; scrolling up raises the value.
    if (wheel.deltaY > 0.0f)
        setValue (getValue() + 1);
    else if (wheel.deltaY < 0.0f)
        setValue (getValue() - 1);
}

void GlbCont::paint (juce::Graphics& g)
{
    // An unconfigured control paints nothing.
    if (setting < 0)
        return;

    const auto v = getValue();
    const auto w = area.getWidth();
    const auto h = area.getHeight();
    // Everything below is drawn in unscaled units.
    g.addTransform (juce::AffineTransform::scale (scale));

    if (kind == valueField)
    {
        g.drawImage (fieldImage, 0, 0, 200, 18, 0, 0, 200, 18);
        g.drawImage (arrowImage, w - 14, 0, 14, 18, 0, 0, 14, 18);
        // The overlay's 100 by 17 source is stretched across the field's width.
        g.drawImage (fieldOverlay, 0, 0, w, 18, 0, 0, 100, 17);
        g.setColour (juce::Colour (valueTextColour));
        g.setFont (QuillonLookAndFeel::getArialFont (12.0f));
        // Clear of the arrow; long scale names are narrowed a little rather than cut.
        g.drawFittedText (globalSettingValueText (setting, v), 2, 0, w - 16, 20, juce::Justification::centred, 1, 0.7f);
    }
    else if (kind == toggle)
    {
        // Values other than 0 and 1 draw no LED. The lit frame is the 20-pixel strip piece at x
        // 20; the unlit one is at x 0.
        if (v == 0 || v == 1)
            g.drawImage (toggleStrip, 4, 4, 20, 12, v == 1 ? 20 : 0, 0, 20, 12);

        if (v == 1)
        {
            // A translucent glow is laid over the lit LED.
            g.setColour (juce::Colour (0x33814141));
            g.fillEllipse (0.0f, 0.0f, 28.0f, 20.0f);
        }
    }
    else if (kind == knob)
    {
        // The frame is recomputed from the current value on each paint and kept for getKnobFrame.
        knobFrame = knobFrameFor (v, minimum, knobMaximum);

        // Frames past the strip's last one draw nothing.
        if (58 * knobFrame + 56 <= knobStrip.getWidth())
            g.drawImage (knobStrip, w / 2 - 15, 0, 50, 50, 58 * knobFrame, 0, 56, 56);

        // The value text sits 9 pixels down, over the knob, and the name 26 pixels down. Coarse
        // and Fine values are shown with their offsets, as globalSettingValueText gives them.
        g.setColour (juce::Colours::white);
        g.setFont (QuillonLookAndFeel::getArialFont (11.0f));
        g.drawText (globalSettingValueText (setting, v), 0, 9, w, h, juce::Justification::centred, true);
        g.setFont (QuillonLookAndFeel::getArialFont (12.0f));
        g.drawText (globalSettingName (setting), 0, 26, w, h, juce::Justification::centred, true);
    }
}
