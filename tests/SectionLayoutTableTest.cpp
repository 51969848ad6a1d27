#include "editor/EditorPanel.h"
#include "editor/GroupClass.h"
#include "plugin/VeltroAudioProcessor.h"
#include "synth/ParDes.h"
#include "widgets/Envel.h"

#include "SentParameterChanges.h"
#include "TempDataFolder.h"
#include "TestDataFile.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using namespace WidgetTestSupport;

// Every control of every section frame, both layers, against the layout transcribed
// into tests/data: two controls of one section with equal range and value table swapped, or
// a control bound to its neighbour's parameter, fail here although the parameter table
// still agrees with each of them.
namespace
{
    struct LayoutRow
    {
        int section = 0, index = 0, paramIndex = 0;
        juce::String label;
        int x = 0, y = 0, w = 0, h = 0, min = 0, max = 0, type = 0, table = 0, style = 0;

        std::string name() const
        {
            return "section " + std::to_string (section) + " #" + std::to_string (index) + " \"" + label.toStdString()
                   + "\" (" + std::to_string (paramIndex) + ")";
        }
    };

    /** Where the panel departs from the layout on purpose. Destination boxes reach 104: a
        stored destination above 98 is shown as itself and survives a wheel step. The delay
        Sync toggles are 60 px wide from x 8: 30 px clip their caption. The split point keeps
        the instrument's 0..120. */
    LayoutRow withDeliberateChanges (LayoutRow row)
    {
        if (row.label == "Destination")
            row.max = 104;

        if (row.section == GroupClass::delay && row.label == "Sync")
        {
            row.x -= 12;
            row.w = 60;
        }

        if (row.paramIndex == 424)
            row.max = 120;

        return row;
    }

    const std::vector<LayoutRow>& layoutRows()
    {
        static const auto rows = []
        {
            std::vector<LayoutRow> result;

            for (const auto& f : readTestDataRows ("section-layout.txt", 13))
            {
                LayoutRow row;
                row.section = f[0].getIntValue();
                row.index = f[1].getIntValue();
                row.paramIndex = f[2].getIntValue();
                row.label = unquoted (f[3]);
                row.x = f[4].getIntValue();
                row.y = f[5].getIntValue();
                row.w = f[6].getIntValue();
                row.h = f[7].getIntValue();
                row.min = f[8].getIntValue();
                row.max = f[9].getIntValue();
                row.type = f[10].getIntValue();
                row.table = f[11].getIntValue();
                row.style = f[12].getIntValue();
                result.push_back (withDeliberateChanges (row));
            }

            return result;
        }();

        return rows;
    }

    std::vector<LayoutRow> rowsOf (int section)
    {
        std::vector<LayoutRow> rows;

        for (const auto& row : layoutRows())
            if (row.section == section)
                rows.push_back (row);

        return rows;
    }

    const LayoutRow& rowNamed (int section, const juce::String& label)
    {
        for (const auto& row : layoutRows())
            if (row.section == section && row.label == label)
                return row;

        throw std::runtime_error ("no row " + label.toStdString());
    }

    constexpr int layerSize = 512;

    bool hasLayer (int section, int layer) { return layer == 0 || section != GroupClass::sliders; }

    struct SectionLayoutTableTest : ::testing::Test
    {
        SectionLayoutTableTest()
        {
            panel.setSize (1200, 710);
            takeSent();
        }

        /** Parameter ids and values of the parameter changes posted since the last call. */
        std::vector<std::pair<int, int>> takeSent() { return takeSentParameterChanges (processor.getSynthState()); }

        GroupClass& panelFrame (int section, int layer)
        {
            return *(layer == 0 ? panel.groupsA : panel.groupsB)[section];
        }

        static void wheelOn (KyrCont& control, float delta)
        {
            control.mouseWheelMove (mouseAt (control, 2, 2), wheel (delta));
        }

        TempDataFolder dataFolder;
        VeltroAudioProcessor processor;
        EditorPanel panel { &processor };
    };
}

TEST_F (SectionLayoutTableTest, FixtureHoldsEveryControlOfLayerA)
{
    ASSERT_EQ (layoutRows().size(), 248u);
    const int counts[] { 2, 61, 5, 12, 3, 10, 2, 36, 36, 9, 9, 48, 1, 4, 8, 2 };

    for (int section = 0; section < 16; ++section)
    {
        const auto rows = rowsOf (section);
        ASSERT_EQ ((int) rows.size(), counts[section]) << section;

        for (int i = 0; i < (int) rows.size(); ++i)
            EXPECT_EQ (rows[(size_t) i].index, i) << rows[(size_t) i].name();
    }
}

// A frame of either layer, built alone at scale 1 and at 1.5: each control in creation
// order has its row's parameter, label, place, size, range, kind, value table and knob
// style; the control a click at its row's centre finds is that control, and turning it
// sends its row's parameter of the frame's layer.
TEST_F (SectionLayoutTableTest, EveryBuiltControlMatchesItsRowInBothLayers)
{
    const auto t = [] (float v) { return (int) v; };

    for (int layer = 0; layer < 2; ++layer)
        for (int section = 0; section < 16; ++section)
        {
            if (! hasLayer (section, layer))
                continue;

            GroupClass frame (&processor, section, layer);
            frame.setVisible (true);
            frame.setSectionBounds (0, 0, 1000, 400);
            takeSent();
            const auto rows = rowsOf (section);
            ASSERT_EQ (frame.controls.size(), (int) rows.size()) << "section " << section << " layer " << layer;

            for (const auto& row : rows)
            {
                SCOPED_TRACE (row.name() + " layer " + std::to_string (layer));
                auto& control = *frame.controls[row.index];
                const juce::Rectangle<int> place (row.x, row.y - 16, row.w, row.h);

                EXPECT_EQ (control.getParamIndex(), row.paramIndex);
                EXPECT_EQ (control.getParameterId(), row.paramIndex + layer * layerSize);
                EXPECT_EQ (control.getLabel(), row.label);
                EXPECT_EQ (control.getBounds(), place);
                EXPECT_EQ (control.getMinValue(), row.min);
                EXPECT_EQ (control.getMaxValue(), row.max);
                EXPECT_EQ (control.getType(), row.type);
                EXPECT_EQ (control.getValueTable(), row.table);
                EXPECT_EQ (control.getKnobStyle(), row.style);
                EXPECT_TRUE (control.isVisible());

                EXPECT_EQ (frame.getComponentAt (place.getCentre()), &control);

                wheelOn (control, 1.0f);
                EXPECT_EQ (takeSent(), (std::vector<std::pair<int, int>> { { row.paramIndex + layer * layerSize,
                                                                               juce::jmax (row.min, 1) } }));
            }

            for (float s : { 1.5f, 0.6f })
            {
                frame.setScale (s);

                for (const auto& row : rows)
                    EXPECT_EQ (frame.controls[row.index]->getBounds(),
                               juce::Rectangle<int> (t ((float) row.x * s), t ((float) (row.y - 16) * s),
                                                     t ((float) row.w * s), t ((float) row.h * s)))
                        << row.name() << " layer " << layer << " scale " << s;
            }
        }
}

// The panel holds a frame of every section in layer A, and in layer B every section but the
// sliders, whose place holds an empty frame: 248 controls in A, 246 in B.
TEST_F (SectionLayoutTableTest, PanelHoldsEveryFrameOfBothLayers)
{
    int total[2] {};

    for (int layer = 0; layer < 2; ++layer)
        for (int section = 0; section < 20; ++section)
        {
            SCOPED_TRACE ("section " + std::to_string (section) + " layer " + std::to_string (layer));
            auto& frame = panelFrame (section, layer);
            EXPECT_EQ (frame.layer, layer);
            EXPECT_EQ (frame.sectionId, hasLayer (section, layer) ? section : -1);

            const auto rows = section < 16 && hasLayer (section, layer) ? rowsOf (section) : std::vector<LayoutRow>();
            ASSERT_EQ (frame.controls.size(), (int) rows.size());
            total[layer] += frame.controls.size();

            for (const auto& row : rows)
                EXPECT_EQ (frame.controls[row.index]->getParameterId(), row.paramIndex + layer * layerSize) << row.name();
        }

    EXPECT_EQ (total[0], 248);
    EXPECT_EQ (total[1], 246);
}

// A value the model shows reaches the control of its row in the panel, clamped to the row's
// range, with its value table's text; at the top of the range the wheel sends nothing more,
// a step down sends the row's parameter of the control's layer.
TEST_F (SectionLayoutTableTest, ShownValuesReachTheControlOfTheirRowAndStayInItsRange)
{
    for (int layer = 0; layer < 2; ++layer)
    {
        // The sliders' latches are shown by the main component, not through the panel.
        for (const auto& row : layoutRows())
            if (row.section != GroupClass::sliders)
                panel.showParameterValue (row.paramIndex + layer * layerSize, row.min, true);

        for (const auto& row : layoutRows())
        {
            if (row.section == GroupClass::sliders)
                continue;

            SCOPED_TRACE (row.name() + " layer " + std::to_string (layer));
            const auto id = row.paramIndex + layer * layerSize;
            auto& control = *panelFrame (row.section, layer).controls[row.index];
            EXPECT_EQ (control.getValue(), row.min);

            panel.showParameterValue (id, row.max, true);
            EXPECT_EQ (control.getValue(), row.max);
            EXPECT_EQ (control.getValueText(), ParDes::getValueText (row.table, row.max));
            panel.showParameterValue (id, row.max + 1, true);
            EXPECT_EQ (control.getValue(), row.max);
            takeSent();

            wheelOn (control, 1.0f);
            EXPECT_TRUE (takeSent().empty());
            wheelOn (control, -1.0f);
            EXPECT_EQ (takeSent(), (std::vector<std::pair<int, int>> { { id, row.max - 1 } }));

            panel.showParameterValue (id, row.min, true);
            EXPECT_EQ (control.getValue(), row.min);
            wheelOn (control, -1.0f);
            EXPECT_TRUE (takeSent().empty());
        }
    }
}

// The envelope graphs of the four envelope sections in both layers: values shown for the
// section's Attack, Decay, Sustain and Release rows reach the graph, and dragging one
// handle sends exactly the parameter it moves, through the control of that row.
TEST_F (SectionLayoutTableTest, EnvelopeGraphEditsSendTheParametersOfTheirRows)
{
    struct Drag { const char* label; int corner; int dx, dy; };
    const Drag drags[] {
        { "Attack", 1, 6, 0 },    // the attack peak moves sideways
        { "Decay", 2, 6, 0 },     // the sustain plateau: sideways is the decay
        { "Sustain", 2, 0, -6 },  // and upwards the sustain
        { "Release", 4, 6, 0 },   // the release end
    };

    for (int section : { GroupClass::amplifier, GroupClass::envelope3, GroupClass::lowPassFilter, GroupClass::envelope4 })
        for (int layer = 0; layer < 2; ++layer)
        {
            auto& frame = panelFrame (section, layer);
            frame.setScale (1.0f);
            ASSERT_NE (frame.envelopeGraph, nullptr);
            auto& graph = *frame.envelopeGraph;

            for (const auto& d : drags)
            {
                SCOPED_TRACE (GroupClass::getSectionTitle (section).toStdString() + " layer " + std::to_string (layer)
                              + " drag " + d.label);
                std::map<juce::String, int> shown { { "Attack", 20 }, { "Decay", 40 }, { "Sustain", 60 }, { "Release", 80 } };

                for (const auto& [label, value] : shown)
                    panel.showParameterValue (rowNamed (section, label).paramIndex + layer * layerSize, value, true);

                EXPECT_EQ (graph.getAttack(), 20);
                EXPECT_EQ (graph.getDecay(), 40);
                EXPECT_EQ (graph.getSustain(), 60);
                EXPECT_EQ (graph.getRelease(), 80);
                takeSent();

                const auto from = graph.getCorner (d.corner).toInt();
                graph.mouseDown (mouseAt (graph, from.x, from.y));
                graph.mouseDrag (mouseAt (graph, from.x + d.dx, from.y + d.dy, leftButton(), from.x, from.y));
                graph.mouseUp (mouseAt (graph, from.x + d.dx, from.y + d.dy, leftButton(), from.x, from.y));
                graph.dispatchPendingMessages();

                const std::map<juce::String, int> edited { { "Attack", graph.getAttack() }, { "Decay", graph.getDecay() },
                                                           { "Sustain", graph.getSustain() }, { "Release", graph.getRelease() } };
                ASSERT_NE (edited.at (d.label), shown.at (d.label));

                EXPECT_EQ (takeSent(), (std::vector<std::pair<int, int>> {
                                           { rowNamed (section, d.label).paramIndex + layer * layerSize, edited.at (d.label) } }));
            }
        }
}
