// The woodcutter's back and its delivery: picking pieces up as logs, the walk to the camp, throwing
// the logs in one by one with one wood banked per log, and freezing in the middle of it all.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Prefab.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/companions/CompanionManager.h"
#include "Scripts/companions/TreeClaimRegistry.h"
#include "Tests/Scripts/Companions/WoodcutterFixture.h"

namespace {

using namespace woodcutter_test;
using game::ResourceType;

// Freezes and thaws a companion the way the roster does.
void Freeze(WoodcutterCompanion& w) {
    w.OnFreezeEnter();
    w.gameObject().SetActive(false);
}
void Thaw(WoodcutterCompanion& w) {
    w.gameObject().SetActive(true);
    w.OnFreezeExitReset();
}

TEST(WoodcutterCarry, TakesPiecesUpToItsCapacityInOneFrame) {
    Camp camp({.campAt = {30.0f, 0.0f, 0.0f}});
    WoodcutterCompanion& w = camp.AddWoodcutter({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 7; ++i)
        camp.DropPiece({-1.0f + 0.3f * static_cast<float>(i), 0.0f, 1.0f});
    camp.Frames(1);
    EXPECT_EQ(w.carriedWoodCount(), 5);
    EXPECT_EQ(w.backStackSize(), 5);
    EXPECT_EQ(camp.ActivePieces(), 2);
    EXPECT_EQ(w.state(), State::MovingToCamp);  // a full back heads home
    // Once landed, the logs sit on the anchor one step apart.
    camp.RunFor(0.5f);
    for (int i = 0; i < 5; ++i) {
        eng::GameObject* log = w.backLog(i);
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log->transform().parent(), w.backStackAnchor.get());
        EXPECT_NEAR(log->transform().localPosition().y, 0.6f * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(log->transform().localScale().x, 0.9f, 1e-4f);
    }
}

TEST(WoodcutterCarry, LeavesPiecesItMustNotTake) {
    Camp camp({.campAt = {30.0f, 0.0f, 0.0f}});
    WoodcutterCompanion& w = camp.AddWoodcutter({0.0f, 0.0f, 0.0f});
    game::Wood& frozenMeat = camp.DropPiece({1.0f, 0.0f, 0.0f}, ResourceType::Meat);
    frozenMeat.SetFrozenMeat(true);
    game::Wood& flying = camp.DropPiece({-1.0f, 0.0f, 0.0f});
    flying.isJumping = true;
    game::Wood& absorbing = camp.DropPiece({0.0f, 0.0f, 1.0f});
    absorbing.isAbsorbing = true;
    game::Wood& notYet = camp.DropPiece({0.0f, 0.0f, -1.0f});
    notYet.canBeCollected = false;
    // A log is one wood: meat, gems and a dead player's heavy pieces are the backpack's to take.
    camp.DropPiece({1.0f, 0.0f, 1.0f}, ResourceType::Meat);
    camp.DropPiece({-1.0f, 0.0f, 1.0f}, ResourceType::Gem);
    game::Wood& heavy = camp.DropPiece({1.0f, 0.0f, -1.0f}, ResourceType::Wood, 20);
    camp.Frames(1);
    EXPECT_EQ(w.carriedWoodCount(), 0);
    EXPECT_TRUE(heavy.gameObject().activeSelf());
    EXPECT_TRUE(frozenMeat.gameObject().activeSelf());
}

struct Delivery {
    std::vector<int> throwFrames;    // frames in which the banked wood grew by one
    std::vector<std::string> shown;  // every new text of the delivered-wood label
};

// Steps until the woodcutter is done delivering, recording each banked log and each label change.
Delivery WatchDelivery(Camp& camp, WoodcutterCompanion& w, int* arrivalFrame) {
    Delivery d;
    int frame = 0;
    bool arrived = false;
    int banked = camp.Banked();
    std::string label = camp.woodLabel->text;
    for (; frame < 400; ++frame) {
        camp.Frames(1);
        if (!arrived && w.state() == State::Depositing) {
            arrived = true;
            *arrivalFrame = frame;
        }
        for (; banked < camp.Banked(); ++banked)
            d.throwFrames.push_back(frame);
        if (camp.woodLabel->text != label) d.shown.push_back(label = camp.woodLabel->text);
        if (arrived && w.state() != State::Depositing) break;
    }
    camp.Frames(3);
    return d;
}

TEST(WoodcutterCarry, DeliversTheLogsOneByOneAndShowsTheCountOnce) {
    Camp camp({.campAt = {8.0f, 0.0f, 0.0f}});
    WoodcutterCompanion& w = camp.AddWoodcutter({0.0f, 0.0f, 0.0f});
    const int before = WoodcutterCompanion::totalWoodDelivered;
    for (int i = 0; i < 5; ++i)
        camp.DropPiece({0.3f * static_cast<float>(i), 0.0f, 1.0f});
    int arrival = -1;
    const Delivery d = WatchDelivery(camp, w, &arrival);
    ASSERT_EQ(d.throwFrames.size(), 5u);
    // The first log one frame after arrival, then 0.1 s (two frames) apart.
    EXPECT_EQ(d.throwFrames[0], arrival + 1);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(d.throwFrames[i] - d.throwFrames[i - 1], 2) << i;
    ASSERT_EQ(d.shown, std::vector<std::string>{"+5"});
    EXPECT_EQ(camp.Banked(), 5);
    EXPECT_EQ(WoodcutterCompanion::totalWoodDelivered - before, 5);
    EXPECT_EQ(w.carriedWoodCount(), 0);
    EXPECT_EQ(w.backStackSize(), 0);
    // The thrown logs end their flight at the fire and go back to the pool.
    camp.RunFor(0.5f);
    EXPECT_EQ(game::ObjectPoolManager::Instance->IsPoolExhausted("Piece_Wood"), false);
    EXPECT_EQ(w.state(), State::Idle);
}

TEST(WoodcutterCarry, ArrivalCountsAtTheCampfiresColliderToo) {
    Camp camp({.campAt = {10.0f, 0.0f, 0.0f}});
    camp.campCenter->GetComponent<eng::SphereCollider>()->radius = 4.0f;
    WoodcutterCompanion& w = camp.AddWoodcutter({5.0f, 0.0f, 0.0f});  // 1 from the collider's edge
    w.stopDistanceCamp = 1.2f;
    for (int i = 0; i < 5; ++i)
        camp.DropPiece({5.0f, 0.0f, 1.0f});
    camp.Frames(3);
    EXPECT_EQ(w.state(), State::Depositing);
}

TEST(WoodcutterCarry, KeepsTheLogsWhileThereIsNoInventoryToBankThem) {
    Camp camp({.inventory = false, .campAt = {4.0f, 0.0f, 0.0f}});
    WoodcutterCompanion& w = camp.AddWoodcutter({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 5; ++i)
        camp.DropPiece({0.0f, 0.0f, 1.0f});
    camp.RunFor(4.0f);
    EXPECT_EQ(w.carriedWoodCount(), 5);
    EXPECT_EQ(w.backStackSize(), 5);
    EXPECT_NE(w.state(), State::Depositing);
    // The inventory comes: the logs go in.
    auto& inventory = camp.scene->CreateGameObject("Inventory").AddComponent<game::PlayerInventory>();
    camp.RunFor(1.0f);
    EXPECT_EQ(inventory.GetAmount(ResourceType::Wood), 5);
    EXPECT_EQ(w.carriedWoodCount(), 0);
}

TEST(WoodcutterCarry, PiecesTakenDuringADeliveryStayForTheNextOne) {
    Camp camp({.campAt = {3.0f, 0.0f, 0.0f}});
    WoodcutterCompanion& w = camp.AddWoodcutter({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 5; ++i)
        camp.DropPiece({0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(camp.RunUntil([&] { return w.state() == State::Depositing && camp.Banked() == 2; }, 5.0f));
    camp.DropPiece(w.transform().position() + eng::Vector3(0.5f, 0.0f, 0.0f));
    camp.Frames(1);
    EXPECT_EQ(w.carriedWoodCount(), 4);
    ASSERT_TRUE(camp.RunUntil([&] { return w.state() != State::Depositing; }, 2.0f));
    EXPECT_EQ(camp.Banked(), 5);
    EXPECT_EQ(w.carriedWoodCount(), 1);
    EXPECT_EQ(w.backStackSize(), 1);
}

TEST(WoodcutterCarry, FreezingMidDeliveryKeepsTheRestAndResumesFromIdle) {
    Camp camp({.campAt = {3.0f, 0.0f, 0.0f}});
    WoodcutterCompanion& w = camp.AddWoodcutter({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 5; ++i)
        camp.DropPiece({0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(camp.RunUntil([&] { return camp.Banked() == 2; }, 5.0f));
    Freeze(w);
    EXPECT_EQ(w.carriedWoodCount(), 3);
    // While frozen the pool may hand the log models out again: they are not on the frozen back.
    for (int i = 0; i < 12; ++i)
        game::ObjectPoolManager::Instance->SpawnFromPool("Piece_Wood", {50.0f, 0.0f, 0.0f},
                                                         eng::Quaternion::identity());
    camp.RunFor(2.0f);
    EXPECT_EQ(camp.Banked(), 2);
    Thaw(w);
    EXPECT_EQ(w.state(), State::Idle);
    EXPECT_EQ(w.carriedWoodCount(), 3);
    EXPECT_EQ(w.backStackSize(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w.backLog(i)->transform().parent(), w.backStackAnchor.get());
    w.maxCarryWood = 3;  // full again: straight back to the fire
    ASSERT_TRUE(camp.RunUntil([&] { return camp.Banked() == 5; }, 5.0f));
    EXPECT_EQ(w.carriedWoodCount(), 0);
}

TEST(WoodcutterCarry, FreezingMidSwingReleasesTheTreeAndKeepsTheLogs) {
    Camp camp({.campAt = {-20.0f, 0.0f, 0.0f}, .trees = {{4.0f, 0.0f, 0.0f}}});
    WoodcutterCompanion& w = camp.AddWoodcutter({2.0f, 0.0f, 0.0f});
    WoodcutterCompanion& other = camp.AddWoodcutter({8.0f, 0.0f, 0.0f});
    w.maxCarryWood = other.maxCarryWood = 50;
    ASSERT_TRUE(
        camp.RunUntil([&] { return w.state() == State::Harvesting && w.carriedWoodCount() >= 1; }, 10.0f));
    const int carried = w.carriedWoodCount();
    Freeze(w);
    // The frozen woodcutter's tree is free: the other takes it over.
    EXPECT_TRUE(game::TreeClaimRegistry::IsFree(camp.trees[0]));
    ASSERT_TRUE(camp.RunUntil([&] { return other.currentTree() == camp.trees[0]; }, 2.0f));
    Thaw(w);
    EXPECT_EQ(w.state(), State::Idle);
    EXPECT_EQ(w.carriedWoodCount(), carried);
    EXPECT_EQ(w.backStackSize(), carried);
    EXPECT_FALSE(w.GetComponent<eng::Animator>()->GetBool("Move"));
}

TEST(WoodcutterCarry, TheRostersFreezeAndThawMidDeliveryLoseNoWood) {
    Camp camp({.campAt = {3.0f, 0.0f, 0.0f}});
    eng::Prefab ice{"CompanionIce", [](eng::GameObject&) {}};
    eng::GameObject& fire = camp.scene->CreateGameObject("Campfire");
    fire.SetActive(false);  // its own burning stays out of the test
    auto& campfire = fire.AddComponent<game::CampfireManager>();
    auto& roster = camp.scene->CreateGameObject("Roster").AddComponent<game::CompanionManager>();
    roster.companionIcePrefab = &ice;
    WoodcutterCompanion& w = camp.AddWoodcutter({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 5; ++i)
        camp.DropPiece({0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(camp.RunUntil([&] { return camp.Banked() == 2; }, 5.0f));
    game::CampfireManager::OnCampfireExtinguishedEvent.Raise(campfire);
    EXPECT_FALSE(w.gameObject().activeSelf());
    camp.RunFor(3.0f);
    EXPECT_EQ(camp.Banked() + w.carriedWoodCount(), 5);
    game::CampfireManager::OnCampfireIgnitedEvent.Raise(campfire);
    EXPECT_TRUE(w.gameObject().activeSelf());
    EXPECT_EQ(w.state(), State::Idle);
    EXPECT_EQ(w.backStackSize(), w.carriedWoodCount());
    w.maxCarryWood = w.carriedWoodCount();  // full again: back to the fire
    ASSERT_TRUE(camp.RunUntil([&] { return camp.Banked() == 5; }, 8.0f));
    EXPECT_EQ(w.carriedWoodCount(), 0);
}

}  // namespace
