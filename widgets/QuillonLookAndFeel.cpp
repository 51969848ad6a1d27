#include "widgets/QuillonLookAndFeel.h"

namespace
{
    // Scanning the installed faces is slow; the answer does not change while we run.
    const juce::String& arialSubstitute()
    {
        static const juce::String name = []
        {
            const auto installed = juce::Font::findAllTypefaceNames();

            if (! installed.contains (QuillonLookAndFeel::arialName, true)
                && installed.contains (QuillonLookAndFeel::linuxArialName, true))
                return juce::String (QuillonLookAndFeel::linuxArialName);

            return juce::String (QuillonLookAndFeel::arialName);
        }();

        return name;
    }
}

QuillonLookAndFeel::QuillonLookAndFeel()
{
    // The framework's own texts (popup menus, editors) use the default sans face:
    // let that be the same face as our "Arial".
    const auto& substitute = arialSubstitute();

    if (substitute != arialName)
        setDefaultSansSerifTypefaceName (substitute);
}

QuillonLookAndFeel::~QuillonLookAndFeel() = default;

juce::String QuillonLookAndFeel::getMappedTypefaceName (const juce::String& typefaceName)
{
    if (typefaceName.equalsIgnoreCase (arialName))
        return arialSubstitute();

    return typefaceName;
}

juce::Font QuillonLookAndFeel::getFont (const juce::String& typefaceName, float height, int styleFlags)
{
    return juce::Font (getMappedTypefaceName (typefaceName), height, styleFlags);
}

juce::Font QuillonLookAndFeel::getArialFont (float height, int styleFlags)
{
    return getFont (arialName, height, styleFlags);
}

juce::Typeface::Ptr QuillonLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    const auto mapped = getMappedTypefaceName (font.getTypefaceName());

    if (mapped != font.getTypefaceName())
    {
        juce::Font substitute (font);
        substitute.setTypefaceName (mapped);
        return juce::Font::getDefaultTypefaceForFont (substitute);
    }

    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}

juce::Font QuillonLookAndFeel::getPopupMenuFont()
{
    return getArialFont (17.0f);
}

//==============================================================================
QuillonLookAndFeel::ScopedDefault::ScopedDefault()
{
    juce::LookAndFeel::setDefaultLookAndFeel (&look.get());
    // Faces looked up before this look was installed are cached under their names.
    juce::Typeface::clearTypefaceCache();
}

QuillonLookAndFeel::ScopedDefault::~ScopedDefault()
{
    if (look.getReferenceCount() == 1 && &juce::LookAndFeel::getDefaultLookAndFeel() == &look.get())
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }
}
