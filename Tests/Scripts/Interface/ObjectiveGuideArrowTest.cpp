// The guide's arrow on the snow: at the player's feet, turned towards its target from any side, on
// the move, and hidden when told; on a navigation mesh, round the walls in the way.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CharacterController.h"
#include "Engine/Physics/GroundCollider.h"
#include "Scripts/interface/GuideArrow.h"
#include "Tests/Support/TestScene.h"

namespace {

struct ArrowScene {
    test::TestWorld world;
    std::unique_ptr<eng::Scene> scene = world.NewScene();
    eng::Transform* player = nullptr;
    eng::Transform* target = nullptr;
    game::GuideArrow* arrow = nullptr;

    ArrowScene() {
        scene->Load([&](eng::Scene& s) {
            player = &s.CreateGameObject("Player").transform();
            player->SetPosition({3.0f, 0.0f, -2.0f});
            target = &s.CreateGameObject("Target").transform();
            eng::GameObject& root = s.CreateGameObject("GuideArrow");
            eng::GameObject& shape = s.CreateGameObject("Shape", &root.transform());
            arrow = &root.AddComponent<game::GuideArrow>();
            arrow->follow = player;
            arrow->visual = &shape;
        });
        scene->Step(world.dt);
    }
    void Frame() { scene->Step(world.dt); }
    bool VisualShows() const { return arrow->visual->activeSelf(); }

    // The arrow lies on the ground line from the player to the target, at its distance (give or take
    // its bob), and faces along that line.
    void ExpectPointingAtTarget() const {
        eng::Vector3 toward = target->position() - player->position();
        toward.y = 0.0f;
        toward = toward.normalized();
        eng::Vector3 offset = arrow->transform().position() - player->position();
        EXPECT_NEAR(offset.y, arrow->height, 1e-4f);
        offset.y = 0.0f;
        EXPECT_NEAR(offset.magnitude(), arrow->distance, arrow->bobAmplitude + 1e-3f);
        EXPECT_GT(eng::Vector3::Dot(offset.normalized(), toward), 0.9999f);
        EXPECT_GT(eng::Vector3::Dot(arrow->transform().forward(), toward), 0.9999f);
        EXPECT_GT(eng::Vector3::Dot(arrow->direction(), toward), 0.9999f);
    }
};

TEST(ObjectiveGuideArrow, HiddenUntilToldWhereToPoint) {
    ArrowScene s;
    EXPECT_FALSE(s.arrow->IsShown());
    EXPECT_FALSE(s.VisualShows());
    s.arrow->Point(nullptr);
    s.Frame();
    EXPECT_FALSE(s.VisualShows());
}

TEST(ObjectiveGuideArrow, PointsAtTheTargetFromAnySide) {
    ArrowScene s;
    for (int degrees = 0; degrees < 360; degrees += 45) {
        SCOPED_TRACE(degrees);
        const float a = static_cast<float>(degrees) * 3.14159265f / 180.0f;
        s.target->SetPosition(s.player->position() + eng::Vector3{std::sin(a), 0.7f, std::cos(a)} * 12.0f);
        s.arrow->Point(s.target);
        s.Frame();
        EXPECT_TRUE(s.VisualShows());
        s.ExpectPointingAtTarget();
    }
}

TEST(ObjectiveGuideArrow, FollowsAMovingTargetAndAMovingPlayer) {
    ArrowScene s;
    s.target->SetPosition({20.0f, 0.0f, 0.0f});
    s.arrow->Point(s.target);
    for (int frame = 0; frame < 90; ++frame) {
        SCOPED_TRACE(frame);
        const float t = static_cast<float>(frame) * 0.07f;
        s.target->SetPosition({10.0f * std::cos(t), 0.0f, 10.0f * std::sin(t)});
        s.player->SetPosition({0.05f * frame, 0.0f, -0.03f * frame});
        s.Frame();
        s.ExpectPointingAtTarget();
    }
}

TEST(ObjectiveGuideArrow, KeepsItsHeadingRightOverTheTargetAndHidesWhenTold) {
    ArrowScene s;
    s.target->SetPosition(s.player->position() + eng::Vector3{-8.0f, 0.0f, 0.0f});
    s.arrow->Point(s.target);
    s.Frame();
    s.target->SetPosition(s.player->position());
    s.Frame();
    EXPECT_GT(eng::Vector3::Dot(s.arrow->direction(), eng::Vector3::left()), 0.9999f);
    EXPECT_FALSE(std::isnan(s.arrow->transform().position().x));

    s.arrow->Hide();
    s.Frame();
    EXPECT_FALSE(s.arrow->IsShown());
    EXPECT_FALSE(s.VisualShows());

    // A target that goes away takes the arrow with it.
    s.target->SetPosition({5.0f, 0.0f, 5.0f});
    s.arrow->Point(s.target);
    s.Frame();
    ASSERT_TRUE(s.VisualShows());
    s.scene->Destroy(s.target->gameObject());
    s.Frame();
    s.Frame();
    EXPECT_FALSE(s.VisualShows());
}

// A wall across the straight way, open past its east end: the arrow points round that end rather than
// into the wall, and a player's capsule that walks wherever the arrow points, pushed back by the wall
// like the player, reaches the target.
TEST(ObjectiveGuideArrow, PointsRoundAWallAndLeadsAPlayerWhoFollowsItToTheTarget) {
    test::TestWorld world;
    std::unique_ptr<eng::Scene> scene = world.NewScene();
    eng::CharacterController* walker = nullptr;
    eng::Transform* target = nullptr;
    game::GuideArrow* arrow = nullptr;
    scene->Load([&](eng::Scene& s) {
        s.CreateGameObject("Ground").AddComponent<eng::GroundCollider>().size = {40.0f, 40.0f};
        eng::GameObject& wall = s.CreateGameObject("Wall");
        wall.transform().SetPosition({-5.0f, 0.0f, 0.0f});
        auto& box = wall.AddComponent<eng::BoxCollider>();
        box.size = {20.0f, 2.0f, 1.0f};  // x from -15 to 5
        box.center = {0.0f, 1.0f, 0.0f};
        eng::GameObject& player = s.CreateGameObject("Player");
        player.transform().SetPosition({0.0f, 0.0f, -6.0f});
        walker = &player.AddComponent<eng::CharacterController>();
        walker->radius = 0.4f;
        walker->height = 1.6f;
        walker->center = {0.0f, 0.8f, 0.0f};
        target = &s.CreateGameObject("Target").transform();
        target->SetPosition({0.0f, 0.0f, 6.0f});
        eng::GameObject& root = s.CreateGameObject("GuideArrow");
        arrow = &root.AddComponent<game::GuideArrow>();
        arrow->follow = &player.transform();
    });
    ASSERT_TRUE(scene->navigation().Bake());
    arrow->Point(target);
    scene->Step(world.dt);
    // Towards the wall's open end (x = 5 at z = 0), not straight north into the wall.
    const eng::Vector3 corner = eng::Vector3{5.0f, 0.0f, 0.0f} - walker->transform().position();
    EXPECT_GT(eng::Vector3::Dot(arrow->direction(), corner.normalized()), 0.98f);
    EXPECT_GT(arrow->direction().x, 0.5f);

    float seconds = 0.0f;
    const eng::Transform& at = walker->transform();
    while (seconds < 20.0f && std::hypot(at.position().x, at.position().z - 6.0f) > 0.6f) {
        walker->Move(arrow->direction() * (6.5f * world.dt));
        scene->Step(world.dt);
        seconds += world.dt;
    }
    EXPECT_LT(std::hypot(at.position().x, at.position().z - 6.0f), 0.6f)
        << at.position().x << ", " << at.position().z;
    // The way round is about 17 m: a walker that stuck at the wall would use up the time.
    EXPECT_LT(seconds, 5.0f);
}

}  // namespace
