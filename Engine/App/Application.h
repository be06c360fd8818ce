#pragma once
// Application-level notifications and settings of one scene. The front end
// applies the recorded settings; headless runs only record them.
#include <functional>
#include <vector>

#include "Engine/Core/Event.h"

namespace eng {

class Application {
public:
    // Raised by Scene::Quit, before the store is flushed.
    Event<> quitting;

    // Runs fn once after the first scene load's Awakes, before its first frame.
    // Registered later than that, fn runs at once.
    void OnAfterFirstSceneLoad(std::function<void()> fn);

    // -1 = the platform default.
    int targetFrameRate = -1;
    int vSyncCount = 1;
    // false = the screen never sleeps while the game runs.
    bool screenMaySleep = true;
    bool runInBackground = false;
    bool isPlaying = true;

    // Scene internals.
    void RunAfterFirstLoadHooks();

private:
    std::vector<std::function<void()>> _afterFirstLoad;
    bool _firstLoadDone = false;
};

}  // namespace eng
