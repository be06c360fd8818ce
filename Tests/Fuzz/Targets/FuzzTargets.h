#pragma once
// The fuzz targets: each takes one input of any bytes and stops the process (through the sanitizers or
// a failed check) when the game mishandles it. scripts/fuzz drives them with libFuzzer; the corpus
// replay test runs every saved input through the same functions, so a fixed crash stays fixed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

using TargetFn = int (*)(const uint8_t* data, size_t size);

int StatTable(const uint8_t* data, size_t size);    // Data/stats.csv, then every stage bought
int RankUpTable(const uint8_t* data, size_t size);  // Data/rankup.csv, then every rank bought
int LevelJson(const uint8_t* data, size_t size);    // Data/level.json
int TextTable(const uint8_t* data, size_t size);    // Data/texts.json, every text filled in
int Records(const uint8_t* data, size_t size);      // every stored record, read by the whole level
int StoreFile(const uint8_t* data, size_t size);    // the save file itself

struct Target {
    const char* name;  // also the corpus folder's name under Tests/Fuzz/Corpus
    TargetFn run;
};

inline constexpr Target kTargets[] = {
    {"stat_table", StatTable}, {"rankup_table", RankUpTable}, {"level_json", LevelJson},
    {"records", Records},      {"store_file", StoreFile},     {"text_table", TextTable},
};

// Stops the process with the broken promise named: a fault the sanitizers cannot see.
void Check(bool holds, const char* promise);

// The input as text, and the log kept quiet (the targets run millions of times).
std::string_view Text(const uint8_t* data, size_t size);

}  // namespace fuzz
