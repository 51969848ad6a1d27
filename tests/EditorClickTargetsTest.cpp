#include "EditorClickTable.h"
#include "editor/AppBar.h"
#include "editor/EditorPanel.h"
#include "editor/GroupClass.h"
#include "plugin/VeltroAudioProcessor.h"

#include "TempDataFolder.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

// The picture tool clicks at fixed window positions to open the editor's
// views. The editor panel fills the window from its top-left corner, so a
// window position is a panel position: each target must hit what it names.
namespace
{
    struct WidePanel : EditorPanel
    {
        using EditorPanel::EditorPanel;
        // A display wide enough for the enlarged view to rescale the frame.
        juce::Rectangle<int> getDisplayArea() const override { return { 0, 0, 2560, 1440 }; }
    };

    // The component hit may be a part of the widget (a button's inner button,
    // a frame's control): the widget is its nearest ancestor of the kind.
    template <typename Widget>
    Widget* widgetAt (juce::Component& panel, juce::Point<int> position)
    {
        for (auto* component = panel.getComponentAt (position); component != nullptr; component = component->getParentComponent())
            if (auto* widget = dynamic_cast<Widget*> (component))
                return widget;

        return nullptr;
    }
}

TEST (EditorClickTargets, EachTargetHitsWhatItNamesAtScalesOneAndOneAndAHalf)
{
    TempDataFolder dataFolder;
    VeltroAudioProcessor processor;

    for (const auto scale : { 1.0f, 1.5f })
    {
        SCOPED_TRACE ("scale " + std::to_string (scale));
        WidePanel panel (&processor);
        panel.setSize ((int) (1200.0f * scale), (int) (scale * 640.0f + 70.0f));
        panel.setScale (scale);
        panel.scrollToSection (1);
        panel.setVisible (true);

        EditorClickTable::Target target;

        for (const auto& [name, command] : { std::pair<const char*, int> { "banks", AppBar::banksCommand },
                                             std::pair<const char*, int> { "midi", AppBar::midiCommand } })
        {
            ASSERT_TRUE (EditorClickTable::find (name, scale, target));
            EXPECT_EQ (target.button, EditorClickTable::Button::left);
            auto* button = widgetAt<KyrBut> (panel, target.position);
            ASSERT_NE (button, nullptr) << name;
            EXPECT_EQ (button->getId(), command) << name;
        }

        ASSERT_TRUE (EditorClickTable::find ("section", scale, target));
        EXPECT_EQ (target.button, EditorClickTable::Button::right);
        auto* frame = widgetAt<GroupClass> (panel, target.position);
        ASSERT_NE (frame, nullptr);
        EXPECT_EQ (frame->sectionId, 2) << "CHARACTER";
        EXPECT_EQ (frame->layer, 0);

        const auto local = frame->getLocalPoint (&panel, target.position);
        WidgetTestSupport::click (*frame, local.x, local.y, WidgetTestSupport::rightButton());
        ASSERT_TRUE (WidgetTestSupport::handlePendingMessages());
        EXPECT_TRUE (panel.isEnlarged());
        EXPECT_EQ (panel.getEnlargedFrame(), frame);

        for (int i = 0; i < 50 && panel.isAnimating(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
}
