/*
 * Ties the save document to the run. Install registers a callback that, after the first scene
 * load, starts SaveGame up and adds a runner if it finds none; the runner then passes frames,
 * pauses and quitting on to SaveGame.
 */
#include "Scripts/save/SaveGameRunner.h"

#include "Engine/App/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Scripts/save/SaveGame.h"

namespace game {

namespace {
bool installed = false;
eng::StaticReset::Entry resetInstalled{[] { installed = false; }};
}  // namespace

void SaveGameRunner::Install(eng::Scene& scene) {
    if (installed) return;
    // Set before the callback is registered: a runner's own Awake calls Install again, and without
    // the flag the start-up would be registered twice.
    installed = true;
    eng::Scene* target = &scene;
    scene.app().OnAfterFirstSceneLoad([target] {
        SaveGame::StartUp(*target);
        if (target->FindObjectOfType<SaveGameRunner>(true) == nullptr)
            target->CreateGameObject("SaveGameRunner").AddComponent<SaveGameRunner>();
    });
}

void SaveGameRunner::Awake() {
    // One scene per run: the runner lives as long as the game does.
    SaveGame::Attach(scene());
    SaveGame::SetAutosaveInterval(autosaveInterval);
    Install(scene());
}

void SaveGameRunner::Update() {
    SaveGame::Tick();
}

void SaveGameRunner::OnApplicationPause(bool paused) {
    if (paused) SaveGame::Save();
}

void SaveGameRunner::OnApplicationQuit() {
    SaveGame::Save();
}

}  // namespace game
