// The hunter: its place in the formation behind a moving player, joining the player's target on
// its ring, strikes at the cooldown with a share of the player's attack on every monster in reach,
// disengaging, the owner's death and revive, freezing, and what it does with parts missing.
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/GameTime.h"
#include "Tests/Scripts/Companions/HunterFixture.h"

namespace {

using namespace hunter_test;

// Formation slots are computed from a hunter's index and the number of hunters, so the same index
// can mean another place: hunter 0 stands at 180 degrees when alone but at 150 once a second one
// joins.
TEST(HunterFormation, HuntersSpreadBehindThePlayer) {
    struct Case {
        int hunters;
        std::vector<float> bearings;  // from the player's facing (+z)
    };
    // Two hunters leave the middle free and stand 30 degrees either side of straight behind (180 -
    // 30 and 180 + 30); a third fills the middle, and index 1 then moves from 210 to 180.
    for (const Case& c : {Case{1, {180.0f}}, Case{2, {150.0f, 210.0f}}, Case{3, {150.0f, 180.0f, 210.0f}}}) {
        Field f;
        std::vector<HunterCompanion*> hs;
        for (int i = 0; i < c.hunters; ++i)
            hs.push_back(&f.AddHunter({static_cast<float>(i) - 1.0f, 0.0f, -3.0f}));
        f.Seconds(3.0f);
        const eng::Vector3 p = f.player().transform().position();
        for (int i = 0; i < c.hunters; ++i) {
            // Read only after all hunters of the case have been added and have settled, because
            // each newcomer can shift the slots of those already there.
            const eng::Vector3 slot = hs[static_cast<size_t>(i)]->GetFormationPosition();
            EXPECT_NEAR(Bearing(p, slot), c.bearings[static_cast<size_t>(i)], 0.01f)
                << c.hunters << " hunters, #" << i;
            EXPECT_NEAR(GroundDistance(p, slot), 2.2f, 0.15f) << c.hunters << " hunters, #" << i;
            // Within the arrival distance of its slot.
            EXPECT_LE(GroundDistance(hs[static_cast<size_t>(i)]->transform().position(), slot), 0.26f);
            EXPECT_EQ(hs[static_cast<size_t>(i)]->state(), State::Formation);
        }
    }
}

TEST(HunterFormation, KeepsItsSlotBehindAMovingPlayer) {
    Field f;
    HunterCompanion& h = f.AddHunter({0.0f, 0.0f, -2.0f});
    // The player walks off along +x and keeps facing that way.
    f.level.Stick(1.0f, 0.0f);
    f.Seconds(1.5f);
    // The stick is released before the long wait, so the hunter catches up with a slot that no
    // longer moves.
    f.level.Stick(0.0f, 0.0f);
    f.Seconds(3.0f);
    const eng::Vector3 p = f.player().transform().position();
    // Makes sure the player really walked; otherwise a hunter that hardly left its starting place
    // could pass the distance check.
    ASSERT_GT(p.x, 5.0f);
    const eng::Vector3 at = h.transform().position();
    // Bearings turn from +z towards +x, so facing +x is 90 and straight behind is 90 + 180 = 270.
    EXPECT_NEAR(Bearing(p, h.GetFormationPosition()), 270.0f, 0.01f);  // behind a player facing +x
    EXPECT_LE(GroundDistance(at, h.GetFormationPosition()), 0.26f);
    // Having arrived, the hunter must also have switched its walking animation off.
    EXPECT_FALSE(
        f.level.scene->FindObjectOfType<HunterCompanion>()->GetComponent<eng::Animator>()->GetBool("Move"));
}

TEST(HunterCombat, TakesItsPointOnTheRingAroundTheTarget) {
    struct Case {
        int hunters;
        std::vector<float> offsets;  // degrees from the monster-to-player direction, by slot
    };
    // A pair splits 25 degrees to each side of the line to the player, a larger group 40. The
    // fourth hunter gets the third one's offset again: with the player at bearing 180 from the
    // monster, the four stand at 140, 180, 220 and 220.
    for (const Case& c : {Case{1, {0.0f}}, Case{2, {-25.0f, 25.0f}}, Case{4, {-40.0f, 0.0f, 40.0f, 40.0f}}}) {
        Field f;
        game::Monster& m = f.AddMonster({0.0f, 0.0f, 8.0f});
        std::vector<HunterCompanion*> hs;
        for (int i = 0; i < c.hunters; ++i)
            hs.push_back(&f.AddHunter({static_cast<float>(i), 0.0f, -2.0f}));
        // The hunters take the target during this call. No frame runs before the points are read,
        // so nobody has moved and the direction measured next holds for each hunter.
        Field::PlayerAttacks(m);
        const float toPlayer = Bearing(m.transform().position(), f.player().transform().position());
        for (int i = 0; i < c.hunters; ++i) {
            const eng::Vector3 q = hs[static_cast<size_t>(i)]->GetCombatApproachPoint();
            EXPECT_NEAR(GroundDistance(q, m.transform().position()), 1.4f, 1e-3f);
            float expected = toPlayer + c.offsets[static_cast<size_t>(i)];
            // Bearings are not negative: with the player at 10 degrees, an offset of -40 gives
            // -30, which has to be compared as 330.
            if (expected < 0.0f) expected += 360.0f;
            EXPECT_NEAR(Bearing(m.transform().position(), q), expected, 0.01f)
                << c.hunters << " hunters, #" << i;
        }
    }
}

TEST(HunterCombat, DamageIsAShareOfThePlayersAttack) {
    struct Case {
        float reference;
        int damage;
    };
    Field f;
    HunterCompanion& h = f.AddHunter({0.0f, 0.0f, -2.0f});
    // Damage is a whole number, so it does not scale exactly: half of 50 gives 4, not 3.5. The
    // last row shows the floor, as an attack of 1 still deals 1.
    for (const Case& c : {Case{50.0f, 7}, Case{25.0f, 4}, Case{75.0f, 10}, Case{1.0f, 1}}) {
        f.player().SetCombatStats(c.reference, 0.0f, 2.0f);
        EXPECT_EQ(h.ComputeDamage(), c.damage) << c.reference;
    }
    h.SetOwner(nullptr);
    // With the search left on, the hunter could find the player again; switched off, the 6 is the
    // fixed damage of a hunter without an owner.
    h.autoFindOwner = false;
    EXPECT_EQ(h.ComputeDamage(), 6);
}

TEST(HunterCombat, StrikesEveryLivingMonsterInReachAtItsCooldown) {
    Field f;
    f.player().SetCombatStats(50.0f, 0.0f, 2.0f);  // 7 a strike
    game::Monster& target = f.AddMonster({0.0f, 0.0f, 3.0f});
    game::Monster& beside = f.AddMonster({1.0f, 0.0f, 2.2f});
    game::Monster& far = f.AddMonster({5.0f, 0.0f, 3.0f});
    // About 1.1 units from the hunter, nearer than both monsters that get hit, and still at full
    // health, so only the dead flag can spare it.
    game::Monster& dead = f.AddMonster({-0.8f, 0.0f, 2.0f});
    dead.isDead = true;
    HunterCompanion& h = f.AddHunter({0.0f, 0.0f, 1.2f});
    h.knockback = 0.0f;  // the monsters stay where the test put them
    Field::PlayerAttacks(target);
    EXPECT_EQ(h.currentTarget(), &target);
    EXPECT_EQ(h.state(), State::Attacking);
    // Stops at the first frame that shows damage, so exactly one strike has landed and the
    // cooldown count below starts from that strike.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 60 && target.currentHp == target.maxHp; ++i)
            f.Frames(1);
        return target.currentHp < target.maxHp;
    }());
    EXPECT_EQ(target.maxHp - target.currentHp, 7);
    EXPECT_EQ(beside.maxHp - beside.currentHp, 7);
    EXPECT_EQ(far.currentHp, far.maxHp);
    EXPECT_EQ(dead.currentHp, dead.maxHp);
    // One number for each monster hit, none for the far or the dead one.
    EXPECT_EQ(f.NumbersShowing(), 2);
    // One strike per 0.9 s cooldown from then on.
    f.Seconds(0.9f * 4.0f + 0.05f);
    EXPECT_EQ(target.maxHp - target.currentHp, 7 * 5);
    EXPECT_EQ(beside.maxHp - beside.currentHp, 7 * 5);
}

// The player stands on the straight line between hunter and target, so the hunter has to go round
// to get within reach.
TEST(HunterCombat, WalksAroundThePlayerToATargetAheadAndStrikesIt) {
    Field f;
    game::Monster& target = f.AddMonster({0.0f, 0.0f, 6.0f});
    HunterCompanion& h = f.AddHunter({0.0f, 0.0f, -2.0f});  // straight behind the player
    Field::PlayerAttacks(target);
    f.Seconds(4.0f);
    EXPECT_EQ(h.state(), State::Attacking);
    EXPECT_LT(target.currentHp, target.maxHp);
}

TEST(HunterCombat, DisengagesAfterTheTargetDiesAndWaitsBeforeTheNextAttack) {
    Field f;
    game::Monster& target = f.AddMonster({0.0f, 0.0f, 3.0f});
    HunterCompanion& h = f.AddHunter({0.0f, 0.0f, 1.5f});
    Field::PlayerAttacks(target);
    f.Seconds(0.5f);
    ASSERT_EQ(h.state(), State::Attacking);
    // The fields are set directly instead of dealing damage, so the hunter has to notice the death
    // from the monster's state.
    target.currentHp = 0;
    target.isDead = true;
    const float died = f.level.scene->time().time();
    ASSERT_TRUE([&] {
        for (int i = 0; i < 60 && h.state() != State::Formation; ++i)
            f.Frames(1);
        return h.state() == State::Formation;
    }());
    const float back = f.level.scene->time().time();
    // The hunter lingers 0.6 s before it falls back. The state is looked at once per frame, hence
    // one frame of extra tolerance.
    EXPECT_NEAR(back - died, 0.6f, 0.05f + f.world.dt);
    // A new target at once: the strike waits out the 0.25 s block.
    game::Monster& next = f.AddMonster(h.transform().position() + eng::Vector3(0.0f, 0.0f, 1.0f));
    // The new target stands one unit away, so a long walk cannot be what delays the strike.
    Field::PlayerAttacks(next);
    auto& anim = *h.GetComponent<eng::Animator>();
    float struck = -1.0f;
    for (int i = 0; i < 30 && struck < 0.0f; ++i) {
        f.Frames(1);
        if (anim.IsInState("Attack")) struck = f.level.scene->time().time();
    }
    // If no strike was seen, struck is still -1 and the difference is negative, so this check
    // fails then too.
    EXPECT_GE(struck - back, 0.25f - 1e-3f);
}

TEST(HunterOwner, StandsStillWhileThePlayerIsDeadAndRejoinsOnRevive) {
    Field f;
    game::Monster& m = f.AddMonster({0.0f, 0.0f, 5.0f});
    HunterCompanion& h = f.AddHunter({0.0f, 0.0f, -2.0f});
    Field::PlayerAttacks(m);
    f.Seconds(0.3f);
    // Only the event is raised; the hunter reacts within the call, before any frame runs.
    game::PlayerController::OnPlayerDied.Raise(f.player());
    EXPECT_TRUE(h.ownerDead());
    EXPECT_EQ(h.currentTarget(), nullptr);
    const eng::Vector3 stood = h.transform().position();
    Field::PlayerAttacks(m);  // ignored while the owner is dead
    // Moves the player far off, so a hunter that still followed would visibly leave its spot.
    f.level.player->transform().SetPosition({10.0f, 0.0f, 0.0f});
    f.Seconds(2.0f);
    EXPECT_EQ(h.currentTarget(), nullptr);
    EXPECT_LT(GroundDistance(h.transform().position(), stood), 0.01f);
    EXPECT_EQ(m.currentHp, m.maxHp);

    game::PlayerController::OnPlayerRevived.Raise(f.player(), {10.0f, 0.0f, 0.0f});
    EXPECT_FALSE(h.ownerDead());
    EXPECT_EQ(h.state(), State::Formation);
    // No frame has run since the revive, so the hunter was put straight into its slot beside the
    // moved player and did not walk there.
    EXPECT_LT(GroundDistance(h.transform().position(), h.GetFormationPosition()), 0.01f);
    Field::PlayerAttacks(m);
    EXPECT_EQ(h.currentTarget(), &m);
}

TEST(HunterOwner, FreezingDropsTheFightAndTheThawRejoinsTheFormation) {
    Field f;
    game::Monster& m = f.AddMonster({0.0f, 0.0f, 5.0f});
    HunterCompanion& a = f.AddHunter({-1.0f, 0.0f, -2.0f});
    HunterCompanion& b = f.AddHunter({1.0f, 0.0f, -2.0f});
    Field::PlayerAttacks(m);
    f.Seconds(0.5f);
    a.OnFreezeEnter();
    a.gameObject().SetActive(false);
    EXPECT_EQ(a.currentTarget(), nullptr);
    Field::PlayerAttacks(m);  // a frozen hunter hears nothing
    EXPECT_EQ(a.currentTarget(), nullptr);
    EXPECT_EQ(b.currentTarget(), &m);
    // Thawed after b re-registered: a takes the next slot.
    b.gameObject().SetActive(false);
    // Before the freeze a held index 0 and b index 1. With a gone, b leaves and comes back to an
    // empty list and gets 0, so a gets 1 on its return.
    b.gameObject().SetActive(true);
    b.OnFreezeExit();
    a.gameObject().SetActive(true);
    a.OnFreezeExit();
    EXPECT_EQ(a.state(), State::Formation);
    EXPECT_EQ(b.slotIndex(), 0);
    EXPECT_EQ(a.slotIndex(), 1);
}

TEST(HunterOwner, FindsItsOwnerByItselfAndWorksWithoutDamageNumbers) {
    Field f(false);
    HunterCompanion& h = f.AddHunter({0.0f, 0.0f, -4.0f}, false);
    // No owner was handed over and no frame has run, so the search happens while the hunter is
    // being set up.
    EXPECT_EQ(h.player.get(), &f.player());  // from the progression's player, at once
    game::Monster& m = f.AddMonster({0.0f, 0.0f, 2.0f});
    Field::PlayerAttacks(m);
    f.Seconds(2.0f);
    EXPECT_LT(m.currentHp, m.maxHp);

    // Nobody to follow: it stays where it is.
    game::PlayerController::OnPlayerDied.Clear();
    HunterCompanion& lone = f.AddHunter({20.0f, 0.0f, 20.0f}, false);
    // The search goes off before the owner is cleared; the other way round, the hunter could pick
    // the player up again.
    lone.autoFindOwner = false;
    lone.SetOwner(nullptr);
    f.Seconds(1.0f);
    EXPECT_LT(GroundDistance(lone.transform().position(), {20.0f, 0.0f, 20.0f}), 0.01f);
}

}  // namespace
