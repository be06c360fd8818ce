#pragma once
// Drives the save document: gives it the autosave interval, ticks its autosave every frame and saves it
// when the application is paused or quits. Install() makes the document load once after the first scene
// is up and puts a runner into the scene if it has none; a runner placed in the scene installs itself.
#include "Engine/Core/Behaviour.h"

namespace eng {
class Scene;
}

namespace game {

class SaveGameRunner : public eng::Behaviour {
public:
    float autosaveInterval = 60.0f;  // seconds of real time

    // Call before the scene's first load (the level assembly does). Once per run; later calls do nothing.
    static void Install(eng::Scene& scene);

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace game
