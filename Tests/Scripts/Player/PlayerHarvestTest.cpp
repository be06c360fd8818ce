// Chopping the trees in reach: every blow hits every living tree, each accepted hit drops one piece.
#include <gtest/gtest.h>

#include "Engine/Audio/RecordingHapticsBackend.h"
#include "Tests/Scripts/Player/PlayerFixture.h"

namespace {

using player_test::Build;
using player_test::Options;

// Near trees stand 1.3 m left and right of the player (inside both reach volumes' union), the
// third far away.
Options TwoNearOneFar() {
    Options o;
    o.withProgression = true;
    o.withPools = true;
    o.trees = {{1.3f, 0.0f, 0.0f}, {-1.3f, 0.0f, 0.0f}, {12.0f, 0.0f, 12.0f}};
    return o;
}

TEST(PlayerHarvest, StandingBetweenTwoTreesChopsBothAndEveryHitDropsOnePiece) {
    test::TestWorld world;
    auto level = Build(world, TwoNearOneFar());
    level.backpack->maxCapacity = 100;
    game::PlayerController& p = *level.player;
    int blows = 0;
    p.RegisterMethod("HarvestAttackHitEvent", [&] {
        ++blows;
        p.HarvestAttackHitEvent();
    });

    level.Frames(3);
    ASSERT_EQ(p.targetTreesInRange.size(), 2u);
    EXPECT_TRUE(p.isHarvesting);
    EXPECT_TRUE(p.activeWeaponObject && p.activeWeaponObject->name == "GatheringAxe");

    // Run until the first blow lands.
    for (int i = 0; i < 60 && blows == 0; ++i)
        level.Frames(1);
    ASSERT_EQ(blows, 1);
    EXPECT_EQ(level.trees[0]->currentHealth, 4);
    EXPECT_EQ(level.trees[1]->currentHealth, 4);
    EXPECT_EQ(level.trees[2]->currentHealth, 5);
    EXPECT_EQ(level.ActivePieces(), 2);

    // Five blows fell both trees; ten hits, ten pieces, all in the bag in the end.
    level.Seconds(6.0f);
    EXPECT_EQ(blows, 5);
    EXPECT_EQ(level.trees[0]->currentHealth, 0);
    EXPECT_EQ(level.trees[1]->currentHealth, 0);
    EXPECT_EQ(level.trees[2]->currentHealth, 5);
    EXPECT_TRUE(p.targetTreesInRange.empty());
    EXPECT_FALSE(p.isHarvesting);
    EXPECT_EQ(level.backpack->GetAmount(game::ResourceType::Wood), 10);
    EXPECT_EQ(level.ActivePieces(), 0);
}

TEST(PlayerHarvest, OneBlowOnTwoTreesAsksForTwoPulsesAndTheCooldownKeepsOne) {
    test::TestWorld world;
    auto haptics = std::make_shared<eng::RecordingHapticsBackend>();
    Options o = TwoNearOneFar();
    o.haptics = haptics;
    auto level = Build(world, o);
    level.Frames(2);
    int before = 0;
    level.player->RegisterMethod("HarvestAttackHitEvent", [&] {
        before = level.trees[0]->currentHealth;
        level.player->HarvestAttackHitEvent();
    });
    for (int i = 0; i < 60 && before == 0; ++i)
        level.Frames(1);
    EXPECT_EQ(level.trees[0]->currentHealth, 4);
    EXPECT_EQ(level.trees[1]->currentHealth, 4);
    EXPECT_EQ(haptics->pulses(), std::vector<int>{5});
}

TEST(PlayerHarvest, WalkingAwayEndsTheHarvestAtOnceAndShowsTheWeapon) {
    test::TestWorld world;
    Options o;
    o.trees = {{1.3f, 0.0f, 0.0f}};
    auto level = Build(world, o);
    auto axe = std::make_shared<game::WeaponData>();
    axe->weaponObjectName = "Axe";
    level.Frames(2);
    ASSERT_TRUE(level.player->isHarvesting);
    // Equipping cuts the swing short; the tree still in reach starts the next one.
    level.player->EquipWeapon(axe);
    EXPECT_FALSE(level.player->isHarvesting);
    EXPECT_EQ(level.player->activeWeaponObject->name, "Axe");
    level.Frames(1);
    ASSERT_TRUE(level.player->isHarvesting);
    EXPECT_EQ(level.player->activeWeaponObject->name, "GatheringAxe");

    level.Stick(-1.0f, 0.0f);  // walking at full speed while chopping
    level.Seconds(0.6f);
    EXPECT_LT(level.player->transform().position().x, -3.0f);
    EXPECT_TRUE(level.player->targetTreesInRange.empty());
    EXPECT_FALSE(level.player->isHarvesting);
    EXPECT_EQ(level.player->activeWeaponObject->name, "Axe");
}

TEST(PlayerHarvest, FelledTreeIsNotListedAndNothingHappensWithoutAHolder) {
    test::TestWorld world;
    Options o;
    o.trees = {{6.0f, 0.0f, 0.0f}};
    auto level = Build(world, o);
    level.player->weaponHolder = nullptr;
    level.Frames(1);
    level.trees[0]->currentHealth = 0;
    level.trees[0]->transform().SetPosition({1.3f, 0.0f, 0.0f});
    level.Frames(5);
    EXPECT_TRUE(level.player->targetTreesInRange.empty());
    EXPECT_FALSE(level.player->isHarvesting);

    level.trees[0]->currentHealth = 1;  // stands again inside the volume: the stay event lists it
    level.Frames(2);
    EXPECT_TRUE(level.player->isHarvesting);
    EXPECT_FALSE(level.player->activeWeaponObject);
    level.Seconds(1.5f);
    EXPECT_EQ(level.trees[0]->currentHealth, 0);
    EXPECT_FALSE(level.player->isHarvesting);
}

TEST(PlayerHarvest, DeadPlayerKeepsTheListUntilTheRevive) {
    test::TestWorld world;
    Options o;
    o.trees = {{1.3f, 0.0f, 0.0f}};
    auto level = Build(world, o);
    level.Frames(2);
    ASSERT_EQ(level.player->targetTreesInRange.size(), 1u);
    level.player->TakeDamage(1000, {}, 0);
    EXPECT_FALSE(level.player->isHarvesting);
    level.player->RemoveTarget(*level.trees[0]);
    EXPECT_EQ(level.player->targetTreesInRange.size(), 1u);
    level.player->HarvestAttackHitEvent();
    EXPECT_EQ(level.trees[0]->currentHealth, 5);

    // Revived far away, the tree by the body is no longer in reach and takes no blows from here.
    level.player->ReviveAt({20.0f, 0.0f, 0.0f}, 0.0f);
    EXPECT_TRUE(level.player->targetTreesInRange.empty());
    level.Seconds(2.0f);
    EXPECT_EQ(level.trees[0]->currentHealth, 5);
    EXPECT_FALSE(level.player->isHarvesting);
}

}  // namespace
