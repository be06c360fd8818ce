#pragma once
// Short vibration pulses through a haptics backend (scene.options().haptics).
// Without one, as on the desktop, pulses go nowhere.
namespace eng {

class Scene;

class HapticsSystem {
public:
    explicit HapticsSystem(Scene& scene) : _scene(scene) {}
    ~HapticsSystem();
    // One pulse; lengths of zero or less are ignored.
    void Vibrate(int milliseconds);

private:
    Scene& _scene;
};

}  // namespace eng
