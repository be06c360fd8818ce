#include "Engine/App/Application.h"

#include <utility>

namespace eng {

void Application::OnAfterFirstSceneLoad(std::function<void()> fn) {
    if (!fn) return;
    if (_firstLoadDone) {
        fn();
        return;
    }
    _afterFirstLoad.push_back(std::move(fn));
}

void Application::RunAfterFirstLoadHooks() {
    if (_firstLoadDone) return;
    _firstLoadDone = true;
    // A hook may register another; those run at once (see OnAfterFirstSceneLoad).
    auto hooks = std::move(_afterFirstLoad);
    _afterFirstLoad.clear();
    for (auto& fn : hooks)
        fn();
}

}  // namespace eng
