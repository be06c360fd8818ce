#pragma once
// Touches and joystick axes of the frame; tests inject them.
namespace eng {

class Scene;

class InputSystem {
public:
    explicit InputSystem(Scene& scene) : _scene(scene) {}
    ~InputSystem();
    // Publishes the input gathered since the last frame.
    void BeginFrame();

private:
    Scene& _scene;
};

}  // namespace eng
