#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The rows of a text fixture in tests/data: one row per line, fields separated by
    " | ", blank lines and lines starting with '#' skipped. A row with fewer fields
    than asked for keeps its text in the last field. */
inline std::vector<juce::StringArray> readTestDataRows (const juce::String& fileName, int numFields)
{
    std::vector<juce::StringArray> rows;
    const auto file = juce::File (QUILLON_TEST_DATA_DIR).getChildFile (fileName);
    juce::StringArray lines;
    lines.addLines (file.loadFileAsString());

    for (const auto& line : lines)
    {
        if (line.trim().isEmpty() || line.startsWithChar ('#'))
            continue;

        juce::StringArray fields;
        auto rest = line;

        for (int i = 0; i < numFields - 1; ++i)
        {
            const auto at = rest.indexOf (" | ");

            if (at < 0)
                break;

            fields.add (rest.substring (0, at).trim());
            rest = rest.substring (at + 3);
        }

        fields.add (rest.trim());
        rows.push_back (fields);
    }

    return rows;
}

/** The text between the first and the last double quote, blanks kept. */
inline juce::String unquoted (const juce::String& field)
{
    return field.fromFirstOccurrenceOf ("\"", false, false).upToLastOccurrenceOf ("\"", false, false);
}
