// The woodcutter at work without a navigation agent: claiming trees, approach points around trunks,
// timed swings that drop wood as the player's do, the cooldown, and walking around trunks.
#include <cmath>
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "Engine/Animation/Animator.h"
#include "Engine/Physics/BoxCollider.h"
#include "Scripts/companions/TreeClaimRegistry.h"
#include "Tests/Scripts/Companions/WoodcutterFixture.h"

namespace {

using namespace woodcutter_test;
using game::TreeClaimRegistry;

int HealthLost(const std::vector<game::Tree*>& trees) {
    int lost = 0;
    for (const game::Tree* t : trees)
        lost += t->maxHealth - t->currentHealth;
    return lost;
}

TEST(WoodcutterWork, ChopsTheNearestTreeInTimedSwingsAndEveryHitDropsOnePiece) {
    Camp camp({.trees = {{6.0f, 0.0f, 0.0f}, {-14.0f, 0.0f, 0.0f}}});
    WoodcutterCompanion& w = camp.AddWoodcutter({3.0f, 0.0f, 0.0f});
    w.maxCarryWood = 50;  // stays at the tree
    camp.Frames(1);
    EXPECT_EQ(w.currentTree(), camp.trees[0]);
    EXPECT_EQ(w.state(), State::MovingToTree);
    EXPECT_TRUE(w.GetComponent<eng::Animator>()->GetBool("Move"));

    ASSERT_TRUE(camp.RunUntil([&] { return camp.trees[0]->currentHealth < 5; }, 6.0f));
    EXPECT_LE(GroundDistance(w.transform().position(), w.approachPoint()), w.approachArriveDistance + 0.2f);
    // Swing 0.8 s plus the 1 s cooldown: about 1.8 s a hit.
    camp.RunFor(1.8f * 2.0f + 0.1f);
    EXPECT_EQ(camp.trees[0]->currentHealth, 2);
    // Every hit threw out one piece, which the woodcutter picked up or which still lies there.
    EXPECT_EQ(w.carriedWoodCount() + camp.ActivePieces(), HealthLost(camp.trees));
    // The axe is the only model shown while working.
    EXPECT_TRUE(w.weaponHolder->Find("GatheringAxe")->gameObject().activeSelf());
    EXPECT_FALSE(w.weaponHolder->Find("Torch")->gameObject().activeSelf());
}

TEST(WoodcutterWork, FellsATreeThenMovesToTheNextFreeOne) {
    Camp camp({.trees = {{4.0f, 0.0f, 0.0f}, {-6.0f, 0.0f, 0.0f}}});
    WoodcutterCompanion& w = camp.AddWoodcutter({2.0f, 0.0f, 0.0f});
    w.maxCarryWood = 50;
    w.harvestCooldown = 0.0f;  // the end of a swing starts the next one at once
    ASSERT_TRUE(camp.RunUntil([&] { return camp.trees[0]->currentHealth == 0; }, 10.0f));
    // Five swings of 0.8 s back to back, after the walk.
    EXPECT_EQ(TreeClaimRegistry::OwnerOf(camp.trees[0]), nullptr);
    ASSERT_TRUE(camp.RunUntil([&] { return w.currentTree() == camp.trees[1]; }, 2.0f));
    EXPECT_EQ(TreeClaimRegistry::OwnerOf(camp.trees[1]), &w);
    EXPECT_EQ(w.carriedWoodCount() + camp.ActivePieces(), HealthLost(camp.trees));
}

TEST(WoodcutterWork, TwoWoodcuttersNeverShareATree) {
    Camp camp({.trees = {{5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 6.0f}, {-8.0f, 0.0f, 0.0f}}});
    WoodcutterCompanion& a = camp.AddWoodcutter({3.5f, 0.0f, 0.0f});
    WoodcutterCompanion& b = camp.AddWoodcutter({3.0f, 0.0f, 0.5f});
    a.maxCarryWood = b.maxCarryWood = 50;
    camp.Frames(1);
    // The first to search takes the tree both stand next to; the other the next nearest.
    EXPECT_EQ(a.currentTree(), camp.trees[0]);
    EXPECT_EQ(b.currentTree(), camp.trees[1]);
    for (int i = 0; i < 600; ++i) {
        camp.Frames(1);
        if (a.currentTree() != nullptr) {
            ASSERT_NE(a.currentTree(), b.currentTree()) << "frame " << i;
        }
    }
    EXPECT_EQ(a.carriedWoodCount() + b.carriedWoodCount() + camp.ActivePieces(), HealthLost(camp.trees));
}

TEST(WoodcutterWork, ApproachPointsSpreadByInstanceIdAroundTheTrunk) {
    Camp camp({.trees = {{0.0f, 0.0f, 20.0f}}});
    std::vector<WoodcutterCompanion*> ws;
    for (int i = 0; i < 3; ++i)
        ws.push_back(&camp.AddWoodcutter({0.0f, 0.0f, static_cast<float>(-10 - 3 * i)}));
    const eng::Vector3 c = camp.trees[0]->transform().position();
    for (WoodcutterCompanion* w : ws) {
        const int slot = std::abs(w->gameObject().GetInstanceID() % 8);
        const float a = 45.0f * static_cast<float>(slot) * eng::Mathf::Deg2Rad;
        // The pine's trunk collider has a radius of 0.45: 0.6 + 0.45 from its centre.
        const eng::Vector3 p = w->MakeApproachPointForTree(c, 0.45f);
        EXPECT_NEAR(p.x, c.x + std::cos(a) * 1.05f, 1e-4f);
        EXPECT_NEAR(p.z, c.z + std::sin(a) * 1.05f, 1e-4f);
        const eng::Vector3 q = w->MakeApproachPoint(camp.campCenter->position());
        EXPECT_NEAR(q.x, std::cos(a) * 1.3f, 1e-4f);
        EXPECT_NEAR(q.z, std::sin(a) * 1.3f, 1e-4f);
    }
    // A thin trunk still keeps them 0.8 away.
    EXPECT_NEAR(GroundDistance(ws[0]->MakeApproachPointForTree(c, 0.05f), c), 0.8f, 1e-4f);
}

TEST(WoodcutterWork, ApproachAndNearSideDistancesFollowTheTrunksBounds) {
    Camp camp;
    // A stump-like tree with a box trunk of half-extents 0.5 by 0.3.
    eng::GameObject& go = camp.scene->CreateGameObject("BoxTree");
    go.tag = "Tree";
    go.transform().SetPosition({6.0f, 0.0f, 0.0f});
    go.AddComponent<eng::BoxCollider>().size = {1.0f, 2.0f, 0.6f};
    auto& tree = go.AddComponent<game::Tree>();
    WoodcutterCompanion& w = camp.AddWoodcutter({0.0f, 0.0f, 0.0f});
    // Coming from the side of its own approach point.
    w.transform().SetPosition(w.MakeApproachPointForTree(go.transform().position(), 0.0f) * 2.0f -
                              go.transform().position());
    w.harvestRange = 0.0f;  // never in reach: every arrival asks for the near side
    camp.Frames(1);
    ASSERT_EQ(w.currentTree(), &tree);
    EXPECT_NEAR(GroundDistance(w.approachPoint(), go.transform().position()), 1.1f, 1e-3f);
    ASSERT_TRUE(camp.RunUntil(
        [&] { return GroundDistance(w.approachPoint(), go.transform().position()) < 1.05f; }, 6.0f));
    EXPECT_NEAR(GroundDistance(w.approachPoint(), go.transform().position()), 1.0f, 1e-3f);
    EXPECT_EQ(w.state(), State::MovingToTree);
}

TEST(WoodcutterWork, WalksAroundTheTrunkToAnApproachPointOnTheFarSide) {
    Camp camp({.trees = {{0.0f, 0.0f, 0.0f}}});
    // Find where this woodcutter's point will be and start it straight behind the trunk from there.
    WoodcutterCompanion& probe = camp.AddWoodcutter({50.0f, 0.0f, 50.0f});
    const eng::Vector3 p = probe.MakeApproachPointForTree({0.0f, 0.0f, 0.0f}, 0.45f);
    probe.transform().SetPosition(-p * 4.0f);
    probe.maxCarryWood = 50;
    ASSERT_TRUE(camp.RunUntil(
        [&] { return probe.state() == State::Harvesting || probe.state() == State::HarvestCooldown; },
        10.0f));
    EXPECT_LE(GroundDistance(probe.transform().position(), p), probe.approachArriveDistance + 0.1f);
}

TEST(WoodcutterWork, ATreeFelledByOthersIsDroppedForTheNextFreeOne) {
    // The player fells it while the woodcutter walks up (the next search moves on), while it swings
    // (a miss, then the end of the swing moves on), or while it waits out its cooldown (dropped on
    // the next frame).
    for (const State during : {State::MovingToTree, State::Harvesting, State::HarvestCooldown}) {
        Camp camp({.trees = {{9.0f, 0.0f, 0.0f}, {-12.0f, 0.0f, 0.0f}}});
        WoodcutterCompanion& w = camp.AddWoodcutter({0.0f, 0.0f, 0.0f});
        w.maxCarryWood = 50;
        ASSERT_TRUE(camp.RunUntil([&] { return w.state() == during; }, 8.0f));
        while (camp.trees[0]->currentHealth > 0)
            camp.trees[0]->TakeDamage(1);
        ASSERT_TRUE(camp.RunUntil([&] { return w.currentTree() == camp.trees[1]; }, 1.0f))
            << static_cast<int>(during);
        EXPECT_EQ(w.state(), State::MovingToTree);
        EXPECT_EQ(camp.trees[1]->currentHealth, camp.trees[1]->maxHealth);  // no stray blow on the way
        // Its claim went with it: when the tree stands again, anyone may take it.
        EXPECT_EQ(TreeClaimRegistry::OwnerOf(camp.trees[0]), nullptr);
        EXPECT_EQ(w.carriedWoodCount() + camp.ActivePieces(), HealthLost(camp.trees));
    }
}

TEST(WoodcutterWork, WithoutAFreeTreeItIdlesAndLooksAgainEverySecond) {
    Camp camp;
    WoodcutterCompanion& w = camp.AddWoodcutter({0.0f, 0.0f, 0.0f});
    camp.RunFor(1.5f);
    EXPECT_EQ(w.state(), State::Idle);
    EXPECT_FALSE(w.GetComponent<eng::Animator>()->GetBool("Move"));
    auto* tree =
        camp.scene->Instantiate(&camp.prefabs->tree, {5.0f, 0.0f, 0.0f}, eng::Quaternion::identity());
    camp.RunFor(1.05f);
    EXPECT_EQ(w.currentTree(), tree->GetComponent<game::Tree>());
    EXPECT_EQ(w.state(), State::MovingToTree);
}

TEST(WoodcutterWork, MissingPartsSkipTheirStep) {
    // No pools, inventory, HUD, anchor, weapon holder, animator or campfire target.
    Camp camp({.pools = false, .inventory = false, .hud = false, .trees = {{4.0f, 0.0f, 0.0f}}});
    eng::GameObject& go = camp.scene->CreateGameObject("BareWoodcutter");
    auto& bare = go.AddComponent<WoodcutterCompanion>();
    // Neither a pool nor a template to make a log from: the piece stays where it lies.
    WoodcutterCompanion& noLogs = camp.AddWoodcutter({-6.0f, 0.0f, 0.0f});
    // A full back without a campfire target.
    WoodcutterCompanion& full = camp.AddWoodcutter({-12.0f, 0.0f, 0.0f});
    full.campfireCenter = nullptr;
    full.logStackPrefab = &camp.prefabs->pieceWood;
    full.maxCarryWood = 1;
    camp.DropPiece({-6.0f, 0.0f, 1.0f});
    camp.DropPiece({-12.0f, 0.0f, 1.0f});
    camp.RunFor(3.0f);
    EXPECT_EQ(bare.currentTree(), camp.trees[0]);
    EXPECT_EQ(bare.carriedWoodCount(), 0);  // no anchor: nothing is ever picked up
    EXPECT_EQ(noLogs.carriedWoodCount(), 0);
    EXPECT_EQ(full.carriedWoodCount(), 1);
    EXPECT_EQ(full.backStackSize(), 1);
    EXPECT_EQ(full.state(), State::Idle);
    EXPECT_EQ(camp.ActivePieces(), 1);
}

}  // namespace
