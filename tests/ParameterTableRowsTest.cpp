/*
 * Reads a hand-written table from tests/data/parameter-table.txt, one row per family of ids, and
 * checks every id of every family in the built ParameterDescriptorTable in both layers.
 * loadFamilies parses each row into a Family, using expandNames to turn the name column into one
 * name per id. families() caches that list, which feeds the coverage tests and instantiates one
 * parameterised test per row, named from the row's id label.
 */
#include "TestDataFile.h"

#include "synth/ParameterDescriptorTable.h"

#include <gtest/gtest.h>

// Every row of the parameter table, transcribed by hand into tests/data, against the
// table the model builds: a wrong NRPN, range, type, section, name or host index in
// any member of any family fails that family's test.
namespace
{
    // Marks an empty family column; it is also the -1 the NRPN lookups return for an unmapped id
    // or number.
    constexpr int none = -1;

    // Members of a family share range, type and section and differ only in name, NRPN and host
    // index. The NRPN grows by nrpnStep per member and the host index by one.
    struct Family
    {
        juce::String label;
        int firstId = 0, lastId = 0;
        std::vector<juce::String> names;
        int min = 0, max = 0, type = 0, section = 0;
        bool hasNrpnEntry = true;   // the global ids have no NRPN entry at all
        int firstNrpn = none, nrpnStep = 0;
        int firstHost = none;

        int size() const { return lastId - firstId + 1; }
        // With no step in the row, nrpnStep stays 0 and every member gets firstNrpn.
        int nrpnOf (int k) const { return firstNrpn == none ? none : firstNrpn + k * nrpnStep; }
        int hostOf (int k) const { return firstHost == none ? none : firstHost + k; }
    };

    // The names of a family differ only in one number, counting up from the first name's.
    std::vector<juce::String> expandNames (const juce::String& field, int count)
    {
        std::vector<juce::String> names;

        // Name forms are tried in order: "(no name)" gives count empty names, a quoted name before
        // "(each)" is repeated, a stem before "followed by N" gets N, N+1 and so on, a lone quoted
        // name is returned once, and "first" to "last" counts up from the first name.
        if (field == "(no name)")
            return std::vector<juce::String> ((size_t) count);

        if (field.endsWith ("(each)"))
            return std::vector<juce::String> ((size_t) count, unquoted (field.upToLastOccurrenceOf ("(each)", false, false)));

        if (field.contains ("followed by"))
        {
            const auto stem = unquoted (field.upToFirstOccurrenceOf ("followed by", false, false));
            const auto first = field.fromFirstOccurrenceOf ("followed by", false, false).trim().getIntValue();

            for (int k = 0; k < count; ++k)
                names.push_back (stem + juce::String (first + k));

            return names;
        }

        // One name is returned even for a multi-member family; the size check in the coverage test
        // then fails for that row.
        if (! field.contains ("\" to \""))
            return { unquoted (field) };

        const auto firstName = unquoted (field.upToFirstOccurrenceOf (" to ", false, false));
        const auto lastName = unquoted (field.fromFirstOccurrenceOf (" to ", false, false));

        // The first digit run where the two names differ is the counting number.
        int a = 0, b = 0;

        // a and b walk both names in step and jump equal digit runs together. For "ArpNote 1" to
        // "ArpNote 32" they meet the runs "1" and "32", which differ, so the names become "ArpNote
        // " + 1, 2 and so on up to count.
        while (a < firstName.length() && b < lastName.length())
        {
            if (juce::CharacterFunctions::isDigit (firstName[a]) && juce::CharacterFunctions::isDigit (lastName[b]))
            {
                int endA = a, endB = b;
                while (endA < firstName.length() && juce::CharacterFunctions::isDigit (firstName[endA])) ++endA;
                while (endB < lastName.length() && juce::CharacterFunctions::isDigit (lastName[endB])) ++endB;

                if (firstName.substring (a, endA) != lastName.substring (b, endB))
                {
                    const auto prefix = firstName.substring (0, a);
                    const auto suffix = firstName.substring (endA);
                    const auto start = firstName.substring (a, endA).getIntValue();

                    for (int k = 0; k < count; ++k)
                        names.push_back (prefix + juce::String (start + k) + suffix);

                    return names;
                }

                a = endA;
                b = endB;
                continue;
            }

            ++a;
            ++b;
        }

        // Reached only when no digit run differs; the empty list then fails the size check in the
        // coverage test.
        return names;
    }

    std::vector<Family> loadFamilies()
    {
        std::vector<Family> families;

        for (const auto& row : readTestDataRows ("parameter-table.txt", 8))
        {
            // Rows that do not split into exactly eight fields are skipped instead of failing the
            // load.
            if (row.size() != 8)
                continue;

            Family f;
            f.label = row[0];
            // The label is "first-last" or a single id; "306-337" gives firstId 306 and lastId
            // 337.
            f.firstId = row[0].upToFirstOccurrenceOf ("-", false, false).getIntValue();
            f.lastId = row[0].contains ("-") ? row[0].fromFirstOccurrenceOf ("-", false, false).getIntValue() : f.firstId;
            f.names = expandNames (row[1], f.size());
            f.min = row[2].getIntValue();
            f.max = row[3].getIntValue();
            f.type = row[4].getIntValue();
            f.section = row[5].getIntValue();

            const auto& nrpn = row[6];

            // The NRPN column is "(no entry)" (no NRPN checks), "none" (members expect -1), or a
            // first number with an optional "step N".
            if (nrpn == "(no entry)")
                f.hasNrpnEntry = false;
            else if (nrpn != "none")
                f.firstNrpn = nrpn.getIntValue();

            f.nrpnStep = nrpn.contains ("step") ? nrpn.fromFirstOccurrenceOf ("step", false, false).trim().getIntValue() : 0;

            // Only the start of a host range is read; members take consecutive indices from it.
            if (row[7] != "none")
                f.firstHost = row[7].upToFirstOccurrenceOf ("-", false, false).getIntValue();

            families.push_back (f);
        }

        return families;
    }

    const std::vector<Family>& families()
    {
        // Loaded once: INSTANTIATE_TEST_SUITE_P already reads families() while tests are
        // registered, before any test runs.
        static const auto loaded = loadFamilies();
        return loaded;
    }

    const ParameterDescriptorTable& table()
    {
        static const ParameterDescriptorTable built = []
        {
            ParameterDescriptorTable t;
            t.buildParameterTables();
            return t;
        }();

        return built;
    }

    // Lets gtest print a failing parameter as its id label instead of raw bytes.
    void PrintTo (const Family& f, std::ostream* os) { *os << "ids " << f.label; }

    struct ParameterTableRow : ::testing::TestWithParam<Family> {};

    // Test names must be identifiers, so the dash becomes "To"; "306-337" gives "Ids306To337".
    std::string rowName (const ::testing::TestParamInfo<Family>& info)
    {
        return "Ids" + info.param.label.replace ("-", "To").toStdString();
    }
}

TEST (ParameterTableRows, TheFixtureCoversEveryIdOnceInOrder)
{
    ASSERT_FALSE (families().empty());
    int next = 0;

    for (const auto& f : families())
    {
        // Ids 512..1023 are layer-B copies with no rows of their own, so the row after 511 must
        // start at 1024.
        if (next == 512)
            next = 1024;

        EXPECT_EQ (f.firstId, next) << f.label;
        EXPECT_EQ ((int) f.names.size(), f.size()) << f.label;
        next = f.lastId + 1;
    }

    EXPECT_EQ (next, 1030);
}

TEST (ParameterTableRows, NrpnNumbersOutsideTheTableNameNoParameter)
{
    // Marks each NRPN a row names together with its layer-B number 512 higher; any number left
    // unmarked must map to no id.
    std::vector<bool> named (1024, false);

    for (const auto& f : families())
        for (int k = 0; k < f.size(); ++k)
            if (f.hasNrpnEntry && f.nrpnOf (k) != none)
                named[(size_t) f.nrpnOf (k)] = named[(size_t) f.nrpnOf (k) + 512] = true;

    for (int nrpn = 0; nrpn < 1024; ++nrpn)
        if (! named[(size_t) nrpn])
        {
            EXPECT_EQ (table().getParamOfNrpn (nrpn), none) << nrpn;
        }
}

TEST_P (ParameterTableRow, EveryMemberInBothLayers)
{
    const auto& f = GetParam();
    const auto& t = table();

    for (int k = 0; k < f.size(); ++k)
    {
        const auto id = f.firstId + k;
        SCOPED_TRACE ("id " + std::to_string (id));

        EXPECT_EQ (t.getName (id), f.names[(size_t) k]);
        EXPECT_EQ (t.getMin (id), f.min);
        EXPECT_EQ (t.getMax (id), f.max);
        EXPECT_EQ (t.getDisplayType (id), f.type);
        EXPECT_EQ (t.getSection (id), f.section);

        const auto host = f.hostOf (k);
        EXPECT_EQ (t.getHostIndexOfParam (id), host == none ? ParameterDescriptorTable::noHostParameter : host);

        if (host != none)
        {
            EXPECT_EQ (t.getParamOfHostIndex (host), id);
        }

        if (! f.hasNrpnEntry)
            continue;

        // Two ids that share one NRPN ("(each)") are reached from it by the last of them.
        const auto nrpn = f.nrpnOf (k);
        // A family shares one NRPN when it has a first number, no step and more than one member.
        const auto sharedNrpn = f.firstNrpn != none && f.nrpnStep == 0 && f.size() > 1;
        EXPECT_EQ (t.getNrpnOfParam (id), nrpn);

        if (nrpn != none)
        {
            EXPECT_EQ (t.getParamOfNrpn (nrpn), sharedNrpn ? f.lastId : id);
        }

        // The layer-B copy.
        const auto idB = id + 512;
        SCOPED_TRACE ("layer-B id " + std::to_string (idB));
        EXPECT_EQ (t.getName (idB), f.names[(size_t) k]);
        EXPECT_EQ (t.getMin (idB), f.min);
        EXPECT_EQ (t.getMax (idB), f.max);
        EXPECT_EQ (t.getDisplayType (idB), f.type);
        EXPECT_EQ (t.getSection (idB), f.section);
        EXPECT_EQ (t.getNrpnOfParam (idB), nrpn == none ? none : nrpn + 512);

        if (nrpn != none)
        {
            EXPECT_EQ (t.getParamOfNrpn (nrpn + 512), (sharedNrpn ? f.lastId : id) + 512);
        }

        // 424 and 425 have host indices in layer A only. Their layer-B ids, like those with no
        // host index, expect noLayerBHostParameter; other layer-B host indices are the layer-A
        // index plus 310.
        const auto singleLayer = id == 424 || id == 425;
        const auto hostB = (host == none || singleLayer) ? ParameterDescriptorTable::noLayerBHostParameter : host + 310;
        EXPECT_EQ (t.getHostIndexOfParam (idB), hostB);

        // The reverse lookup is skipped for layer-B ids without a host index.
        if (hostB < ParameterDescriptorTable::noHostParameter)
        {
            EXPECT_EQ (t.getParamOfHostIndex (hostB), idB);
        }
    }
}

// One test per loaded row, named by rowName.
INSTANTIATE_TEST_SUITE_P (Family, ParameterTableRow, ::testing::ValuesIn (families()), rowName);
