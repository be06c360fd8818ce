// Winter Camp: reads the command line, opens the save file and plays the default level.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "App/AppOptions.h"
#include "App/FrontEnd.h"
#include "Engine/Backends/Sqlite/SqliteKeyValueStore.h"
#include "Engine/Core/UtcClock.h"
#include "Level/GameSession.h"
#include "Level/LevelDataLoader.h"
#include "Scripts/texts/DeviceLanguage.h"
#include "Scripts/texts/TextTable.h"
#include "Scripts/texts/TextTableLoader.h"

#ifdef WC_HAS_FRONTEND
#include "Engine/Backends/Frontend/DriverLeakSuppressions.h"
#endif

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

    const bool window = !options.headless && game::FrontEnd::Available();
    if (!options.headless && !window)
        std::fprintf(stderr, "wintercamp: this build has no window front end; running headless\n");
    if (!options.screenshot.empty() && !window) {
        std::fprintf(stderr,
                     "wintercamp: --screenshot needs the window front end (run without --headless)\n");
        return 1;
    }

    // The level data and the texts are checked before the save file is touched, so broken data never
    // resets a save.
    game::GameSession::Config config;
    config.level.dataDir = game::GameSession::DefaultDataDir();
    config.level.autoplay = options.autoplay;
    config.level.language = options.language;
    // A played game speaks the desktop's language; headless runs keep Korean.
    if (window)
        config.level.deviceLanguage = game::DeviceLanguage::FromEnvironment(
            [](const char* name) -> const char* { return std::getenv(name); });
    game::LevelData data;
    std::string error;
    auto texts = std::make_shared<game::TextTable>();
    if (!game::LevelDataLoader::Load(config.level.dataDir + "/level.json", data, error) ||
        !game::TextTableLoader::Load(config.level.dataDir + "/texts.json", *texts, error)) {
        std::fprintf(stderr, "wintercamp: %s\n", error.c_str());
        return 2;
    }
    config.level.texts = std::move(texts);

    const std::string savePath =
        options.savePath.empty() ? eng::SqliteKeyValueStore::DefaultPath() : options.savePath;
    auto store = std::make_shared<eng::SqliteKeyValueStore>(savePath);
    // One game per save: two games writing one file in turn would mix their progress.
    if (store->inUseByAnotherGame()) {
        std::fprintf(stderr,
                     "wintercamp: the save file %s is in use by another game of Winter Camp; close that game "
                     "first, or pick another file with --save\n",
                     savePath.c_str());
        return 1;
    }
    if (options.reset) {
        store->DeleteAll();
        store->Save();
    }

    game::GameSession session;
    config.store = store;
    // The level's navigation bake is kept beside the save, so the next start skips it.
    std::error_code noFolder;
    config.navigationCacheFolder = std::filesystem::absolute(savePath, noFolder).parent_path().string();
    if (window) {
        // A played game keeps wall-clock timers on the real clock and makes sound.
        config.clock = std::make_shared<eng::SystemUtcClock>();
        config.audio = game::FrontEnd::OpenSound();
    }
    if (!session.Start(config, std::move(data), error)) {
        std::fprintf(stderr, "wintercamp: %s\n", error.c_str());
        return 2;
    }

    int status = 0;
    if (window) {
        status = game::FrontEnd::Run(session, options);
    } else {
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        const long long frameLimit =
            options.frames > 0 ? options.frames
            : options.seconds > 0
                ? static_cast<long long>(options.seconds / game::GameSession::kFrameSeconds + 0.5)
                : -1;
        while (!g_stop && (frameLimit < 0 || session.frames() < frameLimit))
            session.Step();
    }

    const std::string summary = session.Summary().Format();
    std::fputs(summary.c_str(), stdout);
    if (!options.screenshot.empty() && status == 0)
        std::printf("screenshot: %s\n", options.screenshot.c_str());
    // Quitting twice is harmless: the window loop already quit when it closed.
    session.Quit();
    return status;
}
