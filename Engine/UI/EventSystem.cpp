/*
 * Turns each frame's touches into widget, joystick and world events. Process keeps one Pointer per
 * finger from press to lift and passes it to Began, Continued or Finished. Each of these hit-tests
 * the canvases from front to back, and HandlerFor then climbs from the graphic hit to the widget
 * that should respond. The widget chosen at the press stays with the pointer until the finger
 * ends, wherever it moves. A finished pointer remains in the list until the next Process call.
 */
#include "Engine/UI/EventSystem.h"

#include <algorithm>

#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/VirtualJoystick.h"

namespace eng {

EventSystem::EventSystem(Scene& scene) : _scene(scene) {
    _pointers.reserve(10);
    _canvases.reserve(16);
    _sortedCanvases.reserve(16);
}

EventSystem::~EventSystem() = default;

// Registering twice keeps the first entry and its place, which decides the drawing order among
// canvases with equal sortingOrder.
void EventSystem::RegisterCanvas(Canvas& canvas) {
    for (const CanvasEntry& e : _canvases)
        if (e.canvas == &canvas) return;
    _canvases.push_back({&canvas, _nextCanvasOrder++});
}

void EventSystem::UnregisterCanvas(Canvas& canvas) {
    std::erase_if(_canvases, [&](const CanvasEntry& e) { return e.canvas == &canvas; });
}

void EventSystem::RegisterJoystick(VirtualJoystick& joystick) {
    if (std::find(_joysticks.begin(), _joysticks.end(), &joystick) == _joysticks.end())
        _joysticks.push_back(&joystick);
}

void EventSystem::UnregisterJoystick(VirtualJoystick& joystick) {
    std::erase(_joysticks, &joystick);
}

// Rebuilds the list on each call, so changes to sortingOrder, activity or parenting take effect at
// once. The returned reference is to a shared buffer that the next call overwrites, and the hit
// tests below call this too.
const std::vector<Canvas*>& EventSystem::canvases() const {
    _sortedCanvases.clear();
    for (const CanvasEntry& e : _canvases)
        if (e.canvas->isActiveAndEnabled() && e.canvas->isRootCanvas()) _sortedCanvases.push_back(e.canvas);
    // Insertion sort: stable, allocation-free, and the list is short and nearly sorted.
    for (size_t i = 1; i < _sortedCanvases.size(); ++i) {
        Canvas* c = _sortedCanvases[i];
        size_t j = i;
        // The strict comparison leaves equal canvases in registration order: sorting orders 2, 0,
        // 2, 1 become 0, 1, 2, 2 with the two 2s unswapped.
        while (j > 0 && _sortedCanvases[j - 1]->sortingOrder > c->sortingOrder) {
            _sortedCanvases[j] = _sortedCanvases[j - 1];
            --j;
        }
        _sortedCanvases[j] = c;
    }
    return _sortedCanvases;
}

Graphic* EventSystem::RaycastTop(Vector2 screenPoint) const {
    const std::vector<Canvas*>& list = canvases();
    // Walks the drawing order backwards so that the canvas drawn last is asked first. One without
    // a raycaster is passed over, letting the point reach canvases behind it.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const GraphicRaycaster* raycaster = (*it)->GetComponent<GraphicRaycaster>();
        if (raycaster == nullptr) continue;
        if (Graphic* g = raycaster->RaycastTop(screenPoint)) return g;
    }
    return nullptr;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& hits) const {
    const std::vector<Canvas*>& list = canvases();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (const GraphicRaycaster* raycaster = (*it)->GetComponent<GraphicRaycaster>())
            raycaster->Raycast(screenPoint, hits);
}

// Finds the nearest active, enabled Selectable on the hit object or above it, so a label inside a
// button leads to the button. Whether the widget is interactable is not tested here, so a locked
// one still takes the press instead of letting it through.
Selectable* EventSystem::HandlerFor(Graphic* hit) const {
    if (hit == nullptr) return nullptr;
    for (const Transform* t = &hit->transform(); t != nullptr; t = t->parent()) {
        const GameObject& go = t->gameObject();
        for (const auto& c : go.components())
            if (auto* s = ComponentCast<Selectable>(c.get()); s != nullptr && s->isActiveAndEnabled())
                return s;
        // Checked after the components, so a Selectable on the root canvas object itself can still
        // be found.
        if (const Canvas* canvas = go.GetComponent<Canvas>(); canvas != nullptr && canvas->isRootCanvas())
            break;
    }
    return nullptr;
}

EventSystem::Pointer* EventSystem::FindPointer(int fingerId) {
    for (Pointer& p : _pointers)
        if (p.fingerId == fingerId) return &p;
    return nullptr;
}

const EventSystem::Pointer* EventSystem::FindPointer(int fingerId) const {
    for (const Pointer& p : _pointers)
        if (p.fingerId == fingerId) return &p;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    // Any negative id is read as finger 0.
    const Pointer* p = FindPointer(fingerId < 0 ? 0 : fingerId);
    return p != nullptr && p->over;
}

bool EventSystem::IsPressing(const Selectable& widget) const {
    for (const Pointer& p : _pointers)
        if (!p.ended && p.pressedInside && p.pressed.get() == &widget) return true;
    return false;
}

void EventSystem::SetWorldPressHandler(std::function<void(Vector2 screenPos)> handler) {
    _worldPress = std::move(handler);
}

// Runs once per frame. Pointers are matched to touches by finger id, and the seen flag marks those
// the input still reports.
void EventSystem::Process() {
    // Fingers that lifted on the previous frame are forgotten now, so their
    // over-interface answer lasts through the frame they lifted on.
    std::erase_if(_pointers, [](const Pointer& p) { return p.ended; });
    for (Pointer& p : _pointers)
        p.seen = false;

    const InputSystem& input = _scene.input();
    for (int i = 0, n = input.touchCount(); i < n; ++i) {
        const Touch& touch = input.GetTouch(i);
        Pointer* p = FindPointer(touch.fingerId);
        // Covers both a new finger and one first met in the middle of a touch. A Began for a
        // finger already tracked means its end was never seen.
        if (touch.phase == TouchPhase::Began || p == nullptr) {
            if (p != nullptr) {
                // The input lost this finger's end: close the old press first.
                Finished(*p, nullptr, true);
                const int stale = touch.fingerId;
                std::erase_if(_pointers, [stale](const Pointer& q) { return q.fingerId == stale; });
            }
            Began(touch);
            // Looked up again because Began appends to the vector, which can move its elements. It
            // may also be gone if a handler changed the list.
            p = FindPointer(touch.fingerId);
            // A true Began is complete for this frame. A finger picked up mid-touch goes on, so
            // that an end or a move reported in this same frame is not lost.
            if (p == nullptr || touch.phase == TouchPhase::Began) continue;
        }
        p->seen = true;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            Finished(*p, &touch, touch.phase == TouchPhase::Canceled);
        else
            Continued(*p, touch);
    }
    // A finger the input no longer reports is treated as canceled.
    for (Pointer& p : _pointers)
        if (!p.seen && !p.ended) Finished(p, nullptr, true);
}

// Picks the widget for the whole life of the press, then notifies it, or offers the press to the
// joysticks and the world when no interface was hit.
void EventSystem::Began(const Touch& touch) {
    Pointer fresh;
    fresh.fingerId = touch.fingerId;
    fresh.position = touch.position;
    fresh.pressPosition = touch.position;
    fresh.seen = true;
    Graphic* hit = RaycastTop(touch.position);
    fresh.over = hit != nullptr;
    Selectable* handler = HandlerFor(hit);
    fresh.pressed = handler;
    fresh.pressedInside = handler != nullptr;
    // Stored before any handler runs, so IsPressing already answers true inside OnPointerDown.
    _pointers.push_back(fresh);
    // Only a finger that really began is handed on; one that appears mid-touch
    // (input published before this system existed) is merely tracked.
    if (touch.phase != TouchPhase::Began) return;

    const PointerEventData data{touch.fingerId, touch.position, touch.position, touch.deltaPosition};
    if (handler != nullptr) {
        handler->OnPointerDown(data);
        return;
    }
    if (hit != nullptr) return;  // over interface that takes no taps
    for (size_t i = 0; i < _joysticks.size(); ++i) {
        VirtualJoystick* joystick = _joysticks[i];
        // The first joystick to accept takes the finger. The pointer is looked up by id because
        // fresh was copied into the list. The break ends only this search, so the world handler
        // below is called either way.
        if (joystick->TryBegin(touch.fingerId, touch.position)) {
            if (Pointer* p = FindPointer(touch.fingerId)) p->joystick = joystick;
            break;
        }
    }
    if (_worldPress) _worldPress(touch.position);
}

void EventSystem::Continued(Pointer& pointer, const Touch& touch) {
    pointer.position = touch.position;
    // Tested even when the finger is still, because the interface may have moved beneath it.
    Graphic* hit = RaycastTop(touch.position);
    pointer.over = hit != nullptr;
    const bool moved = touch.phase == TouchPhase::Moved;
    if (Selectable* pressed = pointer.pressed.get()) {
        // Only pressedInside follows the finger; pressed does not change. Sliding off a button and
        // back therefore makes it pressed again, and a slider keeps receiving drags outside its
        // rectangle.
        pointer.pressedInside = HandlerFor(hit) == pressed;
        if (moved)
            pressed->OnDrag({touch.fingerId, touch.position, pointer.pressPosition, touch.deltaPosition});
    }
    if (moved)
        if (VirtualJoystick* joystick = pointer.joystick.get())
            joystick->Drag(touch.fingerId, touch.position);
}

// Ends a press. A null touch means the input stopped reporting the finger: the last position and
// over state are kept, and no click can follow.
void EventSystem::Finished(Pointer& pointer, const Touch* touch, bool canceled) {
    // Set before the handlers run, so IsPressing no longer counts this finger when they ask.
    pointer.ended = true;
    if (touch != nullptr) pointer.position = touch->position;
    Graphic* hit = touch != nullptr ? RaycastTop(pointer.position) : nullptr;
    if (touch != nullptr) pointer.over = hit != nullptr;
    const int fingerId = pointer.fingerId;
    // Copies: the handlers below may press or destroy widgets.
    Ref<Selectable> pressed = pointer.pressed;
    Ref<VirtualJoystick> joystick = pointer.joystick;
    pointer.pressedInside = false;
    const PointerEventData data{fingerId, pointer.position, pointer.pressPosition,
                                touch != nullptr ? touch->deltaPosition : Vector2{}};
    if (Selectable* s = pressed.get()) {
        if (touch != nullptr && touch->phase == TouchPhase::Moved) s->OnDrag(data);
        // Decided before OnPointerUp, whose handler could move or hide the widget and change the
        // answer. A release over a different widget, or over none, is not a click.
        const bool click = !canceled && HandlerFor(hit) == s;
        s->OnPointerUp(data);
        // The reference is tested again because OnPointerUp may have destroyed the widget.
        if (click && pressed) pressed->OnPointerClick(data);
    }
    // Sent on cancellation as well as on a normal lift, so the joystick hears of the end in both
    // cases.
    if (VirtualJoystick* j = joystick.get()) j->End(fingerId);
}

}  // namespace eng
