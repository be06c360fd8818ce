// The five-piece burst: values that add up, pool tags by resource, landing spots, frozen meat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Engine/Core/Prefab.h"
#include "Tests/Scripts/Player/PlayerFixture.h"

namespace {

using player_test::Build;
using player_test::Options;

// Collects the Wood components of active objects in the order of scene->objects(), so idle pooled
// pieces are left out and the tests can compare spawn order. The pointers belong to the scene and
// stay usable only while it lives.
std::vector<game::Wood*> ActiveWood(const player_test::Level& level) {
    std::vector<game::Wood*> out;
    for (const auto& obj : level.scene->objects())
        if (obj->activeInHierarchy())
            if (auto* w = obj->GetComponent<game::Wood>()) out.push_back(w);
    return out;
}

TEST(PlayerDrops, BurstValuesAddUpToTheTotalInAtMostFivePieces) {
    struct Case {
        game::ResourceType type;
        int total;
        std::vector<int> values;  // in spawn order
    };
    using enum game::ResourceType;
    // The total is split over min(5, total) pieces, each getting the whole quotient and the last
    // one also the remainder: 23 / 5 = 4, four pieces take 16, and the last gets 23 - 16 = 7.
    // Below five each piece is worth 1, and a total of 0 spawns nothing.
    for (const Case& c :
         {Case{Wood, 3, {1, 1, 1}}, Case{Wood, 23, {4, 4, 4, 4, 7}}, Case{Gem, 5, {1, 1, 1, 1, 1}},
          Case{Gem, 10, {2, 2, 2, 2, 2}}, Case{Meat, 1, {1}}, Case{Wood, 0, {}}}) {
        SCOPED_TRACE(c.total);
        test::TestWorld world;
        Options o;
        o.withPools = true;
        auto level = Build(world, o);
        level.Frames(1);
        // Prefab and type are passed separately, so they have to be chosen together here; the loop
        // below checks that the piece carries the type that was asked for.
        const eng::Prefab* prefab = c.type == Wood  ? level.player->woodDropPrefab
                                    : c.type == Gem ? level.player->gemDropPrefab
                                                    : level.player->meatDropPrefab;
        level.player->SpawnPiecesFixedFive(prefab, c.total, c.type);
        std::vector<int> values;
        for (game::Wood* w : ActiveWood(level)) {
            EXPECT_EQ(w->pieceType, c.type);
            values.push_back(w->amountPerPiece);
        }
        EXPECT_EQ(values, c.values);  // pools hand out in creation order, which is spawn order here
        EXPECT_EQ(level.player->PoolTagFor(c.type), c.type == Wood  ? "Drop_Wood"
                                                    : c.type == Gem ? "Drop_Gem"
                                                                    : "Drop_Meat");
    }
}

TEST(PlayerDrops, PiecesLandWithinTheScatterRadiusAtFixedHeightAfterTheirJump) {
    test::TestWorld world;
    auto level = Build(world, {.playerAt = {4.0f, 0.0f, -3.0f}});
    level.Frames(2);
    // The empty builder adds no Wood component, so ActiveWood can't see these pieces and they are
    // found by name instead.
    const eng::Prefab plain{"PlainPiece", [](eng::GameObject&) {}};
    for (int burst = 0; burst < 4; ++burst)
        level.player->SpawnPiecesFixedFive(&plain, 5, game::ResourceType::Wood);
    // The pieces must still be away from their resting height of 0.1 at this point, which shows
    // that they travel there over time and are not placed at once.
    level.Seconds(0.9f);
    int stillInFlight = 0;
    for (const auto& obj : level.scene->objects())
        if (obj->name == "PlainPiece" && std::fabs(obj->transform().position().y - 0.1f) > 1e-3f)
            ++stillInFlight;
    EXPECT_GT(stillInFlight, 0) << "the shortest jump takes a second";

    // Together with the 0.9 s above this makes 2.1 s, after which every piece must be at rest.
    level.Seconds(1.2f);
    int pieces = 0;
    for (const auto& obj : level.scene->objects()) {
        if (obj->name != "PlainPiece") continue;
        ++pieces;
        const eng::Vector3 p = obj->transform().position();
        EXPECT_NEAR(p.y, 0.1f, 1e-4f);
        // The player stands at x = 4, z = -3, so adding 3 to p.z gives the offset from the player.
        // The limit is a radius of 2.5 plus a small allowance for rounding.
        EXPECT_LE(std::hypot(p.x - 4.0f, p.z + 3.0f), 2.5f + 1e-4f);
    }
    EXPECT_EQ(pieces, 20);
}

TEST(PlayerDrops, FrozenBurstMakesFrozenMeatWhateverTheType) {
    test::TestWorld world;
    Options o;
    o.withPools = true;
    auto level = Build(world, o);
    level.Frames(1);
    level.player->SpawnPiecesFixedFive_Ice(level.player->meatDropPrefab, 1, game::ResourceType::Meat);
    auto pieces = ActiveWood(level);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->pieceType, game::ResourceType::Meat);
    EXPECT_EQ(pieces[0]->amountPerPiece, 1);
    EXPECT_TRUE(pieces[0]->IsFrozenMeat());

    // A zero total and a null prefab are both accepted and spawn nothing, so the count stays at
    // the one piece from the first call.
    level.player->SpawnPiecesFixedFive_Ice(level.player->meatDropPrefab, 0, game::ResourceType::Meat);
    level.player->SpawnPiecesFixedFive_Ice(nullptr, 4, game::ResourceType::Meat);
    EXPECT_EQ(ActiveWood(level).size(), 1u);
}

TEST(PlayerDrops, DeathWithAnEmptyBackpackDropsNothingAndSavesNothing) {
    test::TestWorld world;
    Options o;
    o.withProgression = true;
    o.withPools = true;
    auto level = Build(world, o);
    level.Frames(2);
    // Read after the first frames, so that saves made during start-up don't count as saves caused
    // by the death.
    const int saves = world.store->saveCount();
    level.player->TakeDamage(1000, {}, 0);
    EXPECT_EQ(level.ActivePieces(), 0);
    EXPECT_EQ(world.store->saveCount(), saves);
}

TEST(PlayerDrops, DeathDropsEveryResourceAsItsOwnBurst) {
    test::TestWorld world;
    Options o;
    o.withProgression = true;
    o.withPools = true;
    auto level = Build(world, o);
    level.Frames(2);
    level.backpack->TryAdd(game::ResourceType::Wood, 12);
    level.backpack->TryAdd(game::ResourceType::Meat, 2);
    level.backpack->TryAdd(game::ResourceType::Gem, 6);
    const int saves = world.store->saveCount();
    level.player->TakeDamage(1000, {}, 0);
    EXPECT_EQ(world.store->saveCount(), saves + 1);  // the emptied backpack, saved once
    // Indexed by the integer value of the resource type: the checks below read wood at 1, meat at
    // 2 and gems at 3.
    int sum[4] = {};
    int count[4] = {};
    for (game::Wood* w : ActiveWood(level)) {
        sum[static_cast<int>(w->pieceType)] += w->amountPerPiece;
        ++count[static_cast<int>(w->pieceType)];
    }
    EXPECT_EQ(sum[1], 12);
    // Twelve wood and six gems reach the limit of five pieces each, while two meat give only two.
    // The limit therefore holds per resource and not for the whole load.
    EXPECT_EQ(count[1], 5);
    EXPECT_EQ(sum[2], 2);
    EXPECT_EQ(count[2], 2);
    EXPECT_EQ(sum[3], 6);
    EXPECT_EQ(count[3], 5);
    EXPECT_EQ(level.backpack->GetUsedCapacity(), 0);
}

TEST(PlayerDrops, RingSpawnerFavoursTheOuterEdge) {
    test::TestWorld world;
    auto level = Build(world);
    level.Frames(2);
    const eng::Prefab plain{"RingPiece", [](eng::GameObject&) {}};
    level.player->SpawnPieces(&plain, 40, 3, game::ResourceType::Gem);
    // A count of zero adds no piece, so the total below stays at 40.
    level.player->SpawnPieces(&plain, 0, 3, game::ResourceType::Gem);
    level.Seconds(2.5f);
    int pieces = 0;
    int outerHalf = 0;
    for (const auto& obj : level.scene->objects()) {
        if (obj->name != "RingPiece") continue;
        ++pieces;
        const eng::Vector3 p = obj->transform().position();
        // The player stands at the origin by default, so the distance from the origin is the
        // distance from the player.
        const float r = std::hypot(p.x, p.z);
        EXPECT_GE(r, 1.5f - 1e-3f);  // inner ring: 0.6 x 2.5
        EXPECT_LE(r, 5.0f + 1e-3f);  // outer ring: 2 x 2.5
        outerHalf += r > 3.25f;
    }
    EXPECT_EQ(pieces, 40);
    // 3.25 is the middle between 1.5 and 5.0. Radii spread evenly would put about 20 of the 40
    // pieces beyond it, and an even spread over the ring's area about 25, so at least 29 shows a
    // real pull outwards.
    EXPECT_GT(outerHalf, 28);
}

}  // namespace
