#pragma once

#include <cstdint>

/** The 32-bit event codes of the model's event queue: the contract between the
    model and the window. Channel events carry the MIDI status byte (channel - 1 in
    the low nibble) in bits 20..27; application events start at 0x10000000.
*/
struct SynthEvent
{
    static constexpr uint32_t parameterChangedBase = 0x10000000u;
    static constexpr uint32_t editBufferLoaded = 0x11000000u;
    static constexpr uint32_t globalDumpReceived = 0x12000000u;
    static constexpr uint32_t globalDumpRequested = 0x13000000u;
    static constexpr uint32_t bankReceiveDone = 0x16000000u;
    static constexpr uint32_t programReceivedBase = 0x17000000u;
    static constexpr uint32_t bankSlotStored = 0x19000000u;
    static constexpr uint32_t sliderChanged = 0x1A000000u;
    static constexpr uint32_t sliderLatch1Changed = 0x1B000000u;
    static constexpr uint32_t sliderLatch2Changed = 0x1B100000u;
    static constexpr uint32_t keyCommandBase = 0x21000000u;

    static constexpr uint32_t channelStatus (int status, int channel) noexcept
    {
        return (uint32_t) ((status & 0xF0) | ((channel - 1) & 0x0F)) << 20;
    }

    static constexpr uint32_t noteOff (int channel, int note) noexcept
    {
        return channelStatus (0x80, channel) | (uint32_t) (note & 0x7F);
    }

    static constexpr uint32_t noteOn (int channel, int note, int velocity) noexcept
    {
        return channelStatus (0x90, channel) | (uint32_t) (note & 0x7F) << 7 | (uint32_t) (velocity & 0x7F);
    }

    static constexpr uint32_t controlChange (int channel, int controller, int value) noexcept
    {
        return channelStatus (0xB0, channel) | (uint32_t) (controller & 0x7F) << 7 | (uint32_t) (value & 0x7F);
    }

    static constexpr uint32_t pitchBend (int channel, int value14) noexcept
    {
        return channelStatus (0xE0, channel) | (uint32_t) (value14 & 0x3FFF);
    }

    /** Values up to 255 give exactly base + id * 256 + value. The program number
        (ParamId 1024, up to 791) does not fit in 8 bits: bits 8..12 of a value go
        to the otherwise unused bits 19..23, so the code stays below 0x11000000. */
    static constexpr uint32_t parameterChanged (int paramId, int value) noexcept
    {
        return parameterChangedBase + ((uint32_t) paramId & 0x7FFu) * 256u + ((uint32_t) value & 0xFFu)
               + (((uint32_t) value >> 8) & 0x1Fu) * 0x80000u;
    }

    static constexpr bool isParameterChanged (uint32_t code) noexcept
    {
        return code >= parameterChangedBase && code < editBufferLoaded;
    }

    static constexpr int parameterIdOf (uint32_t code) noexcept { return (int) ((code >> 8) & 0x7FFu); }

    static constexpr int parameterValueOf (uint32_t code) noexcept
    {
        return (int) ((code & 0xFFu) | ((code >> 19) & 0x1Fu) << 8);
    }

    static constexpr uint32_t programReceived (int bank, int program) noexcept
    {
        return programReceivedBase | (uint32_t) (bank & 0xFF) << 8 | (uint32_t) (program & 0xFF);
    }

    static constexpr uint32_t keyCommand (int n) noexcept { return keyCommandBase + (uint32_t) n; }

    /** The kind of a channel event as the window reads it: status with the channel cleared. */
    static constexpr int channelKind (uint32_t code) noexcept { return (int) ((code >> 20) & 0xF0); }
};
