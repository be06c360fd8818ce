// Winter Camp in a web browser: the saved progress lives in the browser's storage, the default level
// plays on the page's canvas, and the browser's animation frame steps it.
#include <emscripten.h>

#include <fmt/format.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/App/Screen.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Backends/Frontend/FrontendLoop.h"
#include "Engine/Backends/Frontend/InputBridge.h"
#include "Engine/Backends/OpenAL/OpenALAudioBackend.h"
#include "Engine/Backends/OpenGL/GlRenderer.h"
#include "Engine/Backends/Web/BrowserStorageSlot.h"
#include "Engine/Backends/Web/TimedFrameRenderer.h"
#include "Engine/Backends/Web/WebCanvasContext.h"
#include "Engine/Backends/Web/WebSoundUnlock.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/UtcClock.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderScaleGovernor.h"
#include "Engine/Storage/SnapshotKeyValueStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Level/GameSession.h"
#include "Level/LevelDataLoader.h"
#include "Scripts/interface/EquipmentSelectionUI.h"
#include "Scripts/interface/UIManager.h"
#include "Scripts/interface/UpgradePopup.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/texts/DeviceLanguage.h"
#include "Scripts/texts/GameTexts.h"
#include "Scripts/texts/TextTable.h"
#include "Scripts/texts/TextTableLoader.h"

// clang-format off
EM_JS(int, wc_page_wants_autoplay, (), {
    return new URLSearchParams(window.location.search).has("autoplay") ? 1 : 0;
});
EM_JS(int, wc_page_benchmark_frames, (), {
    var frames = Number(new URLSearchParams(window.location.search).get("benchmark"));
    return frames > 0 ? Math.min(frames, 100000) : 0;
});
EM_JS(void, wc_page_benchmark_done, (int frames, double milliseconds), {
    if (Module.onBenchmark) Module.onBenchmark(frames, milliseconds);
});
// The render scale this browser settled on last time, so a weak GPU starts near it (1 when none).
EM_JS(float, wc_page_saved_render_scale, (), {
    try {
        var scale = Number(window.localStorage.getItem("wintercamp.render-scale"));
        return scale > 0 ? scale : 1;
    } catch (e) {
        return 1;
    }
});
EM_JS(void, wc_page_keep_render_scale, (float scale), {
    try {
        window.localStorage.setItem("wintercamp.render-scale", scale.toFixed(3));
    } catch (e) {
    }
});
EM_JS(void, wc_page_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
EM_JS(void, wc_page_failed, (const char* message), {
    if (Module.onFailure) Module.onFailure(UTF8ToString(message));
});
// The browser's languages, most preferred first, comma-separated.
EM_JS(void, wc_page_languages, (char* out, int size), {
    var tags = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    stringToUTF8(Array.prototype.join.call(tags, ","), out, size);
});
EM_JS(void, wc_page_language_shown, (const char* code), {
    if (Module.onLanguage) Module.onLanguage(UTF8ToString(code));
});
// clang-format on

namespace {

// The storage items that hold the saves for this page's address: the player's, and the bot's own
// (?autoplay), so a demo never spends a player's progress.
constexpr const char* kSaveItem = "wintercamp.save";
constexpr const char* kDemoSaveItem = "wintercamp.demo-save";

// Everything the page's game keeps between animation frames; it lives as long as the page.
struct WebGame {
    std::shared_ptr<eng::SnapshotKeyValueStore> store;
    game::GameSession session;
    std::unique_ptr<eng::WebCanvasContext> context;
    std::unique_ptr<eng::GlRenderer> renderer;
    std::unique_ptr<eng::TimedFrameRenderer> timedRenderer;
    std::unique_ptr<eng::FrontendLoop> loop;
    // Holds 30 frames a second on weak GPUs by drawing the 3D view at fewer pixels.
    eng::RenderScaleGovernor renderScale;
    float fixedRenderScale = 0;  // > 0: the page asked for this scale instead
    double lastFrameAt = -1;
    std::string status;
    bool firstFrameReported = false;
    // Stepped frames since the counters were last read, and their time in and out of the renderer.
    int timedFrames = 0;
    double frameMilliseconds = 0;
    double renderMilliseconds = 0;
};

WebGame* g_game = nullptr;

void Fail(const std::string& message) {
    std::fprintf(stderr, "error: %s\n", message.c_str());
    wc_page_failed(message.c_str());
}

void AnimationFrame() {
    WebGame& g = *g_game;
    const double start = emscripten_get_now();
    const eng::FrontendLoop::FrameOutcome outcome = g.loop->Frame();
    if (outcome == eng::FrontendLoop::FrameOutcome::Stepped) {
        if (g.fixedRenderScale > 0)
            g.renderer->SetRenderScale(g.fixedRenderScale);
        else if (g.lastFrameAt >= 0) {
            const float was = g.renderScale.scale();
            g.renderer->SetRenderScale(g.renderScale.Frame((start - g.lastFrameAt) / 1000.0));
            if (g.renderScale.scale() != was) wc_page_keep_render_scale(g.renderScale.scale());
        }
        g.lastFrameAt = start;
        ++g.timedFrames;
        g.frameMilliseconds += emscripten_get_now() - start;
        g.renderMilliseconds += g.timedRenderer->lastMilliseconds();
        if (!g.firstFrameReported) {
            g.firstFrameReported = true;
            wc_page_first_frame();
        }
    }
    // A renderer that cannot draw (a shader this browser refuses) ends the game with its reason.
    const bool broken = !g.renderer->ok();
    if (outcome == eng::FrontendLoop::FrameOutcome::Paused) g.lastFrameAt = -1;
    if (outcome != eng::FrontendLoop::FrameOutcome::Ended && !broken) return;
    emscripten_cancel_main_loop();
    g.loop->End();
    if (broken) Fail(g.renderer->error());
}

std::string Vector(const eng::Vector3& v) {
    return fmt::format("[{:.3f},{:.3f},{:.3f}]", v.x, v.y, v.z);
}

}  // namespace

// What the player has reached, as one JSON object, for the page and its tests; also the mean time of
// the frames since the last call, in the game's logic and in drawing (milliseconds).
extern "C" EMSCRIPTEN_KEEPALIVE const char* wintercamp_status() {
    if (g_game == nullptr || !g_game->session.started()) return "{}";
    WebGame& g = *g_game;
    const game::LevelSummary s = g.session.Summary();
    eng::Scene& scene = g.session.scene();
    const eng::GameObject* player = scene.FindWithTag("Player");
    const eng::Camera* camera = eng::Camera::main(scene);
    const game::Backpack* backpack = game::Backpack::Instance;
    g.status = fmt::format(
        R"({{"frames":{},"gameSeconds":{:.3f},"level":{},"rank":{},"woodBanked":{},"meatBanked":{},)"
        R"("gemsBanked":{},"kills":{},"fire":{},"zonesOpen":{},"carried":{},"player":{},"camera":{},)"
        R"("savePending":{},"paused":{},"timedFrames":{},"logicMs":{:.3f},"renderMs":{:.3f},"renderScale":{:.3f},)"
        R"("fps":{:.1f},"realSeconds":{:.3f},"language":"{}"}})",
        s.frames, s.gameSeconds, s.level, s.rank, s.woodBanked, s.meatBanked, s.gemsBanked, s.kills,
        s.fireBurning, s.zonesOpen, backpack ? backpack->GetUsedCapacity() : 0,
        player ? Vector(player->transform().position()) : "null",
        camera ? Vector(camera->gameObject().transform().position()) : "null", g.store->hasPendingChanges(),
        scene.paused(), g.timedFrames,
        g.timedFrames > 0 ? (g.frameMilliseconds - g.renderMilliseconds) / g.timedFrames : 0.0,
        g.timedFrames > 0 ? g.renderMilliseconds / g.timedFrames : 0.0,
        g.renderer ? g.renderer->renderScale() : 1.0f, g.renderScale.lastFps(), emscripten_get_now() / 1000.0,
        game::LanguageCode(game::GameTexts::Current()));
    g.timedFrames = 0;
    g.frameMilliseconds = 0;
    g.renderMilliseconds = 0;
    return g.status.c_str();
}

namespace {

// Where an interface object is drawn, as [left, top, width, height] in CSS pixels from the page's
// top-left corner; null when there is none.
std::string CssRect(const eng::Transform* t) {
    if (t == nullptr) return "null";
    const eng::Rect r = eng::RectTransform::Of(t->gameObject()).GetScreenRect();
    const float perCss = eng::Screen::dpi() / 96.0f;
    return fmt::format("[{:.1f},{:.1f},{:.1f},{:.1f}]", r.xMin() / perCss,
                       (static_cast<float>(eng::Screen::height()) - r.yMax()) / perCss, r.width / perCss,
                       r.height / perCss);
}

std::string ScreenState(const eng::GameObject* panel, const eng::Transform* button) {
    if (panel == nullptr) return "null";
    const eng::Transform* card = panel->transform().Find("Card");
    return fmt::format(R"({{"open":{},"card":{},"close":{},"button":{}}})", panel->activeInHierarchy(),
                       CssRect(card), CssRect(card ? card->Find("CloseButton") : nullptr), CssRect(button));
}

}  // namespace

// The full screens (open or not, where their card, its close button and the HUD button that opens
// them are drawn), as one JSON object, for the page's tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wintercamp_screens() {
    if (g_game == nullptr || !g_game->session.started()) return "{}";
    eng::Scene& scene = g_game->session.scene();
    const auto* upgrade = scene.FindObjectOfType<game::UpgradePopup>(true);
    const auto* equipment = scene.FindObjectOfType<game::EquipmentSelectionUI>(true);
    const eng::Transform* hud = game::UIManager::Instance ? &game::UIManager::Instance->transform() : nullptr;
    g_game->status = fmt::format(
        R"({{"upgrade":{},"equipment":{}}})",
        upgrade ? ScreenState(upgrade->panel.get(),
                              upgrade->openButton ? &upgrade->openButton->transform() : nullptr)
                : "null",
        equipment ? ScreenState(&equipment->gameObject(), hud ? hud->Find("EquipmentButton") : nullptr)
                  : "null");
    return g_game->status.c_str();
}

// Draws the 3D view at `scale` (0.25 to 1) from the next frame on, for measuring what a scale costs;
// 0 or less lets the scale adapt to the frame rate again.
extern "C" EMSCRIPTEN_KEEPALIVE void wintercamp_set_render_scale(float scale) {
    if (g_game == nullptr) return;
    g_game->fixedRenderScale = scale > 0 ? scale : 0;
    g_game->renderScale.Restart();
}

// ?benchmark=N: instead of the game, N frames of the bot playing headless on a save of its own (no
// drawing, sound or browser storage), timed the way a native headless run is.
int RunBenchmark(int frames, game::GameSession::Config config, game::LevelData data) {
    config.level.autoplay = true;
    game::GameSession session;
    std::string error;
    if (!session.Start(config, std::move(data), error)) {
        Fail(error);
        return 1;
    }
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i)
        session.Step();
    const double milliseconds = emscripten_get_now() - start;
    std::fputs(session.Summary().Format().c_str(), stdout);
    std::printf("benchmark: %d frames in %.1f ms, %.3f ms per frame\n", frames, milliseconds,
                milliseconds / frames);
    wc_page_benchmark_done(frames, milliseconds);
    return 0;
}

// The language the browser asks for.
game::Language PageLanguage() {
    char tags[512] = {};
    wc_page_languages(tags, sizeof tags);
    return game::DeviceLanguage::FromPreferences(game::DeviceLanguage::Split(tags, ','));
}

int main() {
    auto* g = new WebGame();
    g_game = g;

    game::GameSession::Config config;
    config.level.dataDir = game::GameSession::DefaultDataDir();
    config.level.autoplay = wc_page_wants_autoplay() != 0;
    config.level.deviceLanguage = PageLanguage();
    game::LevelData data;
    auto texts = std::make_shared<game::TextTable>();
    std::string error;
    if (!game::LevelDataLoader::Load(config.level.dataDir + "/level.json", data, error) ||
        !game::TextTableLoader::Load(config.level.dataDir + "/texts.json", *texts, error)) {
        Fail(error);
        return 1;
    }
    config.level.texts = texts;
    // What keeps the game from starting, in the browser's language.
    const auto says = [&](game::TextKey key) { return texts->Get(config.level.deviceLanguage, key); };

    if (const int frames = wc_page_benchmark_frames(); frames > 0)
        return RunBenchmark(frames, config, std::move(data));

    // The canvas first: without WebGL 2 there is no game to save.
    g->context = eng::WebCanvasContext::Create("#canvas");
    if (!g->context) {
        Fail(says(game::TextKey::WebNoWebGl));
        return 1;
    }

    g->store = std::make_shared<eng::SnapshotKeyValueStore>(
        std::make_unique<eng::BrowserStorageSlot>(config.level.autoplay ? kDemoSaveItem : kSaveItem));
    config.store = g->store;
    config.clock = std::make_shared<eng::SystemUtcClock>();
    config.audio = eng::OpenALAudioBackend::Create();
    eng::WebSoundUnlock::Install();
    // The page's own texts follow the game's language, and remember the player's choice for the next
    // visit's loading screen.
    game::GameTexts::OnLanguageChanged.Add(
        [](game::Language language) { wc_page_language_shown(game::LanguageCode(language)); });
    if (!g->session.Start(config, std::move(data), error)) {
        Fail(error);
        return 1;
    }

    eng::RenderScaleGovernorOptions scaleOptions;
    scaleOptions.startScale = wc_page_saved_render_scale();
    g->renderScale = eng::RenderScaleGovernor(scaleOptions);
    g->renderer = std::make_unique<eng::GlRenderer>();
    g->renderer->SetRenderScale(g->renderScale.scale());
    eng::FrontendLoopOptions options;
    options.quitOnExit = false;
    // The game waits, not runs on, while the tab is hidden or the phone is held sideways.
    options.haltWhilePaused = true;
    // Each frame steps the real time since the last one up to a tenth of a second, so the game keeps
    // real time down to 10 frames a second.
    options.maxDeltaTime = 0.1f;
    g->timedRenderer = std::make_unique<eng::TimedFrameRenderer>(*g->renderer);
    g->loop = std::make_unique<eng::FrontendLoop>(*g->context, g->timedRenderer.get(), options);
    const bool movementKeys = !config.level.autoplay;
    g->loop->feedInput = [movementKeys](const eng::FrameInput& input, eng::Scene& scene) {
        eng::FeedFrameInput(input, scene.input(), movementKeys);
    };
    // What the pause wrote is flushed while the page still runs.
    g->context->onPausedChanged = [g](bool paused) {
        // A paused game is silent; a hidden tab may never come back.
        g->session.scene().audio().SetPaused(paused);
        if (paused) g->store->Save();
    };
    g->context->onPageLeaving = [g] { g->store->Save(); };
    if (!g->loop->Begin(g->session.scene())) {
        Fail(says(game::TextKey::WebNoContext));
        return 1;
    }
    // 0: the browser's own frame rate, one step per animation frame.
    emscripten_set_main_loop(AnimationFrame, 0, 0);
    return 0;
}
