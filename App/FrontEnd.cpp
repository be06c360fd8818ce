#include "App/FrontEnd.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "App/AppOptions.h"
#include "Engine/App/Screen.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Level/GameSession.h"

#ifdef WC_HAS_FRONTEND
#include "Engine/Backends/Egl/EglOffscreenContext.h"
#include "Engine/Backends/Frontend/FrontendLoop.h"
#include "Engine/Backends/Frontend/InputBridge.h"
#include "Engine/Backends/Glfw/GlfwWindow.h"
#include "Engine/Backends/OpenAL/OpenALAudioBackend.h"
#include "Engine/Backends/OpenGL/GlRenderer.h"
#endif

namespace game {

#ifdef WC_HAS_FRONTEND

bool FrontEnd::Available() {
    return true;
}

std::shared_ptr<eng::AudioBackend> FrontEnd::OpenSound() {
    // Without any sound card the sound library's probing prints pages of driver noise; the
    // outcome is the same silent game, so say it once and skip the probing.
    std::error_code ec;
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    if ((drivers == nullptr || *drivers == '\0') && !std::filesystem::exists("/dev/snd", ec) &&
        std::getenv("PULSE_SERVER") == nullptr) {
        eng::Log::Warning("Audio: no sound device could be opened; the game runs without sound");
        return std::make_shared<eng::NullAudioBackend>();
    }
    return eng::OpenALAudioBackend::Create();
}

int FrontEnd::Run(GameSession& session, const AppOptions& options) {
    const bool screenshot = !options.screenshot.empty();
    const char* display = std::getenv("DISPLAY");
    const bool haveDisplay = display != nullptr && *display != '\0';

    // A screenshot needs no X server: without a display it renders offscreen.
    std::unique_ptr<eng::GlContext> context;
    if (haveDisplay || !screenshot) {
        context = eng::GlfwWindow::Create();
        if (!context && !screenshot) return 1;
    }
    if (!context) {
        context =
            eng::EglOffscreenContext::Create(eng::Screen::kReferenceWidth, eng::Screen::kReferenceHeight);
        if (!context) return 1;
    }

    eng::FrontendLoopOptions loopOptions;
    if (options.frames > 0) {
        loopOptions.maxFrames = options.frames;
    } else if (options.seconds > 0) {
        loopOptions.maxFrames = static_cast<int>(options.seconds / GameSession::kFrameSeconds + 0.5f);
    }
    if (screenshot) {
        // Screenshots step the fixed game frame, so the same run always gives the same picture.
        loopOptions.fixedDeltaTime = GameSession::kFrameSeconds;
        loopOptions.screenshotPath = options.screenshot;
    }

    // Declared after the context: GL objects go while the context is still current.
    eng::GlRendererOptions rendererOptions;
    rendererOptions.renderScale = options.renderScale;
    eng::GlRenderer renderer(rendererOptions);
    eng::FrontendLoop loop(*context, &renderer, loopOptions);
    // With the bot at the wheel the movement keys are its own; taps still reach the game.
    const bool movementKeys = !options.autoplay;
    loop.feedInput = [movementKeys](const eng::FrameInput& input, eng::Scene& scene) {
        eng::FeedFrameInput(input, scene.input(), movementKeys);
    };
    // Escape pauses the game's clock; the window keeps drawing.
    loop.onFrame = [&loop](eng::Scene& scene, int) {
        scene.time().timeScale = loop.escapePaused() ? 0.0f : 1.0f;
    };
    const eng::FrontendRunResult result = loop.Run(session.scene());
    if (!renderer.ok() || !result.ok) return 1;
    return 0;
}

#else

bool FrontEnd::Available() {
    return false;
}
std::shared_ptr<eng::AudioBackend> FrontEnd::OpenSound() {
    return std::make_shared<eng::NullAudioBackend>();
}
int FrontEnd::Run(GameSession&, const AppOptions&) {
    return 1;
}

#endif

}  // namespace game
