// The whole default level under the autoplay bot, headless: frames per real second, the cost of one
// frame, heap allocations per frame once play is steady, and the process's peak memory.
//
// Set WC_ALLOC_SITES=1 to also list where the steady frames allocate (call sites by count), and
// WC_ALLOC_DEPTH=n to name n game or engine frames of each site instead of 2.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "Bench/AllocationCounter.h"
#include "Bench/AutoplaySession.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Level/GameSession.h"
#include "Scripts/world/LyingPieces.h"
#include "Scripts/world/Wood.h"

// ---- Counting (and optionally locating) every heap allocation ----

namespace bench {

thread_local bool t_inRecorder = false;

constexpr int kDepth = 12;
constexpr int kSites = 256;
struct Site {
    std::array<void*, kDepth> frames{};
    int depth = 0;
    long long count = 0;
};
Site g_sites[kSites];

void RecordSite() {
    if (t_inRecorder) return;
    t_inRecorder = true;
    void* frames[kDepth + 2];
    const int depth = backtrace(frames, kDepth + 2) - 2;  // drop the recorder and operator new
    if (depth > 0) {
        for (Site& site : g_sites) {
            if (site.count == 0) {
                std::copy(frames + 2, frames + 2 + depth, site.frames.begin());
                site.depth = depth;
                site.count = 1;
                break;
            }
            if (site.depth == depth && std::equal(frames + 2, frames + 2 + depth, site.frames.begin())) {
                ++site.count;
                break;
            }
        }
    }
    t_inRecorder = false;
}

}  // namespace bench

namespace {

// Function and source line of a return address, through addr2line on this executable.
std::string Describe(void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) return "?";
    const auto offset =
        reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
    char hex[32];
    std::snprintf(hex, sizeof hex, "%#lx", static_cast<unsigned long>(offset));
    const std::string command = "addr2line -f -C -s -e " + std::string(info.dli_fname) + " " + hex;
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[512];
        while (fgets(line, sizeof line, pipe)) {
            line[std::strcspn(line, "\n")] = 0;
            if (!out.empty()) out += "  ";
            out += line;
        }
        pclose(pipe);
    }
    return out.empty() ? "?" : out;
}

// Each site is named by its innermost game or engine function (library frames skipped) and its caller.
void PrintSites(long long frames) {
    struct Named {
        std::string name;
        long long count = 0;
    };
    std::vector<Named> named;
    int depth = 2;
    if (const char* d = std::getenv("WC_ALLOC_DEPTH")) depth = std::clamp(std::atoi(d), 1, bench::kDepth);
    for (const bench::Site& site : bench::g_sites) {
        if (site.count == 0) continue;
        std::string name;
        int found = 0;
        for (int f = 0; f < site.depth && found < depth; ++f) {
            const std::string where = Describe(site.frames[static_cast<size_t>(f)]);
            if (where.rfind("game::", 0) != 0 && where.rfind("eng::", 0) != 0) continue;
            name += (found ? "  <-  " : "") + where.substr(0, where.find('('));
            ++found;
        }
        if (name.empty()) name = "(outside game and engine code)";
        auto it = std::find_if(named.begin(), named.end(), [&](const Named& n) { return n.name == name; });
        if (it == named.end())
            named.push_back({name, site.count});
        else
            it->count += site.count;
    }
    std::sort(named.begin(), named.end(), [](const Named& a, const Named& b) { return a.count > b.count; });
    std::fprintf(stderr, "heap allocations in %lld steady frames, by site:\n", frames);
    for (const Named& n : named)
        std::fprintf(stderr, "  %6lld  %s\n", n.count, n.name.c_str());
}

// This thread's processor time in milliseconds.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

long PeakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::unique_ptr<game::GameSession> StartAutoplay(
    std::shared_ptr<eng::MemoryKeyValueStore> store = std::make_shared<eng::MemoryKeyValueStore>()) {
    return bench::StartAutoplay("bench_autoplay", std::move(store));
}

// A game under the bot on `store` (a new game unless given), quiet; or null, with the benchmark marked
// as failed.
std::unique_ptr<game::GameSession> StartOrFail(
    benchmark::State& state,
    std::shared_ptr<eng::MemoryKeyValueStore> store = std::make_shared<eng::MemoryKeyValueStore>()) {
    eng::Log::SetDefaultOutputEnabled(false);
    auto session = StartAutoplay(std::move(store));
    if (!session) state.SkipWithError("the level did not start");
    return session;
}

// Frames of a game already five minutes in on `store`: pools built, fire burning, the bot on its
// rounds. Null when the level does not start.
std::unique_ptr<game::GameSession> MeasureSteadyFrames(benchmark::State& state,
                                                       std::shared_ptr<eng::MemoryKeyValueStore> store) {
    auto session = StartOrFail(state, std::move(store));
    if (!session) return nullptr;
    session->RunFor(300.0);
    std::vector<double> frameMs;
    frameMs.reserve(1 << 20);
    const long long allocationsBefore = bench::Allocations();
    long long frames = 0;
    long long quietFrames = 0;  // frames without a single allocation
    for (auto _ : state) {
        const long long before = bench::Allocations();
        const double start = ThreadCpuMs();
        session->Step();
        const double end = ThreadCpuMs();
        if (frameMs.size() < frameMs.capacity()) frameMs.push_back(end - start);
        quietFrames += bench::Allocations() == before;
        ++frames;
    }
    // The worst frames, in this thread's own time (a shared machine's preemptions left out): the
    // 99th percentile, the slowest, and the share above half a millisecond.
    std::sort(frameMs.begin(), frameMs.end());
    if (!frameMs.empty()) {
        state.counters["p99_ms"] = frameMs[frameMs.size() * 99 / 100];
        state.counters["max_ms"] = frameMs.back();
        const auto over = frameMs.end() - std::upper_bound(frameMs.begin(), frameMs.end(), 0.5);
        state.counters["over_0.5ms_pct"] =
            100.0 * static_cast<double>(over) / static_cast<double>(frameMs.size());
    }
    const long long allocations = bench::Allocations() - allocationsBefore;
    state.counters["quiet_frames_pct"] =
        100.0 * static_cast<double>(quietFrames) / static_cast<double>(std::max(1LL, frames));
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(1LL, frames));
    state.counters["peak_MiB"] = static_cast<double>(PeakMemoryKiB()) / 1024.0;
    state.counters["lying_pieces"] = game::LyingPieces::count();
    state.counters["scene_objects"] = static_cast<double>(session->scene().objects().size());
    return session;
}

void BM_AutoplayFrame(benchmark::State& state) {
    auto session = MeasureSteadyFrames(state, std::make_shared<eng::MemoryKeyValueStore>());
    if (!session) return;
    const auto summary = session->Summary();
    state.counters["kills"] = summary.kills;
    state.counters["level"] = summary.level;
}
BENCHMARK(BM_AutoplayFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The same with six companions rescued in an earlier run (four woodcutters, two hunters) working
// beside the bot around a burning fire.
void BM_AutoplayFrameSixCompanions(benchmark::State& state) {
    auto store = std::make_shared<eng::MemoryKeyValueStore>();
    store->SetString("HWL_CampfireState_campfire_1",
                     R"({"version":1,"currentLevel":1,"level1ActivatedOnce":true,"firstIgniteDone":true,)"
                     R"("isBurning":true,"zone1Opened":true})");
    store->SetString("HWL_Inventory_V1", R"({"version":1,"wood":60,"meat":0,"gem":0})");
    store->SetString("HWL_CompanionsOwned_V1",
                     R"({"version":1,"list":[{"id":"ice_camp_woodcutter","type":0},)"
                     R"({"id":"ice_zone1_woodcutter_1","type":0},{"id":"ice_zone1_woodcutter_2","type":0},)"
                     R"({"id":"ice_zone2_woodcutter_2","type":0},{"id":"ice_zone2_hunter_1","type":1},)"
                     R"({"id":"ice_zone3_hunter_1","type":1}]})");
    auto session = MeasureSteadyFrames(state, std::move(store));
    if (!session) return;
    const auto summary = session->Summary();
    state.counters["companions"] = summary.companionsOwned;
    state.counters["frozen"] = summary.companionsFrozenNow;
    state.counters["wood_by_companions"] = summary.woodByCompanions;
}
BENCHMARK(BM_AutoplayFrameSixCompanions)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// A whole quarter of an hour from a new save, start-up included: the acceptance run's real cost.
void BM_AutoplayFifteenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        auto session = StartOrFail(state);
        if (!session) return;
        session->RunFor(900.0);
        benchmark::DoNotOptimize(session->Summary().kills);
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(27000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MiB"] = static_cast<double>(PeakMemoryKiB()) / 1024.0;
}
BENCHMARK(BM_AutoplayFifteenMinutes)->Unit(benchmark::kMillisecond)->Iterations(2);

// Resident memory of the process now, in MiB.
double ResidentMiB() {
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A whole game hour from a new save, frame by frame in this thread's own time: the mean frame of
// minutes 1, 2 and 60 (and 60 against 2: frames must not grow with game time), the worst frames,
// heap allocations per frame over the whole hour and over its steady part (after the fifth minute),
// and the pieces and the scene's objects at the 20th and the 60th minute.
void BM_AutoplayHour(benchmark::State& state) {
    constexpr int kFramesPerMinute = 1800;
    constexpr int kMinutes = 60;
    for (auto _ : state) {
        auto session = StartOrFail(state);
        if (!session) return;
        std::vector<double> minuteMs(kMinutes, 0.0);
        std::vector<double> frameMs;
        frameMs.reserve(kFramesPerMinute * kMinutes);
        const long long allocationsAtStart = bench::Allocations();
        long long allocationsAtSteady = allocationsAtStart;
        for (int minute = 0; minute < kMinutes; ++minute) {
            if (minute == 5) allocationsAtSteady = bench::Allocations();
            for (int f = 0; f < kFramesPerMinute; ++f) {
                const double start = ThreadCpuMs();
                session->Step();
                const double ms = ThreadCpuMs() - start;
                minuteMs[static_cast<size_t>(minute)] += ms;
                frameMs.push_back(ms);
            }
            if (minute == 19 || minute == 59) {
                const std::string at = minute == 19 ? "_at_20min" : "_at_60min";
                state.counters["pieces" + at] = game::LyingPieces::count();
                state.counters["objects" + at] = static_cast<double>(session->scene().objects().size());
            }
        }
        const long long allocations = bench::Allocations() - allocationsAtStart;
        const long long steadyAllocations = bench::Allocations() - allocationsAtSteady;
        for (double& m : minuteMs)
            m /= kFramesPerMinute;
        state.counters["min1_ms"] = minuteMs[0];
        state.counters["min2_ms"] = minuteMs[1];
        state.counters["min60_ms"] = minuteMs[kMinutes - 1];
        state.counters["min60_over_min2"] = minuteMs[kMinutes - 1] / minuteMs[1];
        const auto slowest = std::max_element(minuteMs.begin(), minuteMs.end());
        state.counters["slowest_minute"] = static_cast<double>(slowest - minuteMs.begin() + 1);
        std::sort(frameMs.begin(), frameMs.end());
        state.counters["p99_ms"] = frameMs[frameMs.size() * 99 / 100];
        state.counters["max_ms"] = frameMs.back();
        state.counters["frames_over_0.5ms"] =
            static_cast<double>(frameMs.end() - std::upper_bound(frameMs.begin(), frameMs.end(), 0.5));
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocations) / static_cast<double>(kFramesPerMinute * kMinutes);
        state.counters["allocs_per_steady_frame"] =
            static_cast<double>(steadyAllocations) / static_cast<double>(kFramesPerMinute * (kMinutes - 5));
        state.counters["kills"] = session->Summary().kills;
    }
}
BENCHMARK(BM_AutoplayHour)->Unit(benchmark::kMillisecond)->Iterations(1);

// Eight game hours: resident memory after the first and after the eighth (the pools stop growing, so
// memory stays flat after the first hour).
void BM_AutoplayEightHours(benchmark::State& state) {
    for (auto _ : state) {
        auto session = StartOrFail(state);
        if (!session) return;
        session->RunFor(3600.0);
        const double hour1 = ResidentMiB();
        session->RunFor(7 * 3600.0);
        const double hour8 = ResidentMiB();
        state.counters["rss_hour1_MiB"] = hour1;
        state.counters["rss_hour8_MiB"] = hour8;
        state.counters["rss_growth_MiB"] = hour8 - hour1;
        state.counters["objects_at_8h"] = static_cast<double>(session->scene().objects().size());
    }
}
BENCHMARK(BM_AutoplayEightHours)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (const char* sites = std::getenv("WC_ALLOC_SITES"); sites && *sites == '1') {
        eng::Log::SetDefaultOutputEnabled(false);
        auto session = StartAutoplay();
        if (!session) return 1;
        session->RunFor(300.0);
        bench::g_onAllocation = bench::RecordSite;
        session->RunFor(120.0);
        bench::g_onAllocation = nullptr;
        PrintSites(static_cast<long long>(120.0 / game::GameSession::kFrameSeconds + 0.5));
    }
    return 0;
}
