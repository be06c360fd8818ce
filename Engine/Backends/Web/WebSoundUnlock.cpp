#include "Engine/Backends/Web/WebSoundUnlock.h"

#include <emscripten.h>

// The sound device's audio context belongs to the page's OpenAL; only a player's gesture may resume
// it. Touch end counts as a gesture where touch start does not.
// clang-format off
EM_JS(void, wc_install_sound_unlock, (), {
    var events = ["touchend", "pointerup", "mousedown", "keydown"];
    var root = document.documentElement;
    function context() {
        return typeof AL !== "undefined" && AL.currentCtx ? AL.currentCtx.audioCtx : null;
    }
    function stop() {
        events.forEach(function(name) { window.removeEventListener(name, unlock, true); });
    }
    function unlock() {
        var ctx = context();
        if (!ctx) return;
        if (ctx.state === "running") {
            root.dataset.sound = "running";
            stop();
            return;
        }
        ctx.resume().then(function() {
            root.dataset.sound = ctx.state;
            if (ctx.state === "running") stop();
        }, function() {});
    }
    var ctx = context();
    root.dataset.sound = ctx ? ctx.state : "none";
    events.forEach(function(name) { window.addEventListener(name, unlock, true); });
});
// clang-format on

namespace eng {

void WebSoundUnlock::Install() {
    wc_install_sound_unlock();
}

}  // namespace eng
