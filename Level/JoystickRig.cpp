/*
 * Assembles the on-screen joystick as one object that spans the canvas, with two fixed-size
 * circles as its children. BuildJoystick creates the parent and its VirtualJoystick first, then
 * has Circle make the ring and the knob, and hands their rects to the stick as plain pointers.
 */
#include "Level/JoystickRig.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/VirtualJoystick.h"

namespace game {
namespace {

eng::RectTransform& Circle(eng::GameObject& parent, const char* name, float size, eng::Sprite sprite,
                           eng::Color color) {
    eng::GameObject& go = parent.scene().CreateGameObject(name, &parent.transform());
    eng::RectTransform& rect = eng::RectTransform::Of(go);
    // Both anchors sit on the same corner, so sizeDelta is the circle's actual size, not an offset
    // from the parent's.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.sizeDelta = {size, size};
    auto& image = go.AddComponent<eng::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    // The circles take no raycasts, so a touch on them is left to the parent.
    image.raycastTarget = false;
    return rect;
}

}  // namespace

eng::VirtualJoystick& BuildJoystick(eng::Canvas& canvas) {
    eng::GameObject& root = canvas.gameObject().scene().CreateGameObject("Joystick", &canvas.transform());
    eng::RectTransform& area = eng::RectTransform::Of(root);
    area.anchorMin = {0, 0};
    area.anchorMax = {1, 1};
    area.sizeDelta = {0, 0};
    root.AddComponent<eng::CanvasGroup>();
    auto& stick = root.AddComponent<eng::VirtualJoystick>();
    stick.radius = 110.0f;
    stick.deadZone = 0.1f;
    const eng::Color panel{1, 1, 1, 0.9f};
    const eng::Color ink{0x1D / 255.0f, 0x2B / 255.0f, 0x3A / 255.0f, 0.6f};
    stick.baseRect = &Circle(root, "Base", 240, eng::Sprite::MakeRing(10), panel);
    stick.knobRect = &Circle(root, "Knob", 110, eng::Sprite::MakeCircle(), ink);
    return stick;
}

}  // namespace game
