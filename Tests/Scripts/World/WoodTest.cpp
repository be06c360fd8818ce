// Resource pieces: settling, collection delay, fly-in, reuse from the ring, frozen meat and the
// shared campfire flag; the carried-log pose helper.
#include <gtest/gtest.h>

#include "Engine/Physics/SphereCollider.h"
#include "Engine/Tween/TweenManager.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/world/ResetLocalOnParented.h"
#include "Tests/Support/GameResourceScene.h"

namespace {

using test::GameResourceScene;

game::Wood& Spawn(GameResourceScene& s, const char* tag, eng::Vector3 at = {5.0f, 0.3f, 5.0f}) {
    eng::GameObject* go = s.pool->SpawnFromPool(tag, at, eng::Quaternion::identity());
    return *go->GetComponent<game::Wood>();
}

// A campfire that only raises its notifications (never started).
game::CampfireManager& SilentCampfire(eng::Scene& scene) {
    auto& go = scene.CreateGameObject("Campfire");
    go.SetActive(false);
    return go.AddComponent<game::CampfireManager>();
}

bool Spinning(GameResourceScene& s, game::Wood& piece) {
    const eng::Quaternion before = piece.transform().rotation();
    s.Frames(1);
    return s.scene->tweens().IsTweening(&piece.transform()) && !(piece.transform().rotation() == before);
}

TEST(Wood, SettlesThenSpinsThenBecomesCollectable) {
    GameResourceScene s;
    s.Frames(1);
    game::Wood& piece = Spawn(s, "Drop_Wood", {4.0f, 1.7f, 2.0f});
    EXPECT_FALSE(piece.CanBeAbsorbed());
    s.RunFor(0.45f);
    EXPECT_FALSE(piece.stopped);
    EXPECT_FLOAT_EQ(piece.transform().position().y, 1.7f);
    s.RunFor(0.1f);
    EXPECT_TRUE(piece.stopped);
    EXPECT_FLOAT_EQ(piece.transform().position().y, game::Wood::kRestHeight);
    EXPECT_FLOAT_EQ(piece.transform().position().x, 4.0f);
    EXPECT_TRUE(Spinning(s, piece));
    EXPECT_FALSE(piece.canBeCollected);
    s.RunFor(0.2f);  // 0.8 s after activation
    EXPECT_TRUE(piece.canBeCollected);
    EXPECT_TRUE(piece.CanBeAbsorbed());
    piece.isJumping = true;
    EXPECT_FALSE(piece.CanBeAbsorbed());
}

TEST(Wood, ASettledPieceReturnsToItsRingWithoutTheAnimationsOthersStartedOnIt) {
    GameResourceScene s;
    s.Frames(1);
    game::Wood& piece = Spawn(s, "Drop_Wood", {2.0f, 0.3f, 2.0f});
    s.RunFor(1.0f);
    ASSERT_TRUE(piece.stopped);
    // Someone else moves the settled piece, then it goes back to its ring.
    s.scene->tweens().DOMove(piece.transform(), {9.0f, 0.3f, 9.0f}, 5.0f);
    piece.gameObject().SetActive(false);
    EXPECT_FALSE(s.scene->tweens().IsTweening(&piece.transform()));
    s.RunFor(1.0f);
    EXPECT_FLOAT_EQ(piece.transform().position().x, 2.0f);
    // Handed out again, it stays where it is put.
    piece.transform().SetPosition({-3.0f, 0.3f, 0.0f});
    piece.gameObject().SetActive(true);
    s.RunFor(1.0f);
    EXPECT_FLOAT_EQ(piece.transform().position().x, -3.0f);
}

TEST(Wood, FliesInOnceShrinksAndReturnsToItsRingThenStartsAfresh) {
    GameResourceScene s;
    s.Frames(1);
    game::Wood& piece = Spawn(s, "Drop_Wood", {0.0f, 0.3f, 0.0f});
    s.RunFor(0.9f);
    auto& bag = s.scene->CreateGameObject("Target");
    bag.transform().SetPosition({6.0f, 1.0f, 0.0f});
    piece.StartAbsorb(bag.transform());
    piece.StartAbsorb(bag.transform());  // ignored: already absorbing
    EXPECT_TRUE(piece.isAbsorbing);
    EXPECT_FALSE(piece.CanBeAbsorbed());
    s.RunFor(0.3f);
    EXPECT_GT(piece.transform().position().y, 1.0f);  // hopping up
    // The target moves once the flight has begun; the piece goes where it was.
    s.RunFor(0.2f);
    bag.transform().SetPosition({-30.0f, 0.0f, 0.0f});
    s.RunFor(0.45f);  // 6 m at 15 m/s is 0.4 s
    EXPECT_FALSE(piece.gameObject().activeSelf());
    EXPECT_NEAR(piece.transform().position().x, 6.0f, 1e-3f);
    EXPECT_NEAR(piece.transform().localScale().x, 0.2f, 1e-3f);

    // Handed out again by the ring: the enable handler ran again and reset its state.
    eng::GameObject* again = nullptr;
    for (int i = 0; i < 8 && again != &piece.gameObject(); ++i)
        again = s.pool->SpawnFromPool("Drop_Wood", {1.0f, 2.0f, 3.0f}, eng::Quaternion::identity());
    ASSERT_EQ(again, &piece.gameObject());
    EXPECT_TRUE(piece.gameObject().activeSelf());
    EXPECT_FALSE(piece.isAbsorbing);
    EXPECT_FALSE(piece.canBeCollected);
    EXPECT_FALSE(piece.stopped);
    EXPECT_FLOAT_EQ(piece.transform().localScale().x, 1.0f);
    EXPECT_TRUE(piece.GetComponent<eng::SphereCollider>()->enabled());
    s.RunFor(0.9f);
    EXPECT_TRUE(piece.CanBeAbsorbed());
}

TEST(Wood, AbsorbedBeforeALongerSettleStillFliesInAndIsNotSettledLater) {
    GameResourceScene s;
    s.Frames(1);
    game::Wood& piece = Spawn(s, "Drop_Gem", {0.0f, 2.0f, 0.0f});
    piece.gameObject().SetActive(false);
    piece.groundStopDelay = 1.0f;
    piece.gameObject().SetActive(true);
    s.RunFor(0.85f);
    ASSERT_TRUE(piece.CanBeAbsorbed());
    auto& bag = s.scene->CreateGameObject("Target");
    bag.transform().SetPosition({0.0f, 2.0f, 10.0f});
    piece.StartAbsorb(bag.transform());
    s.RunFor(0.3f);  // the settling time passes during the hop
    EXPECT_GT(piece.transform().position().y, 2.0f);
    s.RunFor(1.0f);
    EXPECT_FALSE(piece.gameObject().activeSelf());
    EXPECT_NEAR(piece.transform().position().z, 10.0f, 1e-3f);
}

TEST(Wood, MeatActivatedWhileNoFireBurnsIsFrozenUntilTheNextIgnition) {
    GameResourceScene s;
    s.Frames(1);
    game::CampfireManager& fire = SilentCampfire(*s.scene);
    // No piece is enabled when the fire goes out: the shared flag still follows.
    ASSERT_TRUE(s.ActivePieces().empty());
    fire.ExtinguishCampfire();
    EXPECT_FALSE(game::Wood::sAnyCampfireBurning);

    game::Wood& meat = Spawn(s, "Drop_Meat_M");
    game::Wood& wood = Spawn(s, "Drop_Wood", {7.0f, 0.3f, 5.0f});
    EXPECT_TRUE(meat.IsFrozenMeat());
    EXPECT_TRUE(meat.frozenVfx->activeSelf());
    EXPECT_FALSE(wood.isFrozenMeat);
    s.RunFor(1.0f);
    EXPECT_TRUE(meat.stopped);
    EXPECT_FALSE(meat.CanBeAbsorbed());
    EXPECT_FALSE(Spinning(s, meat));
    EXPECT_TRUE(wood.CanBeAbsorbed());
    meat.StartAbsorb(wood.transform());  // frozen meat refuses the fly-in
    EXPECT_FALSE(meat.isAbsorbing);

    fire.IgniteCampfire();
    EXPECT_TRUE(game::Wood::sAnyCampfireBurning);
    EXPECT_FALSE(meat.IsFrozenMeat());
    EXPECT_FALSE(meat.frozenVfx->activeSelf());
    EXPECT_TRUE(meat.CanBeAbsorbed());
    EXPECT_TRUE(Spinning(s, meat));

    // Going out again freezes lying meat at once and stops it.
    fire.ExtinguishCampfire();
    EXPECT_TRUE(meat.IsFrozenMeat());
    EXPECT_FALSE(Spinning(s, meat));
    EXPECT_TRUE(Spinning(s, wood));
}

TEST(Wood, FollowsTheFireWithoutAnyPieceInTheWorldAndStartsEachSceneBurning) {
    GameResourceScene s(GameResourceScene::Options{.poolSize = 0, .trees = 0, .backpack = false});
    s.Frames(1);
    SilentCampfire(*s.scene).ExtinguishCampfire();
    ASSERT_TRUE(s.scene->FindObjectsOfType<game::Wood>(true).empty());
    eng::GameObject* go = s.scene->Instantiate(&s.prefabs.dropMeat, {}, eng::Quaternion::identity());
    EXPECT_TRUE(go->GetComponent<game::Wood>()->IsFrozenMeat());

    s.Build({});  // a new scene: the fire is assumed burning until told otherwise
    EXPECT_TRUE(game::Wood::sAnyCampfireBurning);
    s.Frames(1);
    EXPECT_FALSE(Spawn(s, "Drop_Meat").IsFrozenMeat());
    SilentCampfire(*s.scene).ExtinguishCampfire();
    EXPECT_FALSE(game::Wood::sAnyCampfireBurning);
}

TEST(Wood, FreezeMessageOnlyTouchesMeat) {
    GameResourceScene s;
    s.Frames(1);
    game::Wood& meat = Spawn(s, "Drop_Meat");
    game::Wood& gem = Spawn(s, "Drop_Gem");
    meat.gameObject().SendMessage("SetFrozenMeat", 1);
    gem.gameObject().SendMessage("SetFrozenMeat", 1);
    EXPECT_TRUE(meat.IsFrozenMeat());
    EXPECT_FALSE(gem.isFrozenMeat);
    // Only an ignition thaws; a piece turned into wood is not frozen meat whatever its flag.
    meat.pieceType = game::ResourceType::Wood;
    EXPECT_FALSE(meat.IsFrozenMeat());
    // Meat already flying into the bag is counted: the extinction leaves it alone.
    game::Wood& flying = Spawn(s, "Drop_Meat_L");
    s.RunFor(0.9f);
    auto& bag = s.scene->CreateGameObject("Target");
    flying.StartAbsorb(bag.transform());
    SilentCampfire(*s.scene).ExtinguishCampfire();
    EXPECT_FALSE(flying.isFrozenMeat);
    s.RunFor(1.0f);
    EXPECT_FALSE(flying.gameObject().activeSelf());
}

TEST(ResetLocalOnParented, SnapsIntoItsPoseUnderEveryNewParent) {
    GameResourceScene s(GameResourceScene::Options{.poolSize = 0, .trees = 0, .backpack = false});
    eng::GameObject* log =
        s.scene->Instantiate(&s.prefabs.pieceWood, {3, 4, 5}, eng::Quaternion::Euler(10, 20, 30));
    log->transform().SetLocalScale({2, 2, 2});
    auto& back = s.scene->CreateGameObject("Back");
    back.transform().SetPosition({1, 1, 1});
    log->transform().SetParent(&back.transform());
    EXPECT_EQ(log->transform().localPosition(), eng::Vector3::zero());
    EXPECT_NEAR(log->transform().localEulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(log->transform().localScale(), eng::Vector3::one());
    EXPECT_EQ(log->transform().position(), eng::Vector3(1, 1, 1));
}

}  // namespace
