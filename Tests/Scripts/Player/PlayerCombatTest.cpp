// Fighting the tracked monster: cadence from the attack speed, the hit sphere with a roll per
// monster, the reach check, and what happens without a weapon, sphere or attack point.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Core/GameTime.h"
#include "Engine/Physics/SphereCollider.h"
#include "Level/LevelLayers.h"
#include "Scripts/monsters/Monster.h"
#include "Scripts/monsters/MonsterAttackRangeTrigger.h"
#include "Scripts/weapons/WeaponCatalogue.h"
#include "Scripts/weapons/WeaponManager.h"
#include "Tests/Scripts/Player/PlayerFixture.h"

namespace {

using player_test::Build;
using player_test::Options;

// Checks the player's attack loop against monsters that stand still, then how the player follows
// the weapon manager. Fight builds a level without the manager, equips an Axe directly and logs
// the time of each attack start; Armed builds one where weapons come from the manager. AddMonster
// places a target, after which a test steps frames so the swing runs by itself, or calls
// MonsterAttackHitEvent to land a hit at a chosen moment. Frames are stepped between adding a
// monster and hitting it, so that it has started before its health is compared.
std::shared_ptr<game::WeaponData> Axe() {
    auto w = std::make_shared<game::WeaponData>();
    w->type = game::WeaponType::Axe;
    w->weaponObjectName = "Axe";
    w->knockbackForceToMonster = 0.0f;  // keeps the monsters where the test put them
    return w;
}

// A sturdy monster that never strikes back or wanders.
game::Monster& AddMonster(player_test::Level& level, const eng::Vector3& at) {
    eng::GameObject& go = level.scene->CreateGameObject("Monster");
    go.layer = game::LevelLayers::Monster;
    go.transform().SetPosition(at);
    go.AddComponent<eng::SphereCollider>().radius = 0.4f;
    auto& m = go.AddComponent<game::Monster>();
    // Large enough to survive the hits of a test. Only maxHp is set here, and tests compare
    // currentHp with it after a frame.
    m.maxHp = 100000;
    m.contactDamage = 0;
    m.attackRange = 0.0f;
    m.idleMoveSpeed = 0.0f;
    m.moveSpeed = 0.0f;
    // Home is where the monster stands, so it has nowhere to return to.
    m.SetSpawnBase(at);
    return m;
}

// The world is declared before the level, so it is destroyed after the level that was built on it.
struct Fight {
    test::TestWorld world;
    player_test::Level level;
    std::vector<float> attackStarts;

    Fight() {
        level = Build(world);
        level.Frames(1);
        level.player->EquipWeapon(Axe());
        // The handler keeps this pointer, so a Fight has to stay where it was constructed while
        // attacks can still start.
        game::PlayerController::OnPlayerAttackTarget.Add(
            [this](game::Monster&) { attackStarts.push_back(level.scene->time().time()); });
    }
};

TEST(PlayerCombat, AttackSpeedShortensThePauseDownToItsFloor) {
    struct Case {
        float percent, interval;
    };
    test::TestWorld world;
    auto level = Build(world);
    // The pause is 0.5 s divided by one plus the percentage: 25 gives 0.5 / 1.25 = 0.4. At 1000
    // the result would be about 0.045, so the floor of 0.05 applies.
    for (const Case c : {Case{0, 0.5f}, Case{25, 0.4f}, Case{100, 0.25f}, Case{1000, 0.05f}}) {
        level.player->SetAttackSpeedPercent(c.percent);
        EXPECT_NEAR(level.player->attackInterval, c.interval, 1e-6f) << c.percent;
    }
    // The base pause has the same floor, so 0.01 is raised to 0.05.
    level.player->SetAttackIntervalSeconds(0.01f);
    EXPECT_FLOAT_EQ(level.player->baseAttackInterval, 0.05f);
}

TEST(PlayerCombat, AttacksRepeatAtTheClipLengthPlusTheInterval) {
    for (const float percent : {0.0f, 100.0f}) {
        SCOPED_TRACE(percent);
        Fight f;
        f.level.player->SetCombatStats(35, 0, 2);
        f.level.player->SetAttackSpeedPercent(percent);
        game::Monster& m = AddMonster(f.level, {0.0f, 0.0f, 1.5f});
        f.level.Seconds(4.0f);
        // Three starts give at least two gaps to measure.
        ASSERT_GE(f.attackStarts.size(), 3u);
        // At 0 percent this is 0.6 + 0.5 = 1.1 s, and at 100 percent 0.6 + 0.25 = 0.85 s.
        const float expected = 0.6f + f.level.player->attackInterval;  // clip at AttackSpeed 1
        // Attacks can begin only on a frame, so a gap may be off by a couple of frames of 1/30 s.
        for (size_t i = 1; i < f.attackStarts.size(); ++i)
            EXPECT_NEAR(f.attackStarts[i] - f.attackStarts[i - 1], expected, 2.5f / 30.0f);
        EXPECT_LT(m.currentHp, m.maxHp);
        EXPECT_EQ(f.level.player->currentTargetMonster.get(), &m);
    }
}

TEST(PlayerCombat, EveryMonsterInTheHitSphereTakesItsOwnSpreadAndCritRoll) {
    Fight f;
    game::PlayerController& p = *f.level.player;
    // 35 damage, a 50 percent crit chance and a doubled crit.
    p.SetCombatStats(35, 50, 2);
    std::vector<game::Monster*> monsters;
    // Ten monsters stand evenly on a circle of radius 0.9 around the point one unit in front of
    // the player; the first is at (0.9, 0, 1).
    for (int i = 0; i < 10; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 10.0f;
        monsters.push_back(&AddMonster(f.level, {std::cos(a) * 0.9f, 0.0f, 1.0f + std::sin(a) * 0.9f}));
    }
    AddMonster(f.level, {0.0f, 0.0f, -4.0f});  // outside the hit sphere
    f.level.Frames(2);
    // Called directly, so one hit is measured without waiting for a swing.
    p.MonsterAttackHitEvent();
    int normal = 0;
    int crit = 0;
    for (game::Monster* m : monsters) {
        const int dealt = m->maxHp - m->currentHp;
        // Plain hits span 35 to 38 and crits 71 to 77. The ranges do not overlap, so the damage
        // alone tells which roll a monster got.
        if (dealt >= 35 && dealt <= 38)
            ++normal;
        else if (dealt >= 71 && dealt <= 77)
            ++crit;
        else
            ADD_FAILURE() << "damage " << dealt;
    }
    // A single roll shared by the whole sphere would make one of these counts zero.
    EXPECT_GT(normal, 0);
    EXPECT_GT(crit, 0);
}

TEST(PlayerCombat, TargetBeyondTheDetectionReachIsDropped) {
    for (const float distance : {3.1f, 3.2f}) {
        SCOPED_TRACE(distance);
        Fight f;
        game::PlayerController& p = *f.level.player;
        // Only the reach check may clear the target here.
        p.monsterDetectionCollider->GetComponent<game::MonsterAttackRangeTrigger>()->SetEnabled(false);
        game::Monster& m = AddMonster(f.level, {distance, 0.0f, 0.0f});
        f.level.Frames(1);
        p.SetCurrentMonsterTarget(&m);
        // A single frame is enough for the reach check to run.
        f.level.Frames(1);
        // 3.15 merely separates the two cases: the target at 3.1 is kept and the one at 3.2 is
        // dropped.
        EXPECT_EQ(p.currentTargetMonster.get() != nullptr, distance < 3.15f);
    }
}

TEST(PlayerCombat, TargetLostMidSwingStopsTheAttackAndEquippingCancelsIt) {
    Fight f;
    game::PlayerController& p = *f.level.player;
    game::Monster& m = AddMonster(f.level, {0.0f, 0.0f, 1.5f});
    // Waits for the swing to begin, with a limit so that a missing attack fails the test instead
    // of hanging it.
    for (int i = 0; i < 30 && !p.isAttacking; ++i)
        f.level.Frames(1);
    ASSERT_TRUE(p.isAttacking);
    // An inactive monster counts as lost, though it has not died.
    m.gameObject().SetActive(false);
    f.level.Frames(1);
    EXPECT_FALSE(p.isAttacking);
    EXPECT_FALSE(p.currentTargetMonster);

    m.gameObject().SetActive(true);
    for (int i = 0; i < 60 && !p.isAttacking; ++i)
        f.level.Frames(1);
    ASSERT_TRUE(p.isAttacking);
    // Goes a little way into the swing, so that equipping has a running attack to cancel.
    f.level.Frames(2);
    p.EquipWeapon(Axe());
    // Checked without another frame: EquipWeapon itself ends the attack and puts the animator back
    // to Idle.
    EXPECT_FALSE(p.isAttacking);
    EXPECT_EQ(f.level.animator().GetCurrentStateName(), "Idle");
}

TEST(PlayerCombat, NoAttackWhileHarvestingNorWithoutAWeapon) {
    test::TestWorld world;
    Options o;
    // A tree within harvesting distance keeps the player busy while the monster is also in reach.
    // Fight is not used here because it would equip a weapon.
    o.trees = {{1.3f, 0.0f, 0.0f}};
    auto level = Build(world, o);
    int starts = 0;
    game::PlayerController::OnPlayerAttackTarget.Add([&](game::Monster&) { ++starts; });
    game::Monster& m = AddMonster(level, {0.0f, 0.0f, 1.5f});
    level.Seconds(0.5f);
    EXPECT_TRUE(level.player->isHarvesting);
    // Harvesting holds back the attack but not the tracking.
    EXPECT_EQ(level.player->currentTargetMonster.get(), &m);
    EXPECT_EQ(starts, 0);

    // No weapon at all: the target is kept, nothing swings and a stray hit event does nothing.
    level.trees[0]->transform().SetPosition({30.0f, 0.0f, 0.0f});
    level.Seconds(2.0f);
    EXPECT_FALSE(level.player->isHarvesting);
    EXPECT_EQ(starts, 0);
    level.player->MonsterAttackHitEvent();
    EXPECT_EQ(m.currentHp, m.maxHp);
    // With no weapon the reference damage is 1, where an armed player gets the damage from the
    // combat stats.
    EXPECT_FLOAT_EQ(level.player->GetReferenceAttackNoCrit(), 1.0f);
}

TEST(PlayerCombat, MissingSphereOrAttackPointSkipsOnlyTheirSteps) {
    Fight f;
    game::PlayerController& p = *f.level.player;
    p.SetCombatStats(10, 0, 2);
    auto recoil = Axe();
    // Recoil acts on the player, so its effect can be told apart from the damage step that is
    // about to be skipped.
    recoil->knockbackForceToPlayer = 1.0f;
    p.EquipWeapon(recoil);
    // No tracker: the test alone decides the target, and no attack of its own starts.
    p.monsterDetectionCollider->GetComponent<game::MonsterAttackRangeTrigger>()->SetEnabled(false);
    game::Monster& m = AddMonster(f.level, {0.0f, 0.0f, 1.5f});
    f.level.Frames(2);
    // Without this point the hit sphere has no centre, so the event below damages nobody.
    p.attackPoint = nullptr;
    const eng::Vector3 before = p.transform().position();
    p.MonsterAttackHitEvent();
    EXPECT_EQ(m.currentHp, m.maxHp);
    // The recoil is spread over frames; after 0.3 s a force of 1 has moved the player about one
    // unit.
    f.level.Seconds(0.3f);
    EXPECT_NEAR((p.transform().position() - before).magnitude(), 1.0f, 0.05f) << "the recoil still pushes";

    p.monsterDetectionCollider = nullptr;
    // Nine units is far beyond the reach at which a target is dropped while the sphere exists.
    game::Monster& far = AddMonster(f.level, {9.0f, 0.0f, 0.0f});
    f.level.Frames(1);
    p.SetCurrentMonsterTarget(&far);
    f.level.Frames(2);
    EXPECT_EQ(p.currentTargetMonster.get(), &far) << "without the sphere the reach is not checked";
    EXPECT_FLOAT_EQ(p.GetReferenceAttackNoCrit(), 10.0f);
}

// A player with the weapon manager and its catalogue, the hammer already bought.
struct Armed {
    test::TestWorld world;
    player_test::Level level;
    // The level comes from Make in the initialiser list, which works because world is declared
    // first and already exists.
    Armed() : level(Make(world)) { level.Frames(1); }
    static player_test::Level Make(test::TestWorld& w) {
        // Stored before Build, so the manager finds the hammer unlocked when it loads.
        w.store->SetInt("HWL_WeaponUnlocked_Hammer", 1);
        Options o;
        o.withWeapons = true;
        return Build(w, o);
    }
};

TEST(PlayerCombat, PlayerTakesTheManagersWeaponAtStartAndOnEveryChange) {
    Armed armed;
    game::WeaponManager& manager = *game::WeaponManager::Instance;
    game::PlayerController& p = *armed.level.player;
    ASSERT_TRUE(p.equippedWeapon);
    EXPECT_EQ(p.equippedWeapon, manager.currentWeapon);
    // The held object is matched by name, which has to equal the name of the weapon's type.
    EXPECT_EQ(p.activeWeaponObject->name, game::WeaponTypeName(p.equippedWeapon->type));
    EXPECT_FLOAT_EQ(p.monsterDetectionCollider->radius, p.equippedWeapon->detectionRange);

    // The bazooka was not unlocked in Make, so equipping it changes nothing in the player's hand.
    const game::WeaponDataPtr locked = manager.GetWeapon(game::WeaponType::Bazooka);
    manager.Equip(locked);
    EXPECT_NE(p.equippedWeapon, locked);
    const game::WeaponDataPtr hammer = manager.GetWeapon(game::WeaponType::Hammer);
    manager.Equip(hammer);
    EXPECT_EQ(p.equippedWeapon, hammer);
    EXPECT_EQ(p.activeWeaponObject->name, "Hammer");
}

TEST(PlayerCombat, AWeaponEquippedWhileDownIsHeldAfterTheRevive) {
    Armed armed;
    game::WeaponManager& manager = *game::WeaponManager::Instance;
    game::PlayerController& p = *armed.level.player;
    const game::WeaponDataPtr axe = p.equippedWeapon;
    // Damage equal to full health kills in one hit, and zero force adds no push.
    p.TakeDamage(p.maxHP, {1, 0, 0}, 0.0f);
    ASSERT_TRUE(p.isDead);
    const game::WeaponDataPtr hammer = manager.GetWeapon(game::WeaponType::Hammer);
    // The manager accepts the change while the player is down, so the two disagree until the
    // revive.
    manager.Equip(hammer);
    EXPECT_EQ(p.equippedWeapon, axe);  // the death pose is left alone
    armed.level.Frames(3);
    // Reviving makes the player take the manager's current weapon, including its object and
    // detection radius.
    p.ReviveAt({0, 0, 0}, 0.0f);
    // The list, the store and the hand agree.
    EXPECT_EQ(manager.currentWeapon, hammer);
    EXPECT_EQ(armed.world.store->GetString("HWL_EquippedWeapon"), "Hammer");
    EXPECT_EQ(p.equippedWeapon, hammer);
    EXPECT_EQ(p.activeWeaponObject->name, "Hammer");
    EXPECT_FLOAT_EQ(p.monsterDetectionCollider->radius, hammer->detectionRange);
}

}  // namespace
