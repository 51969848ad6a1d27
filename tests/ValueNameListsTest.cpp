#include "TestDataFile.h"

#include "synth/ParDes.h"

#include <gtest/gtest.h>

#include <map>

// Every name of every value-name list, transcribed by hand into tests/data, against
// the texts the host and the panels show; each list also ends where it should.
namespace
{
    struct NameList
    {
        std::string name;
        juce::String displayType;   // "-" for a list read by its own function
        std::vector<std::pair<int, juce::String>> entries;
    };

    std::vector<NameList> loadLists()
    {
        std::vector<NameList> lists;
        std::map<std::string, size_t> positions;

        for (const auto& row : readTestDataRows ("value-names.txt", 4))
        {
            if (row.size() != 4)
                continue;

            const auto name = row[0].toStdString();

            if (positions.count (name) == 0)
            {
                positions[name] = lists.size();
                lists.push_back ({ name, row[1], {} });
            }

            lists[positions[name]].entries.push_back ({ row[2].getIntValue(), unquoted (row[3]) });
        }

        return lists;
    }

    const std::vector<NameList>& lists()
    {
        static const auto loaded = loadLists();
        return loaded;
    }

    // The text of value v as the system shows it for that list.
    juce::String textOf (const NameList& list, int value)
    {
        if (list.name == "mod-source")       return ParDes::getModSourceName (value);
        if (list.name == "mod-destination")  return ParDes::getModDestinationName (value);
        if (list.name == "category")         return ParDes::getCategoryName (value);
        if (list.name == "note-letter")      return ParDes::getNoteName (value);
        return ParDes::getValueText (list.displayType.getIntValue(), value);
    }

    void PrintTo (const NameList& list, std::ostream* os) { *os << list.name; }

    struct ValueNameList : ::testing::TestWithParam<NameList> {};

    std::string listName (const ::testing::TestParamInfo<NameList>& info)
    {
        return juce::String (info.param.name).replace ("-", "_").toStdString();
    }
}

TEST (ValueNameLists, TheFixtureHoldsEveryList)
{
    EXPECT_EQ (lists().size(), 18u);
}

TEST_P (ValueNameList, EveryNameAndTheEnds)
{
    const auto& list = GetParam();
    ASSERT_FALSE (list.entries.empty());

    for (size_t i = 0; i < list.entries.size(); ++i)
    {
        const auto& [value, text] = list.entries[i];
        EXPECT_EQ (value, (int) i) << "values are listed in order from 0";

        // Note names carry the octave: the letters are those of octave 0.
        EXPECT_EQ (textOf (list, value), list.name == "note-letter" ? text + "0" : text) << "value " << value;
    }

    // Lists read through a display type show the same texts as their own functions.
    if (list.name == "mod-source" || list.name == "mod-destination")
        for (const auto& [value, text] : list.entries)
        {
            EXPECT_EQ (ParDes::getValueText (list.displayType.getIntValue(), value), text) << value;
        }

    if (list.name != "note-letter")
    {
        EXPECT_EQ (textOf (list, (int) list.entries.size()), juce::String()) << "one past the last name";
        EXPECT_EQ (textOf (list, -1), juce::String());
    }
}

INSTANTIATE_TEST_SUITE_P (List, ValueNameList, ::testing::ValuesIn (lists()), listName);
