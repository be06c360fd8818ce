#pragma once
// Sources, one-shots and the listener volume over an audio backend.
namespace eng {

class Scene;

class AudioSystem {
public:
    explicit AudioSystem(Scene& scene) : _scene(scene) {}
    ~AudioSystem();
    // Per-frame upkeep (finished one-shots, streaming).
    void Update();

private:
    Scene& _scene;
};

}  // namespace eng
