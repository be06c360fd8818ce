// A character walking through the snow with the level's footprint rig: prints under alternating
// feet at every footstep of the walk, a puff every quarter metre, nothing while standing, and
// everything melting back into the walker's pools.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Level/footprints/FootprintRig.h"
#include "Tests/Scripts/Footprints/FootprintScene.h"

namespace {

using fp_test::FootprintScene;

// Idle, and a 0.6 s walk that steps left at a quarter and right at three quarters.
std::shared_ptr<const eng::AnimatorController> WalkAnimator() {
    auto c = std::make_shared<eng::AnimatorController>("Walker");
    c->AddBool("Move");
    c->AddState("Idle", 1.0f);
    c->AddState("Walk", 0.6f).Event(0.25f, "OnFootstepL").Event(0.75f, "OnFootstepR");
    c->AddTransition("Idle", "Walk").WhenTrue("Move").Duration(0.0f);
    c->AddTransition("Walk", "Idle").WhenFalse("Move").Duration(0.0f);
    return c;
}

struct Walk : FootprintScene {
    eng::GameObject& walker = MakeWalker();
    game::FootprintSpawner& spawner = game::AttachFootprints(walker, assets);
    eng::Animator& animator = *walker.GetComponent<eng::Animator>();

    eng::GameObject& MakeWalker() {
        eng::GameObject& go = scene->CreateGameObject("Walker");
        go.AddComponent<eng::Animator>(WalkAnimator());
        return go;
    }
    // Walks along +z at speed m/s for the given time (the animation walks when speed > 0).
    void Move(float speed, float seconds) {
        animator.SetBool("Move", speed > 0.0f);
        const int frames = static_cast<int>(seconds / world.dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            walker.transform().SetPosition(walker.transform().position() +
                                           eng::Vector3(0, 0, speed * world.dt));
            scene->Step(world.dt);
        }
    }
    std::vector<game::FootprintStamp*> ShownAlongTheWay() const {
        auto shown = Shown();
        std::sort(shown.begin(), shown.end(),
                  [](auto* a, auto* b) { return a->transform().position().z < b->transform().position().z; });
        return shown;
    }
};

TEST(Walking, LeavesPrintsUnderAlternatingFeetTurnedTheWayItWalks) {
    Walk w;
    ASSERT_EQ(&w.spawner.gameObject(), &w.walker);
    EXPECT_EQ(w.spawner.stampCount(), 48);  // made at once on a character already in the scene
    EXPECT_EQ(w.spawner.smokeCount(), 16);

    w.Move(2.0f, 3.0f);
    // Steps at 0.15 s and then every 0.3 s: ten in three seconds, 0.6 m apart.
    const auto shown = w.ShownAlongTheWay();
    ASSERT_EQ(shown.size(), 10u);
    for (size_t i = 0; i < shown.size(); ++i) {
        const eng::Transform& t = shown[i]->transform();
        EXPECT_NEAR(t.position().x, i % 2 == 0 ? -w.assets.footSpacing : w.assets.footSpacing, 1e-4f) << i;
        EXPECT_NEAR(t.position().y, w.spawner.footNormalOffset, 1e-5f);
        if (i > 0) {
            EXPECT_NEAR(t.position().z - shown[i - 1]->transform().position().z, 0.6f, 0.07f) << i;
        }
        // Lying flat (the decal's face up) with its toes along the walk, give or take the random turn.
        EXPECT_LT(eng::Vector3::Angle(-t.forward(), eng::Vector3::up()), 0.01f);
        EXPECT_LE(eng::Vector3::Angle(t.up(), eng::Vector3::forward()), 12.01f);
        EXPECT_EQ(t.parent(), w.spawner.worldRoot.get());
        EXPECT_FLOAT_EQ(t.localScale().x, 0.32f);
    }
    EXPECT_EQ(shown[0]->GetComponent<eng::MeshRenderer>()->sharedMaterial(), w.assets.footLeft);
    EXPECT_EQ(shown[1]->GetComponent<eng::MeshRenderer>()->sharedMaterial(), w.assets.footRight);

    // The puffs of the last 1.5 s are still rising, a quarter metre (and at most a frame) apart.
    auto puffs = w.Puffs();
    std::sort(puffs.begin(), puffs.end(),
              [](auto* a, auto* b) { return a->transform().position().z < b->transform().position().z; });
    ASSERT_GE(puffs.size(), 9u);
    for (size_t i = 1; i < puffs.size(); ++i) {
        const float gap = puffs[i]->transform().position().z - puffs[i - 1]->transform().position().z;
        EXPECT_GE(gap, 0.25f - 1e-4f);
        EXPECT_LT(gap, 0.25f + 2.0f * w.world.dt);
        EXPECT_NEAR(puffs[i]->transform().position().y, w.spawner.smokeNormalOffset, 1e-5f);
    }
    EXPECT_EQ(w.spawner.smokeCount(), 16);  // recycled, never grown
}

TEST(Walking, StandingLeavesNothingAndEverythingMeltsBackIntoThePools) {
    Walk w;
    w.Move(2.0f, 1.0f);
    const size_t prints = w.Shown().size();
    ASSERT_EQ(prints, 3u);
    w.Move(0.0f, 2.0f);
    EXPECT_EQ(w.Shown().size(), prints);  // no new prints while standing
    EXPECT_TRUE(w.Puffs().empty());       // the last puffs are gone, none laid since
    EXPECT_EQ(w.spawner.idleSmokeCount(), w.spawner.smokeCount());

    w.Move(0.0f, 4.0f);  // past the last print's six seconds
    EXPECT_TRUE(w.Shown().empty());
    EXPECT_EQ(w.spawner.stampCount(), 48);
    EXPECT_EQ(w.spawner.idleStampCount(), 48);
    EXPECT_EQ(static_cast<int>(w.spawner.poolRoot->childCount()), 48 + 16);
    EXPECT_EQ(w.spawner.worldRoot->childCount(), 0);

    // Walking again reuses the melted prints.
    w.Move(2.0f, 1.0f);
    EXPECT_EQ(w.Shown().size(), 3u);
    EXPECT_EQ(w.spawner.stampCount(), 48);
}

TEST(Walking, TemplateWithFootprintsPutsTheSpawnerWhereTheAnimatorIs) {
    FootprintScene s;
    // A critter whose animator sits on its model child, like the monsters.
    const eng::Prefab critter("Critter", [](eng::GameObject& root) {
        eng::GameObject& model = root.scene().CreateGameObject("Model", &root.transform());
        model.AddComponent<eng::Animator>(WalkAnimator());
    });
    const eng::Prefab withPrints = game::WithFootprints(critter, s.assets, {6, 3});
    eng::GameObject* copy = s.scene->Instantiate(&withPrints, {2, 0, 2}, eng::Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    eng::Transform* model = copy->transform().Find("Model");
    ASSERT_NE(model, nullptr);
    auto* spawner = model->gameObject().GetComponent<game::FootprintSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(copy->GetComponent<game::FootprintSpawner>(), nullptr);
    EXPECT_EQ(spawner->stampCount(), 6);  // made when the copy woke, with the rig's sizes
    EXPECT_EQ(spawner->smokeCount(), 3);
    EXPECT_EQ(spawner->footL->parent(), model);

    // The model's walk lays the prints.
    model->gameObject().GetComponent<eng::Animator>()->SetBool("Move", true);
    s.RunFor(1.0f);
    EXPECT_EQ(s.Shown().size(), 3u);
}

}  // namespace
