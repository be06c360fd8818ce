#pragma once
// The navigation mesh, the crowd of agents and the carving obstacles.
namespace eng {

class Scene;

class NavigationWorld {
public:
    explicit NavigationWorld(Scene& scene) : _scene(scene) {}
    ~NavigationWorld();
    // Moves the agents by dt seconds (after Update).
    void Update(float dt);

private:
    Scene& _scene;
};

}  // namespace eng
