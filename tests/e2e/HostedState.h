#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstddef>

/** The plug-in's state as the VST3 hosting layer hands it over: the plug-in's
    own bank chunk, base64 inside the host's XML, and where the chunk keeps its
    99 program slots. Message thread only. */
namespace HostedState
{
    constexpr size_t bankChunkSize = 102430;
    constexpr size_t slotsOffset = 29;
    constexpr size_t slotSize = 1024;
    constexpr size_t nameOffset = 402;
    constexpr size_t currentProgramOffset = 101405;

    inline juce::MemoryBlock componentStateOf (const juce::MemoryBlock& hostState)
    {
        juce::MemoryBlock component;

        if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
            if (auto* child = xml->getChildByName ("IComponent"))
                component.fromBase64Encoding (child->getAllSubText());

        return component;
    }

    inline juce::MemoryBlock withComponentState (const juce::MemoryBlock& hostState, const juce::MemoryBlock& component)
    {
        auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());

        if (xml == nullptr || xml->getChildByName ("IComponent") == nullptr)
            return {};

        auto* child = xml->getChildByName ("IComponent");
        child->deleteAllTextElements();
        child->addTextElement (component.toBase64Encoding());

        juce::MemoryBlock result;
        juce::AudioProcessor::copyXmlToBinary (*xml, result);
        return result;
    }
}
