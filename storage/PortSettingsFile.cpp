#include "storage/PortSettingsFile.h"

juce::StringArray PortSettingsFile::getDefaults()
{
    return { "NONE", "NONE", "NONE", "0" };
}

juce::MemoryBlock PortSettingsFile::encode (const juce::StringArray& settings)
{
    static constexpr uint8_t separators[numFields] = { inputSeparator, outputSeparator, thirdSeparator, sizeSeparator };

    juce::MemoryBlock block;

    for (int field = 0; field < numFields; ++field)
    {
        const auto utf8 = settings[field].toUTF8();
        block.append (utf8.getAddress(), utf8.sizeInBytes() - 1);
        block.append (&separators[field], 1);
    }

    return block;
}

juce::String PortSettingsFile::decodeName (const uint8_t* bytes, size_t size)
{
    if (size == 0)
        return {};

    const auto* text = reinterpret_cast<const char*> (bytes);

    if (juce::CharPointer_UTF8::isValidString (text, (int) size))
        return juce::String::fromUTF8 (text, (int) size);

    juce::String latin;
    latin.preallocateBytes (size * 2);

    for (size_t i = 0; i < size; ++i)
        latin += juce::String::charToString ((juce::juce_wchar) bytes[i]);

    return latin;
}

void PortSettingsFile::decode (const void* data, size_t size, juce::StringArray& settings, int& sysExBufferSize)
{
    while (settings.size() < numFields)
        settings.add ({});

    const auto* bytes = static_cast<const uint8_t*> (data);

    if (bytes == nullptr)
        size = 0;

    // Positions of the last separator of each kind; 0 stands for none, as a
    // separator in the first byte leaves nothing in front of it anyway.
    size_t p[numFields] = {};

    for (size_t i = 0; i < size; ++i)
        if (bytes[i] >= inputSeparator && bytes[i] <= sizeSeparator)
            p[bytes[i] - inputSeparator] = i;

    auto textBetween = [bytes] (size_t from, size_t to) { return decodeName (bytes + from, to - from); };

    if (p[0] > 0)
        settings.set (0, textBetween (0, p[0]));

    // Fields whose separators are out of order are left as they were.
    if (p[2] > 0)
    {
        if (p[1] > p[0])
            settings.set (1, textBetween (p[0] + 1, p[1]));

        if (p[2] > p[1])
            settings.set (2, textBetween (p[1] + 1, p[2]));
    }

    int value = 0;

    if (p[3] > p[2])
    {
        // Leading digits only, and no more than fit an int.
        for (size_t i = p[2] + 1, digits = 0; i < p[3] && digits < 9 && bytes[i] >= '0' && bytes[i] <= '9'; ++i, ++digits)
            value = value * 10 + (bytes[i] - '0');
    }

    settings.set (3, juce::String (value));

    if (value != 0)
        sysExBufferSize = value;
}
