#include "plugin/VeltroAudioProcessor.h"

#include "plugin/ControllerStateBlock.h"
#include "plugin/VeltroAudioProcessorEditor.h"

#include <cmath>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    bool isControllerIndex (int hostIndex) noexcept
    {
        return hostIndex >= VeltroAudioProcessor::firstControllerIndex && hostIndex < VeltroAudioProcessor::numHostParameters;
    }

    int controllerMaximum (int hostIndex) noexcept
    {
        return hostIndex == VeltroAudioProcessor::pitchBendIndex ? 16383 : 127;
    }

    // Host values are scaled in single precision and rounded to nearest, ties to even.
    int scaleHostValue (int maximum, float normalised) noexcept
    {
        return (int) std::lrint ((float) maximum * normalised);
    }

    // The value the host is told for a stored one: a stored value outside the
    // parameter's range reads as the nearest end, so the host always sees 0..1.
    int valueShownToHost (const ParameterDescriptorTable& tables, int paramId, int value) noexcept
    {
        const auto minimum = tables.getMin (paramId);
        const auto maximum = tables.getMax (paramId);
        return juce::jlimit (juce::jmin (minimum, maximum), maximum, value);
    }

    float normalisedFor (const ParameterDescriptorTable& tables, int paramId, int value) noexcept
    {
        const auto maximum = tables.getMax (paramId);
        return maximum > 0 ? (float) valueShownToHost (tables, paramId, value) / (float) maximum : 0.0f;
    }

    // The change this thread is reporting to the host right now. JUCE calls
    // setParameter back with it at once; that echo is no user edit and must never
    // reach the instrument.
    struct ReportedChange
    {
        const VeltroAudioProcessor* processor = nullptr;
        int hostIndex = -1;
    };

    thread_local ReportedChange changeBeingReported;
}

VeltroAudioProcessor::VeltroAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    synthState.addCableListener (this);
    synthState.addChangeListener (this);

    for (auto& flag : gestureOpen)
        flag = 0;

    for (auto& value : controllerValues)
        value = 0;

    controllerValues[(size_t) volumeIndex] = 100;
    pendingGestureEnds.reserve (numHostParameters);
    drainedHostChanges.reserve (1024);
    setLatencySamples (0);
}

VeltroAudioProcessor::~VeltroAudioProcessor()
{
    // A program change from the instrument calls back into this object on the MIDI
    // input thread: the input stops before anything here goes.
    synthState.closeMidiPorts();

    // Nothing else writes the flags now; a plain read spares a locked exchange
    // for each of the hundreds of gestures that are not open.
    for (int h = 0; h < numHostParameters; ++h)
        if (gestureOpen[(size_t) h].load (std::memory_order_relaxed) != 0)
            endGesture (h);

    synthState.removeChangeListener (this);
    synthState.removeCableListener (this);
    stopTimer();
}

const juce::String VeltroAudioProcessor::getName() const
{
    return "Prophet 12 Veltro";
}

//==============================================================================
void VeltroAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    synthState.prepare (sampleRate, samplesPerBlock);

    if (getLatencySamples() != 0)
        setLatencySamples (0);
}

void VeltroAudioProcessor::releaseResources()
{
    synthState.resetNotesAndHostQueue();
}

void VeltroAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    synthState.renderHostMidi (midi, buffer.getNumSamples());

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
}

juce::AudioProcessorEditor* VeltroAudioProcessor::createEditor()
{
    return new VeltroAudioProcessorEditor (*this);
}

//==============================================================================
int VeltroAudioProcessor::getCurrentProgram()
{
    return synthState.getCurrentSlotForUse();
}

void VeltroAudioProcessor::setCurrentProgram (int index)
{
    if (! juce::isPositiveAndBelow (index, numHostPrograms))
        return;

    synthState.setCurrentSlot (index);
    synthState.loadCurrentSlotToEditBuffer();
}

const juce::String VeltroAudioProcessor::getProgramName (int index)
{
    if (! juce::isPositiveAndBelow (index, numHostPrograms))
        return {};

    const juce::ScopedLock sl (synthState.getLock());
    return synthState.getProgramBank().getSlotName (index);
}

void VeltroAudioProcessor::changeProgramName (int index, const juce::String& newName)
{
    if (! juce::isPositiveAndBelow (index, numHostPrograms))
        return;

    {
        const juce::ScopedLock sl (synthState.getLock());
        synthState.getProgramBank().setSlotName (index, newName);
    }

    synthState.setCurrentSlot (index);
    synthState.loadCurrentSlotToEditBuffer();
}

//==============================================================================
void VeltroAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    synthState.makeBankChunk (destData);

    // Hosts do not re-apply parameter values when a project opens: the controllers
    // travel in the state, in a block after the fixed layout.
    ControllerStateBlock::Values values {};

    for (int i = 0; i < ControllerStateBlock::numValues; ++i)
        values[(size_t) i] = controllerValues[(size_t) (firstControllerIndex + i)].load();

    ControllerStateBlock::append (values, destData);
}

void VeltroAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    const auto size = (size_t) sizeInBytes;

    if (! synthState.restoreBankChunk (data, size))
        return;

    // Restored silently: a state restore is never sent to the instrument. Without the
    // block the controllers keep their values.
    ControllerStateBlock::Values values {};
    const auto blockOffset = MidiCntrState::bankChunkSize;

    if (size > blockOffset && ControllerStateBlock::read (static_cast<const uint8_t*> (data) + blockOffset, size - blockOffset, values))
        for (int i = 0; i < ControllerStateBlock::numValues; ++i)
            controllerValues[(size_t) (firstControllerIndex + i)] = values[(size_t) i];
}

void VeltroAudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    synthState.makeCurrentProgramChunk (destData);
}

void VeltroAudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    if (sizeInBytes > 0)
        synthState.restoreCurrentProgramChunk (data, (size_t) sizeInBytes);
}

//==============================================================================
const juce::String VeltroAudioProcessor::getParameterName (int index)
{
    if (index == volumeIndex)
        return "VOLUME";

    if (index == modWheelIndex)
        return "MOD WHEEL";

    if (index >= firstControllerIndex && index < firstAftertouchIndex)
        return "CC# " + juce::String (index - firstControllerIndex);

    if (index >= firstAftertouchIndex && index < pitchBendIndex)
        return "AT# " + juce::String (index - firstAftertouchIndex);

    if (index == pitchBendIndex)
        return "PITCHBEND";

    if (index == channelPressureIndex)
        return "CHANNELPRESS";

    if (! juce::isPositiveAndBelow (index, firstControllerIndex))
        return {};

    const auto& tables = synthState.getTables();
    const auto id = tables.getParamOfHostIndex (index);
    const auto name = tables.getName (id);

    if (id < 512)
        return "A " + name;

    if (id < 1024)
        return "B " + name;

    return name;
}

float VeltroAudioProcessor::getParameter (int index)
{
    if (isControllerIndex (index))
        return (float) controllerValues[(size_t) index].load() / (float) controllerMaximum (index);

    if (! juce::isPositiveAndBelow (index, firstControllerIndex))
        return 0.0f;

    const auto& tables = synthState.getTables();
    const auto id = tables.getParamOfHostIndex (index);
    return normalisedFor (tables, id, synthState.getParameterValue (id));
}

const juce::String VeltroAudioProcessor::getParameterText (int index)
{
    if (index >= firstControllerIndex)
        return juce::String (getControllerValue (index));

    if (index < 0)
        return {};

    const auto& tables = synthState.getTables();
    const auto id = tables.getParamOfHostIndex (index);

    if (id < 1024)
        return ParDes::getValueText (tables.getDisplayType (id), synthState.getParameterValue (id));

    if (id == MidiCntrState::programNumberId)
    {
        const auto flat = synthState.getCurrentProgramIndex();
        return flat <= tables.getMax (id) ? synthState.getProgramDisplayName (flat) : juce::String();
    }

    if (id >= MidiCntrState::sliderLatch1Id)
        return synthState.getParameterValue (id) != 0 ? "ON" : "OFF";

    return juce::String (synthState.getParameterValue (id));
}

void VeltroAudioProcessor::setParameter (int index, float newValue)
{
    // A NaN from the host is not a value; anything else is held to 0..1.
    if (! juce::isPositiveAndBelow (index, numHostParameters) || std::isnan (newValue))
        return;

    // The host setting back the value this thread just reported changes nothing.
    if (changeBeingReported.processor == this && changeBeingReported.hostIndex == index)
        return;

    newValue = juce::jlimit (0.0f, 1.0f, newValue);

    if (isControllerIndex (index))
    {
        const auto value = scaleHostValue (controllerMaximum (index), newValue);

        if (controllerValues[(size_t) index].exchange (value) != value)
            sendController (index, value);

        return;
    }

    // The host's value is compared with the value it was told, so a host writing back a
    // stored value that lies outside the range (read as its nearest end) sends nothing.
    const auto& tables = synthState.getTables();
    const auto id = tables.getParamOfHostIndex (index);
    const auto value = valueShownToHost (tables, id, scaleHostValue (tables.getMax (id), newValue));

    if (value != valueShownToHost (tables, id, synthState.getParameterValue (id)))
        synthState.setParameterAndSend (id, value);
}

void VeltroAudioProcessor::sendController (int hostIndex, int value)
{
    if (hostIndex < firstAftertouchIndex)
    {
        const auto controller = hostIndex - firstControllerIndex;
        synthState.sendControlChange (controller, value);

        if (hostIndex == modWheelIndex)
            synthState.postModWheelEvent (synthState.getMidiChannel(), value);
    }
    else if (hostIndex < pitchBendIndex)
    {
        synthState.sendPolyPressure (hostIndex - firstAftertouchIndex, value);
    }
    else if (hostIndex == pitchBendIndex)
    {
        synthState.sendPitchBend (value);
        synthState.postEvent (SynthEvent::pitchBend (synthState.getMidiChannel(), value));
    }
    else
    {
        synthState.sendChannelPressure (value);
    }
}

const juce::String VeltroAudioProcessor::getInputChannelName (int channelIndex) const
{
    return juce::String (channelIndex + 1);
}

const juce::String VeltroAudioProcessor::getOutputChannelName (int channelIndex) const
{
    return juce::String (channelIndex + 1);
}

int VeltroAudioProcessor::getControllerValue (int hostIndex) const noexcept
{
    return isControllerIndex (hostIndex) ? controllerValues[(size_t) hostIndex].load() : 0;
}

bool VeltroAudioProcessor::isGestureOpen (int hostIndex) const noexcept
{
    return juce::isPositiveAndBelow (hostIndex, (int) gestureOpen.size()) && gestureOpen[(size_t) hostIndex].load() != 0;
}

//==============================================================================
void VeltroAudioProcessor::beginGesture (int hostIndex)
{
    if (gestureOpen[(size_t) hostIndex].exchange (1) == 0)
        beginParameterChangeGesture (hostIndex);
}

void VeltroAudioProcessor::endGesture (int hostIndex)
{
    if (gestureOpen[(size_t) hostIndex].exchange (0) != 0)
        endParameterChangeGesture (hostIndex);
}

void VeltroAudioProcessor::notifyHost (int hostIndex, float normalisedValue)
{
    const auto previous = changeBeingReported;
    changeBeingReported = { this, hostIndex };
    setParameterNotifyingHost (hostIndex, juce::jlimit (0.0f, 1.0f, normalisedValue));
    changeBeingReported = previous;
}

void VeltroAudioProcessor::parameterChanged (int parameterId, int value, bool endGestureNow, bool sendToSynth, bool postEvent)
{
    if (parameterId < 0 || parameterId >= ParameterDescriptorTable::numParamIds)
        return;

    // 1. The value is stored before the host hears of it; the host's immediate echo
    // is ignored, so nothing but step 4 ever sends.
    if (parameterId != MidiCntrState::programNumberId)
        synthState.setParameterValue (parameterId, value);
    else if (! sendToSynth && value != synthState.getCurrentProgramIndex())
        synthState.selectProgram (value, false, false);   // the instrument chose it, or was told already

    // 2, 3. Open the gesture and tell the host.
    const auto& tables = synthState.getTables();
    const auto hostIndex = tables.getHostIndexOfParam (parameterId);
    const auto hasHostParameter = juce::isPositiveAndBelow (hostIndex, numHostParameters);
    bool openedHere = false;

    if (hasHostParameter)
    {
        openedHere = gestureOpen[(size_t) hostIndex].load() == 0;
        beginGesture (hostIndex);

        notifyHost (hostIndex, normalisedFor (tables, parameterId, value));
    }

    // 4. Towards the instrument.
    if (sendToSynth)
    {
        if (parameterId < Bank_Program::programSize)
        {
            synthState.sendParameterNrpn (parameterId, value);
        }
        else if (parameterId == MidiCntrState::programNumberId)
        {
            synthState.setProgramIndex (value);
            synthState.setParameterValue (parameterId, value);
            synthState.selectProgram (synthState.getCurrentProgramIndex(), true, false);
        }
        else
        {
            synthState.setSliderValue (parameterId, value);
        }
    }

    // 5. Gesture end: now, or 200 ms after the last change of a run. The deferred
    // list belongs to the message thread; elsewhere the gesture ends at once.
    if (hasHostParameter)
    {
        const auto onMessageThread = juce::MessageManager::existsAndIsCurrentThread();

        if (endGestureNow || ! onMessageThread)
        {
            endGesture (hostIndex);
        }
        else
        {
            deferGestureEnd (hostIndex, openedHere);
        }
    }

    // 6. Tell the window.
    if (postEvent)
        synthState.postEvent (SynthEvent::parameterChanged (parameterId, value));
}

void VeltroAudioProcessor::deferGestureEnd (int hostIndex, bool openedHere)
{
    if (openedHere)
        pendingGestureEnds.push_back ((uint16_t) hostIndex);

    lastDeferredChangeMs = juce::Time::getMillisecondCounterHiRes();
    startTimer (gestureTimeoutMs);
}

void VeltroAudioProcessor::timerCallback()
{
    // JUCE's timer thread counts down in steps of up to 100 ms, so restarting a
    // running timer does not reliably push its next tick 200 ms away. The gestures
    // end only once 200 ms have passed since the last change; an early tick waits
    // out the rest.
    const auto sinceLastChange = juce::Time::getMillisecondCounterHiRes() - lastDeferredChangeMs;

    if (! pendingGestureEnds.empty() && sinceLastChange < (double) gestureTimeoutMs)
    {
        startTimer (juce::jmax (1, (int) std::ceil ((double) gestureTimeoutMs - sinceLastChange)));
        return;
    }

    for (auto hostIndex : pendingGestureEnds)
        endGesture (hostIndex);

    pendingGestureEnds.clear();

    if (getTimerInterval() != gestureTimeoutMs)
        startTimer (gestureTimeoutMs);
}

void VeltroAudioProcessor::applyControllerFromInstrument (int hostIndex, int value)
{
    if (! isControllerIndex (hostIndex))
        return;

    value = juce::jlimit (0, controllerMaximum (hostIndex), value);
    controllerValues[(size_t) hostIndex] = value;

    const auto openedHere = gestureOpen[(size_t) hostIndex].load() == 0;
    beginGesture (hostIndex);
    // The stored value equals the one the host sets back, so nothing is re-sent.
    notifyHost (hostIndex, (float) value / (float) controllerMaximum (hostIndex));
    deferGestureEnd (hostIndex, openedHere);
}

void VeltroAudioProcessor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &synthState)
        return;

    synthState.takePendingHostChanges (drainedHostChanges);

    for (const auto word : drainedHostChanges)
    {
        const auto index = (int) (word >> 16);
        const auto value = (int) (word & 0xFFFF);

        if ((index & MidiCntrState::controllerIndexFlag) != 0)
            applyControllerFromInstrument (index & ~MidiCntrState::controllerIndexFlag, value);
        else
            parameterChanged (index, value, false, false, true);
    }

    drainedHostChanges.clear();
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VeltroAudioProcessor();
}
