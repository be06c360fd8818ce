// Cost of a flush on the file store: the game flushes at checkpoints, so one flush must stay short.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Bench/AllocationCounter.h"
#include "Engine/Backends/Sqlite/SqliteKeyValueStore.h"

namespace {

// A fresh file under /tmp for one benchmark run, removed afterwards.
struct TempFile {
    TempFile() {
        dir = std::filesystem::path("/tmp") / ("wc-bench-storage-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~TempFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Path() const { return (dir / "save.db").string(); }
    std::filesystem::path dir;
};

// A save file of 200 keys (ints, floats and JSON-sized strings); each flush writes 20 of them changed.
void BM_FlushTwentyChangedKeys(benchmark::State& state) {
    TempFile file;
    eng::SqliteKeyValueStore store(file.Path());
    std::vector<std::string> keys;
    for (int i = 0; i < 200; ++i)
        keys.push_back("KEY_" + std::to_string(i));
    for (int i = 0; i < 200; ++i)
        store.SetString(keys[i], std::string(300, 'r'));
    store.Save();

    int generation = 0;
    for (auto _ : state) {
        ++generation;
        for (int i = 0; i < 20; ++i) {
            const std::string& key = keys[(generation * 20 + i) % keys.size()];
            if (i % 3 == 0)
                store.SetInt(key, generation);
            else if (i % 3 == 1)
                store.SetFloat(key, static_cast<float>(generation) * 0.5f);
            else
                store.SetString(key, std::string(300, static_cast<char>('a' + generation % 26)));
        }
        auto start = std::chrono::steady_clock::now();
        store.Save();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (store.lastSaveWriteCount() != 20) state.SkipWithError("flush did not write 20 keys");
    }
}
BENCHMARK(BM_FlushTwentyChangedKeys)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A flush with nothing changed must not touch the file at all.
void BM_FlushUnchanged(benchmark::State& state) {
    TempFile file;
    eng::SqliteKeyValueStore store(file.Path());
    for (int i = 0; i < 200; ++i)
        store.SetInt("KEY_" + std::to_string(i), i);
    store.Save();
    for (auto _ : state) {
        store.SetInt("KEY_7", 7);
        store.Save();
    }
}
BENCHMARK(BM_FlushUnchanged)->Unit(benchmark::kMicrosecond);

// A record saved again and again, as the backpack's sweep does in steady play: the store's own
// bookkeeping reuses its entries, so the save allocates nothing on the heap (SQLite's pages aside).
void BM_RecordSaveAllocations(benchmark::State& state) {
    TempFile file;
    eng::SqliteKeyValueStore store(file.Path());
    const std::string key = "HWL_Inventory_V1";
    std::string record = R"({"version":1,"wood":10,"meat":20,"gem":30})";
    for (int i = 0; i < 30; ++i)
        store.SetString("HWL_Record_" + std::to_string(i), record);
    store.SetString(key, record);
    store.Save();
    long long saves = 0;
    const long long before = bench::Allocations();
    for (auto _ : state) {
        record[20] = static_cast<char>('0' + saves % 10);
        store.SetString(key, record);
        store.Save();
        ++saves;
    }
    state.counters["allocations_per_save"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(saves);
}
BENCHMARK(BM_RecordSaveAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
