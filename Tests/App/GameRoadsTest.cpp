// The two roads through the real default level: a log from a tree to the fire, and a kill from the
// first blow to the banked meat. Checked through what the player sees and the stored records.
#include <gtest/gtest.h>

#include <limits>

#include "Engine/Core/GameObject.h"
#include "Level/KillTally.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/common/ResourceType.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/monsters/Monster.h"
#include "Scripts/world/Tree.h"
#include "Tests/App/LevelDriver.h"

namespace {

using game::ResourceType;

// Plays the level frame by frame through LevelDriver and compares live objects with the JSON
// records they store. Each test starts a session first, because the bag and bank statics belong to
// the running scene. Nearest picks the next tree or monster to go for, the player is moved only
// through the keyboard axes, and waiting means stepping frames until a condition holds or its time
// runs out. Amounts are noted before each delivery, so the bank can be compared with what was
// carried.
template <class T>
T* Nearest(eng::Scene& scene, const eng::Vector3& to, const std::function<bool(T&)>& accept) {
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& go : scene.objects()) {
        // Inactive objects stay in the scene's list, so they are passed over along with null
        // entries.
        if (!go || !go->activeInHierarchy()) continue;
        T* t = go->GetComponent<T>();
        if (!t || !accept(*t)) continue;
        const float d = eng::Vector3::Distance(t->transform().position(), to);
        // The strict comparison keeps the first of two equally near objects, in scene order.
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    // Null when nothing was accepted, so callers assert before using it.
    return best;
}

// An active monster object need not be a living one, hence both tests.
int AliveMonsters(eng::Scene& scene) {
    int n = 0;
    for (const auto& go : scene.objects())
        if (go && go->activeInHierarchy())
            if (auto* m = go->GetComponent<game::Monster>(); m && m->IsAlive()) ++n;
    return n;
}

TEST(GameRoads, ALogGoesFromATreeThroughTheBackpackToTheBankAndLightsTheFire) {
    app_test::LevelDriver level;
    level.Start(false);
    level.Frames(2);
    game::CampfireManager* fire = level.scene().FindObjectOfType<game::CampfireManager>();
    ASSERT_NE(fire, nullptr);
    EXPECT_FALSE(fire->IsBurning());  // a new game has no wood banked
    EXPECT_EQ(game::PlayerInventory::Instance->GetAmount(ResourceType::Wood), 0);

    // Trees until the bag holds the fire's first minute, whatever the level makes that.
    const int minute = fire->GetRequiredWoodToRelight();
    game::Backpack* bag = game::Backpack::Instance;
    // Four trees at most, so a level with too little wood fails at the assert below instead of
    // looping on.
    for (int trees = 0; trees < 4 && bag->GetAmount(ResourceType::Wood) < minute; ++trees) {
        // The health test keeps a tree felled in an earlier round from being picked again because
        // it is still the nearest.
        game::Tree* tree = Nearest<game::Tree>(level.scene(), level.playerAt(),
                                               [](game::Tree& t) { return t.currentHealth > 0; });
        ASSERT_NE(tree, nullptr);
        ASSERT_TRUE(level.WalkTo(tree->transform().position(), 1.3f, 10.0f));
        // The result is ignored on purpose: a timeout here shows up in the bag's count after the
        // loop.
        level.Until([&] { return tree->currentHealth <= 0 || bag->GetAmount(ResourceType::Wood) >= minute; },
                    20.0f);
        level.Seconds(1.5);  // the last pieces settle and fly into the bag
    }
    ASSERT_GE(bag->GetAmount(ResourceType::Wood), minute)
        << "the player chops a tree standing next to it and the bag draws the pieces in";
    const int carried = bag->GetAmount(ResourceType::Wood);
    EXPECT_EQ(level.Record(game::Backpack::KEY_BP_STATE)["wood"], carried);

    ASSERT_TRUE(level.WalkTo(fire->transform().position(), 0.8f, 20.0f));
    ASSERT_TRUE(level.Until([&] { return bag->GetUsedCapacity() == 0; }, 3.0f));
    const int banked = game::PlayerInventory::Instance->GetAmount(ResourceType::Wood);
    // The bag can draw in more pieces on the way to the fire, so the carried count is a lower
    // bound.
    EXPECT_GE(banked, carried);
    EXPECT_EQ(level.Record(game::PlayerInventory::KEY_INV_STATE)["wood"], banked);
    EXPECT_EQ(level.Record(game::Backpack::KEY_BP_STATE)["wood"], 0);

    // One minute's count banked: the fire lights, and the first ignition opens the north zone.
    ASSERT_TRUE(level.Until([&] { return fire->IsBurning(); }, 2.0f));
    ASSERT_TRUE(level.Until([&] { return fire->zone1Opened; }, 8.0f));
    const auto campfire = level.Record(fire->StateKey());
    EXPECT_EQ(campfire["isBurning"], true);
    EXPECT_EQ(campfire["firstIgniteDone"], true);
    EXPECT_EQ(campfire["zone1Opened"], true);
    EXPECT_EQ(campfire["zone2Opened"], false);
    ASSERT_TRUE(fire->zone1Blocker);
    EXPECT_FALSE(fire->zone1Blocker->activeSelf());
    EXPECT_TRUE(fire->zone2Blocker->activeSelf());

    // A minute after lighting it takes its count.
    const int before = game::PlayerInventory::Instance->GetAmount(ResourceType::Wood);
    // 61 seconds are 1830 steps at 30 a second. The waits since lighting add only a few seconds,
    // so one minute passes but not two, and the wood is taken once.
    level.Seconds(61.0f);
    EXPECT_EQ(game::PlayerInventory::Instance->GetAmount(ResourceType::Wood),
              before - fire->woodConsumePerMinute());
}

TEST(GameRoads, AKillGrantsExperienceDropsLootThatIsBankedAndTheZoneRefills) {
    app_test::LevelDriver level;
    level.Start(false);
    level.Frames(2);
    game::CampfireManager* fire = level.scene().FindObjectOfType<game::CampfireManager>();
    game::KillTally* tally = level.scene().FindObjectOfType<game::KillTally>();
    ASSERT_NE(tally, nullptr);
    // Wood as a delivery would bank it: the fire lights and zone 1 opens.
    game::PlayerInventory::Instance->TryAdd(ResourceType::Wood, 30);
    ASSERT_TRUE(level.Until([&] { return fire->zone1Opened; }, 10.0f));
    // Counted after the zone has opened and before the kill, so it is the number the refill has to
    // reach again.
    const int alive = AliveMonsters(level.scene());
    ASSERT_GT(alive, 0);

    // Searching from a point 36 units along z from the player prefers a monster in the north over
    // one close to the start.
    const eng::Vector3 north =
        level.scene().FindWithTag("Player")->transform().position() + eng::Vector3{0, 0, 36};
    game::Monster* prey =
        Nearest<game::Monster>(level.scene(), north, [](game::Monster& m) { return m.IsAlive(); });
    ASSERT_NE(prey, nullptr);
    // Held as a Ref because the monster may be gone before the last call of the condition, which
    // tests it before each use.
    eng::Ref<game::Monster> target(prey);
    ASSERT_TRUE(level.Until(
        [&] {
            // Asked first, since the target may no longer exist once its kill is tallied.
            if (tally->kills() > 0) return true;
            if (!target || !target->IsAlive()) return false;
            const eng::Vector3 at = level.playerAt();
            const eng::Vector3 to = target->transform().position();
            const float dx = to.x - at.x, dz = to.z - at.z;
            const float d = std::sqrt(dx * dx + dz * dz);
            // Close up or in mid-attack the stick is released, so the player stands and strikes
            // instead of pushing past.
            const bool close = d < 1.5f || level.player().isAttacking;
            // Steering inside the condition aims anew each frame, which WalkTo cannot do for a
            // moving target. With dx = 3 and dz = 4, d is 5 and the axes are 0.6 and 0.8. A
            // distance of 0 counts as close, so the division is never reached then.
            level.scene().input().SetKeyboardAxes(close ? 0 : dx / d, close ? 0 : dz / d);
            return false;
        },
        60.0f))
        << "the player walks up to a monster and its attacks kill it";
    // The condition returns on a kill without touching the axes, so the last direction could still
    // be held.
    level.scene().input().SetKeyboardAxes(0, 0);
    // Either value will do, because a level-up may bring the experience back down to 0.
    EXPECT_TRUE(level.store->GetInt("GM_CurrentExp") > 0 || level.store->GetInt("GM_PlayerLevel") > 1)
        << "the kill's experience is stored";

    game::Backpack* bag = game::Backpack::Instance;
    ASSERT_TRUE(level.Until([&] { return bag->GetAmount(ResourceType::Meat) > 0; }, 6.0f))
        << "the loot lands near the kill and flies into the bag";
    ASSERT_TRUE(level.Until([&] { return AliveMonsters(level.scene()) >= alive; }, 10.0f))
        << "the slot refills";

    const int meat = bag->GetAmount(ResourceType::Meat);
    ASSERT_TRUE(level.WalkTo(fire->transform().position(), 0.8f, 30.0f));
    ASSERT_TRUE(level.Until([&] { return bag->GetUsedCapacity() == 0; }, 3.0f));
    // At least, not exactly: more meat may be picked up during the walk.
    EXPECT_GE(game::PlayerInventory::Instance->GetAmount(ResourceType::Meat), meat);
    EXPECT_GE(level.Record(game::PlayerInventory::KEY_INV_STATE)["meat"].get<int>(), meat);
}

}  // namespace
