// The road of crowded wood in the real level: drops that join lying pieces are carried and banked
// to the last unit.
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/common/ResourceType.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/world/LyingPieces.h"
#include "Scripts/world/ObjectPoolManager.h"
#include "Scripts/world/Wood.h"
#include "Tests/App/LevelDriver.h"

namespace {

using game::ResourceType;

// Seven wood drops are spawned in a row with joining forced on, and their units are counted three
// times: lying on the ground, in the backpack, and in the player's inventory after a walk to the
// campfire. Each count has to match the same total, so a unit lost or doubled while pieces join,
// are picked up or are banked shows at the stage where it happened.
TEST(GameRoads, JoinedPiecesAreCarriedAndBankedToTheLastUnit) {
    app_test::LevelDriver level;
    level.Start(false);
    level.Frames(2);
    // Set before the first drop spawns, so that all seven fall under it.
    game::LyingPieces::crowdedAt = 0;  // every drop joins a lying piece nearby
    game::CampfireManager* fire = level.scene().FindObjectOfType<game::CampfireManager>();
    ASSERT_NE(fire, nullptr);
    const eng::Vector3 pile = level.playerAt() + eng::Vector3{0.0f, 0.0f, -9.0f};
    const int values[] = {3, 1, 2, 4, 1, 2, 3};  // 16: the starting bag holds 20
    int total = 0;
    for (int i = 0; i < 7; ++i) {
        eng::GameObject* go = game::ObjectPoolManager::Instance->SpawnFromPool(
            "Drop_Wood", pile + eng::Vector3{0.25f * static_cast<float>(i), 0.3f, 0.0f},
            eng::Quaternion::identity());
        ASSERT_NE(go, nullptr);
        // Uneven amounts make a join that keeps only one side's units change the sum.
        go->GetComponent<game::Wood>()->amountPerPiece = values[i];
        total += values[i];
    }
    level.Seconds(1.5f);
    int lying = 0, units = 0;
    for (game::Wood* w : level.scene().FindObjectsOfType<game::Wood>())
        if (w->pieceType == ResourceType::Wood && w->amountPerPiece > 0) {
            ++lying;
            units += w->amountPerPiece;
        }
    EXPECT_EQ(units, total);
    // Fewer than seven pieces proves that at least one join took place; without it the sum above
    // would also hold for drops that never met.
    EXPECT_LT(lying, 7);

    game::Backpack* bag = game::Backpack::Instance;
    ASSERT_TRUE(level.WalkTo(pile, 0.5f, 10.0f));
    // Waiting for at least the total, then comparing exactly, lets a surplus reach the check below
    // instead of running out the wait.
    ASSERT_TRUE(level.Until([&] { return bag->GetAmount(ResourceType::Wood) >= total; }, 5.0f));
    EXPECT_EQ(bag->GetAmount(ResourceType::Wood), total);
    // Read before the walk to the fire, so wood already banked doesn't count towards the 16.
    const int bankedBefore = game::PlayerInventory::Instance->GetAmount(ResourceType::Wood);
    ASSERT_TRUE(level.WalkTo(fire->transform().position(), 0.8f, 20.0f));
    ASSERT_TRUE(level.Until([&] { return bag->GetUsedCapacity() == 0; }, 3.0f));
    EXPECT_EQ(game::PlayerInventory::Instance->GetAmount(ResourceType::Wood), bankedBefore + total);
}

}  // namespace
