/*
 * Loads the built bundle through HostedPlugin as a host would and checks what it shows a host: its
 * description and channel layout, 882 named parameters plus two more, value texts after
 * automation, 99 programs, and a processed block that leaves the audio unchanged and empties the
 * host's MIDI. Each test loads its own instance.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

namespace
{
    // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that returns a
    // value; callers still ASSERT on the pointer, and the load error is printed on failure.
    std::unique_ptr<HostedPlugin> loadBuiltBundle()
    {
        juce::String error;
        auto plugin = HostedPlugin::load (juce::File (QUILLON_BUNDLE_PATH), error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    juce::String nameOf (HostedPlugin& plugin, int index)
    {
        // The index is taken to lie within the parameter list; names are cut at 128 characters.
        return plugin.getInstance().getParameters()[index]->getName (128);
    }

    juce::String textOf (HostedPlugin& plugin, int index)
    {
        return plugin.getInstance().getParameters()[index]->getCurrentValueAsText();
    }
}

TEST (HostedBundle, IdentityAsADawSeesIt)
{
    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);

    const auto& description = plugin->getDescription();
    EXPECT_EQ (description.name, "Quillon");
    EXPECT_EQ (description.manufacturerName, "Calvorex");
    EXPECT_EQ (description.version, "2.7.0");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_EQ (description.category, "Fx");
    EXPECT_FALSE (description.isInstrument);

    auto& instance = plugin->getInstance();
    EXPECT_TRUE (instance.acceptsMidi());
    EXPECT_TRUE (instance.producesMidi());
    EXPECT_EQ (instance.getTotalNumInputChannels(), 2);
    EXPECT_EQ (instance.getTotalNumOutputChannels(), 2);
}

TEST (HostedBundle, ExposesTheNamedParametersAndNothingElseButBypassAndProgram)
{
    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);

    const auto& parameters = plugin->getInstance().getParameters();
    // 882 named parameters plus exactly two more.
    ASSERT_EQ (parameters.size(), 882 + 2);

    for (int index = 0; index < 882; ++index)
        EXPECT_TRUE (nameOf (*plugin, index).isNotEmpty()) << index;

    // Index 310 starts the second layer's block; 618 is the program number the write test drives.
    const std::vector<std::pair<int, juce::String>> names {
        { 0, "A Pitch 1" }, { 310, "B Pitch 1" }, { 618, "Program No." }, { 624, "CC# 0" },
        { 625, "MOD WHEEL" }, { 631, "VOLUME" }, { 752, "AT# 0" }, { 880, "PITCHBEND" }, { 881, "CHANNELPRESS" },
    };

    for (const auto& [index, name] : names)
        EXPECT_EQ (nameOf (*plugin, index), name) << index;

    // Values of a fresh instance: VOLUME at 100 and pitch bend at 0.
    EXPECT_EQ (textOf (*plugin, 631), "100");
    EXPECT_EQ (textOf (*plugin, 880), "0");
    EXPECT_EQ (textOf (*plugin, 309), "Normal");
}

TEST (HostedBundle, AutomationReachesTheValueTexts)
{
    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);

    auto* pitch = plugin->getInstance().getParameters()[0];
    // 60 of a 0 to 120 range shows as C5.
    pitch->setValueNotifyingHost (60.0f / 120.0f);
    EXPECT_EQ (textOf (*plugin, 0), "C5");

    auto* bend = plugin->getInstance().getParameters()[880];
    bend->setValueNotifyingHost (0.5f);
    // Half the bend range shows as 8192.
    EXPECT_EQ (textOf (*plugin, 880), "8192");
}

TEST (HostedBundle, OffersNinetyNinePrograms)
{
    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getInstance().getNumPrograms(), 99);
    // The processor and the host's program list agree on 99.
    EXPECT_EQ (plugin->describePrograms().size(), 99);
}

TEST (HostedBundle, PassesAudioAndDropsHostMidi)
{
    auto plugin = loadBuiltBundle();
    ASSERT_NE (plugin, nullptr);

    juce::AudioBuffer<float> audio (2, 512);
    // A sine of amplitude 0.5 on both channels, so any change to the samples shows.
    for (int channel = 0; channel < 2; ++channel)
        for (int sample = 0; sample < 512; ++sample)
            audio.setSample (channel, sample, std::sin ((float) sample * 0.05f) * 0.5f);

    juce::AudioBuffer<float> original (audio);
    juce::MidiBuffer midi;
    // A note-on at sample 10 and a controller at sample 20 from the host; after the block the MIDI
    // buffer must be empty.
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 90), 10);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 30), 20);

    plugin->processBlock (audio, midi);

    for (int channel = 0; channel < 2; ++channel)
        for (int sample = 0; sample < 512; ++sample)
            ASSERT_EQ (audio.getSample (channel, sample), original.getSample (channel, sample));

    EXPECT_TRUE (midi.isEmpty());
}
