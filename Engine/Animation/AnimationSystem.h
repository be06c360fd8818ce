#pragma once
// Advances every Animator of the scene and raises their events.
namespace eng {

class Scene;

class AnimationSystem {
public:
    explicit AnimationSystem(Scene& scene) : _scene(scene) {}
    ~AnimationSystem();
    void Advance(float dt);

private:
    Scene& _scene;
};

}  // namespace eng
