// The delivery zone: arriving at the camp unloads the backpack into the bank at once, heals at most once per
// second and throws meat back out frozen while the fire is out, without losing any of it.
#include <gtest/gtest.h>

#include "Engine/Core/Prefab.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/Text.h"
#include "Scripts/interface/UIManager.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/world/Wood.h"
#include "Tests/Scripts/Campfire/CampFixture.h"

using campfire_test::Camp;
using campfire_test::CampOptions;

namespace {

using game::ResourceType;

// Walks a player with a loaded backpack into the camp and checks where each unit ends up: in the
// bank, still in the backpack or thrown out as frozen meat. The constructor saves the backpack's
// contents, banks the wood, builds the player's parts and the HUD in the tune hook and runs one
// frame, so the fire has lit or stayed out before a test begins. Tests then call Arrive and Step
// and compare Carried, Banked, the labels and the pieces in the scene. Delivery happens on entry,
// so a repeat needs Leave and a Step before the next Arrive.
struct Delivery {
    Camp camp;
    game::Backpack* backpack = nullptr;
    // Stays null when withController is false, so a test that passes false must not use it.
    game::PlayerController* controller = nullptr;
    game::UIManager* hud = nullptr;
    eng::Text* labels[3] = {nullptr, nullptr, nullptr};  // wood, meat, gems
    eng::Prefab burstPiece{"BurstPiece", [](eng::GameObject&) {}};
    // Meat pieces carry the Wood component with pieceType set to Meat, which is why FrozenMeat
    // searches for Wood.
    eng::Prefab meatPiece{"MeatPiece", [](eng::GameObject& root) {
                              auto& piece = root.AddComponent<game::Wood>();
                              piece.pieceType = ResourceType::Meat;
                          }};

    // Carried wood, meat and gems restored by the backpack at start; banked wood keeps the fire lit or not.
    Delivery(int wood, int meat, int gems, int bankedWood, bool withController = true) {
        // Must be stored before camp.Start, because the backpack reads its contents from this
        // record as it starts.
        camp.world.store->SetString("HWL_Backpack_V1", "{\"version\":1,\"wood\":" + std::to_string(wood) +
                                                           ",\"meat\":" + std::to_string(meat) +
                                                           ",\"gem\":" + std::to_string(gems) + "}");
        camp.Bank(bankedWood);
        CampOptions options;
        options.withPlayer = true;
        options.tune = [this, withController](eng::Scene& s, game::CampfireSite& site) {
            backpack = &camp.player->AddComponent<game::Backpack>();
            // Large enough for the biggest load used here: 2 wood, 23 meat and 1 gem, or 26 units.
            backpack->maxCapacity = 100;
            if (withController) {
                controller = &camp.player->AddComponent<game::PlayerController>();
                controller->meatDropPrefab = &meatPiece;
            }
            hud = &s.CreateGameObject("HUD").AddComponent<game::UIManager>();
            for (int i = 0; i < 3; ++i)
                labels[i] = &s.CreateGameObject("Label").AddComponent<eng::Text>();
            hud->woodCountText = labels[0];
            hud->meatCountText = labels[1];
            hud->gemCountText = labels[2];
            site.delivery->woodPiecePrefab = &burstPiece;
            site.delivery->meatPiecePrefab = &burstPiece;
            site.delivery->gemPiecePrefab = &burstPiece;
        };
        camp.Start(options);
        camp.Step();
    }
    int Carried(ResourceType type) const { return backpack->GetAmount(type); }
    int Banked(ResourceType type) const { return camp.inventory->GetAmount(type); }
    // Counts active pieces only, so a piece drops out on landing whether it is destroyed or just
    // switched off.
    int BurstPieces() const {
        int n = 0;
        for (const auto& go : camp.scene->objects())
            if (go && go->name == "BurstPiece" && go->activeSelf()) ++n;
        return n;
    }
    std::vector<game::Wood*> FrozenMeat() const {
        std::vector<game::Wood*> out;
        for (game::Wood* piece : camp.scene->FindObjectsOfType<game::Wood>())
            if (piece->IsFrozenMeat()) out.push_back(piece);
        return out;
    }
    void Arrive() { camp.MovePlayer({1.5f, 0, 0}); }
    void Leave() { camp.MovePlayer({20, 0, 0}); }
};

TEST(CampfireDelivery, ArrivingAtABurningFireBanksEverythingAtOnceAndFliesTheBursts) {
    Delivery d(12, 3, 2, 9);
    ASSERT_TRUE(d.camp.fire().IsBurning());
    d.Arrive();
    d.camp.Step();
    for (ResourceType type : {ResourceType::Wood, ResourceType::Meat, ResourceType::Gem})
        EXPECT_EQ(d.Carried(type), 0);
    EXPECT_EQ(d.Banked(ResourceType::Wood), 21);
    EXPECT_EQ(d.Banked(ResourceType::Meat), 3);
    EXPECT_EQ(d.Banked(ResourceType::Gem), 2);
    EXPECT_EQ(d.labels[0]->text, "+12");
    EXPECT_EQ(d.labels[1]->text, "+3");
    EXPECT_EQ(d.labels[2]->text, "+2");
    EXPECT_EQ(d.BurstPieces(), 15);  // five per resource, whatever the amounts
    EXPECT_EQ(d.camp.Sounding(11), 1);
    EXPECT_TRUE(d.camp.site.delivery->deliveringRoutine);
    d.camp.RunFor(0.75f);  // 0.3 s of flight after 0.4 s of stagger: every piece has landed
    EXPECT_EQ(d.BurstPieces(), 0);
    EXPECT_FALSE(d.camp.site.delivery->deliveringRoutine);
    // The emptied backpack is saved as well, so a restart cannot bring back wood that is already
    // banked.
    EXPECT_NE(d.camp.world.store->GetString("HWL_Backpack_V1", "").find("\"wood\":0"), std::string::npos);
}

TEST(CampfireDelivery, StayingDeliversNothingMoreAndComingBackDeliversAgain) {
    Delivery d(4, 0, 0, 0);
    d.Arrive();
    d.camp.Step();
    EXPECT_EQ(d.Banked(ResourceType::Wood), 4);
    d.backpack->TryAdd(ResourceType::Wood, 5);
    // Two seconds outlast the running delivery, so it is the lack of a new entry, not a busy
    // routine, that keeps the 5 wood in the backpack.
    d.camp.RunFor(2.0f);
    EXPECT_EQ(d.Carried(ResourceType::Wood), 5);
    d.Leave();
    d.camp.Step();
    d.Arrive();
    d.camp.Step();
    EXPECT_EQ(d.Carried(ResourceType::Wood), 0);
    EXPECT_EQ(d.Banked(ResourceType::Wood), 9);
}

TEST(CampfireDelivery, WoodDeliveredToAFireThatIsOutRelightsItInTheNextFrame) {
    Delivery d(3, 0, 0, 0);
    ASSERT_FALSE(d.camp.fire().IsBurning());
    d.Arrive();
    // One frame banks the 3 wood, exactly level 1's count, and the next one finds it there and
    // lights the fire.
    d.camp.Step(2);
    EXPECT_TRUE(d.camp.fire().IsBurning());
}

TEST(CampfireDelivery, MeatAtAFireThatIsOutComesBackFrozenWithEveryUnit) {
    // The amounts lie below, at and above five pieces. With 12, five equal pieces of 2 would hold
    // only 10, so the split has to place the other 2 as well.
    for (const int meat : {3, 5, 12, 23}) {
        SCOPED_TRACE(meat);
        // Even when delivered, 2 wood is below the 3 needed to light, so the fire stays out.
        Delivery d(2, meat, 1, 0);
        ASSERT_FALSE(d.camp.fire().IsBurning());
        d.Arrive();
        d.camp.Step();
        EXPECT_EQ(d.Carried(ResourceType::Meat), 0);
        EXPECT_EQ(d.Banked(ResourceType::Meat), 0);
        EXPECT_EQ(d.Banked(ResourceType::Gem), 1);
        EXPECT_EQ(d.labels[1]->text, "");  // no meat shown
        EXPECT_EQ(d.BurstPieces(), 10);    // wood and gems only
        const std::vector<game::Wood*> frozen = d.FrozenMeat();
        EXPECT_EQ(static_cast<int>(frozen.size()), std::min(meat, 5));
        int total = 0;
        for (const game::Wood* piece : frozen)
            total += piece->amountPerPiece;
        EXPECT_EQ(total, meat);  // nothing above five pieces is lost
    }
}

TEST(CampfireDelivery, MeatThatCannotBeThrownOutStaysInTheBackpack) {
    // The controller does the throwing; with none and the fire out, the meat is neither banked nor
    // dropped.
    Delivery d(0, 6, 0, 0, /*withController=*/false);
    d.Arrive();
    d.camp.Step();
    EXPECT_EQ(d.Carried(ResourceType::Meat), 6);
    EXPECT_EQ(d.Banked(ResourceType::Meat), 0);
}

TEST(CampfireDelivery, HealsAHurtPlayerOnArrivalAtMostOncePerSecond) {
    // Nothing is carried and the fire is out: healing depends on neither.
    Delivery d(0, 0, 0, 0);
    d.controller->currentHP = 40;
    d.Arrive();
    d.camp.Step();
    EXPECT_EQ(d.controller->currentHP, d.controller->maxHP);
    const float healedAt = d.camp.site.delivery->lastHealTime;
    EXPECT_EQ(d.camp.Sounding(11), 0);  // nothing carried: no delivery sound
    EXPECT_GT(healedAt, 0.0f);

    // Out and back within the second: no second heal.
    d.controller->currentHP = 40;
    d.Leave();
    d.camp.Step();
    d.Arrive();
    d.camp.Step();
    EXPECT_EQ(d.controller->currentHP, 40);
    EXPECT_EQ(d.camp.site.delivery->lastHealTime, healedAt);

    // A player at full health is not healed and the heal time stays.
    d.controller->currentHP = d.controller->maxHP;
    // Waits out the second, so that full health, not the time limit, is what prevents this heal.
    d.camp.RunFor(1.5f);
    d.Leave();
    d.camp.Step();
    d.Arrive();
    d.camp.Step();
    EXPECT_EQ(d.camp.site.delivery->lastHealTime, healedAt);

    // The last visit left lastHealTime alone. Had it set a new time, this arrival two frames later
    // would fall within the second and be refused.
    d.controller->currentHP = 10;
    d.Leave();
    d.camp.Step();
    d.Arrive();
    d.camp.Step();
    EXPECT_EQ(d.controller->currentHP, d.controller->maxHP);
}

TEST(CampfireDelivery, ALockedCampfireOrAMissingPieceSkipsOnlyItsOwnStep) {
    {
        // Locked: nothing happens at all, not even the heal.
        Camp camp;
        CampOptions options;
        options.withPlayer = true;
        game::PlayerController* controller = nullptr;
        options.tune = [&](eng::Scene&, game::CampfireSite& site) {
            site.campfire->startUnlockedNoGem = false;
            camp.player->AddComponent<game::Backpack>();
            controller = &camp.player->AddComponent<game::PlayerController>();
        };
        camp.Start(options);
        game::Backpack::Instance->TryAdd(ResourceType::Wood, 5);
        controller->currentHP = 30;
        camp.MovePlayer({0, 0, 0});
        camp.RunFor(1.0f);
        EXPECT_EQ(game::Backpack::Instance->GetAmount(ResourceType::Wood), 5);
        EXPECT_EQ(controller->currentHP, 30);
        // While the campfire is locked, the zone does not even note that the player is inside.
        EXPECT_FALSE(camp.site.delivery->playerInRange);
    }
    {
        // No burst templates and no HUD: the transfer still happens.
        Delivery d(7, 0, 4, 0);
        d.camp.site.delivery->woodPiecePrefab = nullptr;
        d.camp.site.delivery->gemPiecePrefab = nullptr;
        game::UIManager::Instance = nullptr;
        d.Arrive();
        d.camp.Step();
        EXPECT_EQ(d.Banked(ResourceType::Wood), 7);
        EXPECT_EQ(d.Banked(ResourceType::Gem), 4);
        EXPECT_EQ(d.BurstPieces(), 0);
        EXPECT_EQ(d.labels[0]->text, "");
    }
    {
        // The wait after a delivery follows maxPiecesPerType even beyond the ten pieces that fly.
        Delivery d(1, 0, 0, 0);
        d.camp.site.delivery->maxPiecesPerType = 20;
        d.Arrive();
        d.camp.Step();
        EXPECT_EQ(d.BurstPieces(), 10);
        // Five pieces take 0.4 s of stagger, so the gap is 0.1 s. Twenty have 19 gaps, 1.9 s, plus
        // 0.3 s of flight: the wait ends at about 2.2 s, between the two checks. Ten pieces alone
        // would be done after 1.2 s.
        d.camp.RunFor(2.1f);
        EXPECT_TRUE(d.camp.site.delivery->deliveringRoutine);
        d.camp.RunFor(0.2f);
        EXPECT_FALSE(d.camp.site.delivery->deliveringRoutine);
    }
}

}  // namespace
