/*
 * Builds the parameter vocabulary from two constant row tables: layer A rows describe ids 0 to
 * 511, and global rows describe ids 1024 to 1029. buildParameterTables expands each row into its
 * members and appends their section, name, range and display type. It numbers the host-exposed
 * ids, then makes layer B (ids 512 to 1023) by copying layer A's entries and offsetting their host
 * indices. buildNrpnMaps then derives both NRPN maps from the same rows. Every getter is a
 * bounds-checked read, so before the build it returns 0 or an empty name.
 */
#include "synth/ParameterDescriptorTable.h"

#include <array>

namespace
{
    // Marks an id without an NRPN number, and a number without an id; it is stored as -1 in the
    // int16_t maps.
    constexpr int noNrpn = -1;
    // The layer-A rows must cover exactly these ids, and buildParameterTables checks this id by
    // id.
    constexpr int numLayerAIds = 512;
    // A layer-B id, and its NRPN number, is the layer-A one plus 512: id 0 (Pitch 1, NRPN 0) has
    // the twin id 512 with NRPN 512.
    constexpr int layerBOffset = 512;
    // The length of both NRPN maps: 512 layer-A entries followed by 512 layer-B entries.
    constexpr int numNrpnNumbers = 1024;

    /** One row of the table: a single id, or a family of consecutive ids whose
        k-th member (from 0) carries the number k + 1 where the name has '#',
        the NRPN number nrpn + k * nrpnStep and the next host index. */
    struct Row
    {
        // Rows must follow one another with no gap or overlap, so firstId equals the previous
        // row's firstId plus its count.
        int firstId;
        int count;
        const char* name;
        int min, max, displayType, section;
        // A step of 0 gives every member the same number, as for ids 422 and 423, which both carry
        // 511; noNrpn rows give no number to any member.
        int nrpn, nrpnStep;
        // Exposed ids get consecutive host indices in id order; the rest get noHostParameter.
        bool exposedToHost;
    };

    constexpr bool host = true;
    constexpr bool noHost = false;

    // Layer A, in ParamId order; every id from 0 to 511 is covered exactly once.
    constexpr Row layerARows[] =
    {
        //  id  count  name                   min  max  type sect  nrpn  step  host
        {   0,   4, "Pitch #",                 0, 120,  13,  1,     0,  18, host },
        {   4,   4, "Fine #",                  0, 100,  22,  1,     1,  18, host },
        {   8,   4, "Level #",                 0, 127,   0,  1,     2,  18, host },
        {  12,   4, "Shape #",                 0,  19,  14,  1,     3,  18, host },
        {  16,   4, "Wave L #",                0,  11,  15,  1,     5,  18, host },
        {  20,   4, "Wave R #",                0,  11,  15,  1,     6,  18, host },
        {  24,   4, "",                        0,   1,   0,  0, noNrpn,  0, noHost },
        {  28,   4, "Shape Mod #",             0, 127,  23,  1,     4,  18, host },
        {  32,   4, "FM #",                    0, 255,   0,  1,     7,  18, host },
        {  36,   4, "AM #",                    0, 255,   0,  1,     8,  18, host },
        {  40,   1, "Osc 1 Sub",               0, 127,   0,  1,    72,   0, host },
        {  41,   3, "",                        0,   0,   0,  0, noNrpn,  0, noHost },
        {  44,   4, "Slop #",                  0, 127,   0,  1,     9,  18, host },
        {  48,   4, "Glide #",                 0, 127,   0,  1,    10,  18, host },
        {  52,   4, "Sync #",                  0,   1,  12,  1,    11,  18, host },
        {  56,   4, "Key On/Off #",            0,   1,  12,  1,    12,  18, host },
        {  60,   4, "Note Reset #",            0,   1,  12,  1,    13,  18, host },
        {  64,   1, "",                        0,   0,   0,  0,    77,   0, noHost },
        {  65,   7, "",                        0,   0,   0,  0, noNrpn,  0, noHost },
        {  72,   1, "Glide Mode",              0,   3,   9,  1,    73,   0, host },
        {  73,   1, "Glide On/Off",            0,   1,  12,  1,    74,   0, host },
        {  74,   1, "P. B. Range Up",          0,  12,  16,  1,    75,   0, host },
        {  75,   1, "P. B. Range Dn",          0,  24,  16,  1,    76,   0, host },
        {  76,   1, "Air",                     0, 127,   0,  2,    80,   0, host },
        {  77,   1, "Girth",                   0, 127,   0,  2,    81,   0, host },
        {  78,   1, "Hack",                    0, 127,   0,  2,    82,   0, host },
        {  79,   1, "Decimate",                0, 127,   0,  2,    83,   0, host },
        {  80,   1, "Drive",                   0, 127,   0,  2,    84,   0, host },
        {  81,   4, "",                        0,   0,   0,  0, noNrpn,  0, noHost },
        {  85,   1, "LPF Freq",                0, 164,   0,  3,    90,   0, host },
        {  86,   1, "LPF LFP Reson",           0, 127,   0,  3,    91,   0, host },
        {  87,   1, "LPF Key Amt",             0, 127,   0,  3,    92,   0, host },
        {  88,   1, "LPF 4 Pole",              0,   1,  12,  3,    93,   0, host },
        {  89,   1, "HPF freq",                0, 127,   0,  4,    94,   0, host },
        {  90,   1, "HPF Reson",               0, 127,   0,  4,    95,   0, host },
        {  91,   1, "HPF Key Amt",             0, 127,   0,  4,    96,   0, host },
        {  92,   1, "Pan Spread",              0, 127,   0,  5,   100,   0, host },
        {  93,   1, "Voice Volume",            0, 127,   0,  5,    99,   0, host },
        {  94,   1, "FeedBk Amount",           0, 254,  21,  6,    97,   0, host },
        {  95,   1, "FeedBk Tune",             0,  48,   0,  6,    98,   0, host },
        {  96,   4, "Dly # Time",              0, 255,   0,  7,   187,   8, host },
        { 100,   4, "Dly # Tm Sync",           0,  11,   8,  7,   188,   8, host },
        { 104,   4, "Dly # Amt",               0, 127,   0,  7,   190,   8, host },
        { 108,   4, "Dly # Feedbk",            0, 127,   0,  7,   191,   8, host },
        { 112,   4, "Dly # Sync",              0,   1,  12,  7,   189,   8, host },
        { 116,   4, "Dly # LP Freq",           0, 127,   0,  7,   192,   8, host },
        { 120,   4, "Dly # HP Freq",           0, 127,   0,  7,   193,   8, host },
        { 124,   4, "Dly # Filter",            0,   1,  24,  7,   194,   8, host },
        { 128,   4, "LFO # Freq",              0, 255,   0,  8,   147,  10, host },
        { 132,   4, "LFO # Freq Sync",         0,  15,  10,  8,   148,  10, host },
        { 136,   4, "LFO # Shape",             0,   7,  11,  8,   150,  10, host },
        { 140,   4, "LFO # Amount",            0, 127,   0,  8,   151,  10, host },
        { 144,   4, "LFO # Dest",              0, 104,   7,  8,   155,  10, host },
        { 148,   4, "LFO # Sync",              0,   1,  12,  8,   149,  10, host },
        { 152,   4, "LFO # Note Rst",          0,   1,  12,  8,   154,  10, host },
        { 156,   4, "LFO # Slew",              0, 127,   0,  8,   152,  10, host },
        { 160,   4, "LFO # Phase",             0, 127,   0,  8,   153,  10, host },
        { 164,   4, "Dly Pan #",               0, 127,   0,  7,   429,   1, host },
        { 168,   1, "LPF Env Amt 1",           0, 254,  21,  3,   114,   0, host },
        { 169,   1, "VCA Env Amt 2",           0, 127,   0,  5,   103,   0, host },
        { 170,   1, "ENV3 Env Amt 3",          0, 254,  21,  9,   125,   0, host },
        { 171,   1, "ENV4 Env Amt 4",          0, 254,  21, 10,   136,   0, host },
        { 172,   1, "LPF Vel Amt 1",           0, 127,   0,  3,   115,   0, host },
        { 173,   1, "VCA Vel Amt 2",           0, 127,   0,  5,   104,   0, host },
        { 174,   1, "ENV3 Vel Amt 3",          0, 127,   0,  9,   126,   0, host },
        { 175,   1, "ENV4 Vel Amt 4",          0, 127,   0, 10,   137,   0, host },
        { 176,   1, "LPF Delay",               0, 127,   0,  3,   116,   0, host },
        { 177,   1, "VCA Delay",               0, 127,   0,  5,   105,   0, host },
        { 178,   1, "ENV3 Delay",              0, 127,   0,  9,   127,   0, host },
        { 179,   1, "ENV4 Delay",              0, 127,   0, 10,   138,   0, host },
        { 180,   1, "LPF Attack",              0, 127,   0,  3,   117,   0, host },
        { 181,   1, "VCA Attack",              0, 127,   0,  5,   106,   0, host },
        { 182,   1, "ENV3 Attack",             0, 127,   0,  9,   128,   0, host },
        { 183,   1, "ENV4 Attack",             0, 127,   0, 10,   139,   0, host },
        { 184,   1, "LPF Decay",               0, 127,   0,  3,   118,   0, host },
        { 185,   1, "VCA Decay",               0, 127,   0,  5,   107,   0, host },
        { 186,   1, "ENV3 Decay",              0, 127,   0,  9,   129,   0, host },
        { 187,   1, "ENV4 Decay",              0, 127,   0, 10,   140,   0, host },
        { 188,   1, "LPF Sustain",             0, 127,   0,  3,   119,   0, host },
        { 189,   1, "VCA Sustain",             0, 127,   0,  5,   108,   0, host },
        { 190,   1, "ENV3 Sustain",            0, 127,   0,  9,   130,   0, host },
        { 191,   1, "ENV4 Sustain",            0, 127,   0, 10,   141,   0, host },
        { 192,   1, "LPF Release",             0, 127,   0,  3,   120,   0, host },
        { 193,   1, "VCA Release",             0, 127,   0,  5,   109,   0, host },
        { 194,   1, "ENV3 Release",            0, 127,   0,  9,   131,   0, host },
        { 195,   1, "ENV4 Release",            0, 127,   0, 10,   142,   0, host },
        { 196,   1, "ENV3 Destination",        0, 104,   7,  9,   133,   0, host },
        { 197,   1, "ENV4 Destination",        0, 104,   7, 10,   144,   0, host },
        { 198,   1, "LPF Repeat",              0,   1,  12,  3,   121,   0, host },
        { 199,   1, "VCA Repeat",              0,   1,  12,  5,   110,   0, host },
        { 200,   1, "ENV3 Repeat",             0,   1,  12,  9,   132,   0, host },
        { 201,   1, "ENV4 Repeat",             0,   1,  12, 10,   143,   0, host },
        { 202,   4, "rfu",                     0,   0,   0,  0, noNrpn,  0, noHost },
        { 206,  16, "Mod # Src",               0,  27,  17, 11,   219,   4, host },
        { 222,  16, "Mod # Amt",               0, 254,  21, 11,   220,   4, host },
        { 238,  16, "Mod # Dest",              0, 104,   7, 11,   221,   4, host },
        { 254,   1, "Distor Amt",              0, 127,   0, 12,   101,   0, host },
        { 255,   1, "",                        0,   0,   0,  0, noNrpn,  0, noHost },
        { 256,   1, "BPM",                    30, 250,   6, 14,   296,   0, host },
        { 257,   1, "Unison ON",               0,   1,  12, 13,   283,   0, host },
        { 258,   1, "Unis Detune",             0, 127,   0, 13,   284,   0, host },
        { 259,   1, "Unis Mode",               0,   1,  20, 13,   285,   0, host },
        { 260,   1, "Unis Key Ass.",           0,   5, 180, 13,   286,   0, host },
        { 261,  33, "",                        0,   0,   0,  0, noNrpn,  0, noHost },
        { 294,   1, "Arp Mode",                0,   4,   2, 14,   290,   0, host },
        { 295,   1, "Arp Range",               0,   2,   3, 14,   291,   0, host },
        { 296,   1, "Arp On/Off",              0,   1,  12, 14,   289,   0, host },
        { 297,   1, "Arp Auto Latch",          0,   1,  12, 14,   294,   0, host },
        { 298,   1, "Arp Clock Devide",        0,  10,   5, 14,   292,   0, host },
        { 299,   1, "Arp Repeats",             0,   3,   4, 14,   293,   0, host },
        { 300,   1, "Arp Lock Notes",          0,   1,  12, 14,   295,   0, host },
        { 301,   1, "Lock Note Count",         0,   0,   0,  0, noNrpn,  0, noHost },
        { 302,   4, "",                        0,   0,   0,  0, noNrpn,  0, noHost },
        { 306,  32, "ArpNote #",              -1, 127,   0,  0, noNrpn,  0, host },
        { 338,  32, "ArpVel #",                0, 127,   0,  0, noNrpn,  0, host },
        { 370,  52, "",                       32, 120,   0,  0, noNrpn,  0, noHost },
        // Both bytes answer to NRPN 511 on the instrument; incoming 511 goes to 423.
        { 422,   2, "",                       32, 120,   0,  0,   511,   0, noHost },
        { 424,   1, "Split Point",             0, 120,  18, 15,   287,   0, host },
        { 425,   1, "A B Mode",                0,   2,   1, 15,   288,   0, host },
        { 426,  86, "",                        0,   0,   0,  0, noNrpn,  0, noHost },
    };

    // ParamIds 1024 to 1029: program number, sliders and slider latches. No NRPN.
    constexpr Row globalRows[] =
    {
        //  id    count  name            min  max  type sect  nrpn   step  host
        { 1024,   1, "Program No.",       0, 791,   0, 20, noNrpn,  0, host },
        { 1025,   1, "Slider 1",          0, 127,   0,  0, noNrpn,  0, host },
        { 1026,   1, "Slider 2",          0, 127,   0,  0, noNrpn,  0, host },
        { 1027,   1, "Slider Press",      0, 127,   0,  0, noNrpn,  0, host },
        { 1028,   1, "SlidLatch 1",       0,   1,   0,  0, noNrpn,  0, host },
        { 1029,   1, "SlidLatch 2",       0,   1,   0,  0, noNrpn,  0, host },
    };

    // Replaces each '#' with the 1-based member number: member 2 of "Dly # Time" gives "Dly 3
    // Time".
    juce::String memberName (const Row& row, int member)
    {
        return juce::String (row.name).replace ("#", juce::String (member + 1));
    }

    // Member 3 of "LFO # Freq" (nrpn 147, step 10) gets 147 + 3 * 10 = 177.
    int memberNrpn (const Row& row, int member)
    {
        return row.nrpn == noNrpn ? noNrpn : row.nrpn + member * row.nrpnStep;
    }

    // Returns the element as int, or 0 for a negative index or one at or past the end. For
    // example, getNrpnOfParam reads 0 for ids 1024 and up, because its map holds 1024 entries.
    template <typename Element>
    int lookUp (const std::vector<Element>& array, int index)
    {
        if (index < 0 || (size_t) index >= array.size())
            return 0;

        return (int) array[(size_t) index];
    }

    // Calls visit with the row, the member number from 0 and the member's id, in row and member
    // order; since the rows are listed by ascending id, the visited ids ascend too.
    template <typename Rows, typename Visitor>
    void forEachMember (const Rows& rows, Visitor&& visit)
    {
        for (const auto& row : rows)
            for (int member = 0; member < row.count; ++member)
                visit (row, member, row.firstId + member);
    }
}

// The steps must run in this order, because the layer-B and global steps read the layer-A entries
// and the host counter produced just before them.
void ParameterDescriptorTable::buildParameterTables()
{
    // In a debug build a second call stops here; the clears make a release build start from empty
    // instead of appending behind the old entries.
    jassert (paramSection.empty() && paramNames.isEmpty() && hostIndexOfParam.empty());

    paramSection.clear();
    paramNames.clear();
    paramMin.clear();
    paramMax.clear();
    paramDisplayType.clear();
    hostIndexOfParam.clear();
    paramOfHostIndex.clear();

    // Appends one member's five values together, so all five arrays keep the same length and a
    // member's position is its id.
    auto appendDescription = [this] (const Row& row, int member)
    {
        paramSection.push_back ((int16_t) row.section);
        paramNames.add (memberName (row, member));
        paramMin.push_back ((int16_t) row.min);
        paramMax.push_back ((int16_t) row.max);
        paramDisplayType.push_back ((int16_t) row.displayType);
    };

    // Layer A: the exposed ids get host indices in ascending id order.
    int hostCounter = 0;

    // Each exposed id takes the next host index, and paramOfHostIndex grows with it, so the two
    // arrays stay inverse. Ids 0 to 23 get host indices 0 to 23. Ids 24 to 27 are not exposed, so
    // id 28 gets host index 24.
    forEachMember (layerARows, [&] (const Row& row, int member, int id)
    {
        // Checks that each row starts exactly where the previous one ended; a gap or overlap would
        // shift every later entry off its id.
        jassertquiet ((int) paramSection.size() == id);
        appendDescription (row, member);

        if (row.exposedToHost)
        {
            hostIndexOfParam.push_back (hostCounter++);
            paramOfHostIndex.push_back (id);
        }
        else
        {
            // noHostParameter is 2000, above any real host index (at most 623).
            hostIndexOfParam.push_back (noHostParameter);
        }
    });

    // The table must add up to 512 ids, of which 310 are exposed; the layer-B arithmetic below
    // relies on both counts.
    jassert (paramSection.size() == (size_t) numLayerAIds);
    jassert (hostCounter == numLayerAHostParameters);

    // Layer B copies every exposed id except the last two (split point and A/B
    // mode), which act on the whole program and exist once.
    const int numLayerBHostParameters = hostCounter - 2;

    // Host indices 310 to 617 name the layer-B twins in layer A's order, so host index 310 is id 0
    // + 512 = 512. Only the first 308 layer-A host indices are copied, which leaves out 308 and
    // 309, the ids 424 and 425.
    for (int h = 0; h < numLayerBHostParameters; ++h)
        paramOfHostIndex.push_back (paramOfHostIndex[(size_t) h] + layerBOffset);

    // Ids 512 to 1023 reuse layer A's section, range and display type. Names are not copied;
    // getName maps those ids back by 512 instead.
    for (size_t k = 0; k < (size_t) numLayerAIds; ++k)
    {
        paramSection.push_back (paramSection[k]);
        paramMin.push_back (paramMin[k]);
        paramMax.push_back (paramMax[k]);
        paramDisplayType.push_back (paramDisplayType[k]);
    }

    for (size_t k = 0; k < (size_t) numLayerAIds; ++k)
    {
        const auto layerAIndex = hostIndexOfParam[k];
        // Id 512 gets 0 + 310 = 310. Ids not exposed get 2000 + 310 = 2310, which is
        // noLayerBHostParameter. Ids 936 and 937 (twins of 424 and 425) have layer-A indices 308
        // and 309, fail the test and also get 2310.
        hostIndexOfParam.push_back (layerAIndex < numLayerBHostParameters ? layerAIndex + hostCounter
                                                                          : noHostParameter + hostCounter);
    }

    // Global ids follow both layers and take host indices after the 618 already assigned, so 1024
    // gets 618 and 1029 gets 623. Their names land at positions 512 to 517 of paramNames, directly
    // after layer A's, which is where getName's subtraction finds them.
    forEachMember (globalRows, [&] (const Row& row, int member, int id)
    {
        appendDescription (row, member);
        hostIndexOfParam.push_back ((int32_t) paramOfHostIndex.size());
        paramOfHostIndex.push_back (id);
    });

    // 1030 ids (512 + 512 + 6) and 624 host parameters (310 + 308 + 6).
    jassert (paramSection.size() == (size_t) numParamIds);
    jassert (paramOfHostIndex.size() == (size_t) numHostParameterIds);

    // Runs last; it rebuilds both maps with assign, so it does not depend on their earlier
    // contents.
    buildNrpnMaps();
}

void ParameterDescriptorTable::buildNrpnMaps()
{
    // Every entry starts as noNrpn, so ids without a number, and numbers no id uses, read back -1
    // rather than 0.
    nrpnOfParam.assign ((size_t) numLayerAIds, (int16_t) noNrpn);
    paramOfNrpn.assign ((size_t) numLayerAIds, (int16_t) noNrpn);

    // Ascending id order, so where two ids share a number the higher id wins.
    forEachMember (layerARows, [this] (const Row& row, int member, int id)
    {
        // Example: Dly Pan # member 3 gets 429 + 3 = 432. nrpnOfParam is set for every id,
        // paramOfNrpn only for ids that have a number.
        const auto nrpn = memberNrpn (row, member);
        nrpnOfParam[(size_t) id] = (int16_t) nrpn;

        if (nrpn != noNrpn)
        {
            // Numbers must stay below 512 because the layer-A half of paramOfNrpn has only 512
            // slots.
            jassert (nrpn < numLayerAIds);
            paramOfNrpn[(size_t) nrpn] = (int16_t) id;
        }
    });

    // The entry for id k + 512 is layer A's number plus 512, so id 512 maps to NRPN 512; ids
    // without a number stay noNrpn.
    for (size_t k = 0; k < (size_t) numLayerAIds; ++k)
    {
        const auto nrpn = nrpnOfParam[k];
        nrpnOfParam.push_back (nrpn == noNrpn ? (int16_t) noNrpn : (int16_t) (nrpn + layerBOffset));
    }

    // This mirrors the half above: number 511 + 512 = 1023 maps to 423 + 512 = 935.
    for (size_t k = 0; k < (size_t) numLayerAIds; ++k)
    {
        const auto id = paramOfNrpn[k];
        paramOfNrpn.push_back (id == noNrpn ? (int16_t) noNrpn : (int16_t) (id + layerBOffset));
    }

    jassert (nrpnOfParam.size() == (size_t) numNrpnNumbers);
    jassert (paramOfNrpn.size() == (size_t) numNrpnNumbers);
}

juce::String ParameterDescriptorTable::getName (int paramId) const
{
    // Names are stored once for both layers: ids from 512 up read the entry 512 below.
    if (paramId < 0)
        return {};

    // paramNames holds 518 entries: layer A's, then the six global names. Id 600 reads entry 88,
    // "LPF 4 Pole", and id 1024 reads entry 512, "Program No.". An index past the end yields an
    // empty String, as juce::StringArray's operator[] does.
    return paramNames[paramId < numLayerAIds ? paramId : paramId - layerBOffset];
}

// An id outside the array reads 0, the same value that id 0 stores for its host index, NRPN or
// minimum.
int ParameterDescriptorTable::getMin (int paramId) const              { return lookUp (paramMin, paramId); }
int ParameterDescriptorTable::getMax (int paramId) const              { return lookUp (paramMax, paramId); }
int ParameterDescriptorTable::getDisplayType (int paramId) const      { return lookUp (paramDisplayType, paramId); }
int ParameterDescriptorTable::getSection (int paramId) const          { return lookUp (paramSection, paramId); }
// A result of 2000 or 2310 means the id is not exposed to the host.
int ParameterDescriptorTable::getHostIndexOfParam (int paramId) const { return lookUp (hostIndexOfParam, paramId); }
int ParameterDescriptorTable::getParamOfHostIndex (int hostIndex) const { return lookUp (paramOfHostIndex, hostIndex); }
int ParameterDescriptorTable::getNrpnOfParam (int paramId) const      { return lookUp (nrpnOfParam, paramId); }
// Numbers without an id read noNrpn (-1); negative numbers and numbers 1024 and up read 0.
int ParameterDescriptorTable::getParamOfNrpn (int nrpn) const         { return lookUp (paramOfNrpn, nrpn); }
