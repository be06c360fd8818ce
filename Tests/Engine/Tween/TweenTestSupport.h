#pragma once
// A headless scene stepped at a fixed frame time, for the tween tests.
#include <cmath>

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/TweenManager.h"

namespace tween_test {

// 1/20 s frames keep sample times such as 0.1 s and 0.25 s on frame boundaries.
inline constexpr float kDt = 0.05f;

struct TweenScene {
    eng::Scene scene;
    eng::TweenManager& tweens = scene.tweens();

    eng::Transform& Make(const char* name, eng::Vector3 position = {}) {
        eng::GameObject& go = scene.CreateGameObject(name);
        go.transform().SetPosition(position);
        return go.transform();
    }
    // Steps until `seconds` of game time have passed since the last call started counting.
    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i)
            scene.Step(kDt);
    }
};

inline void ExpectNear(const eng::Vector3& actual, const eng::Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace tween_test
