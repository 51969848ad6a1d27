#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The text vocabulary of synthesizer values: display types, name lists,
    categories, note names, and the value and category popups with their look.

    Holds no state; the text operations read only constant data and may be
    called from any thread. The popups are synchronous and message-thread only.
    A plain class: it is never shown, so it is no component.
*/
class ParDes
{
public:
    static juce::String getValueText (int displayType, int value);
    static juce::String getModSourceName (int value);
    static juce::String getModDestinationName (int value);
    static juce::String getCategoryName (int value);
    static juce::String getNoteName (int value);

    /** Offers the values 0..count; returns the chosen value or -1 when closed without a choice. */
    static int showValueMenu (juce::Component* attachTo, int displayType, int count);
    /** Offers the 26 categories; returns category + 1, or 0 when closed without a choice. */
    static int showCategoryMenu (juce::Component* attachTo);
    /** The menus behind the two popups, built but not shown (items enabled, unticked). */
    static juce::PopupMenu buildValueMenu (int displayType, int count);
    static juce::PopupMenu buildCategoryMenu();

    /** A fresh popup look; it must outlive the popup that uses it. */
    static std::unique_ptr<juce::LookAndFeel> getMenuLookAndFeel();

    static constexpr int numCategories = 26;
    static constexpr int numModSources = 28;
    static constexpr int numModDestinations = 105;
};
