// Winter Camp: reads the command line, opens the save file and plays the default level.
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "App/AppOptions.h"
#include "Engine/Backends/Sqlite/SqliteKeyValueStore.h"
#include "Level/GameSession.h"
#include "Level/LevelDataLoader.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) {
    g_stop = 1;
}

}  // namespace

int main(int argc, char** argv) {
    const game::AppOptions::ParseResult parsed = game::AppOptions::Parse(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "wintercamp: %s\n%s\n", parsed.error.c_str(), game::AppOptions::Usage());
        return 2;
    }
    const game::AppOptions& options = parsed.options;
    if (options.help) {
        std::printf("%s\n%s", game::AppOptions::Usage(), game::AppOptions::Help());
        return 0;
    }

#ifdef WC_HAS_FRONTEND
    const bool frontEnd = false;  // the window front end is wired here once it lands
#else
    const bool frontEnd = false;
#endif
    if (!options.headless && !frontEnd)
        std::fprintf(stderr, "wintercamp: the window is not available yet; running headless\n");
    if (!options.screenshot.empty()) {
        std::fprintf(stderr,
                     "wintercamp: --screenshot needs the window front end, which is not available yet\n");
        return 1;
    }

    // The level data is checked before the save file is touched, so a broken level never resets a save.
    game::GameSession::Config config;
    config.level.dataDir = game::GameSession::DefaultDataDir();
    config.level.autoplay = options.autoplay;
    game::LevelData data;
    std::string error;
    if (!game::LevelDataLoader::Load(config.level.dataDir + "/level.json", data, error)) {
        std::fprintf(stderr, "wintercamp: %s\n", error.c_str());
        return 2;
    }

    const std::string savePath =
        options.savePath.empty() ? eng::SqliteKeyValueStore::DefaultPath() : options.savePath;
    auto store = std::make_shared<eng::SqliteKeyValueStore>(savePath);
    if (options.reset) {
        store->DeleteAll();
        store->Save();
    }

    game::GameSession session;
    config.store = store;
    if (!session.Start(config, std::move(data), error)) {
        std::fprintf(stderr, "wintercamp: %s\n", error.c_str());
        return 2;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    const long long frameLimit =
        options.frames > 0 ? options.frames
        : options.seconds > 0
            ? static_cast<long long>(options.seconds / game::GameSession::kFrameSeconds + 0.5)
            : -1;
    while (!g_stop && (frameLimit < 0 || session.frames() < frameLimit))
        session.Step();

    const std::string summary = session.Summary().Format();
    std::fputs(summary.c_str(), stdout);
    session.Quit();
    return 0;
}
