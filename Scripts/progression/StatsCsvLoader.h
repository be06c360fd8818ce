#pragma once
// Reads the designers' stat table and rank-up table (comma-separated text with a header line) into
// the progression's `ranks` and `rankUpCosts`, then asks it to repair and recompute.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Scripts/common/StatType.h"

namespace eng {
class ReferenceVisitor;
}

namespace game {

class GameManager;

// Column names compare without regard to ASCII letter case.
struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// One data line: column name -> trimmed cell text, only for columns present in both header and line.
using CsvRow = std::map<std::string, std::string, CaseInsensitiveLess>;

// A data line with where it stands in the text (1-based line number, CR LF counting as one line end)
// and its trimmed text, for messages about rows that could not be used.
struct CsvLine {
    int number = 0;
    std::string text;
    CsvRow row;
};

class StatsCsvLoader : public eng::Behaviour {
public:
    // The table texts; empty means no table. The level fills them from Data/stats.csv and
    // Data/rankup.csv (TextFile::Read).
    std::string statsCsv;
    std::string rankUpCsv;
    eng::Ref<GameManager> targetGameManager;
    bool autoLoadOnStart = false;
    bool clearExistingBeforeLoad = true;
    bool logVerbose = true;  // one line per accepted row

    // Loads both tables into targetGameManager and recomputes. The only entry point.
    void LoadAll();
    // Each logs one warning line when rows were skipped or numbers in them read as 0: how many, and
    // the first such line with its number.
    void LoadStatsCsv(const std::string& text, GameManager& target);
    void LoadRankUpCsv(const std::string& text, GameManager& target);

    // Lines cut at CR and LF, the first non-empty one the header, "#" lines and blank lines skipped.
    static std::vector<CsvRow> ParseCsv(std::string_view text);
    // ParseCsv with each row's line number and text.
    static std::vector<CsvLine> ParseCsvLines(std::string_view text);
    // Cells cut at every comma (no quoting), empty cells kept, not trimmed.
    static std::vector<std::string> SplitRow(std::string_view line);
    // Trimmed, lower-cased and matched against the accepted names; nullopt when none matches.
    static std::optional<StatType> ParseStat(std::string_view text);
    // Lenient numbers: absent, blank or unparsable text reads 0.
    static int ParseInt(const std::string* text);
    static int ParseInt(std::string_view text);
    static float ParseFloat(const std::string* text);
    static float ParseFloat(std::string_view text);
    // Strict forms: false when the text is not a number of that kind.
    static bool TryParseInt(std::string_view text, int& out);
    static bool TryParseFloat(std::string_view text, float& out);
    // Place value at position stage-1, first appending zeros while the list is shorter than stage.
    static void SetStage(std::vector<float>& list, int stage, float value);
    static void SetStage(std::vector<int>& list, int stage, int value);
    static void SetStageInt(std::vector<int>& list, int stage, int value);

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Start() override;  // LoadAll when autoLoadOnStart
};

}  // namespace game
