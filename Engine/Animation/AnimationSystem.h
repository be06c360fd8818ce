#pragma once
// Advances every enabled Animator of the scene once a frame and raises their
// events. Animators register themselves while enabled; one enabled during the
// pass starts with the next frame.
#include <vector>

namespace eng {

class Scene;
class Animator;

class AnimationSystem {
public:
    explicit AnimationSystem(Scene& scene) : _scene(scene) {}
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Advance(float dt);

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    int animatorCount() const { return static_cast<int>(_animators.size()) - _holes; }
    Scene& scene() const { return _scene; }

private:
    void Compact();

    Scene& _scene;
    std::vector<Animator*> _animators;  // registration order; null where one left
    int _holes = 0;
    bool _advancing = false;
};

}  // namespace eng
