/*
 * Turns a parameter value into its display text by display type, using fixed name tables, and
 * builds and shows popup menus of those texts or of the sound categories. pick guards every table
 * lookup, so a value outside a table gives an empty text. Menu item ids are the value plus 1.
 * showValueMenu converts an id back to its value, with -1 for a dismissed menu, while
 * showCategoryMenu returns the raw id. Both menus are shown on the message thread with a newly
 * built look that the caller keeps alive.
 */
#include "synth/ParDes.h"

// Every name below is a plain const char* table: the host may ask for value
// texts from its audio thread, so nothing here is built lazily or shared mutably.
namespace
{
    template <size_t N>
    juce::String pick (const char* const (&names)[N], int value)
    {
        // Negative values are rejected before the cast, so -1 cannot wrap to a large index; pick
        // (offOnNames, 2) gives an empty text.
        if (value < 0 || (size_t) value >= N)
            return {};

        return juce::String (names[value]);
    }

    constexpr const char* abModeNames[] = { "Normal", "Split A|B", "Stack A+B" };

    constexpr const char* arpModeNames[] = { "Up", "Down", "Up + Down", "Assign", "Random" };

    constexpr const char* arpRangeNames[] = { "1 Octave", "2 Octaves", "3 Octaves" };

    constexpr const char* clockDivisionNames[] =
    {
        "Half Note", "Quarter Note", "1/8", "1/8 Half Swing", "1/8 Full Swing", "1/8 Triplet", "1/16",
        "1/16 Half Swing", "1/16 Full Swing", "1/16 Triplet", "1/32", "32nd N", "32nd N T", "64th N T"
    };

    constexpr const char* delaySyncNames[] =
    {
        "64th", "32nd", "32nd.", "16th", "16th.", "8th", "8th.", "1/4", "Dotted 1/4.", "1/2", "1/2.", "Whole"
    };

    constexpr const char* glideModeNames[] = { "FixRate", "FixRate A", "FixTime", "FixTime A" };

    // The trailing blank of "8th " is part of the name; host value texts keep it.
    constexpr const char* lfoSyncNames[] =
    {
        "32nd Trip", "32nd", "16th Trip", "16th", "8th Trip", "8th ", "Qrtr Trip", "1 Qrtr",
        "Qrtr Dot", "1/2 Note", "3 Qrtr", "4 Qrtr", "6 Qrtr", "8 Qrtr", "16 Qrtr", "32 Qrtr"
    };

    constexpr const char* lfoShapeNames[] =
    {
        "Triangle", "Rev. Sawtooth", "Sawtooth", "Square", "Pulse 1", "Pulse 2", "Pulse 3", "Random"
    };

    constexpr const char* offOnNames[] = { "OFF", "ON" };

    constexpr const char* oscillatorShapeNames[] =
    {
        "Off", "Sawtooth", "Pulse", "Triangle", "Sine", "Tines", "Mellow", "Church", "Muted", "Nasal",
        "Boing", "Gothic", "Ahhh", "Shrill", "Ohhhh", "Buzzzz", "Meh", "Red Noise", "White Noise", "Violet Noise"
    };

    // The wave tables are oscillator shapes 5 to 16.
    constexpr const char* waveShapeNames[] =
    {
        "Tines", "Mellow", "Church", "Muted", "Nasal", "Boing", "Gothic", "Ahhh", "Shrill", "Ohhhh", "Buzzzz", "Meh"
    };

    constexpr const char* voiceModeNames[] = { "1 Voice", "All Voices" };

    constexpr const char* filterTypeNames[] = { "Lowpass", "Highpass" };

    constexpr const char* keyAssignNames[] =
    {
        "Low Note", "Low Retrig", "High Note", "High Retrig", "Last Note", "Last Retrig"
    };

    constexpr const char* modSourceNames[] =
    {
        "Off",
        "Osc 1", "Osc 2", "Osc 3", "Osc 4",
        "LFO 1", "LFO 2", "LFO 3", "LFO 4",
        "Lowpass Env", "VCA Env", "Env 3", "Env 4",
        "Pitchbend", "Mod Wheel",
        "Slider 1 Pos.", "Slider 2 Pos.", "Slider 1 Press.", "Slider 2 Press.",
        "Aftertouch", "CC#2 Breath", "CC#2 Foot Pedal", "CC#2 Expression",
        "Velocity", "Note Number", "Random", "DC", "Audio Out"
    };

    constexpr const char* modDestinationNames[] =
    {
        "Off",
        "Osc 1 Freq", "Osc 2 Freq", "Osc 3 Freq", "Osc 4 Freq", "Osc All Freq",
        "Osc 1 Level", "Osc 2 Level", "Osc 3 Level", "Osc 4 Level",
        "Osc 1 Shape Mod", "Osc 2 Shape Mod", "Osc 3 Shape Mod", "Osc 4 Shape Mod", "Osc All Shape Mod",
        "Sub Osc Level",
        "Osc 1 FM", "Osc 2 FM", "Osc 3 FM", "Osc 4 FM", "Osc All FM",
        "Osc 1 AM", "Osc 2 AM", "Osc 3 AM", "Osc 4 AM", "Osc All AM",
        "Osc 1 Slop", "Osc 2 Slop", "Osc 3 Slop", "Osc 4 Slop", "Osc All Slop",
        "Air", "Girth", "Hack", "Decimate", "Drive",
        "LPF Cutoff", "LPF Resonance", "HPF Cutoff", "HPF Resonance",
        "VCA", "Pan", "Pan Spread", "Feedback Amount", "Feedback Tuning",
        "Delay 1 Amount", "Delay 2 Amount", "Delay 3 Amount", "Delay 4 Amount",
        "Delay 1 Time", "Delay 2 Time", "Delay 3 Time", "Delay 4 Time", "Delay All Time",
        "Delay 1 Feedback", "Delay 2 Feedback", "Delay 3 Feedback", "Delay 4 Feedback",
        "Delay 1 Pan", "Delay 2 Pan", "Delay 3 Pan", "Delay 4 Pan",
        "LFO 1 Freq", "LFO 2 Freq", "LFO 3 Freq", "LFO 4 Freq",
        "LFO 1 Amount", "LFO 2 Amount", "LFO 3 Amount", "LFO 4 Amount",
        "LPF Env Amount", "Amp Env Amount", "Env 3 Amount", "Env 4 Amount",
        "LPF Env Attack", "Amp Env Attack", "Env 3 Attack", "Env 4 Attack", "All Env Attack",
        "LPF Env Decay", "Amp Env Decay", "Env 3 Decay", "Env 4 Decay", "All Env Decay",
        "LPF Env Release", "Amp Env Release", "Env 3 Release", "Env 4 Release", "All Env Release",
        "Mod 1 Amount", "Mod 2 Amount", "Mod 3 Amount", "Mod 4 Amount",
        "Mod 5 Amount", "Mod 6 Amount", "Mod 7 Amount", "Mod 8 Amount",
        "Mod 9 Amount", "Mod 10 Amount", "Mod 11 Amount", "Mod 12 Amount",
        "Mod 13 Amount", "Mod 14 Amount", "Mod 15 Amount", "Mod 16 Amount"
    };

    constexpr const char* categoryNames[] =
    {
        "- Not Assigned -", "Keys", "Organs", "Strings", "Soft Lead", "Bright Lead", "Res Lead", "Sync",
        "Soft Bass", "Bright Bass", "Res Bass", "Sub Bass", "Brass", "Instruments", "Evolution", "Motion",
        "Synth", "Vox", "Bells", "Harmonics", "Sequence", "Percussion", "Noise", "Sound FX", "Pads", "Arpeggiator"
    };

    constexpr const char* noteLetters[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    // These asserts tie the table sizes to the declared counts, so adding or dropping a name
    // without updating its count fails to compile.
    static_assert (std::size (modSourceNames) == (size_t) ParDes::numModSources);
    static_assert (std::size (modDestinationNames) == (size_t) ParDes::numModDestinations);
    static_assert (std::size (categoryNames) == (size_t) ParDes::numCategories);
    static_assert (std::size (clockDivisionNames) == 14);
    static_assert (std::size (delaySyncNames) == 12);
    static_assert (std::size (lfoSyncNames) == 16);
    static_assert (std::size (oscillatorShapeNames) == 20);
    static_assert (std::size (waveShapeNames) == 12);

    juce::String transposeText (int value)
    {
        if (value == 0)  return "OFF";
        if (value == 12) return "1 Octave";
        if (value == 24) return "2 Octaves";

        // Values 1 to 23 other than 12 read as semitones, so 7 gives "7 Semitones"; negatives and
        // values above 24 give an empty text.
        if (value > 0 && value < 24)
            return juce::String (value) + " Semitones";

        return {};
    }

    void addPopupItem (juce::PopupMenu& menu, int itemId, const juce::String& text)
    {
        // Every item is added enabled and unticked.
        menu.addItem (itemId, text, true, false);
    }
}

juce::String ParDes::getValueText (int displayType, int value)
{
    switch (displayType)
    {
        // Type 0 prints the raw number, so 42 reads "42".
        case 0:   return juce::String (value);
        case 1:   return pick (abModeNames, value);
        case 2:   return pick (arpModeNames, value);
        case 3:   return pick (arpRangeNames, value);
        // Any value above 3 gives an empty text.
        case 4:   return value <= 3 ? juce::String (value) : juce::String();
        case 5:   return pick (clockDivisionNames, value);
        case 6:   return juce::String (value) + " bpm";
        case 7:   return getModDestinationName (value);
        case 8:   return pick (delaySyncNames, value);
        case 9:   return pick (glideModeNames, value);
        case 10:  return pick (lfoSyncNames, value);
        case 11:  return pick (lfoShapeNames, value);
        case 12:  return pick (offOnNames, value);
        // Types 13 and 18 both read as note names.
        case 13:
        case 18:  return getNoteName (value);
        case 14:  return pick (oscillatorShapeNames, value);
        case 15:  return pick (waveShapeNames, value);
        case 16:  return transposeText (value);
        case 17:  return getModSourceName (value);
        case 20:  return pick (voiceModeNames, value);
        // Types 21 to 23 show the value minus an offset: under type 23, 64 reads "0" and 0 reads
        // "-64"; under type 21, 100 reads "-27".
        case 21:  return juce::String (value - 127);
        case 22:  return juce::String (value - 50);
        case 23:  return juce::String (value - 64);
        case 24:  return pick (filterTypeNames, value);
        case 180: return pick (keyAssignNames, value);
        // Unlisted types, such as 19, have no text.
        default:  return {};
    }
}

juce::String ParDes::getModSourceName (int value)      { return pick (modSourceNames, value); }
juce::String ParDes::getModDestinationName (int value) { return pick (modDestinationNames, value); }
juce::String ParDes::getCategoryName (int value)       { return pick (categoryNames, value); }

juce::String ParDes::getNoteName (int value)
{
    // The remainder keeps the sign, so a negative value finds no letter and only
    // its octave, truncated towards zero, shows: -1 reads "0".
    return pick (noteLetters, value % 12) + juce::String (value / 12);
}

juce::PopupMenu ParDes::buildValueMenu (int displayType, int count)
{
    juce::PopupMenu menu;

    // Ids are value + 1: the framework reports 0 for a dismissed menu.
    for (int value = 0; value <= count; ++value)
        addPopupItem (menu, value + 1, getValueText (displayType, value));

    return menu;
}

juce::PopupMenu ParDes::buildCategoryMenu()
{
    juce::PopupMenu menu;

    // There is one item per category with id category + 1, so the first category has id 1.
    for (int category = 0; category < numCategories; ++category)
        addPopupItem (menu, category + 1, getCategoryName (category));

    return menu;
}

int ParDes::showValueMenu (juce::Component* attachTo, int displayType, int count)
{
    // Debug builds stop here when this is called off the message thread.
    jassert (juce::MessageManager::existsAndIsCurrentThread());

    // The look is declared first: the menu keeps a weak reference to it.
    auto look = getMenuLookAndFeel();
    // The return below undoes the id offset, so a dismissed menu gives -1 and the item with id 3
    // gives value 2.
    auto menu = buildValueMenu (displayType, count);
    menu.setLookAndFeel (look.get());

    // Runs a nested loop; neither attachTo nor the caller is touched afterwards.
    return menu.showAt (attachTo) - 1;
}

int ParDes::showCategoryMenu (juce::Component* attachTo)
{
    jassert (juce::MessageManager::existsAndIsCurrentThread());

    // The look is declared first: the menu keeps a weak reference to it.
    auto look = getMenuLookAndFeel();
    auto menu = buildCategoryMenu();
    menu.setLookAndFeel (look.get());

    // Unlike showValueMenu, this returns the raw id: the category plus 1, or 0 when the menu is
    // dismissed.
    return menu.showAt (attachTo);
}

std::unique_ptr<juce::LookAndFeel> ParDes::getMenuLookAndFeel()
{
    // Each call builds a new look owned by the caller, which must keep it alive while the menu
    // shows; it sets the popup's background, text, header and highlight colours.
    auto look = std::make_unique<juce::LookAndFeel_V2>();

    look->setColour (juce::PopupMenu::backgroundColourId,            juce::Colour (0xff000000));
    look->setColour (juce::PopupMenu::textColourId,                  juce::Colour (0xffffffff));
    look->setColour (juce::PopupMenu::headerTextColourId,            juce::Colour (0xffffffff));
    look->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff808080));
    look->setColour (juce::PopupMenu::highlightedTextColourId,       juce::Colour (0xffffffff));

    return look;
}
