#pragma once
// A headless scene with one overlay canvas (with a raycaster), helpers to add
// widgets at given layouts, and a screen size that is put back afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/App/Screen.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/Support/TestScene.h"

namespace uitest {

constexpr float kDt = 1.0f / 30.0f;

class UiFixture : public ::testing::Test {
public:
    test::TestWorld world;
    std::unique_ptr<eng::Scene> scene = world.NewScene();
    eng::GameObject& canvasObject = scene->CreateGameObject("Canvas");
    eng::Canvas& canvas = canvasObject.AddComponent<eng::Canvas>();
    eng::GraphicRaycaster& raycaster = canvasObject.AddComponent<eng::GraphicRaycaster>();

    ~UiFixture() override {
        eng::Screen::SetSize(eng::Screen::kReferenceWidth, eng::Screen::kReferenceHeight);
    }

    eng::InputSystem& input() { return scene->input(); }
    eng::EventSystem& ui() { return scene->ui(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene->Step(kDt);
    }

    // A child of parent (the canvas by default) with point anchors.
    eng::GameObject& MakeObject(const std::string& name, eng::Vector2 anchor, eng::Vector2 position,
                                eng::Vector2 size, eng::Transform* parent = nullptr) {
        eng::GameObject& go = scene->CreateGameObject(name, parent ? parent : &canvasObject.transform());
        eng::RectTransform::Of(go).Place(anchor, position, size);
        return go;
    }
    eng::Image& MakeImage(const std::string& name, eng::Vector2 anchor, eng::Vector2 position,
                          eng::Vector2 size, eng::Transform* parent = nullptr) {
        return MakeObject(name, anchor, position, size, parent).AddComponent<eng::Image>();
    }
    // A button with an image, centred on `position` from the canvas centre.
    eng::Button& MakeButton(const std::string& name, eng::Vector2 position, eng::Vector2 size,
                            eng::Transform* parent = nullptr) {
        eng::GameObject& go = MakeObject(name, {0.5f, 0.5f}, position, size, parent);
        go.AddComponent<eng::Image>();
        return go.AddComponent<eng::Button>();
    }
};

}  // namespace uitest
