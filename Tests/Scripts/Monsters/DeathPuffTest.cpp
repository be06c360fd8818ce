// The puff left where a monster dies: pooled copies end by deactivating and are reused by the
// next death; other copies end by being destroyed.
#include <gtest/gtest.h>

#include "Engine/Core/Prefab.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"
#include "Scripts/monsters/DeathPuff.h"

namespace {

eng::Prefab PuffTemplate() {
    return eng::Prefab("Puff",
                       [](eng::GameObject& root) { root.AddComponent<game::DeathPuff>().lifetime = 1.0f; });
}

TEST(DeathPuff, EndsAfterItsLifetimeAndTheNextDeathReusesIt) {
    eng::Scene scene;
    const eng::Prefab puff = PuffTemplate();
    eng::GameObject* first = game::DeathPuff::Spawn(scene, &puff, {1, 0, 2}, eng::Quaternion::identity());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    // A second death while the first still plays needs a copy of its own.
    eng::GameObject* second = game::DeathPuff::Spawn(scene, &puff, {}, eng::Quaternion::identity());
    EXPECT_NE(second, first);
    scene.RunFor(0.9f);
    EXPECT_TRUE(first->activeSelf());
    scene.RunFor(0.2f);
    EXPECT_FALSE(first->activeSelf());
    eng::GameObject* again = game::DeathPuff::Spawn(scene, &puff, {5, 0, 5}, eng::Quaternion::identity());
    EXPECT_TRUE(again == first || again == second);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_FLOAT_EQ(again->transform().position().x, 5.0f);
    // It plays its full lifetime again from the new death.
    scene.RunFor(0.9f);
    EXPECT_TRUE(again->activeSelf());
}

TEST(DeathPuff, ACopyMadeOutsideThePoolDestroysItselfAndNoTemplateSpawnsNothing) {
    eng::Scene scene;
    const eng::Prefab puff = PuffTemplate();
    eng::Ref<eng::GameObject> loose(scene.Instantiate(&puff, {}, eng::Quaternion::identity()));
    scene.RunFor(1.2f);
    EXPECT_FALSE(loose);
    EXPECT_EQ(game::DeathPuff::Spawn(scene, nullptr, {}, eng::Quaternion::identity()), nullptr);
}

}  // namespace
