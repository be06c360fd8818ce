// A tap that is not over the interface reaches OnMouseDown of the collider it hits.
#include <gtest/gtest.h>

#include "Engine/App/Screen.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Scene.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace {

// Drives a tap through the whole scene: it is queued on the scene's input, frames are run, and a
// counter on the block's behaviour shows whether OnMouseDown arrived. TapScene aims the main
// camera at the origin, where the block stands, so the middle of the screen lies over it and the
// corner point (5, 5) does not. The second test lays an interface panel over the same spot and
// expects the count to stay 0.
class Tappable : public eng::Behaviour {
public:
    int taps = 0;
    void OnMouseDown() override { ++taps; }
};

struct TapScene {
    eng::Scene scene;
    Tappable* block = nullptr;
    TapScene() {
        auto& cam = scene.CreateGameObject("Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<eng::Camera>();
        cam.transform().SetPosition({0, 10, -10});
        cam.transform().LookAt({0, 0, 0});
        auto& ice = scene.CreateGameObject("Ice");
        ice.AddComponent<eng::BoxCollider>().size = {2, 2, 2};
        block = &ice.AddComponent<Tappable>();
        scene.Step(1 / 30.f);
    }
    eng::Vector2 centre() const { return {eng::Screen::width() * 0.5f, eng::Screen::height() * 0.5f}; }
};

TEST(MouseDown, TapOnColliderReachesItsBehaviours) {
    TapScene s;
    s.scene.input().Tap(0, s.centre());
    s.scene.RunFor(0.2f);
    EXPECT_EQ(s.block->taps, 1);
    // A tap beside the block hits nothing.
    s.scene.input().Tap(0, {5, 5});
    s.scene.RunFor(0.2f);
    EXPECT_EQ(s.block->taps, 1);
}

TEST(MouseDown, TapOverInterfaceDoesNotReachTheWorld) {
    TapScene s;
    auto& canvasObject = s.scene.CreateGameObject("Canvas");
    canvasObject.AddComponent<eng::Canvas>();
    canvasObject.AddComponent<eng::GraphicRaycaster>();
    auto& panel = s.scene.CreateGameObject("Panel", &canvasObject.transform());
    // With both offsets zero the panel fills the canvas, so the centre tap is over the panel and
    // the block at once.
    eng::RectTransform::Of(panel).Stretch({0, 0}, {0, 0});
    panel.AddComponent<eng::Image>();
    s.scene.input().Tap(0, s.centre());
    s.scene.RunFor(0.2f);
    EXPECT_EQ(s.block->taps, 0);
}

}  // namespace
