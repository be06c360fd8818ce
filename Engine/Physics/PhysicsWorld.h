#pragma once
// The scene's collision world: colliders, queries and trigger events.
namespace eng {

class Scene;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene) : _scene(scene) {}
    ~PhysicsWorld();
    // One physics step of dt seconds: moves bodies, finds pairs, sends trigger events.
    void Step(float dt);

private:
    Scene& _scene;
};

}  // namespace eng
