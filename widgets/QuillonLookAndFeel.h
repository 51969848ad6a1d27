#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The plug-in's one look-and-feel. Every text of the window is set in "Arial";
    where that face is not installed (Linux) it is drawn in the metric-compatible
    "Liberation Sans". Widgets take their fonts from getArialFont, so they draw
    the same face whether or not this look is the default one; installed as the
    default (ScopedDefault), it also maps the framework's own texts (labels,
    editors, popup menus).

    Thread: message thread only (the mapping itself may be asked from any thread).
*/
class QuillonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    QuillonLookAndFeel();
    ~QuillonLookAndFeel() override;

    /** The installed face that stands for the given name: "Arial" becomes
        "Liberation Sans" when Arial is missing and Liberation Sans is there. */
    static juce::String getMappedTypefaceName (const juce::String& typefaceName);

    /** A font of the given face name (mapped as above). */
    static juce::Font getFont (const juce::String& typefaceName, float height, int styleFlags = juce::Font::plain);

    /** "Arial" of the given height, mapped. */
    static juce::Font getArialFont (float height, int styleFlags = juce::Font::plain);

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;
    juce::Font getPopupMenuFont() override;

    /** Makes the shared instance the default look for as long as one of these
        lives (the editor holds one); the last one to go restores the framework's. */
    class ScopedDefault
    {
    public:
        ScopedDefault();
        ~ScopedDefault();

    private:
        juce::SharedResourcePointer<QuillonLookAndFeel> look;

        JUCE_DECLARE_NON_COPYABLE (ScopedDefault)
    };

    static constexpr const char* arialName = "Arial";
    static constexpr const char* linuxArialName = "Liberation Sans";

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuillonLookAndFeel)
};
