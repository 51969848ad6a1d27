#pragma once

#include <vector>

/** Every control of every section page: parameter, label, place, size, range,
    control kind, value table and knob style, in the order the frames create
    them. Other code indexes a frame's controls by this order, so rows are never
    reordered.

    Constant data: any thread.
*/
class SectionLayout
{
public:
    struct Row
    {
        int paramIndex;      // the layer-A ParamId; a layer-B frame sends it + 512
        const char* label;
        int x, y;            // as given to KyrCont::setup (the control's top lies 16 px above y)
        int width, height;
        int minValue, maxValue;
        int type;            // KyrCont::Type
        int valueTable;      // ParamDisplayType
        int knobStyle;       // 0, 1 or 3
    };

    static constexpr int numSections = 16;

    /** The rows of a section id 0..15 in creation order; none for any other id. */
    static std::vector<Row> getRows (int sectionId);

    /** Rows of all sections, for the builders' totals. */
    static int countControls();
};
