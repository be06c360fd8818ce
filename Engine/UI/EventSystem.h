#pragma once
// Routes each frame's pointer input to the interface (Scene::Step, phase 4,
// right after InputSystem::BeginFrame, so widget events come before Update):
//  - a press over a raycast-target graphic goes to the widget under it (the
//    nearest Selectable on it or above it); a release over that same widget
//    is a click; movement drags it (sliders);
//  - a press over no interface is offered to the virtual joysticks and then
//    to the world press handler (OnMouseDown through a camera ray).
// Overlay canvases with an enabled GraphicRaycaster are hit-tested, highest
// sortingOrder first.
#include <functional>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"

namespace eng {

class Scene;
class Canvas;
class Graphic;
class Selectable;
class VirtualJoystick;
struct Touch;

class EventSystem {
public:
    explicit EventSystem(Scene& scene);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Routes this frame's pointer input to widgets, joysticks and the world.
    void Process();

    // True while that finger is over a raycast-target graphic of an active
    // canvas (as of this frame's processing; still true on the frame it lifts
    // off over one). -1 means the mouse, which is finger 0.
    bool IsPointerOverGameObject(int fingerId = -1) const;
    // The front graphic under a screen point, or null.
    Graphic* RaycastTop(Vector2 screenPoint) const;
    // Every graphic under a screen point, front first (appended to hits).
    void RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& hits) const;
    // Whether some finger holds this widget down while over it.
    bool IsPressing(const Selectable& widget) const;

    // Called with the screen position when a press begins over no interface.
    void SetWorldPressHandler(std::function<void(Vector2 screenPos)> handler);

    // Root canvases that are active and enabled, in drawing order: ascending
    // sortingOrder, then the order they were enabled in.
    const std::vector<Canvas*>& canvases() const;

private:
    friend class Canvas;
    friend class VirtualJoystick;

    struct Pointer {
        int fingerId = 0;
        Vector2 position;
        Vector2 pressPosition;
        Ref<Selectable> pressed;
        Ref<VirtualJoystick> joystick;
        bool over = false;
        bool pressedInside = false;
        bool ended = false;
        bool seen = false;
    };
    struct CanvasEntry {
        Canvas* canvas;
        int order;
    };

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    void RegisterJoystick(VirtualJoystick& joystick);
    void UnregisterJoystick(VirtualJoystick& joystick);

    Pointer* FindPointer(int fingerId);
    const Pointer* FindPointer(int fingerId) const;
    void Began(const Touch& touch);
    void Continued(Pointer& pointer, const Touch& touch);
    void Finished(Pointer& pointer, const Touch* touch, bool canceled);
    Selectable* HandlerFor(Graphic* hit) const;

    Scene& _scene;
    std::vector<Pointer> _pointers;
    std::vector<CanvasEntry> _canvases;
    mutable std::vector<Canvas*> _sortedCanvases;
    std::vector<VirtualJoystick*> _joysticks;
    std::function<void(Vector2)> _worldPress;
    int _nextCanvasOrder = 0;
};

}  // namespace eng
