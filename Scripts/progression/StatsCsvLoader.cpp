/*
 * Turns two comma-separated texts into the rank tables and rank-up prices held by a GameManager.
 * ParseCsvLines cuts a text into numbered lines, each a map from column name to cell, and the two
 * loaders pick their columns from those maps. Stat rows are gathered per rank and handed over
 * together at the end, while rank-up rows go straight in and are sorted afterwards. LoadAll
 * recalculates once both tables are in; a caller that runs one loader directly has to trigger that
 * itself.
 */
#include "Scripts/progression/StatsCsvLoader.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Math/Mathf.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/progression/RankStageTable.h"
#include "Scripts/progression/RankUpCost.h"

namespace game {
namespace {

// A fixed ASCII set, unlike std::isspace, which depends on the locale and must not be given a
// negative char such as a byte of Korean UTF-8 text.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Bytes outside A to Z pass through untouched, so the Korean stat names survive lower-casing.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerCopy(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = Lower(c);
    return out;
}

// The pointer refers into the row. Null means the line had no such column, which the loaders treat
// differently from an empty cell.
const std::string* Find(const CsvRow& row, std::string_view column) {
    auto it = row.find(column);
    return it == row.end() ? nullptr : &it->second;
}

// from_chars takes no leading '+'; the tables may carry one.
std::string_view StripPlus(std::string_view s) {
    // "+5" becomes "5", but "+-5" stays whole so that from_chars rejects it instead of reading -5.
    // A lone "+" becomes empty, which the callers refuse.
    if (!s.empty() && s.front() == '+' && (s.size() == 1 || s[1] != '-')) s.remove_prefix(1);
    return s;
}

// Capacity must not be passed: its stages are whole numbers in another list, and default would
// return the attack speed list for it.
std::vector<float>& FloatStages(RankStageTable& t, StatType stat) {
    switch (stat) {
        case StatType::Attack:
            return t.attackStages;
        case StatType::HP:
            return t.hpStages;
        case StatType::MoveSpeed:
            return t.moveStages;
        case StatType::Regen:
            return t.regenStages;
        case StatType::Crit:
            return t.critStages;
        default:
            return t.attackSpeedStages;
    }
}

struct StatName {
    const char* name;
    StatType stat;
};
// ParseStat lower-cases the cell before comparing, so a name added here needs its ASCII letters in
// lower case or it can never match.
const StatName kStatNames[] = {
    {"atk", StatType::Attack},          {"attack", StatType::Attack},
    {"공격", StatType::Attack},         {"hp", StatType::HP},
    {"health", StatType::HP},           {"체력", StatType::HP},
    {"cap", StatType::Capacity},        {"capacity", StatType::Capacity},
    {"가방", StatType::Capacity},       {"move", StatType::MoveSpeed},
    {"movespeed", StatType::MoveSpeed}, {"이속", StatType::MoveSpeed},
    {"regen", StatType::Regen},         {"heregen", StatType::Regen},
    {"회복", StatType::Regen},          {"crit", StatType::Crit},
    {"critrate", StatType::Crit},       {"치확", StatType::Crit},
    {"as", StatType::AttackSpeed},      {"attackspeed", StatType::AttackSpeed},
    {"공속", StatType::AttackSpeed},
};

template <class T>
void Place(std::vector<T>& list, int stage, T value) {
    if (stage < 1) return;  // no position 0 or below to write to
    // Rows may arrive in any stage order, and gaps hold 0 until filled: stage 3 on a list {5}
    // gives {5, 0, value}. A repeated stage overwrites the earlier value, so the last row wins.
    if (list.size() < static_cast<size_t>(stage)) list.resize(static_cast<size_t>(stage), T{});
    list[static_cast<size_t>(stage - 1)] = value;
}

// Rows of one table that could not be used as written: skipped, or read with a number as 0.
class BadRows {
public:
    void Skipped(const CsvLine& line) { Note(line, _skipped); }
    void Zeroed(const CsvLine& line) { Note(line, _zeroed); }

    // One warning line, only when there was something to report.
    void Report(std::string_view table) const {
        if (_skipped + _zeroed == 0) return;
        eng::Log::Warning(
            fmt::format("[StatsCsvLoader] {} 에서 잘못된 행 {}개 (건너뜀 {}, 숫자를 0으로 읽음 {}). 첫 "
                        "번째는 {}번째 줄: {}",
                        table, _skipped + _zeroed, _skipped, _zeroed, _firstLine, _firstText));
    }

private:
    void Note(const CsvLine& line, int& count) {
        ++count;
        // Line numbers start at 1, so 0 means no bad line has been noted yet.
        if (_firstLine != 0) return;
        _firstLine = line.number;
        // A garbled table can hold one enormous line; the start of it is enough to find it.
        constexpr size_t kShown = 80;
        _firstText = line.text.substr(0, kShown);
        // The cut is by bytes and may split a UTF-8 character. Trailing continuation bytes go
        // first, then the lead byte before them: if a three-byte character starts at byte 79,
        // bytes 80 and 79 are dropped and 78 remain.
        if (line.text.size() > kShown) {
            while (!_firstText.empty() && (static_cast<unsigned char>(_firstText.back()) & 0xC0) == 0x80)
                _firstText.pop_back();
            if (!_firstText.empty() && (static_cast<unsigned char>(_firstText.back()) & 0x80) != 0)
                _firstText.pop_back();
            _firstText += "…";
        }
    }

    int _skipped = 0;
    int _zeroed = 0;
    int _firstLine = 0;
    std::string _firstText;
};

// A cell that holds text but no number of the wanted kind (an empty cell is a plain 0).
bool Unreadable(const std::string* cell, bool integer) {
    // A missing column or blank cell is not reported. In an integer column "1.5" counts as
    // unreadable.
    if (cell == nullptr || Trim(*cell).empty()) return false;
    int i = 0;
    float f = 0.0f;
    return integer ? !StatsCsvLoader::TryParseInt(*cell, i) : !StatsCsvLoader::TryParseFloat(*cell, f);
}

}  // namespace

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

void StatsCsvLoader::Start() {
    if (autoLoadOnStart) LoadAll();
}

void StatsCsvLoader::LoadAll() {
    GameManager* target = targetGameManager.get();
    if (target == nullptr) {
        eng::Log::Error("[StatsCsvLoader] targetGameManager 가 비었습니다.");
        return;
    }
    // An empty text skips its loader and with it the clearing step, so the target keeps the ranks
    // it had.
    if (!statsCsv.empty())
        LoadStatsCsv(statsCsv, *target);
    else
        eng::Log::Warning("[StatsCsvLoader] statsCsv 가 비었습니다. 스탯 테이블은 건너뜁니다.");
    if (!rankUpCsv.empty())
        LoadRankUpCsv(rankUpCsv, *target);
    else
        eng::Log::Warning("[StatsCsvLoader] rankUpCsv 가 비었습니다. 랭크업 비용은 건너뜁니다.");
    target->RecalculateForExternalChange();
    eng::Log::Info("[StatsCsvLoader] CSV 로드 완료.");
}

void StatsCsvLoader::LoadStatsCsv(const std::string& text, GameManager& target) {
    // Clearing comes before any row is read, so a text with only a header leaves no ranks. With
    // clearing off, new tables are appended and not merged by rank.
    if (clearExistingBeforeLoad) target.ranks.clear();
    std::map<int, RankStageTable> byRank;
    BadRows bad;
    for (const CsvLine& line : ParseCsvLines(text)) {
        const CsvRow& row = line.row;
        const std::string* rankCell = Find(row, "rank");
        const std::string* statCell = Find(row, "stat");
        const std::string* stageCell = Find(row, "stage");
        const std::string* valueCell = Find(row, "value");
        int rank = 0, stage = 0;
        // A stage beyond any real table would only make the lists huge, and a rank beyond the highest a
        // save may hold could never be reached: bad rows like any other.
        if (!rankCell || !statCell || !stageCell || !valueCell || !TryParseInt(*rankCell, rank) ||
            !TryParseInt(*stageCell, stage) || rank < 1 || stage < 1 || rank > GameManager::MAX_RANK ||
            stage > RankStageTable::MAX_STAGE) {
            // Under the header rank,stat,stage,value a line "1,atk,1" has no value cell and is
            // skipped, whereas "1,atk,1," has an empty one and is accepted as 0.
            bad.Skipped(line);
            continue;
        }
        const std::string* meatCell = Find(row, "meat");
        const std::string* gemCell = Find(row, "gem");
        const float value = ParseFloat(valueCell);
        const int meat = ParseInt(meatCell);
        const int gem = ParseInt(gemCell);

        // The table exists once its rank is seen, even if every row of it names an unknown stat.
        RankStageTable& table = byRank.try_emplace(rank).first->second;
        table.rank = rank;
        const std::optional<StatType> stat = ParseStat(*statCell);
        if (!stat) {
            bad.Skipped(line);
            continue;
        }
        // Counted once however many of the three cells are unreadable, and the row is still used.
        // Testing after the stat check keeps a row from being both skipped and zeroed.
        if (Unreadable(valueCell, false) || Unreadable(meatCell, true) || Unreadable(gemCell, true))
            bad.Zeroed(line);

        // Capacity is parsed as a float like the others but stored whole: 12.6 becomes 13.
        if (*stat == StatType::Capacity)
            SetStageInt(table.capacityStages, stage, eng::Mathf::RoundToInt(value));
        else
            SetStage(FloatStages(table, *stat), stage, value);
        // Costs is null only outside the enumeration, and ParseStat yields nothing but
        // enumerators.
        StageCost& costs = *table.Costs(*stat);
        // Each accepted row places its value and both prices at the same stage, so the three lists
        // of a stat keep equal lengths and share one index.
        SetStageInt(costs.meatCosts, stage, meat);
        SetStageInt(costs.gemCosts, stage, gem);
        if (logVerbose)
            eng::Log::Info(fmt::format("[StatsCsvLoader] rank{} {} stage{} = {} (meat:{}, gem:{})", rank,
                                       StatTypeName(*stat), stage, value, meat, gem));
    }
    // The map iterates by ascending rank, so the tables arrive in that order whatever the row
    // order in the text.
    for (auto& [rank, table] : byRank)
        target.ranks.push_back(std::move(table));
    bad.Report("statsCsv");
}

void StatsCsvLoader::LoadRankUpCsv(const std::string& text, GameManager& target) {
    if (clearExistingBeforeLoad) target.rankUpCosts.clear();
    BadRows bad;
    for (const CsvLine& line : ParseCsvLines(text)) {
        const CsvRow& row = line.row;
        const std::string* fromCell = Find(row, "from_rank");
        // Only a missing from_rank cell drops the row. A blank or unreadable one reads as 0 and is
        // raised to 1 below, so the row then prices leaving rank 1.
        if (!fromCell) {
            bad.Skipped(line);
            continue;
        }
        const std::string* meatCell = Find(row, "meat");
        const std::string* gemCell = Find(row, "gem");
        if (Unreadable(fromCell, true) || Unreadable(meatCell, true) || Unreadable(gemCell, true))
            bad.Zeroed(line);
        const int from = ParseInt(fromCell);
        const int meat = ParseInt(meatCell);
        const int gem = ParseInt(gemCell);
        // from_rank 0, meat -5, gem 20 is stored as 1, 0, 20, while the verbose line shows the
        // numbers as read. With clearing off, entries already present stay ahead of new ones of
        // equal rank.
        target.rankUpCosts.push_back(RankUpCost{std::max(1, from), std::max(0, meat), std::max(0, gem)});
        if (logVerbose)
            eng::Log::Info(fmt::format("[StatsCsvLoader] RankUp from {} → meat:{}, gem:{}", from, meat, gem));
    }
    // Equal ranks keep file order: the first match is the one that counts.
    std::stable_sort(target.rankUpCosts.begin(), target.rankUpCosts.end(),
                     [](const RankUpCost& a, const RankUpCost& b) { return a.fromRank < b.fromRank; });
    bad.Report("rankUpCsv");
}

std::vector<CsvRow> StatsCsvLoader::ParseCsv(std::string_view text) {
    std::vector<CsvRow> rows;
    for (CsvLine& line : ParseCsvLines(text))
        rows.push_back(std::move(line.row));
    return rows;
}

std::vector<CsvLine> StatsCsvLoader::ParseCsvLines(std::string_view text) {
    std::vector<CsvLine> lines;
    std::vector<std::string> header;
    bool haveHeader = false;
    size_t pos = 0;
    int number = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(pos, end - pos);
        ++number;
        // CR LF ends one line; every other CR or LF ends one too, so blank lines still count.
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (piece.empty()) continue;
        if (!haveHeader) {
            // The first non-empty line is the header, whatever it holds.
            haveHeader = true;
            for (const std::string& cell : SplitRow(piece))
                header.emplace_back(Trim(cell));
            continue;
        }
        const std::string_view trimmed = Trim(piece);
        if (trimmed.empty() || trimmed.front() == '#') continue;
        const std::vector<std::string> cells = SplitRow(trimmed);
        CsvLine line;
        line.number = number;
        line.text = std::string(trimmed);
        // Cells beyond the header are dropped, and columns the line doesn't reach are left out of
        // the map. When a header name occurs twice, the later cell replaces the earlier.
        const size_t n = std::min(cells.size(), header.size());
        for (size_t i = 0; i < n; ++i)
            line.row.insert_or_assign(header[i], std::string(Trim(cells[i])));
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> StatsCsvLoader::SplitRow(std::string_view line) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        // "a,,b," yields "a", "", "b", "": after the last comma start equals the line's size,
        // where substr still gives an empty view.
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            cells.emplace_back(line.substr(start));
            return cells;
        }
        cells.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

std::optional<StatType> StatsCsvLoader::ParseStat(std::string_view text) {
    const std::string name = LowerCopy(Trim(text));
    for (const StatName& entry : kStatNames)
        if (name == entry.name) return entry.stat;
    return std::nullopt;
}

bool StatsCsvLoader::TryParseInt(std::string_view text, int& out) {
    const std::string_view s = StripPlus(Trim(text));
    if (s.empty()) return false;
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it can't use, so the end check is what refuses
    // "12abc" and "1.0". A number beyond int, such as 3000000000, fails through ec. out is written
    // only on success.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = value;
    return true;
}

bool StatsCsvLoader::TryParseFloat(std::string_view text, float& out) {
    const std::string_view s = StripPlus(Trim(text));
    if (s.empty()) return false;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // "inf" and "nan" are refused: no stat or price means either.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

int StatsCsvLoader::ParseInt(std::string_view text) {
    int value = 0;
    return TryParseInt(text, value) ? value : 0;
}

int StatsCsvLoader::ParseInt(const std::string* text) {
    return text ? ParseInt(std::string_view(*text)) : 0;
}

float StatsCsvLoader::ParseFloat(std::string_view text) {
    float value = 0.0f;
    return TryParseFloat(text, value) ? value : 0.0f;
}

float StatsCsvLoader::ParseFloat(const std::string* text) {
    return text ? ParseFloat(std::string_view(*text)) : 0.0f;
}

void StatsCsvLoader::SetStage(std::vector<float>& list, int stage, float value) {
    Place(list, stage, value);
}

void StatsCsvLoader::SetStage(std::vector<int>& list, int stage, int value) {
    Place(list, stage, value);
}

void StatsCsvLoader::SetStageInt(std::vector<int>& list, int stage, int value) {
    Place(list, stage, value);
}

void StatsCsvLoader::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("targetGameManager", targetGameManager);
}

}  // namespace game
