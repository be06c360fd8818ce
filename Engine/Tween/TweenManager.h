#pragma once
// Runs the scene's tweens and sequences.
namespace eng {

class Scene;

class TweenManager {
public:
    explicit TweenManager(Scene& scene) : _scene(scene) {}
    ~TweenManager();
    // Advances every tween; runs completion actions.
    void Update(float dt, float unscaledDt);

private:
    Scene& _scene;
};

}  // namespace eng
