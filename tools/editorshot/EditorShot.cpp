/*
 * Turns shot descriptions of the form "name,scale=S,size=WxH,steps=a+b" into EditorShot values.
 * Each step is either a named click target taken from EditorClickTable at the shot's scale, or a
 * raw left, right, drag or wait step. Parsing checks things in a fixed order: the name, then each
 * field, then the scale range, then the window size (using the scale-dependent default if no size
 * was given), and finally the steps. standardShots builds its fixed list by running its own texts
 * through the same parser.
 */
#include "EditorShot.h"

#include "EditorClickTable.h"
#include "EditorLayoutSeed.h"

namespace
{
    bool isWholeNumber (const juce::String& text)
    {
        // Only ASCII digits pass, so signs, decimal points and the empty string are all refused.
        return text.isNotEmpty() && text.containsOnly ("0123456789");
    }

    bool parseNumbers (const juce::String& text, int count, std::vector<int>& numbers)
    {
        // An empty part between two colons fails the digit check below.
        const auto parts = juce::StringArray::fromTokens (text, ":", "");

        if (parts.size() != count)
            return false;

        numbers.clear();

        for (const auto& part : parts)
        {
            // The six-digit limit keeps each value at 999999 or less, well inside int range.
            if (! isWholeNumber (part) || part.length() > 6)
                return false;

            numbers.push_back (part.getIntValue());
        }

        return true;
    }

    bool parseStep (const juce::String& text, float scale, EditorShot::Step& step, juce::String& error)
    {
        // Resetting the step stops fields from an earlier parse leaking into this one.
        step = {};
        step.text = text;

        EditorClickTable::Target target;

        // Target names are tried first and win over the raw forms. For example, "section" at scale
        // 1 resolves to (954 + 123, 54 + 8) = (1077, 62).
        if (EditorClickTable::find (text, scale, target))
        {
            step.kind = EditorShot::Step::Kind::press;
            step.button = (int) target.button;
            step.from = step.to = target.position;
            return true;
        }

        // "left:10:20" splits into "left" and "10:20". Text without a colon keeps the whole text
        // as the kind with empty arguments, so none of the raw forms match it.
        const auto kind = text.upToFirstOccurrenceOf (":", false, false);
        const auto arguments = text.fromFirstOccurrenceOf (":", false, false);
        std::vector<int> numbers;

        if ((kind == "left" || kind == "right") && parseNumbers (arguments, 2, numbers))
        {
            step.kind = EditorShot::Step::Kind::press;
            // The numbers 1 and 3 are the same values EditorClickTable::Button uses for left and
            // right.
            step.button = kind == "left" ? 1 : 3;
            step.from = step.to = { numbers[0], numbers[1] };
            return true;
        }

        if (kind == "drag" && parseNumbers (arguments, 4, numbers))
        {
            step.kind = EditorShot::Step::Kind::drag;
            step.from = { numbers[0], numbers[1] };
            step.to = { numbers[2], numbers[3] };
            return true;
        }

        if (kind == "wait" && parseNumbers (arguments, 1, numbers) && numbers[0] <= 60000)
        {
            step.kind = EditorShot::Step::Kind::wait;
            step.milliseconds = numbers[0];
            return true;
        }

        error = "unknown step \"" + text + "\" (banks, midi, write, globals, section, left:X:Y, right:X:Y, drag:X1:Y1:X2:Y2, wait:MS)";
        return false;
    }
}

bool EditorShot::parse (const juce::String& text, EditorShot& shot, juce::String& error)
{
    // Field 0 is the name; every later field has the form key=value.
    const auto fields = juce::StringArray::fromTokens (text, ",", "");
    EditorShot result;
    juce::StringArray stepTexts;
    bool sizeGiven = false;

    // The name becomes a file name: plain characters only, so no shot can
    // write outside the output folder.
    result.name = fields[0].trim();

    // A leading dot is refused too, which rules out "." and "..".
    if (result.name.isEmpty() || ! result.name.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-")
        || result.name.startsWithChar ('.'))
    {
        error = "a shot needs a name of letters, digits, '.', '_' or '-': \"" + text + "\"";
        return false;
    }

    for (int i = 1; i < fields.size(); ++i)
    {
        // A field with no '=' becomes a key holding the whole field and an empty value.
        const auto key = fields[i].upToFirstOccurrenceOf ("=", false, false).trim();
        const auto value = fields[i].fromFirstOccurrenceOf ("=", false, false).trim();

        if (key == "scale")
        {
            // Only digits and dots are accepted, so signs and exponents are rejected.
            if (! value.containsOnly ("0123456789.") || value.isEmpty())
            {
                error = "bad scale \"" + value + "\"";
                return false;
            }

            result.scale = value.getFloatValue();
        }
        else if (key == "size")
        {
            // "1200x882" splits at its first 'x' into "1200" and "882".
            const auto width = value.upToFirstOccurrenceOf ("x", false, false);
            const auto height = value.fromFirstOccurrenceOf ("x", false, false);

            if (! isWholeNumber (width) || ! isWholeNumber (height) || width.length() > 5 || height.length() > 5)
            {
                error = "bad size \"" + value + "\" (WIDTHxHEIGHT)";
                return false;
            }

            result.windowSize = { width.getIntValue(), height.getIntValue() };
            sizeGiven = true;
        }
        else if (key == "steps")
        {
            // Empty steps are dropped, so "midi++globals" gives two steps; a second steps= field
            // appends to the first.
            stepTexts.addTokens (value, "+", "");
            stepTexts.removeEmptyStrings();
        }
        else
        {
            error = "unknown field \"" + fields[i] + "\" (scale=, size=, steps=)";
            return false;
        }
    }

    // The editor takes scales outside this range as another scale: the picture
    // would carry a wrong name.
    if (result.scale < minimumScale || result.scale > maximumScale)
    {
        error = "scale " + juce::String (result.scale) + " is outside 0.1 to 1.5";
        return false;
    }

    // The default is computed from the final scale, wherever scale= appears among the fields.
    if (! sizeGiven)
        result.windowSize = EditorLayoutSeed::defaultWindowSize (result.scale);

    // Saved sizes below 100 are replaced by the default; 4000 is the editor's limit.
    if (result.windowSize.x < 100 || result.windowSize.y < 100 || result.windowSize.x > 4000 || result.windowSize.y > 4000)
    {
        error = "window size " + juce::String (result.windowSize.x) + "x" + juce::String (result.windowSize.y)
                + " is outside 100 to 4000";
        return false;
    }

    // Steps are parsed only once the scale has been checked, because named targets are placed by
    // that scale.
    for (const auto& stepText : stepTexts)
    {
        Step step;

        if (! parseStep (stepText.trim(), result.scale, step, error))
            return false;

        result.steps.push_back (step);
    }

    // The output shot is written only on success; on failure it is left unchanged and the error
    // holds the message.
    shot = result;
    return true;
}

std::vector<EditorShot> EditorShot::standardShots()
{
    std::vector<EditorShot> shots;

    // size=1200x882 equals the default window size at scale 1.
    for (const auto* text : { "editor-scale1,scale=1", "editor-scale1.5,scale=1.5", "editor-banks,scale=1,steps=banks",
                              "editor-midi-setup,scale=1,steps=midi", "editor-section,scale=1,steps=section",
                              "editor-write-1200x882,scale=1,size=1200x882,steps=write",
                              "editor-write-scale0.6,scale=0.6,steps=write",
                              "editor-globals-1200x882,scale=1,size=1200x882,steps=midi+globals",
                              "editor-globals-scale0.6,scale=0.6,steps=midi+globals" })
    {
        EditorShot shot;
        juce::String error;
        // [[maybe_unused]] is needed because jassert expands to nothing in release builds, leaving
        // the result otherwise unread.
        [[maybe_unused]] const auto parsed = parse (text, shot, error);
        jassert (parsed);
        shots.push_back (shot);
    }

    return shots;
}
