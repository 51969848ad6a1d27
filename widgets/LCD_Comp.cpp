/*
 * Draws the program display at 217x46 unscaled pixels, over a background picture, with five texts.
 * The setters store their texts and repaint, and setPosition rebuilds the bank-and-program text.
 * setYAndScale places the display and sets the scale that paint and mouseDown both use. A click is
 * mapped through the zone table to a reason code, which is stored before a change message is sent.
 */
#include "widgets/LCD_Comp.h"

#include "synth/KyrResor.h"
#include "widgets/QuillonLookAndFeel.h"

namespace
{
    // A click rectangle in unscaled display pixels and the reason code stored when it is hit.
    struct Zone
    {
        int left, top, right, bottom, reason;
    };

    // Tested in this order, bounds exclusive: the category zone overlaps the
    // position zone and wins there.
    constexpr Zone zones[] { { 9, 26, 179, 38, LCD_Comp::nameClicked },
                             { 76, 5, 184, 18, LCD_Comp::categoryClicked },
                             { 9, 4, 113, 18, LCD_Comp::positionClicked } };
}

LCD_Comp::LCD_Comp()
{
    // The component is 217x46 until setYAndScale applies a scale.
    background = KyrResor::loadPicture (backgroundFile);
    setSize (217, 46);
}

LCD_Comp::~LCD_Comp() = default;

juce::String LCD_Comp::makePositionText (int bankIndex, int programIndex)
{
    // Banks 0 to 3 read U1 to U4, and later banks read F1 upward; bank 5, program 9 gives "F2 P
    // 10".
    const auto bankText = bankIndex < 4 ? "U" + juce::String (bankIndex + 1)
                                        : "F" + juce::String (bankIndex - 3);
    return bankText + " P " + juce::String (programIndex + 1);
}

void LCD_Comp::setDisplay (int newBank, int newProgram, int newCategory, const juce::String& name,
                           const juce::String& categoryName, const juce::String& newLayerModeText,
                           const juce::String& newArpText)
{
    bank = newBank;
    program = newProgram;
    category = newCategory;
    positionText = makePositionText (bank, program);
    nameText = name;
    categoryText = categoryName;
    layerModeText = newLayerModeText;
    arpText = newArpText;
    repaint();
}

void LCD_Comp::setPosition (int newBank, int newProgram)
{
    bank = newBank;
    program = newProgram;
    positionText = makePositionText (bank, program);
    repaint();
}

void LCD_Comp::setName (const juce::String& name)
{
    nameText = name;
    repaint();
}

void LCD_Comp::setCategory (int newCategory, const juce::String& categoryName)
{
    category = newCategory;
    categoryText = categoryName;
    repaint();
}

void LCD_Comp::setYAndScale (int y, float newScale)
{
    scale = newScale;
    // The x position stays 202 at every scale; the size is truncated, so scale 1.5 gives 325x69.
    setBounds (202, y, (int) (217.0f * scale), (int) (46.0f * scale));
    repaint();
}

void LCD_Comp::mouseDown (const juce::MouseEvent& e)
{
    const auto x = (float) e.x;
    const auto y = (float) e.y;

    for (const auto& zone : zones)
    {
        // The scaled bounds are exclusive. A click outside every zone leaves reason unchanged and
        // sends nothing.
        if ((float) zone.left * scale < x && x < (float) zone.right * scale
            && (float) zone.top * scale < y && y < (float) zone.bottom * scale)
        {
            reason = zone.reason;
            sendChangeMessage();
            return;
        }
    }
}

void LCD_Comp::paint (juce::Graphics& g)
{
    const auto s = scale;
    const auto sc = [s] (int unscaled) { return (int) ((float) unscaled * s); };

    g.fillAll (juce::Colour (0xff000000));
    // The 240x62 source picture is squeezed into the scaled 217x46 area.
    g.drawImage (background, 0, 0, sc (217), sc (46), 0, 0, 240, 62);

    g.setColour (juce::Colour (0xffdddddd));
    g.setFont (QuillonLookAndFeel::getArialFont (14.0f * s));
    // The position and name text boxes start where their click zones do.
    g.drawText (positionText, sc (9), sc (4), sc (104), sc (14), juce::Justification::centredLeft, true);
    g.setFont (QuillonLookAndFeel::getArialFont (16.0f * s));
    g.drawText (nameText, sc (9), sc (26), sc (170), sc (12), juce::Justification::centredLeft, true);
    g.setFont (QuillonLookAndFeel::getArialFont (12.0f * s));
    g.drawText (categoryText, sc (76), sc (5), sc (131), sc (13), juce::Justification::centredRight, true);

    g.setColour (juce::Colour (0xffffc2a6));
    g.drawText (layerModeText, sc (156), sc (26), sc (30), sc (12), juce::Justification::centred, true);
    g.setColour (juce::Colour (0xffff5e5e));
    g.drawText (arpText, sc (190), sc (26), sc (20), sc (12), juce::Justification::centred, true);
}
