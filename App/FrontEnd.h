#pragma once
// Plays a session in a window with sound, or renders it offscreen when a
// screenshot is asked for and there is no display.
#include <memory>

namespace eng {
class AudioBackend;
}

namespace game {

class GameSession;
struct AppOptions;

class FrontEnd {
public:
    // True when this build has the window, OpenGL and OpenAL backends.
    static bool Available();
    // The sound device for a windowed run (a silent one, with one warning, when none opens).
    static std::shared_ptr<eng::AudioBackend> OpenSound();
    // Runs the session until the window closes or the options' bound is reached. Returns the exit
    // status: 0, or 1 after one error line when no window, GL context or shader could be had.
    static int Run(GameSession& session, const AppOptions& options);
};

}  // namespace game
