// Crowded pieces join a lying piece of their kind nearby: fewer pieces, the same units, through
// freezing, thawing and the backpack; a ring's copy starts each use at its template's value; a piece
// its full ring takes back hands its value on.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/world/LyingPieces.h"
#include "Tests/Support/GameResourceScene.h"

namespace {

using game::ResourceType;
using test::GameResourceScene;

game::Wood& Drop(GameResourceScene& s, const char* tag, eng::Vector3 at, int value, ResourceType type) {
    game::Wood& piece =
        *s.pool->SpawnFromPool(tag, at, eng::Quaternion::identity())->GetComponent<game::Wood>();
    piece.amountPerPiece = value;
    piece.pieceType = type;
    return piece;
}

// Units on the active pieces of a type, and how many pieces hold them.
std::pair<int, int> Lying(GameResourceScene& s, ResourceType type) {
    int units = 0, pieces = 0;
    for (game::Wood* w : s.ActivePieces())
        if (w->pieceType == type) {
            units += w->amountPerPiece;
            pieces += w->amountPerPiece > 0;
        }
    return {units, pieces};
}

TEST(LyingPieces, CrowdedDropsJoinNearbyPiecesOfTheirKindAndKeepEveryUnit) {
    GameResourceScene s(GameResourceScene::Options{.poolSize = 32, .trees = 0});
    s.backpack->maxCapacity = 12;  // a joined piece never holds more than an empty bag takes
    game::LyingPieces::crowdedAt = 2;
    s.Frames(1);
    const std::vector<int> wood = {3, 1, 2, 4, 1, 2, 3, 2};
    for (size_t i = 0; i < wood.size(); ++i)
        Drop(s, "Drop_Wood", {0.3f * static_cast<float>(i), 0.3f, 0.0f}, wood[i], ResourceType::Wood);
    Drop(s, "Drop_Gem", {0.5f, 0.3f, 0.5f}, 5, ResourceType::Gem);  // another kind joins no wood
    s.RunFor(2.0f);
    const int total = std::accumulate(wood.begin(), wood.end(), 0);
    const auto [units, pieces] = Lying(s, ResourceType::Wood);
    EXPECT_EQ(units, total);
    EXPECT_LT(pieces, static_cast<int>(wood.size()));
    EXPECT_GE(pieces, 2);  // 18 units, at most 12 a piece
    for (game::Wood* w : s.ActivePieces())
        EXPECT_LE(w->amountPerPiece, 12);
    EXPECT_EQ(Lying(s, ResourceType::Gem), std::make_pair(5, 1));

    // The bag takes the joined pieces at their whole value, as far as it has room.
    s.backpack->maxCapacity = 100;
    s.backpack->transform().SetPosition({1.0f, 0.0f, 0.0f});
    s.RunFor(2.0f);
    EXPECT_EQ(s.backpack->GetAmount(ResourceType::Wood), total);
    EXPECT_EQ(s.backpack->GetAmount(ResourceType::Gem), 5);
    EXPECT_TRUE(s.ActivePieces().empty());

    // A copy that carried a joined value comes out of its ring at its template's value again.
    for (int i = 0; i < 32; ++i) {
        game::Wood& again =
            *s.pool->SpawnFromPool("Drop_Wood", {9.0f, 0.3f, 9.0f}, eng::Quaternion::identity())
                 ->GetComponent<game::Wood>();
        ASSERT_EQ(again.amountPerPiece, 1);
    }
}

TEST(LyingPieces, FrozenMeatJoinsOnlyFrozenMeatAndThawsWithEveryUnit) {
    GameResourceScene s(GameResourceScene::Options{.poolSize = 32, .trees = 0});
    s.backpack->maxCapacity = 50;
    game::LyingPieces::crowdedAt = 0;
    s.Frames(1);
    auto& fireObject = s.scene->CreateGameObject("Campfire");
    fireObject.SetActive(false);
    auto& fire = fireObject.AddComponent<game::CampfireManager>();  // only raises its notifications

    Drop(s, "Drop_Meat", {0.0f, 0.3f, 0.0f}, 3, ResourceType::Meat);
    s.RunFor(1.0f);
    fire.ExtinguishCampfire();                                        // the lying meat freezes
    Drop(s, "Drop_Meat", {0.4f, 0.3f, 0.0f}, 2, ResourceType::Meat);  // frozen on landing
    s.RunFor(1.0f);
    EXPECT_EQ(Lying(s, ResourceType::Meat), std::make_pair(5, 1));
    for (game::Wood* w : s.ActivePieces())
        EXPECT_TRUE(w->IsFrozenMeat());

    fire.IgniteCampfire();
    Drop(s, "Drop_Meat", {0.8f, 0.3f, 0.0f}, 4, ResourceType::Meat);  // thawed meat joins thawed meat
    s.RunFor(2.0f);
    EXPECT_EQ(Lying(s, ResourceType::Meat), std::make_pair(9, 1));
    s.backpack->transform().SetPosition({0.5f, 0.0f, 0.0f});
    s.RunFor(2.0f);
    EXPECT_EQ(s.backpack->GetAmount(ResourceType::Meat), 9);
}

// A lying piece that its full ring takes back for a new drop leaves its value to a lying piece of its
// kind, however far; one of another kind, or with no room in an empty bag, is not given it.
TEST(LyingPieces, APieceTakenBackByAFullRingLeavesItsValueToAnother) {
    GameResourceScene s(GameResourceScene::Options{.poolSize = 2, .poolBound = 2, .trees = 0});
    s.backpack->maxCapacity = 7;
    s.Frames(1);
    Drop(s, "Drop_Wood", {0.0f, 0.3f, 0.0f}, 3, ResourceType::Wood);
    Drop(s, "Drop_Gem", {1.0f, 0.3f, 0.0f}, 2, ResourceType::Gem);
    Drop(s, "Drop_Wood", {30.0f, 0.3f, 0.0f}, 4, ResourceType::Wood);
    s.RunFor(1.5f);
    Drop(s, "Drop_Wood", {-30.0f, 0.3f, 0.0f}, 1, ResourceType::Wood);  // takes back the first
    s.RunFor(1.5f);
    EXPECT_EQ(Lying(s, ResourceType::Wood), std::make_pair(8, 2));     // 3 + 4 and 1
    Drop(s, "Drop_Wood", {60.0f, 0.3f, 0.0f}, 2, ResourceType::Wood);  // 7 + 1 overfill the bag: lost
    s.RunFor(1.5f);
    EXPECT_EQ(Lying(s, ResourceType::Wood), std::make_pair(3, 2));
    EXPECT_EQ(Lying(s, ResourceType::Gem), std::make_pair(2, 1));
}

}  // namespace
