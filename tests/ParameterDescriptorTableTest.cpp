/*
 * Checks the arrays that ParameterDescriptorTable::buildParameterTables fills: per-id min, max,
 * display type, section and name, plus two-way maps between parameter ids and host indices and
 * between ids and NRPN numbers. Ids 0..511 form layer A, 512..1023 layer B, and 1024..1029 follow
 * both layers. The tests check that layer B mirrors layer A with shifted NRPNs and host indices,
 * and that lookups outside an array give 0. All tests read one table built once.
 */
#include "synth/ParameterDescriptorTable.h"
#include "synth/ParDes.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
    const ParameterDescriptorTable& table()
    {
        // A function-local static builds the table on first use, so every test reads the same
        // table and none pays for a rebuild.
        static const ParameterDescriptorTable built = []
        {
            ParameterDescriptorTable t;
            t.buildParameterTables();
            return t;
        }();

        return built;
    }

    // The NRPN lookups return -1 for an id or number with no mapping; this differs from the 0 they
    // give outside their arrays.
    constexpr int noNrpn = -1;
}

TEST (ParameterDescriptorTable, ArraysHaveTheirDocumentedLengths)
{
    const auto& t = table();

    // Per-id arrays hold 1030 entries but names only 518, because layer-B ids return the layer-A
    // names. The host map holds 624 = 310 + 308 + 6 entries, and both NRPN maps cover 1024
    // numbers.
    EXPECT_EQ (t.getParamSection().size(), 1030u);
    EXPECT_EQ (t.getParamNames().size(), 518);
    EXPECT_EQ (t.getParamMin().size(), 1030u);
    EXPECT_EQ (t.getParamMax().size(), 1030u);
    EXPECT_EQ (t.getParamDisplayType().size(), 1030u);
    EXPECT_EQ (t.getHostIndexOfParamArray().size(), 1030u);
    EXPECT_EQ (t.getParamOfHostIndexArray().size(), 624u);
    EXPECT_EQ (t.getNrpnOfParamArray().size(), 1024u);
    EXPECT_EQ (t.getParamOfNrpnArray().size(), 1024u);
}

TEST (ParameterDescriptorTable, EveryHostIndexRoundTripsThroughItsParamId)
{
    const auto& t = table();

    // Every host index leads to an id that leads back to the same index, so the host map is
    // one-to-one over all its entries.
    for (int h = 0; h < ParameterDescriptorTable::numHostParameterIds; ++h)
        EXPECT_EQ (t.getHostIndexOfParam (t.getParamOfHostIndex (h)), h) << "host index " << h;
}

TEST (ParameterDescriptorTable, LayerAHostIndicesAscendWithTheIds)
{
    const auto& t = table();
    int expected = 0;

    // Skipping ids with no host index, the layer-A host indices count 0, 1, 2 and so on in id
    // order with no gaps, 310 in all.
    for (int id = 0; id < 512; ++id)
    {
        const auto h = t.getHostIndexOfParam (id);

        if (h == ParameterDescriptorTable::noHostParameter)
            continue;

        EXPECT_EQ (h, expected) << "id " << id;
        ++expected;
    }

    EXPECT_EQ (expected, 310);
}

TEST (ParameterDescriptorTable, LayerBCopiesLayerA)
{
    const auto& t = table();

    for (int k = 0; k < 512; ++k)
    {
        const int b = k + 512;
        SCOPED_TRACE ("layer-A id " + std::to_string (k));

        EXPECT_EQ (t.getMin (b), t.getMin (k));
        EXPECT_EQ (t.getMax (b), t.getMax (k));
        EXPECT_EQ (t.getDisplayType (b), t.getDisplayType (k));
        EXPECT_EQ (t.getSection (b), t.getSection (k));
        EXPECT_EQ (t.getName (b), t.getName (k));

        const auto nrpnA = t.getNrpnOfParam (k);
        // A layer-B NRPN is the layer-A number plus 512, and an unmapped id stays unmapped.
        EXPECT_EQ (t.getNrpnOfParam (b), nrpnA == noNrpn ? noNrpn : nrpnA + 512);

        const auto hostA = t.getHostIndexOfParam (k);
        // Only layer-A host indices below 308 get a layer-B copy, at index + 310; e.g. id 306 has
        // 244, so id 818 has 554. Any layer-A index of 308 or more, including the no-host 2000,
        // expects 2310 for its copy.
        const bool hasLayerBCopy = hostA < 308;
        EXPECT_EQ (t.getHostIndexOfParam (b), hasLayerBCopy ? hostA + 310 : 2310);
    }
}

TEST (ParameterDescriptorTable, NrpnMapsAreInverseExceptTheSharedNumber511)
{
    const auto& t = table();

    // The first pass follows id to NRPN and back; the second, from the other side, follows number
    // to id and back.
    for (int id = 0; id < 1024; ++id)
    {
        const auto nrpn = t.getNrpnOfParam (id);

        if (nrpn == noNrpn)
            continue;

        // 422 and 934 share their number with the next id, which takes it back.
        const int expectedId = (id == 422 || id == 934) ? id + 1 : id;
        EXPECT_EQ (t.getParamOfNrpn (nrpn), expectedId) << "id " << id;
    }

    // No exception is needed in this direction, because 511 maps back only to 423, whose own
    // number is 511.
    for (int n = 0; n < 1024; ++n)
    {
        const auto id = t.getParamOfNrpn (n);

        if (id != noNrpn)
        {
            EXPECT_EQ (t.getNrpnOfParam (id), n) << "nrpn " << n;
        }
    }
}

TEST (ParameterDescriptorTable, NrpnCounts)
{
    const auto& t = table();
    int idsWithNrpn = 0;
    int nrpnsWithId = 0;

    for (int k = 0; k < 512; ++k)
    {
        // 249 layer-A ids have an NRPN but only 248 layer-A numbers name an id, because ids 422
        // and 423 share number 511.
        idsWithNrpn += t.getNrpnOfParam (k) != noNrpn ? 1 : 0;
        nrpnsWithId += t.getParamOfNrpn (k) != noNrpn ? 1 : 0;
    }

    EXPECT_EQ (idsWithNrpn, 249);
    EXPECT_EQ (nrpnsWithId, 248);
}

TEST (ParameterDescriptorTable, OscillatorNrpnsFollowTheInstrumentsBlocksOf18)
{
    const auto& t = table();

    struct Family { int firstId; int offset; };
    // Each family is four consecutive ids, one per oscillator, and oscillator n (counting from 0)
    // gets 18 * n plus the family's offset. For example, id 29 (family 28, second oscillator)
    // expects 18 + 4 = 22. Offsets are not in id order: family 28 takes 4, ahead of family 16.
    const Family families[] =
    {
        { 0, 0 }, { 4, 1 }, { 8, 2 }, { 12, 3 }, { 28, 4 }, { 16, 5 }, { 20, 6 },
        { 32, 7 }, { 36, 8 }, { 44, 9 }, { 48, 10 }, { 52, 11 }, { 56, 12 }, { 60, 13 },
    };

    for (const auto& family : families)
        for (int osc = 0; osc < 4; ++osc)
            EXPECT_EQ (t.getNrpnOfParam (family.firstId + osc), 18 * osc + family.offset)
                << "family " << family.firstId << " oscillator " << osc + 1;
}

TEST (ParameterDescriptorTable, GroupedNrpnsStayInsideTheirBlocks)
{
    const auto& t = table();

    struct Block { int firstId; int numFamilies; int base; int size; };
    // Each block has numFamilies families of four units, and every NRPN of unit u must lie in
    // [base + u * size, base + (u + 1) * size). For example, LFO unit 1 must lie in 157..166.
    const Block blocks[] =
    {
        { 128, 9, 147, 10 },  // LFOs: freq .. phase
        {  96, 8, 187,  8 },  // delays: time .. filter
    };

    for (const auto& block : blocks)
        for (int family = 0; family < block.numFamilies; ++family)
            for (int unit = 0; unit < 4; ++unit)
            {
                const auto nrpn = t.getNrpnOfParam (block.firstId + family * 4 + unit);
                EXPECT_GE (nrpn, block.base + unit * block.size);
                EXPECT_LT (nrpn, block.base + (unit + 1) * block.size);
            }

    // Each of the 16 mod slots has three ids (from 206, 222 and 238) whose NRPNs interleave four
    // apart: slot 0 gets 219, 220, 221 and slot 1 gets 223, 224, 225.
    for (int slot = 0; slot < 16; ++slot)
    {
        EXPECT_EQ (t.getNrpnOfParam (206 + slot), 219 + 4 * slot);
        EXPECT_EQ (t.getNrpnOfParam (222 + slot), 220 + 4 * slot);
        EXPECT_EQ (t.getNrpnOfParam (238 + slot), 221 + 4 * slot);
    }

    for (int pan = 0; pan < 4; ++pan)
        EXPECT_EQ (t.getNrpnOfParam (164 + pan), 429 + pan);
}

TEST (ParameterDescriptorTable, HostIndexEdgeCases)
{
    const auto& t = table();

    // Boundaries of each host range: 307 is the last regular layer-A index, 308 and 309 hold ids
    // 424 and 425, 310 starts layer B at id 512, and 618 starts the ids from 1024.
    const std::pair<int, int> paramOfHost[] =
    {
        { 0, 0 }, { 307, 369 }, { 308, 424 }, { 309, 425 }, { 310, 512 },
        { 617, 881 }, { 618, 1024 }, { 623, 1029 },
    };

    for (const auto& [hostIndex, paramId] : paramOfHost)
        EXPECT_EQ (t.getParamOfHostIndex (hostIndex), paramId) << "host index " << hostIndex;

    // 2000 and 2310 are the values given for ids with no host index in layer A and layer B
    // respectively.
    const std::pair<int, int> hostOfParam[] =
    {
        { 424, 308 }, { 425, 309 }, { 936, 2310 }, { 937, 2310 }, { 1024, 618 }, { 1029, 623 },
        { 202, 2000 }, { 714, 2310 }, { 64, 2000 }, { 301, 2000 }, { 306, 244 }, { 818, 554 },
    };

    for (const auto& [paramId, hostIndex] : hostOfParam)
        EXPECT_EQ (t.getHostIndexOfParam (paramId), hostIndex) << "id " << paramId;
}

TEST (ParameterDescriptorTable, NrpnEdgeCases)
{
    const auto& t = table();

    // Ids 422 and 423 both map to 511, and their layer-B copies 934 and 935 both map to 1023.
    const std::pair<int, int> nrpnOfParam[] =
    {
        { 0, 0 }, { 1, 18 }, { 512, 512 }, { 306, -1 }, { 818, -1 }, { 64, 77 }, { 576, 589 },
        { 422, 511 }, { 423, 511 }, { 934, 1023 }, { 935, 1023 }, { 424, 287 }, { 256, 296 },
    };

    for (const auto& [paramId, nrpn] : nrpnOfParam)
        EXPECT_EQ (t.getNrpnOfParam (paramId), nrpn) << "id " << paramId;

    // Number 14 names no id and gives -1. Number 1024 lies outside the 1024-entry array, so it
    // gives 0 instead.
    const std::pair<int, int> paramOfNrpn[] =
    {
        { 1, 4 }, { 296, 256 }, { 511, 423 }, { 1023, 935 }, { 799, 936 }, { 77, 64 },
        { 589, 576 }, { 14, -1 }, { 1024, 0 },
    };

    for (const auto& [nrpn, paramId] : paramOfNrpn)
        EXPECT_EQ (t.getParamOfNrpn (nrpn), paramId) << "nrpn " << nrpn;
}

TEST (ParameterDescriptorTable, NamesAndRanges)
{
    const auto& t = table();

    const std::pair<int, const char*> names[] =
    {
        { 0, "Pitch 1" }, { 3, "Pitch 4" }, { 31, "Shape Mod 4" }, { 40, "Osc 1 Sub" },
        { 86, "LPF LFP Reson" }, { 102, "Dly 3 Tm Sync" }, { 135, "LFO 4 Freq Sync" },
        { 202, "rfu" }, { 205, "rfu" }, { 221, "Mod 16 Src" }, { 253, "Mod 16 Dest" },
        { 298, "Arp Clock Devide" }, { 301, "Lock Note Count" },
        { 306, "ArpNote 1" }, { 337, "ArpNote 32" }, { 338, "ArpVel 1" }, { 369, "ArpVel 32" },
        { 424, "Split Point" }, { 425, "A B Mode" }, { 600, "LPF 4 Pole" },
        { 1024, "Program No." }, { 1027, "Slider Press" }, { 1029, "SlidLatch 2" },
        { 24, "" }, { 64, "" }, { 422, "" }, { 511, "" }, { 576, "" },
    };

    for (const auto& [paramId, name] : names)
        EXPECT_EQ (t.getName (paramId), juce::String (name)) << "id " << paramId;

    struct Range { int paramId, min, max, type, section; };
    // Each row gives min, max, display type and section. For example, id 0 spans 0..120 with type
    // 13, the note-name type (C0 to C10).
    const Range ranges[] =
    {
        { 0, 0, 120, 13, 1 }, { 256, 30, 250, 6, 14 }, { 260, 0, 5, 180, 13 }, { 306, -1, 127, 0, 0 },
        { 370, 32, 120, 0, 0 }, { 423, 32, 120, 0, 0 }, { 425, 0, 2, 1, 15 }, { 1024, 0, 791, 0, 20 },
        { 1028, 0, 1, 0, 0 }, { 24, 0, 1, 0, 0 }, { 511, 0, 0, 0, 0 },
    };

    for (const auto& r : ranges)
    {
        SCOPED_TRACE ("id " + std::to_string (r.paramId));
        EXPECT_EQ (t.getMin (r.paramId), r.min);
        EXPECT_EQ (t.getMax (r.paramId), r.max);
        EXPECT_EQ (t.getDisplayType (r.paramId), r.type);
        EXPECT_EQ (t.getSection (r.paramId), r.section);
    }
}

TEST (ParameterDescriptorTable, LookupsOutsideAnArrayYieldZero)
{
    const auto& t = table();

    // Ids below 0 or at 1030 and above give 0 from every getter, including the host lookup that
    // returns 2000 for an unmapped id.
    for (int id : { -1, -1000, 1030, 5000 })
    {
        SCOPED_TRACE ("id " + std::to_string (id));
        EXPECT_EQ (t.getMin (id), 0);
        EXPECT_EQ (t.getMax (id), 0);
        EXPECT_EQ (t.getDisplayType (id), 0);
        EXPECT_EQ (t.getSection (id), 0);
        EXPECT_EQ (t.getHostIndexOfParam (id), 0);
        EXPECT_TRUE (t.getName (id).isEmpty());
    }

    for (int index : { -1, 624 })
        EXPECT_EQ (t.getParamOfHostIndex (index), 0);

    // 1029 is a valid id but lies past the 1024-entry NRPN arrays, so it also gives 0.
    for (int index : { -1, 1024, 1029 })
    {
        EXPECT_EQ (t.getNrpnOfParam (index), 0);
        EXPECT_EQ (t.getParamOfNrpn (index), 0);
    }
}

TEST (ParameterDescriptorTable, EveryHostParameterHasANameAndDistinctParamId)
{
    const auto& t = table();
    std::set<int> seen;

    for (int h = 0; h < ParameterDescriptorTable::numHostParameterIds; ++h)
    {
        const auto id = t.getParamOfHostIndex (h);
        // set::insert returns false for an id already seen, so a repeat fails at the host index
        // that repeats it.
        EXPECT_TRUE (seen.insert (id).second) << "host index " << h;
        EXPECT_TRUE (t.getName (id).isNotEmpty()) << "host index " << h;
    }
}

// The host shows value texts of every exposed parameter; a display type whose
// list is shorter than the parameter's range would show blanks.
TEST (ParameterDescriptorTable, EveryValueOfAnExposedParameterHasText)
{
    const auto& t = table();

    // Only the 310 layer-A host indices are walked; layer-B ids carry the same ranges and display
    // types.
    for (int h = 0; h < 310; ++h)
    {
        const auto id = t.getParamOfHostIndex (h);

        for (int v = t.getMin (id); v <= t.getMax (id); ++v)
            EXPECT_TRUE (ParDes::getValueText (t.getDisplayType (id), v).isNotEmpty())
                << "id " << id << " value " << v;
    }
}

TEST (ParameterDescriptorTable, BuildingTwiceGivesTheSameArrays)
{
    // buildNrpnMaps runs again after buildParameterTables, and both NRPN arrays must still match
    // the shared table, so rebuilding does not add entries or shift the maps.
    ParameterDescriptorTable t;
    t.buildParameterTables();
    t.buildNrpnMaps();

    EXPECT_EQ (t.getNrpnOfParamArray(), table().getNrpnOfParamArray());
    EXPECT_EQ (t.getParamOfNrpnArray(), table().getParamOfNrpnArray());
}
