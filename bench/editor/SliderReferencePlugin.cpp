/*
 * A do-nothing plug-in whose editor holds QUILLON_REFERENCE_SLIDERS rotary sliders in a fixed grid
 * on a 1200 × 730 window with a dark fill. The processor keeps no state and processes nothing, and
 * each editor request gets a new ReferenceEditor. The slider count is fixed at build time, not
 * read from any description file.
 */
#include <juce_audio_utils/juce_audio_utils.h>

// The yardstick: a plug-in that does nothing, whose editor holds plain sliders
// in a window as large as the real editor's.
namespace
{
    class ReferenceEditor : public juce::AudioProcessorEditor
    {
    public:
        explicit ReferenceEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p)
        {
            // Slots are 30 × 45 in rows of 40, so a row spans exactly 1200 pixels and index 40
            // starts row two at 0,45. Sixteen rows (640 sliders) end at y 720, inside the
            // 730-pixel height; index 640 and later would start at y 720 and end at 765, below the
            // window's bottom edge.
            constexpr int columns = 40;

            for (int i = 0; i < QUILLON_REFERENCE_SLIDERS; ++i)
            {
                // OwnedArray owns each slider and deletes it with the editor; add returns the raw
                // pointer that is then configured and shown.
                auto* slider = sliders.add (new juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow));
                // All sliders keep the range's default value, unlike the probe editor's staggered
                // values.
                slider->setRange (0.0, 127.0, 1.0);
                slider->setBounds ((i % columns) * 30, (i / columns) * 45, 30, 45);
                addAndMakeVisible (slider);
            }

            setSize (1200, 730);
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff202020)); }

    private:
        juce::OwnedArray<juce::Slider> sliders;
    };

    class ReferenceProcessor : public juce::AudioProcessor
    {
    public:
        ReferenceProcessor()
            : juce::AudioProcessor (BusesProperties().withInput ("In", juce::AudioChannelSet::stereo())
                                                     .withOutput ("Out", juce::AudioChannelSet::stereo()))
        {
        }

        const juce::String getName() const override { return "QuillonSliderReference"; }
        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        double getTailLengthSeconds() const override { return 0.0; }
        bool acceptsMidi() const override { return true; }
        bool producesMidi() const override { return true; }
        juce::AudioProcessorEditor* createEditor() override { return new ReferenceEditor (*this); }
        bool hasEditor() const override { return true; }
        int getNumPrograms() override { return 1; }
        int getCurrentProgram() override { return 0; }
        void setCurrentProgram (int) override {}
        const juce::String getProgramName (int) override { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override {}
        void setStateInformation (const void*, int) override {}
    };
}

// The JUCE wrapper calls this for each instance and takes ownership of the returned processor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ReferenceProcessor();
}
