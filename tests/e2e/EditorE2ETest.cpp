#include "HostedPlugin.h"

#include <gtest/gtest.h>

namespace
{
    std::unique_ptr<HostedPlugin> loadBuiltBundle()
    {
        juce::String error;
        auto plugin = HostedPlugin::load (juce::File (QUILLON_BUNDLE_PATH), error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }
}

TEST (EditorE2E, OpensWithTheSavedSize)
{
    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->getInstance().createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->setVisible (true);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    pump (500);
    EXPECT_EQ (editor->getWidth(), 1200);
    EXPECT_EQ (editor->getHeight(), 730);
    plugin->getInstance().editorBeingDeleted (editor.get());
    editor.reset();
    pump (100);
}
