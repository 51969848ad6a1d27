/*
 * Holds each section page's controls as literal row tables and builds them on every call. getRows
 * switches on a section id to one builder per section. Some builders repeat a template row over
 * several instances, through addFamily or their own loops, stepping the parameter index and the
 * position. The returned order is the creation order that other code indexes by, so each builder's
 * loop nesting fixes that order as much as its table does. countControls builds every section once
 * and sums the row counts.
 */
#include "editor/SectionLayout.h"

namespace
{
    using Row = SectionLayout::Row;

    // The control kinds used in these tables; each row's type field takes one of these
    // KyrCont::Type numbers.
    constexpr int valueBox = 0, toggle = 1, knob = 3, abSwitch = 12, centredToggle = 101;

    // Every destination menu offers the 105 names of the parameter table, so a
    // stored destination above 98 is shown as itself and survives a wheel step.
    constexpr int lastDestination = 104;

    /** count members of a family: member k has ParamId first + k and is placed
        at (x + k dx, y + k dy). */
    void addFamily (std::vector<Row>& rows, int count, Row first, int dx, int dy)
    {
        // With count 4, first index 12, dx 0 and dy 72, the members get indices 12..15 at y 72,
        // 144, 216 and 288, all at the same x.
        for (int k = 0; k < count; ++k)
        {
            // Copying the template gives every member the same label, size, range, table and knob
            // style.
            auto row = first;
            row.paramIndex += k;
            row.x += k * dx;
            row.y += k * dy;
            rows.push_back (row);
        }
    }

    std::vector<Row> sliders()
    {
        std::vector<Row> rows;
        // Two latches, ParamIds 1028 and 1029, at x 14 and 70 on a single row.
        addFamily (rows, 2, { 1028, "Latch", 14, 38, 40, 32, 0, 1, centredToggle, 0, 0 }, 56, 0);
        return rows;
    }

    std::vector<Row> oscillators()
    {
        std::vector<Row> rows;
        // Each row is the first of four oscillator members stacked 72 px apart, so the Pitch
        // family covers ParamIds 0..3 at y 36, 108, 180 and 252.
        const Row families[] {
            { 0,  "Pitch",      0,   36, 65, 72, 0, 120, knob,     13, 3 },
            { 4,  "Fine",       68,  36, 65, 72, 0, 100, knob,     22, 3 },
            { 8,  "Level",      138, 36, 61, 72, 0, 127, knob,     0,  0 },
            { 12, "Shape",      200, 72, 70, 36, 0, 19,  valueBox, 14, 0 },
            { 28, "Shape Mod",  274, 36, 65, 72, 0, 127, knob,     23, 0 },
            { 16, "Wave L",     344, 72, 64, 36, 0, 11,  valueBox, 15, 0 },
            { 20, "Wave R",     412, 72, 64, 36, 0, 11,  valueBox, 15, 0 },
            { 32, "FM Amt",     480, 36, 65, 72, 0, 255, knob,     0,  0 },
            { 36, "AM Amt",     548, 36, 65, 72, 0, 255, knob,     0,  0 },
            { 44, "Slop",       616, 36, 65, 72, 0, 127, knob,     0,  0 },
            { 48, "Glide",      684, 36, 65, 72, 0, 127, knob,     0,  0 },
            { 52, "Sync",       752, 40, 95, 20, 0, 1,   toggle,   12, 0 },
            { 56, "Key On/Off", 752, 64, 95, 20, 0, 1,   toggle,   12, 0 },
            { 60, "Note Reset", 752, 88, 95, 20, 0, 1,   toggle,   12, 0 },
        };

        // Families are added whole in table order, not in ParamId order: Shape Mod (28..31) comes
        // before Wave L (16..19). Reordering this table would shift the index of every later
        // control.
        for (const auto& family : families)
            addFamily (rows, 4, family, 0, 72);

        // Single controls follow the 56 family rows, which are 14 families of four.
        rows.push_back ({ 40, "Osc 1 Sub",      868, 36,  65,  72, 0, 127, knob,     0,  0 });
        rows.push_back ({ 72, "Glide Mode",     852, 144, 90,  36, 0, 3,   valueBox, 9,  0 });
        rows.push_back ({ 73, "Glide On/Off",   848, 112, 100, 20, 0, 1,   toggle,   12, 0 });
        rows.push_back ({ 74, "P. B. Range Up", 852, 216, 90,  36, 0, 12,  valueBox, 16, 0 });
        rows.push_back ({ 75, "P. B. Range Dn", 852, 264, 90,  36, 0, 24,  valueBox, 16, 0 });
        return rows;
    }

    std::vector<Row> character()
    {
        // Listed in ParamId order 76..80, while their positions put them on two rows in a
        // different left-to-right order.
        return {
            { 76, "Air",      125, 108, 65, 72, 0, 127, knob, 0, 0 },
            { 77, "Girth",    57,  108, 65, 72, 0, 127, knob, 0, 0 },
            { 78, "Hack",     159, 180, 65, 72, 0, 127, knob, 0, 0 },
            { 79, "Decimate", 23,  180, 65, 72, 0, 127, knob, 0, 0 },
            { 80, "Drive",    91,  180, 65, 72, 0, 127, knob, 0, 0 },
        };
    }

    std::vector<Row> lowPassFilter()
    {
        // The envelope parameters come in groups of four consecutive ids. This filter takes the
        // first of each group (168, 172, 176 ... 192, 198), the amplifier the second, and envelope
        // (0) and (1) the third and fourth.
        return {
            { 85,  "Frequency",    140, 34,  65,  72, 0, 164, knob,          0,  0 },
            { 86,  "Resonance",    208, 34,  65,  72, 0, 127, knob,          0,  0 },
            { 87,  "Key Amount",   276, 34,  65,  72, 0, 127, knob,          0,  0 },
            { 88,  "4 Pole",       72,  50,  65,  32, 0, 1,   centredToggle, 12, 0 },
            { 168, "Env. Amount",  72,  106, 65,  72, 0, 254, knob,          21, 1 },
            { 172, "Velocity Amt", 344, 34,  65,  72, 0, 127, knob,          0,  1 },
            { 176, "Delay",        0,   106, 65,  72, 0, 127, knob,          0,  0 },
            { 180, "Attack",       140, 106, 65,  72, 0, 127, knob,          0,  0 },
            { 184, "Decay",        208, 106, 65,  72, 0, 127, knob,          0,  0 },
            { 188, "Sustain",      276, 106, 65,  72, 0, 127, knob,          0,  0 },
            { 192, "Release",      344, 106, 65,  72, 0, 127, knob,          0,  0 },
            { 198, "Repeat",       570, 146, 100, 20, 0, 1,   toggle,        12, 0 },
        };
    }

    std::vector<Row> highPassFilter()
    {
        return {
            { 89, "Frequency",  14, 34,  65, 72, 0, 127, knob, 0, 0 },
            { 90, "Resonance",  82, 34,  65, 72, 0, 127, knob, 0, 0 },
            { 91, "Key Amount", 48, 106, 65, 72, 0, 127, knob, 0, 0 },
        };
    }

    std::vector<Row> amplifier()
    {
        // The second member of each envelope group (169, 173 ... 193, 199), followed by the two
        // amplifier-only controls.
        return {
            { 169, "Env. Amount",  176, 34,  65,  72, 0, 127, knob,   0,  1 },
            { 173, "Velocity Amt", 244, 34,  65,  72, 0, 127, knob,   0,  1 },
            { 177, "Delay",        42,  106, 65,  72, 0, 127, knob,   0,  0 },
            { 181, "Attack",       140, 106, 65,  72, 0, 127, knob,   0,  0 },
            { 185, "Decay",        208, 106, 65,  72, 0, 127, knob,   0,  0 },
            { 189, "Sustain",      276, 106, 65,  72, 0, 127, knob,   0,  0 },
            { 193, "Release",      344, 106, 65,  72, 0, 127, knob,   0,  0 },
            { 199, "Repeat",       570, 146, 100, 20, 0, 1,   toggle, 12, 0 },
            { 92,  "Pan Spread",   312, 34,  65,  72, 0, 127, knob,   0,  0 },
            { 93,  "Voice Volume", 42,  34,  65,  72, 0, 127, knob,   0,  0 },
        };
    }

    std::vector<Row> feedback()
    {
        return {
            { 94, "Amount", 28, 34,  65, 72, 0, 254, knob, 21, 0 },
            { 95, "Tune",   28, 106, 65, 72, 0, 48,  knob, 0,  0 },
        };
    }

    std::vector<Row> delays()
    {
        std::vector<Row> rows;

        for (int k = 0; k < 4; ++k)
        {
            // The four delays sit 205 px apart, so delay 2 starts at x 8 + 410 = 418.
            const auto dx = 205 * k;
            // Here the loop runs per delay, not per family. All nine rows of delay 0, with ids 96,
            // 100 ... 124 and 164, come before any row of delay 1, which is the reverse of
            // addFamily's family-first order.
            rows.push_back ({ 96 + k,  "Time",        8 + dx,   34,  65, 72, 0, 255, knob,     0,  3 });
            rows.push_back ({ 100 + k, "Time Sync",   68 + dx,  180, 80, 36, 0, 11,  valueBox, 8,  0 });
            rows.push_back ({ 104 + k, "Amount",      76 + dx,  34,  65, 72, 0, 127, knob,     0,  0 });
            rows.push_back ({ 108 + k, "Feedback",    42 + dx,  106, 65, 72, 0, 127, knob,     0,  0 });
            // Wide enough to show its caption, which a 30-pixel toggle would clip.
            rows.push_back ({ 112 + k, "Sync",        8 + dx,   180, 60, 20, 0, 1,   toggle,   12, 0 });
            rows.push_back ({ 116 + k, "LP Freq",     8 + dx,   220, 65, 72, 0, 127, knob,     0,  0 });
            rows.push_back ({ 120 + k, "HP Freq",     76 + dx,  220, 65, 72, 0, 127, knob,     0,  0 });
            rows.push_back ({ 124 + k, "Filter Mode", 42 + dx,  294, 65, 36, 0, 1,   valueBox, 24, 0 });
            rows.push_back ({ 164 + k, "Pan",         112 + dx, 106, 65, 72, 0, 127, knob,     0,  0 });
        }

        return rows;
    }

    std::vector<Row> lfos()
    {
        std::vector<Row> rows;
        // Four LFOs side by side, 176 px apart, added family by family; Frequency covers ids
        // 128..131 at x 14, 190, 366 and 542.
        const Row families[] {
            { 128, "Frequency",      14, 78,  65,  72, 0, 255,             knob,     0,  0 },
            { 132, "Frequency Sync", 22, 224, 118, 34, 0, 15,              valueBox, 10, 0 },
            { 136, "Shape",          22, 260, 118, 34, 0, 7,               valueBox, 11, 0 },
            { 140, "Amount",         82, 78,  65,  72, 0, 127,             knob,     0,  0 },
            { 144, "Destination",    22, 296, 118, 34, 0, lastDestination, valueBox, 7,  0 },
            { 148, "Sync",           38, 34,  120, 20, 0, 1,               toggle,   12, 0 },
            { 152, "Note Reset",     38, 56,  120, 20, 0, 1,               toggle,   12, 0 },
            { 156, "Slew",           14, 150, 65,  72, 0, 127,             knob,     0,  0 },
            { 160, "Phase",          82, 150, 65,  72, 0, 127,             knob,     0,  0 },
        };

        for (const auto& family : families)
            addFamily (rows, 4, family, 176, 0);

        return rows;
    }

    // j picks the id inside each group of four: section 9 passes 0 and section 10 passes 1, so
    // both pages share one layout. The Destination ids 196 and 197 belong to these two envelopes
    // only.
    std::vector<Row> envelope (int j)
    {
        return {
            { 170 + j, "Env. Amount",  276, 34,  65,  72, 0, 254,             knob,     21, 1 },
            { 174 + j, "Velocity Amt", 344, 34,  65,  72, 0, 127,             knob,     0,  1 },
            { 178 + j, "Delay",        52,  106, 65,  72, 0, 127,             knob,     0,  0 },
            { 182 + j, "Attack",       140, 106, 65,  72, 0, 127,             knob,     0,  0 },
            { 186 + j, "Decay",        208, 106, 65,  72, 0, 127,             knob,     0,  0 },
            { 190 + j, "Sustain",      276, 106, 65,  72, 0, 127,             knob,     0,  0 },
            { 194 + j, "Release",      344, 106, 65,  72, 0, 127,             knob,     0,  0 },
            { 196 + j, "Destination",  140, 48,  120, 36, 0, lastDestination, valueBox, 7,  0 },
            { 200 + j, "Repeat",       570, 146, 100, 20, 0, 1,               toggle,   12, 0 },
        };
    }

    std::vector<Row> modulation()
    {
        std::vector<Row> rows;
        // Each family fills a block of 16 ids: Source 206..221, Amount 222..237 and Destination
        // 238..253.
        const Row families[] {
            { 206, "Source",      4,  40,  108, 34, 0, 27,              valueBox, 17, 0 },
            { 222, "Amount",      28, 116, 65,  72, 0, 254,             knob,     21, 1 },
            { 238, "Destination", 4,  80,  108, 34, 0, lastDestination, valueBox, 7,  0 },
        };

        // Sixteen slots in two rows of eight, each family for all slots before the next.
        for (const auto& family : families)
            for (int k = 0; k < 16; ++k)
            {
                auto row = family;
                row.paramIndex += k;
                // Slot 11 lands in column 3 of row 1, at x + 357 and y + 148, with ids 217, 233
                // and 249.
                row.x += 119 * (k % 8);
                row.y += 148 * (k / 8);
                rows.push_back (row);
            }

        return rows;
    }

    std::vector<Row> distortion()
    {
        // Its id 254 follows the last modulation destination, 253.
        return { { 254, "Amount", 48, 72, 65, 72, 0, 127, knob, 0, 0 } };
    }

    std::vector<Row> unison()
    {
        return {
            { 257, "On/Off",     18, 46,  80, 20, 0, 1,   toggle,   12,  0 },
            { 258, "Detune",     28, 78,  65, 72, 0, 127, knob,     0,   0 },
            { 259, "Mode",       18, 164, 80, 36, 0, 1,   valueBox, 20,  0 },
            { 260, "Key Assign", 18, 204, 80, 36, 0, 5,   valueBox, 180, 0 },
        };
    }

    std::vector<Row> arpeggiator()
    {
        // BPM is the only row in any table with a non-zero minimum, 30..250. The rows are not in
        // id order: 256 comes first, then 294..300 in the order the page creates them.
        return {
            { 256, "BPM",          26, 36,  70,  72, 30, 250, knob,     6,  3 },
            { 294, "Mode",         16, 196, 90,  36, 0,  4,   valueBox, 2,  0 },
            { 295, "Range",        16, 236, 90,  36, 0,  2,   valueBox, 3,  0 },
            { 296, "On/Off",       16, 108, 90,  20, 0,  1,   toggle,   12, 0 },
            { 297, "Auto Latch",   16, 132, 90,  20, 0,  1,   toggle,   12, 0 },
            { 298, "Clock Devide", 16, 156, 90,  36, 0,  10,  valueBox, 5,  0 },
            { 299, "Repeats",      16, 276, 90,  36, 0,  3,   valueBox, 4,  0 },
            { 300, "Lock Notes",   16, 312, 100, 20, 0,  1,   toggle,   12, 0 },
        };
    }

    std::vector<Row> abMode()
    {
        // The split point keeps to the instrument's 0..120 (C0 to C10), the range the
        // host value is scaled by; the split keyboard's notes above it are clamped.
        return {
            { 424, "",         270, 16, 36, 20, 0, 120, valueBox, 18, 0 },
            { 425, "A B Mode", 0,   40, 90, 34, 0, 2,   abSwitch, 1,  0 },
        };
    }
}

// Each call builds a fresh vector. Ids outside 0..15 reach the default case and give no rows, and
// sections 9 and 10 share one builder.
std::vector<SectionLayout::Row> SectionLayout::getRows (int sectionId)
{
    switch (sectionId)
    {
        case 0:  return sliders();
        case 1:  return oscillators();
        case 2:  return character();
        case 3:  return lowPassFilter();
        case 4:  return highPassFilter();
        case 5:  return amplifier();
        case 6:  return feedback();
        case 7:  return delays();
        case 8:  return lfos();
        case 9:  return envelope (0);
        case 10: return envelope (1);
        case 11: return modulation();
        case 12: return distortion();
        case 13: return unison();
        case 14: return arpeggiator();
        case 15: return abMode();
        default: return {};
    }
}

int SectionLayout::countControls()
{
    int total = 0;

    // Builds every section's rows only to count them. The delays section alone adds 36 rows (nine
    // per delay) and modulation adds 48 (three per slot).
    for (int id = 0; id < numSections; ++id)
        total += (int) getRows (id).size();

    return total;
}
