#pragma once
// Pointer events for widgets: presses, clicks, and the over-interface test.
namespace eng {

class Scene;

class EventSystem {
public:
    explicit EventSystem(Scene& scene) : _scene(scene) {}
    ~EventSystem();
    // Routes this frame's pointer input to widgets and to OnMouseDown.
    void Process();

private:
    Scene& _scene;
};

}  // namespace eng
