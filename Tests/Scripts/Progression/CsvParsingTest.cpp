// The text rules shared by both tables: lines, header, comments, cells and numbers.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scripts/progression/StatsCsvLoader.h"

namespace {

using game::StatsCsvLoader;
using game::StatType;
using Rows = std::vector<std::map<std::string, std::string>>;

// Copies each row into an ordinary map, which compares with the expected rows and tells upper from
// lower case. If a row held both "v" and "V", both would show up here, so the duplicate-column
// case proves that the parser has merged them.
Rows Plain(const std::vector<game::CsvRow>& rows) {
    Rows out;
    for (const auto& row : rows)
        out.emplace_back(row.begin(), row.end());
    return out;
}

// The name becomes part of the test's name, so it must be unique and contain only letters and
// digits.
struct CsvCase {
    const char* name;
    std::string text;
    Rows expected;
};

// The header is the first line that isn't blank, even if it starts with a hash; only later hash
// lines are comments. Cells are matched to columns by position: for "a,b,c" the line ",,x" gives
// two empty cells and "x", while the line "1" gives only a, with b and c absent and not empty.
// Quotes don't protect a comma, so "1,5" in quotes becomes two cells.
const CsvCase kCsvCases[] = {
    {"Empty", "", {}},
    {"OnlyLineBreaks", "\r\n\n\r", {}},
    {"HeaderOnly", "rank,stat\n", {}},
    {"LfCrLfAndCrEndings",
     "a,b\n1,2\r\n3,4\r5,6",
     {{{"a", "1"}, {"b", "2"}}, {{"a", "3"}, {"b", "4"}}, {{"a", "5"}, {"b", "6"}}}},
    {"BlankAndWhiteLinesVanish", "a\n\n   \n\t\n1\n", {{{"a", "1"}}}},
    {"HashLineFirstIsTheHeader", "# a, b \n1,2\n", {{{"# a", "1"}, {"b", "2"}}}},
    {"HashLinesLaterAreComments", "a,b\n  # 1,2\n#x\n3,4\n", {{{"a", "3"}, {"b", "4"}}}},
    {"LeadingBlankLinesBeforeHeader", "\n\n a , b \n1,2\n", {{{"a", "1"}, {"b", "2"}}}},
    {"CellsTrimmed", "a,b\n  1 ,\t2  \n", {{{"a", "1"}, {"b", "2"}}}},
    {"EmptyCellsKept", "a,b,c\n,,x\n", {{{"a", ""}, {"b", ""}, {"c", "x"}}}},
    {"QuotesAreOrdinaryAndCutAtCommas", "a,b,c\n\"1,5\",2\n", {{{"a", "\"1"}, {"b", "5\""}, {"c", "2"}}}},
    {"SurplusCellsIgnored", "a\n1,2,3\n", {{{"a", "1"}}}},
    {"MissingTrailingCellsAbsent", "a,b,c\n1\n", {{{"a", "1"}}}},
    {"LaterDuplicateColumnWins", "v,V\n1,2\n", {{{"v", "2"}}}},
    {"CommaOnlyLineGivesEmptyCells", "a,b\n,\n", {{{"a", ""}, {"b", ""}}}},
};

class ParseCsvCases : public testing::TestWithParam<CsvCase> {};

TEST_P(ParseCsvCases, GivesRows) {
    EXPECT_EQ(Plain(StatsCsvLoader::ParseCsv(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Csv, ParseCsvCases, testing::ValuesIn(kCsvCases),
                         [](const testing::TestParamInfo<CsvCase>& param) {
                             // Shows the case's name in the test report instead of a bare index.
                             return std::string(param.param.name);
                         });

// Lookup ignores case in both directions: "rank" finds the column written RANK, and "STAT" the one
// written Stat.
TEST(ParseCsv, ColumnNamesMatchWithoutLetterCase) {
    const auto rows = StatsCsvLoader::ParseCsv("RANK,Stat\n1,atk\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("rank"), "1");
    EXPECT_EQ(rows[0].at("STAT"), "atk");
}

// There is always one cell more than there are commas, so an empty row gives one empty cell and a
// trailing comma adds another. Spaces are kept here; the trimming seen in the ParseCsv cases is a
// separate step.
TEST(SplitRow, CutsAtEveryCommaKeepingEmptyCells) {
    EXPECT_EQ(StatsCsvLoader::SplitRow(""), (std::vector<std::string>{""}));
    EXPECT_EQ(StatsCsvLoader::SplitRow(" a,,b ,"), (std::vector<std::string>{" a", "", "b ", ""}));
}

TEST(ParseNumbers, LenientRules) {
    struct IntCase {
        const char* text;
        int value;
        bool strict;
    };
    // Strict tells a real zero from a failure: "0" and "x" both give the value 0, but only "0" is
    // accepted. Outer spaces and one leading sign are fine, while a fraction, an exponent,
    // trailing letters or a number too large for int reject the whole text.
    const IntCase ints[] = {
        {"12", 12, true},  {"  -7 ", -7, true},       {"+3", 3, true}, {"", 0, false},   {"   ", 0, false},
        {"1.0", 0, false}, {"1e2", 0, false},         {"x", 0, false}, {"2x", 0, false}, {"- 1", 0, false},
        {"+-1", 0, false}, {"99999999999", 0, false}, {"0", 0, true}};
    for (const IntCase& c : ints) {
        int out = -123;
        EXPECT_EQ(StatsCsvLoader::TryParseInt(c.text, out), c.strict) << c.text;
        EXPECT_EQ(StatsCsvLoader::ParseInt(std::string_view(c.text)), c.value) << c.text;
    }
    // A null pointer is valid input and counts as zero. The loop above builds a string_view
    // explicitly, which must not be made from null.
    EXPECT_EQ(StatsCsvLoader::ParseInt(nullptr), 0);

    struct FloatCase {
        const char* text;
        float value;
    };
    // Unlike the integers, floats may have an exponent or lack the leading digit. A text that is
    // only partly a number gives 0 and not its readable start, so "1.5x" is not 1.5. Infinity and
    // NaN also become 0, which keeps them out of the stats.
    const FloatCase floats[] = {{"2.5", 2.5f}, {" -1.5 ", -1.5f}, {"+0.25", 0.25f}, {"1e2", 100.0f},
                                {".5", 0.5f},  {"3", 3.0f},       {"", 0.0f},       {"1,5", 0.0f},
                                {"abc", 0.0f}, {"inf", 0.0f},     {"nan", 0.0f},    {"1.5x", 0.0f}};
    for (const FloatCase& c : floats)
        EXPECT_FLOAT_EQ(StatsCsvLoader::ParseFloat(std::string_view(c.text)), c.value) << c.text;
    EXPECT_FLOAT_EQ(StatsCsvLoader::ParseFloat(nullptr), 0.0f);
}

TEST(ParseStat, AcceptsEachNameInAnyCaseAndNothingElse) {
    const std::pair<const char*, StatType> accepted[] = {
        {"atk", StatType::Attack},
        {" ATK ", StatType::Attack},
        {"Attack", StatType::Attack},
        {"공격", StatType::Attack},
        {"hp", StatType::HP},
        {"Health", StatType::HP},
        {"체력", StatType::HP},
        {"cap", StatType::Capacity},
        {"CAPACITY", StatType::Capacity},
        {"가방", StatType::Capacity},
        {"move", StatType::MoveSpeed},
        {"MoveSpeed", StatType::MoveSpeed},
        {"이속", StatType::MoveSpeed},
        {"regen", StatType::Regen},
        {"HeRegen", StatType::Regen},
        {"회복", StatType::Regen},
        {"crit", StatType::Crit},
        {"CritRate", StatType::Crit},
        {"치확", StatType::Crit},
        {"as", StatType::AttackSpeed},
        {"AttackSpeed", StatType::AttackSpeed},
        {"공속", StatType::AttackSpeed},
    };
    for (const auto& [text, stat] : accepted)
        EXPECT_EQ(StatsCsvLoader::ParseStat(text), stat) << text;
    // No match gives an empty optional and not a default stat, so the caller can tell an unknown
    // name. Names must match as a whole: "attacks" and "speed" resemble accepted ones but fail,
    // and "0" isn't taken as an enum value.
    for (const char* text : {"attack_speed", "", "   ", "attacks", "speed", "0"})
        EXPECT_EQ(StatsCsvLoader::ParseStat(text), std::nullopt) << text;
}

TEST(SetStage, GrowsWithZerosAndOverwrites) {
    std::vector<float> floats;
    // Stages count from 1, so stage 3 is written to index 2 and the two missing stages before it
    // are filled with zeros.
    StatsCsvLoader::SetStage(floats, 3, 7.5f);
    EXPECT_EQ(floats, (std::vector<float>{0.0f, 0.0f, 7.5f}));
    StatsCsvLoader::SetStage(floats, 1, 1.0f);
    EXPECT_EQ(floats, (std::vector<float>{1.0f, 0.0f, 7.5f}));

    std::vector<int> ints{4};
    // Grows {4} to {4, 9}. The next call then overwrites stage 1 and leaves the length alone,
    // giving {5, 9}.
    StatsCsvLoader::SetStageInt(ints, 2, 9);
    StatsCsvLoader::SetStage(ints, 1, 5);
    EXPECT_EQ(ints, (std::vector<int>{5, 9}));
}

}  // namespace
