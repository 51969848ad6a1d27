#pragma once

#include "widgets/KyrCont.h"
#include "widgets/KyrContListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class VeltroAudioProcessor;
class P_Slider;
class P_Pad;
class ShapeClass;
class Envel;
class ZoneKeyClass;
class ZoneKeyClassB;

/** One synthesizer section of one layer on the editor panel: a dark frame with
    a red title bar holding the section's parameter controls, built from the
    SectionLayout, and its extra widgets (touch sliders and pad, wave icons,
    envelope graph, split displays).

    Values a user changes go from the controls straight to the processor. The
    frame relays what passes through it: requests to enlarge it (its change
    message), envelope-graph edits and split-point picks (through its controls,
    so only changed values are sent), and shown values to the extra widgets.

    Thread: message thread only.
*/
class GroupClass : public juce::Component,
                   public juce::ChangeListener,
                   public juce::ChangeBroadcaster,
                   public KyrContListener
{
public:
    enum Section
    {
        sliders = 0,
        oscillators = 1,
        character = 2,
        lowPassFilter = 3,
        highPassFilter = 4,
        amplifier = 5,
        feedback = 6,
        delay = 7,
        lfos = 8,
        envelope3 = 9,
        envelope4 = 10,
        modulation = 11,
        distortion = 12,
        unison = 13,
        arpeggiator = 14,
        abMode = 15
    };

    static constexpr int titleBarHeight = 16;
    static constexpr int topBarHeight = 54;

    GroupClass (VeltroAudioProcessor* processor, int sectionId, int layer);
    ~GroupClass() override;

    static juce::String getSectionTitle (int sectionId);

    /** Stores the unscaled rectangle (panel coordinates below the top bar) and applies it at the current scale. */
    void setSectionBounds (int x, int y, int width, int height);
    void setScale (float newScale);
    /** "AB MODE" only: the 600 x 100 view with the large split keyboard, or the 260 x 18 strip in the top bar. */
    void setABModeExpanded (bool expanded);
    /** Shows a value on a control and keeps the section's extra widgets in step with it. */
    void showControlValue (KyrCont* control, int value);

    /** The first control of a layer-A ParamId, or null. */
    KyrCont* findControl (int paramIndex) const;

    void controlClicked (int parameterId) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

    int getSectionId() const noexcept { return sectionId; }
    int getLayer() const noexcept { return layer; }
    float getScale() const noexcept { return scale; }
    bool isShown() const noexcept { return shown; }
    bool isABModeExpanded() const noexcept { return abModeExpanded; }
    juce::Rectangle<int> getUnscaledBounds() const noexcept { return { unscaledX, unscaledY, unscaledWidth, unscaledHeight }; }
    int getReason() const noexcept { return reason; }

    // The editor panel moves, shows and searches frames through these; the main
    // component drives the "SLIDERS" frame's latches and sliders.
    VeltroAudioProcessor* processor = nullptr;
    int reason = 0;
    juce::OwnedArray<KyrCont> controls;
    int unscaledX = 0, unscaledY = 0, unscaledHeight = 0, unscaledWidth = 0;
    int sectionId = -1;
    int layer = 0;
    float scale = 1.0f;
    bool shown = false;
    std::unique_ptr<P_Slider> slider1, slider2;
    std::unique_ptr<Envel> envelopeGraph;
    std::unique_ptr<ZoneKeyClass> splitStrip;
    std::unique_ptr<ZoneKeyClassB> splitKeyboard;
    std::unique_ptr<P_Pad> pad;
    std::array<std::unique_ptr<ShapeClass>, 4> shapeIcons;
    float minScaleForEditing = KyrCont::minScaleForEditing;

private:
    void buildSection();
    void buildSliders();
    void buildOscillators();
    void buildCharacter();
    void buildLowPassFilter();
    void buildHighPassFilter();
    void buildVca();
    void buildFeedback();
    void buildDelays();
    void buildLfos();
    void buildEnvelope3();
    void buildEnvelope4();
    void buildModulation();
    void buildDistortion();
    void buildUnison();
    void buildArpeggiator();
    void buildAbMode();

    void addControls();
    void addEnvelopeGraph();
    void placeSliders();
    void applyFrameBounds();
    void paintFrame (juce::Graphics& g, const juce::String& title, int width);
    void paintABMode (juce::Graphics& g);
    void envelopeEdited();
    void splitKeyboardChanged();

    bool abModeExpanded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GroupClass)
};
