#pragma once
// Short vibration pulses through a haptics backend.
namespace eng {

class Scene;

class HapticsSystem {
public:
    explicit HapticsSystem(Scene& scene) : _scene(scene) {}
    ~HapticsSystem();
    void Vibrate(int milliseconds);

private:
    Scene& _scene;
};

}  // namespace eng
