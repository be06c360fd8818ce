// The backpack: the road of a log from tree to bag, the absorb sweep's capacity rule, the dead
// player, the counting operations and the saved record.
#include <gtest/gtest.h>

#include "Engine/Storage/MemoryKeyValueStore.h"
#include "Scripts/inventory/Bag.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"
#include "Tests/Support/GameResourceScene.h"
#include "Tests/Support/LogCapture.h"

namespace {

using game::ResourceType;
using test::GameResourceScene;

// Follows pieces from the ground into the backpack, and checks the counted amounts, the used
// capacity and the JSON record in the store against each other. Most tests build a
// GameResourceScene without trees or pool, place pieces by hand or call the counting methods
// directly, then run frames so the sweep can act. A piece becomes collectable only some time after
// it appears, so tests run past that age before they judge a sweep. A scene can be rebuilt over
// the same store, which is how loading is tested. The last test covers Bag, which starts fly-ins
// but leaves the counting alone.
std::string Record(const GameResourceScene& s) {
    return s.world.store->GetString(game::Backpack::KEY_BP_STATE, "");
}

// A collectable piece of type and value lying at `at` (no pool: a template copy).
game::Wood& LyingPiece(GameResourceScene& s, ResourceType type, int amount, eng::Vector3 at) {
    // The gem template serves for any type, because its type and amount are overwritten before a
    // frame has run.
    eng::GameObject* go = s.scene->Instantiate(&s.prefabs.dropGem, at, eng::Quaternion::identity());
    auto* wood = go->GetComponent<game::Wood>();
    wood->pieceType = type;
    wood->amountPerPiece = amount;
    return *wood;
}

TEST(Backpack, EachHitDropsOnePieceThatFliesIntoTheBagAndIsCountedAndSavedAtOnce) {
    GameResourceScene s;
    s.Frames(1);
    game::Tree& tree = *s.trees[1];  // at the origin
    tree.TakeDamage(1);
    ASSERT_EQ(s.ActivePieces().size(), 1u);
    game::Wood& piece = *s.ActivePieces()[0];
    // Bring the bag next to where the piece lands, before it is collectable.
    s.RunFor(0.6f);
    // The piece has come to rest at its lying height, so the bag can be placed beside it at a
    // fixed distance.
    EXPECT_FLOAT_EQ(piece.transform().position().y, 0.3f);
    s.backpack->transform().SetPosition(piece.transform().position() + eng::Vector3(1.0f, 0.0f, 0.0f));
    s.Frames(1);
    // The piece is one unit away and still not taken: age, not distance, holds it back, and
    // nothing has been written to the store either.
    EXPECT_EQ(s.backpack->GetAmount(ResourceType::Wood), 0);
    EXPECT_FALSE(s.world.store->HasKey(game::Backpack::KEY_BP_STATE));

    s.RunFor(0.2f);  // 0.8 s: collectable, and the same frame's sweep takes it
    EXPECT_EQ(s.backpack->GetAmount(ResourceType::Wood), 1);
    EXPECT_EQ(s.backpack->currentUsed, 1);
    EXPECT_TRUE(piece.isAbsorbing);
    // Compared as exact text, so the order of the fields and the lack of spaces are part of what
    // is checked. The record is there while the piece is still flying.
    EXPECT_EQ(Record(s), R"({"version":1,"wood":1,"meat":0,"gem":0})");
    EXPECT_GE(s.world.store->saveCount(), 1);
    s.RunFor(1.0f);
    EXPECT_FALSE(piece.gameObject().activeSelf());            // back in its ring
    EXPECT_EQ(s.backpack->GetAmount(ResourceType::Wood), 1);  // counted once

    // The other trees drop one piece per hit too; each is counted once.
    s.backpack->detectRadius = 100.0f;
    // A hit of 2 still drops one piece. With the log from before, these two hits bring the count
    // to 1 + 1 + 1 = 3.
    s.trees[0]->TakeDamage(2);
    s.trees[2]->TakeDamage(1);
    s.RunFor(2.5f);
    EXPECT_EQ(s.backpack->GetAmount(ResourceType::Wood), 3);
    EXPECT_EQ(Record(s), R"({"version":1,"wood":3,"meat":0,"gem":0})");
}

TEST(Backpack, SweepSkipsAPieceThatDoesNotFitAndTakesALaterSmallerOne) {
    GameResourceScene s(GameResourceScene::Options{.poolSize = 0, .trees = 0, .backpackAt = {}});
    s.Frames(1);
    // Leaves room for one unit out of 20. The gem piece worth 2 would make 21 and is passed over,
    // the meat worth 1 makes 20, and the wood after it finds the bag full.
    ASSERT_TRUE(s.backpack->TryAdd(ResourceType::Wood, 19));
    game::Wood& big = LyingPiece(s, ResourceType::Gem, 2, {1.0f, 0.3f, 0.0f});
    game::Wood& small = LyingPiece(s, ResourceType::Meat, 1, {0.0f, 0.3f, 1.0f});
    game::Wood& after = LyingPiece(s, ResourceType::Wood, 1, {0.0f, 0.3f, -1.0f});
    s.RunFor(0.9f);
    EXPECT_FALSE(big.isAbsorbing);
    EXPECT_TRUE(small.isAbsorbing);
    EXPECT_FALSE(after.isAbsorbing);  // full now
    EXPECT_EQ(s.backpack->currentUsed, 20);
    EXPECT_EQ(s.backpack->GetAmount(ResourceType::Meat), 1);
    EXPECT_EQ(s.backpack->GetAmount(ResourceType::Gem), 0);
    EXPECT_EQ(Record(s), R"({"version":1,"wood":19,"meat":1,"gem":0})");
    // More capacity: the waiting pieces are taken by the next sweep.
    s.backpack->maxCapacity = 30;
    // Now 20 + 2 + 1 = 23 fits under 30, so both waiting pieces go in a single frame.
    s.Frames(1);
    EXPECT_TRUE(big.isAbsorbing);
    EXPECT_TRUE(after.isAbsorbing);
    EXPECT_EQ(s.backpack->currentUsed, 23);
}

TEST(Backpack, NothingIsTakenWhileThePlayerIsDead) {
    GameResourceScene s(GameResourceScene::Options{.poolSize = 0, .trees = 0, .backpackAt = {}});
    auto& manager = s.scene->CreateGameObject("GameManager");
    manager.SetActive(false);  // its lifecycle is not what this test is about
    auto& gm = manager.AddComponent<game::GameManager>();
    // Set by hand, as the manager's object is inactive.
    game::GameManager::Instance = &gm;
    auto& playerGo = s.scene->CreateGameObject("Player");
    playerGo.SetActive(false);
    auto& player = playerGo.AddComponent<game::PlayerController>();
    gm.player = eng::Ref<game::PlayerController>(&player);
    player.isDead = true;
    game::Wood& piece = LyingPiece(s, ResourceType::Wood, 1, {0.5f, 0.3f, 0.0f});
    // Longer than a piece needs to become collectable, so the dead player is the only thing
    // keeping it on the ground.
    s.RunFor(1.5f);
    EXPECT_FALSE(piece.isAbsorbing);
    EXPECT_EQ(s.backpack->currentUsed, 0);
    player.isDead = false;
    // The piece was old enough all along, so one frame after the revival is enough.
    s.Frames(1);
    EXPECT_TRUE(piece.isAbsorbing);
    EXPECT_EQ(s.backpack->currentUsed, 1);
    // The manager belongs to this test's scene; clearing the static pointer keeps later tests from
    // reading an object that no longer exists.
    game::GameManager::Instance = nullptr;
}

TEST(Backpack, AddsAndConsumes) {
    GameResourceScene s(GameResourceScene::Options{.poolSize = 0, .trees = 0});
    s.Frames(1);
    game::Backpack& bp = *s.backpack;
    // In the first row 3 of 5 units fit on top of 17, so 2 come back. A bag already over its
    // capacity, 25 of 20, takes nothing and loses nothing, and a negative amount is handed back
    // unchanged.
    struct Partial {
        int carried;
        int capacity;
        int amount;
        int leftover;
        int usedAfter;
    } partials[] = {{17, 20, 5, 2, 20}, {20, 20, 5, 5, 20}, {25, 20, 5, 5, 25}, {0, 20, -4, -4, 0}};
    for (const Partial& c : partials) {
        bp.ClearAll();
        // Raised for the moment so that any starting load goes in, even the 25 that exceeds the
        // capacity set afterwards.
        bp.maxCapacity = 1000;
        bp.TryAdd(ResourceType::Wood, c.carried);
        bp.maxCapacity = c.capacity;
        EXPECT_EQ(bp.TryAddPartial(ResourceType::Wood, c.amount), c.leftover) << c.carried << "+" << c.amount;
        EXPECT_EQ(bp.currentUsed, c.usedAfter);
        EXPECT_EQ(bp.GetAmount(ResourceType::Wood), c.usedAfter);
    }
    bp.ClearAll();
    bp.maxCapacity = 20;
    // The pair holds what went in and what was left over: 20 + 10 = 30.
    EXPECT_EQ(bp.TryAddPartialSafe(ResourceType::Gem, 30), std::make_pair(20, 10));
    EXPECT_EQ(bp.GetRemainingCapacity(), 0);
    EXPECT_FALSE(bp.TryAdd(ResourceType::Gem, 1));
    // Adding nothing succeeds even in a full bag, as it needs no room.
    EXPECT_TRUE(bp.TryAdd(ResourceType::Gem, 0));

    bp.ClearAll();
    EXPECT_FALSE(bp.TryAdd(ResourceType::Meat, -2));  // would take units out
    ASSERT_TRUE(bp.TryAdd(ResourceType::Meat, 3));
    // Taken before the refused calls below, to show that a consume that fails writes no save.
    const int saves = s.world.store->saveCount();
    EXPECT_FALSE(bp.TryConsume(ResourceType::Meat, 4));
    EXPECT_FALSE(bp.TryConsume(ResourceType::Meat, -1));  // would add units
    EXPECT_FALSE(bp.TryConsume(ResourceType::Wood, 1));
    EXPECT_EQ(s.world.store->saveCount(), saves);
    EXPECT_EQ(bp.currentUsed, 3);
    ASSERT_TRUE(bp.TryAdd(ResourceType::Meat, 1));
    // Consuming exactly what is there is allowed and leaves zero, not a refusal.
    EXPECT_TRUE(bp.TryConsume(ResourceType::Meat, 4));
    EXPECT_EQ(bp.GetAmount(ResourceType::Meat), 0);
    EXPECT_EQ(bp.currentUsed, 0);
    EXPECT_EQ(Record(s), R"({"version":1,"wood":0,"meat":0,"gem":0})");

    ASSERT_TRUE(bp.TryAdd(ResourceType::Wood, 2));
    auto copy = bp.GetAllItems();
    // Changes the local map only; the backpack's amounts can be altered solely through its own
    // methods here.
    copy[ResourceType::Wood] = 99;
    EXPECT_EQ(bp.GetAmount(ResourceType::Wood), 2);
    EXPECT_EQ(bp.GetAmount(ResourceType::None), 0);
}

TEST(Backpack, RestoresItsLoadAfterARestart) {
    GameResourceScene s(GameResourceScene::Options{.poolSize = 0, .trees = 0});
    s.Frames(1);
    s.backpack->TryAdd(ResourceType::Wood, 12);
    s.backpack->TryAdd(ResourceType::Meat, 3);
    // Builds the scene anew over the same store, which stands in for a restart. The backpack
    // pointer must be read again from s afterwards, as below.
    s.Build({.poolSize = 0, .trees = 0});
    s.Frames(1);
    EXPECT_EQ(s.backpack->GetAmount(ResourceType::Wood), 12);
    EXPECT_EQ(s.backpack->GetAmount(ResourceType::Meat), 3);
    EXPECT_EQ(s.backpack->currentUsed, 15);
}

TEST(Backpack, StoredRecordsThatAreDamagedLoadSafely) {
    // A bad field counts as zero without spoiling the others: -3, "many" and 2.5 give 0, while 4.0
    // is accepted as 4. The row with two values of 2147483647, whose sum does not fit an int,
    // loads as all zeros, its single gem included.
    struct Case {
        const char* text;
        int wood, meat, gem;
    } cases[] = {
        {R"({"version":1,"wood":-3,"meat":2,"gem":1})", 0, 2, 1},
        {"not json at all", 0, 0, 0},
        {"{}", 0, 0, 0},
        {R"({"wood":"many","meat":4.0,"gem":2.5})", 0, 4, 0},
        {R"({"version":7,"wood":2147483647,"meat":2147483647,"gem":1})", 0, 0, 0},
        {"[1,2,3]", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starts without a backpack, so the damaged text is in the store before the Build below
        // creates one that loads it.
        GameResourceScene s(GameResourceScene::Options{.poolSize = 0, .trees = 0, .backpack = false});
        s.world.store->SetString(game::Backpack::KEY_BP_STATE, c.text);
        s.world.store->SetString("HWL_Inventory_V1", R"({"version":1,"wood":5,"meat":0,"gem":0})");
        s.Build({.poolSize = 0, .trees = 0});
        s.Frames(1);
        EXPECT_EQ(s.backpack->GetAmount(ResourceType::Wood), c.wood) << c.text;
        EXPECT_EQ(s.backpack->GetAmount(ResourceType::Meat), c.meat) << c.text;
        EXPECT_EQ(s.backpack->GetAmount(ResourceType::Gem), c.gem) << c.text;
        EXPECT_EQ(s.backpack->currentUsed, c.wood + c.meat + c.gem) << c.text;
        // Loading writes nothing: neither its own record nor another is touched.
        EXPECT_EQ(Record(s), c.text);
        EXPECT_EQ(s.world.store->GetString("HWL_Inventory_V1", ""),
                  R"({"version":1,"wood":5,"meat":0,"gem":0})");
    }
}

TEST(Backpack, SecondBackpackDestroysItself) {
    GameResourceScene s(GameResourceScene::Options{.poolSize = 0, .trees = 0});
    s.scene->CreateGameObject("Second").AddComponent<game::Backpack>();
    // The second backpack needs a frame to remove itself; the first must remain both the only one
    // found and the Instance.
    s.Frames(1);
    EXPECT_EQ(s.scene->FindObjectsOfType<game::Backpack>().size(), 1u);
    EXPECT_EQ(game::Backpack::Instance, s.backpack);
}

TEST(Bag, StartsFlyInsUpToTheRemainingCapacityAndCountsNothing) {
    GameResourceScene s(GameResourceScene::Options{.poolSize = 0, .trees = 0});
    auto& bagGo = s.scene->CreateGameObject("Bag");
    // Fifty units away from the backpack, so that its own sweep does not take and count the pieces
    // meant for the bag.
    bagGo.transform().SetPosition({-50.0f, 0.0f, 0.0f});
    bagGo.AddComponent<game::Bag>();
    s.Frames(1);
    s.backpack->maxCapacity = 2;
    game::Wood* pieces[3];
    for (int i = 0; i < 3; ++i)
        pieces[i] = &LyingPiece(s, ResourceType::Wood, 5, {-50.0f + static_cast<float>(i), 0.3f, 0.0f});
    auto absorbing = [&] {
        int n = 0;
        for (game::Wood* p : pieces)
            n += p->isAbsorbing ? 1 : 0;
        return n;
    };
    // Stops at the first frame in which a piece starts to fly, so the checks below see the result
    // of one sweep. The limit of 60 frames ends the loop if none does.
    for (int frame = 0; frame < 60 && absorbing() == 0; ++frame)
        s.Frames(1);
    // One frame's sweep starts at most the remaining capacity of fly-ins...
    EXPECT_TRUE(pieces[0]->isAbsorbing);
    // The capacity of 2 is spent per piece and not per unit: each piece is worth 5, yet two of
    // them start.
    EXPECT_TRUE(pieces[1]->isAbsorbing);
    EXPECT_FALSE(pieces[2]->isAbsorbing);
    // ...and, counting nothing, leaves that capacity for the next frame's.
    s.Frames(1);
    EXPECT_TRUE(pieces[2]->isAbsorbing);
    EXPECT_EQ(s.backpack->currentUsed, 0);
    // Without a backpack the bag does nothing.
    s.scene->Destroy(s.backpack->gameObject());
    s.Frames(2);
    // The destroyed backpack has to be gone from Instance first, or the check on the late piece
    // would prove nothing.
    ASSERT_EQ(game::Backpack::Instance, nullptr);
    game::Wood& late = LyingPiece(s, ResourceType::Wood, 1, {-50.0f, 0.3f, 1.0f});
    s.RunFor(1.0f);
    EXPECT_FALSE(late.isAbsorbing);
}

}  // namespace
