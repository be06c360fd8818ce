// Loading the shipped stat and rank-up tables and recomputing the effective stats: this runs before
// the first frame, so it must stay well under a frame (target at most 2 ms).
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Scripts/common/TextFile.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/progression/StatsCsvLoader.h"

namespace {

std::string DataFile(const char* name) {
    if (const char* root = std::getenv("WC_SOURCE_DIR")) return std::string(root) + "/Data/" + name;
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "Data" / name).string();
}

struct TablesScene {
    eng::Scene scene;
    game::GameManager* gm = nullptr;
    game::StatsCsvLoader* loader = nullptr;
    TablesScene(bool readFiles, bool verbose) {
        scene.Load([&](eng::Scene& s) {
            gm = &s.CreateGameObject("GameManager").AddComponent<game::GameManager>();
            loader = &s.CreateGameObject("StatsCsvLoader").AddComponent<game::StatsCsvLoader>();
            loader->targetGameManager = gm;
            loader->logVerbose = verbose;
        });
        if (!readFiles) Read();
    }
    void Read() {
        loader->statsCsv = game::TextFile::Read(DataFile("stats.csv"));
        loader->rankUpCsv = game::TextFile::Read(DataFile("rankup.csv"));
    }
};

// Parse both tables (texts in memory), fill the progression, repair and recompute.
void BM_LoadShippedTables(benchmark::State& state) {
    eng::Log::SetDefaultOutputEnabled(false);
    TablesScene t(false, state.range(0) != 0);
    if (t.loader->statsCsv.empty()) state.SkipWithError("Data/stats.csv not found");
    for (auto _ : state) {
        t.loader->LoadAll();
        benchmark::DoNotOptimize(t.gm->CurrentStats());
    }
    state.counters["ranks"] = static_cast<double>(t.gm->ranks.size());
}
BENCHMARK(BM_LoadShippedTables)->Arg(0)->Arg(1)->ArgName("verbose")->Unit(benchmark::kMicrosecond);

// The same, reading both files from disk each time, as at start-up.
void BM_ReadAndLoadShippedTables(benchmark::State& state) {
    eng::Log::SetDefaultOutputEnabled(false);
    TablesScene t(true, true);
    for (auto _ : state) {
        t.Read();
        t.loader->LoadAll();
        benchmark::DoNotOptimize(t.gm->CurrentStats());
    }
}
BENCHMARK(BM_ReadAndLoadShippedTables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
