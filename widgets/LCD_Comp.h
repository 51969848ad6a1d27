#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The program display in the style of the instrument's screen: position,
    name, category, layer mode and arpeggiator mark. A press on a field stores
    its reason (1 position, 2 name, 3 category) and sends a change message.

    Thread: message thread only.
*/
class LCD_Comp : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    enum Reason
    {
        positionClicked = 1,
        nameClicked = 2,
        categoryClicked = 3
    };

    LCD_Comp();
    ~LCD_Comp() override;

    void setDisplay (int bank, int program, int category, const juce::String& name, const juce::String& categoryName,
                     const juce::String& layerModeText, const juce::String& arpText);
    void setPosition (int bank, int program);
    void setName (const juce::String& name);
    void setCategory (int category, const juce::String& categoryName);
    void setYAndScale (int y, float scale);

    /** "U1 P 1" for bank 0, program 0; "F2 P 99" for bank 5, program 98. */
    static juce::String makePositionText (int bank, int program);

    int getReason() const noexcept { return reason; }
    int getBank() const noexcept { return bank; }
    int getProgram() const noexcept { return program; }
    int getCategory() const noexcept { return category; }
    float getScale() const noexcept { return scale; }
    const juce::String& getPositionText() const noexcept { return positionText; }
    const juce::String& getNameText() const noexcept { return nameText; }
    const juce::String& getCategoryText() const noexcept { return categoryText; }
    const juce::String& getLayerModeText() const noexcept { return layerModeText; }
    const juce::String& getArpText() const noexcept { return arpText; }

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    static constexpr const char* backgroundFile = "lcd_background.png";

private:
    float scale = 1.0f;
    juce::String nameText, positionText, categoryText, arpText, layerModeText;
    int program = 0, bank = 0, category = 0;
    int reason = 0;
    juce::Image background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LCD_Comp)
};
