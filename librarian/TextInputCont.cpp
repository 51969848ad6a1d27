/*
 * Builds the librarian's question-and-name box: a single-line editor, a message label and up to
 * three answer buttons, centred in the component's width. setup stores the request code and type,
 * shows or hides each button by its caption and the category box by the category, then lays out
 * and repaints. A button click, or Return or Escape in the editor, becomes one listener call
 * carrying the stored code and type. A click inside the category box opens the category menu and
 * applies the chosen entry.
 */
#include "librarian/TextInputCont.h"
#include "widgets/QuillonLookAndFeel.h"

#include "synth/ParDes.h"

TextInputCont::TextInputCont()
{
    editor.setFont (juce::Font (16.0f));
    editor.setMultiLine (false);
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff272527));
    editor.setColour (juce::TextEditor::textColourId, juce::Colour (0xfff2f0f0));
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff5a5a5a));
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0xff9a9ab0));
    editor.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xffffffff));
    // Return and Escape go through the same handler as the buttons, so listeners cannot tell a key
    // from a click.
    editor.onReturnKey = [this] { libButClicked (&okButton, LibBut::doneId); };
    editor.onEscapeKey = [this] { libButClicked (&cancelButton, LibBut::cancelId); };
    addAndMakeVisible (editor);

    message.setFont (juce::Font (24.0f));
    message.setJustificationType (juce::Justification::centred);
    message.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    message.setEditable (false);
    addAndMakeVisible (message);

    for (auto* button : { &okButton, &cancelButton, &noButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    setSize (500, 400);
}

TextInputCont::~TextInputCont() = default;

void TextInputCont::setup (const juce::String& text, const juce::String& editorText, const juce::String& cancelCaption,
                           const juce::String& okCaption, const juce::String& noCaption, int newCategory, int code, int type)
{
    message.setText (text, juce::dontSendNotification);
    editor.setText (editorText, false);
    requestCode = code;
    requestType = type;
    category = newCategory;
    // Any category of 0 or more shows the chooser; a negative one hides it, and resized then puts
    // the buttons 20 pixels higher.
    categoryShown = newCategory >= 0;

    if (categoryShown)
    {
        // The box sits just below the editor (which ends at y 88) and is as wide as it, 280
        // pixels.
        categoryBoxY = 94;
        categoryBoxWidth = 280;
        categoryName = ParDes::getCategoryName (newCategory).toUpperCase();
    }

    const std::pair<LibBut*, juce::String> captions[] = { { &okButton, okCaption }, { &cancelButton, cancelCaption }, { &noButton, noCaption } };

    for (const auto& [button, caption] : captions)
    {
        // An empty caption leaves the old caption but hides the button; resized uses the No
        // button's visibility to pick a two- or three-button row, so it must run after this loop.
        if (caption.isNotEmpty())
            button->setCaption (caption);

        button->setVisible (caption.isNotEmpty());
    }

    resized();
    repaint();
}

void TextInputCont::dismiss()
{
    setVisible (false);
    // Nothing here restores the bounds, so the owner must set them again before showing the box.
    setBounds (-100, -100, 50, 50);
}

void TextInputCont::setCategory (int newCategory)
{
    // Indices outside 0 .. numCategories - 1 change nothing; setup only tests for 0 or more.
    if (! juce::isPositiveAndBelow (newCategory, ParDes::numCategories))
        return;

    category = newCategory;
    categoryName = ParDes::getCategoryName (newCategory).toUpperCase();
    repaint();
}

juce::Rectangle<int> TextInputCont::getCategoryBox() const noexcept
{
    return { (getWidth() - categoryBoxWidth) / 2, categoryBoxY, categoryBoxWidth, categoryBoxHeight };
}

void TextInputCont::libButClicked (LibBut*, int buttonId)
{
    // Copied first so every listener gets this request's code and type, even if an earlier
    // listener calls setup again during the loop.
    const auto code = requestCode;
    const auto type = requestType;

    // The box does not hide itself: its owner decides, and may ask again at once.
    switch (buttonId)
    {
        case LibBut::doneId:   listeners.callBackwards (*this, [=] (textmsgListener& l) { l.textMsgOk (code, type); }); break;
        case LibBut::noId:     listeners.callBackwards (*this, [=] (textmsgListener& l) { l.textMsgNo (code, type); }); break;
        case LibBut::cancelId: listeners.callBackwards (*this, [=] (textmsgListener& l) { l.textMsgCancel (code, type); }); break;
        default: break;
    }
}

void TextInputCont::resized()
{
    const auto w = getWidth();
    editor.setBounds ((w - 280) / 2, 64, 280, 24);
    message.setBounds (20, 24, w - 40, 30);

    // With the category box shown (y 94 to 124) the buttons move down from 116 to 136.
    const auto y = categoryShown ? 136 : 116;

    if (noButton.isVisible())
    {
        // The row is centred as 340 pixels with buttons at a 120-pixel pitch; for a width of 500,
        // x0 is 80 and OK, NO and Cancel start at 80, 200 and 320.
        const auto x0 = (w - 340) / 2;
        okButton.setTopLeft (x0, y);
        noButton.setTopLeft (x0 + 120, y);
        cancelButton.setTopLeft (x0 + 240, y);
    }
    else
    {
        const auto x0 = (w - 220) / 2;
        okButton.setTopLeft (x0, y);
        cancelButton.setTopLeft (x0 + 120, y);
    }
}

void TextInputCont::paint (juce::Graphics& g)
{
    g.fillAll (background);

    if (! categoryShown)
        return;

    const auto box = getCategoryBox();
    g.setColour (juce::Colour (0xff272527));
    g.fillRect (box);
    g.setColour (juce::Colour (0xff5a5a5a));
    g.drawRect (box, 1);
    g.setColour (juce::Colour (0xfff2f0f0));
    g.setFont (QuillonLookAndFeel::getArialFont (categoryFontHeight, juce::Font::plain));
    g.drawText (categoryName, box, juce::Justification::centred, true);
}

void TextInputCont::mouseDown (const juce::MouseEvent& e)
{
    // The hit area is the box shrunk by one pixel, so a click on its outline opens nothing.
    if (! categoryShown || ! getCategoryBox().reduced (1).contains (e.getPosition()))
        return;

    // The SafePointer is checked after the menu returns, so no member is touched if the box was
    // deleted while the menu was open.
    const SafePointer<TextInputCont> alive (this);
    const auto choice = ParDes::showCategoryMenu (&editor);

    // Choices are taken as category + 1, and 0 or below changes nothing; choice 3 sets category 2,
    // after setCategory's range check.
    if (alive != nullptr && choice > 0)
        setCategory (choice - 1);
}
