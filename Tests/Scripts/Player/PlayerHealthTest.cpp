// Hits, regeneration, the new maximum, death with its drops and popup, and the revive.
#include <gtest/gtest.h>

#include "Engine/Physics/CharacterController.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Tests/Scripts/Player/PlayerFixture.h"
#include "Tests/Support/LogCapture.h"

namespace {

using player_test::Build;
using player_test::Options;

// A hit that takes no health must not start the invincibility either, or it would shield the
// player from the next real hit. That is why the flag and the time of the last hit are checked
// along with the health.
TEST(PlayerHealth, HitsInsideTheInvincibilityAndEmptyHitsAreIgnored) {
    test::TestWorld world;
    auto level = Build(world);
    level.Frames(3);
    game::PlayerController& p = *level.player;

    p.TakeDamage(0, {1, 0, 0}, 0);
    p.TakeDamage(-5, {1, 0, 0}, 0);
    EXPECT_EQ(p.currentHP, 100);
    EXPECT_FALSE(p.isInvincible);
    EXPECT_FLOAT_EQ(p.lastHitTime, -999.0f);

    p.TakeDamage(10, {1, 0, 0}, 0);
    p.TakeDamage(10, {1, 0, 0}, 0);  // same frame
    // Only the first of the two hits counts: 100 - 10 = 90. The second falls inside the
    // invincibility that the first one started.
    EXPECT_EQ(p.currentHP, 90);
    // Four frames are about 0.133 s. Three would be exactly 0.1 s, where rounding could decide the
    // result.
    level.Frames(4);  // past 0.1 s
    p.TakeDamage(10, {1, 0, 0}, 0);
    EXPECT_EQ(p.currentHP, 80);
}

TEST(PlayerHealth, HitFlashesTheOverlayAndPushesAlongTheGround) {
    test::TestWorld world;
    auto level = Build(world);
    game::PlayerController& p = *level.player;
    p.hitOverlayMaterial = eng::Material::Create(eng::ShaderKind::Lit, eng::Color::white(), "Overlay");
    level.Frames(2);
    auto* body = p.gameObject().transform().Find("Model")->gameObject().GetComponent<eng::MeshRenderer>();
    // Kept before the hit, to prove that the flash restores the very same material and not a copy.
    const auto original = body->sharedMaterial();

    const eng::Vector3 start = p.transform().position();
    // Dropping the height leaves (0, 0, 3), whose length is not used: the player moves 2.0 along
    // z, as the last argument says, and not 3 x 2 = 6.
    p.TakeDamage(5, {0.0f, 5.0f, 3.0f}, 2.0f);  // the height of the push is dropped
    EXPECT_EQ(body->sharedMaterial(), p.hitOverlayMaterial);
    level.Frames(6);  // 0.2 s
    EXPECT_EQ(body->sharedMaterial(), original);
    const eng::Vector3 moved = p.transform().position() - start;
    EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
    EXPECT_NEAR(moved.z, 2.0f, 1e-3f);
}

TEST(PlayerHealth, SlowRegenerationStillGivesOnePointPerFrameAfterTheQuietTime) {
    test::TestWorld world;
    auto level = Build(world);
    game::PlayerController& p = *level.player;
    // Half a point per second is only about 0.017 per frame, yet once regeneration runs each frame
    // gives a whole point, as the five frames below show.
    p.SetRegenPerSecond(0.5f);
    level.Frames(2);
    p.TakeDamage(30, {}, 0);
    // The quiet time after a hit lies between 1.9 s and 2.1 s: the health is still 70 here and has
    // risen after the next 0.2 s.
    level.Seconds(1.9f);
    EXPECT_EQ(p.currentHP, 70);
    level.Seconds(0.2f);
    const int afterQuiet = p.currentHP;
    EXPECT_GT(afterQuiet, 70);
    level.Frames(5);
    EXPECT_EQ(p.currentHP, afterQuiet + 5);
    // A negative rate is stored as zero, so regeneration can't drain health.
    p.SetRegenPerSecond(-3.0f);
    EXPECT_FLOAT_EQ(p.regenPerSecond, 0.0f);
}

TEST(PlayerHealth, NewMaximumKeepsTheProportion) {
    struct Case {
        int oldMax, current, newMax, wantMax, wantCurrent;
    };
    // The new health is current x newMax / oldMax, rounded and never below 1: 50 of 100 becomes 75
    // of 150, and 3 of 8 gives 1.5, which becomes 2 of 4. With 1 of 100 the result for a maximum
    // of 10 is 0.1, raised to 1. A maximum of 0 is itself raised to 1.
    for (const Case c : {Case{100, 50, 150, 150, 75}, Case{100, 50, 0, 1, 1}, Case{100, 1, 10, 10, 1},
                         Case{3, 1, 4, 4, 1}, Case{4, 1, 2, 2, 1}, Case{8, 3, 4, 4, 2}}) {
        SCOPED_TRACE(c.newMax);
        test::TestWorld world;
        auto level = Build(world);
        game::PlayerController& p = *level.player;
        // Written directly, so each case starts from its exact numbers. No frame runs before the
        // check, so regeneration can't change them.
        p.maxHP = c.oldMax;
        p.currentHP = c.current;
        p.SetMaxHP(c.newMax);
        EXPECT_EQ(p.maxHP, c.wantMax);
        EXPECT_EQ(p.currentHP, c.wantCurrent);
    }
}

// A level with progression, pools and HUD that counts the death and revive events. The handlers
// hold this, so the object has to stay where it was built. The world is declared before the level
// and therefore outlives it.
struct DeathScene {
    test::TestWorld world;
    player_test::Level level;
    int diedRaised = 0;
    int revivedRaised = 0;
    eng::Vector3 revivedAt;

    explicit DeathScene(int wood) {
        Options o;
        o.withProgression = true;
        o.withPools = true;
        o.withHud = true;
        level = Build(world, o);
        level.Frames(2);
        // Loaded after the first frames; a count of 0 gives a death without any load to drop.
        level.backpack->TryAdd(game::ResourceType::Wood, wood);
        game::PlayerController::OnPlayerDied.Add([this](game::PlayerController&) { ++diedRaised; });
        game::PlayerController::OnPlayerRevived.Add([this](game::PlayerController&, const eng::Vector3& at) {
            ++revivedRaised;
            revivedAt = at;
        });
    }
};

TEST(PlayerHealth, DeathDropsTheLoadAndShowsThePopupAfterTwoSeconds) {
    DeathScene d(7);
    auto& level = d.level;
    // Starts after the set-up, so the log holds only lines written from here on.
    test::LogCapture log;
    const int savesBefore = d.world.store->saveCount();
    level.player->TakeDamage(500, {1, 0, 0}, 0);
    // A second hit on a dead player must not repeat the death: the log line and the event are both
    // counted below and must appear exactly once.
    level.player->TakeDamage(5, {1, 0, 0}, 0);  // already dead

    EXPECT_TRUE(level.player->isDead);
    EXPECT_EQ(level.player->currentHP, 0);
    int dieLines = 0;
    for (const auto& line : log.lines())
        dieLines += line.text == "Die" && line.level == eng::LogLevel::Info;
    EXPECT_EQ(dieLines, 1);
    EXPECT_EQ(d.diedRaised, 1);
    EXPECT_EQ(level.backpack->GetAmount(game::ResourceType::Wood), 0);
    EXPECT_GT(d.world.store->saveCount(), savesBefore);
    // Checks the stored text itself, since a save made before the backpack was emptied would raise
    // the counter too but still hold the seven wood.
    EXPECT_EQ(d.world.store->GetString(game::Backpack::KEY_BP_STATE, ""),
              R"({"version":1,"wood":0,"meat":0,"gem":0})");
    // Seven wood are more than the limit of five pieces, so the surplus goes into their values and
    // not into more pieces.
    EXPECT_EQ(level.ActivePieces(), 5);
    EXPECT_FALSE(level.player->controller->enabled());
    EXPECT_FALSE(level.player->monsterDetectionCollider->enabled());
    EXPECT_TRUE(level.animator().GetBool("Dead"));

    level.Seconds(1.9f);
    EXPECT_FALSE(level.deathPopup->activeSelf());
    level.Seconds(0.2f);
    EXPECT_TRUE(level.deathPopup->activeSelf());
    // The dropped load stays on the ground: the backpack does not absorb while the player is dead.
    level.Seconds(2.0f);
    EXPECT_EQ(level.backpack->GetAmount(game::ResourceType::Wood), 0);
}

TEST(PlayerHealth, ReviveBeforeThePopupRestoresFullHealthAtTheRespawnPointWithProtection) {
    DeathScene d(0);
    auto& level = d.level;
    level.player->TakeDamage(500, {}, 0);
    // Halfway to the popup, which is due two seconds after the death, so the revive meets one that
    // is still pending.
    level.Seconds(1.0f);
    level.gm->RevivePlayer();

    game::PlayerController& p = *level.player;
    EXPECT_FALSE(p.isDead);
    EXPECT_EQ(p.currentHP, p.maxHP);
    EXPECT_EQ(d.revivedRaised, 1);
    EXPECT_EQ(d.revivedAt, level.respawn->position());
    EXPECT_NEAR((p.transform().position() - level.respawn->position()).magnitude(), 0.0f, 1e-4f);
    EXPECT_TRUE(p.controller->enabled());
    EXPECT_TRUE(p.monsterDetectionCollider->enabled());
    EXPECT_FALSE(level.animator().GetBool("Dead"));

    // This is 2.5 s after the death, well past the moment when the popup would have appeared.
    level.Seconds(1.5f);
    EXPECT_FALSE(level.deathPopup->activeSelf()) << "a revive cancels the pending popup";
}

TEST(PlayerHealth, RevivedPlayerIsProtectedForTheReviveWindow) {
    // The progression's reviveInvincibleDuration (1.5 s) keeps a player hit at the respawn point alive.
    DeathScene d2(0);
    d2.level.player->TakeDamage(500, {}, 0);
    d2.level.gm->RevivePlayer();
    // A deadly hit in the same frame as the revive: the protection has to be in force as soon as
    // RevivePlayer returns.
    d2.level.player->TakeDamage(500, {}, 0);
    EXPECT_FALSE(d2.level.player->isDead);
    d2.level.Seconds(1.4f);
    d2.level.player->TakeDamage(10, {}, 0);
    EXPECT_EQ(d2.level.player->currentHP, d2.level.player->maxHP);
    // Now 1.6 s after the revive, so the window of 1.5 s is over. The blocked hits haven't
    // extended it, and the next hit costs its full 10.
    d2.level.Seconds(0.2f);
    d2.level.player->TakeDamage(10, {}, 0);
    EXPECT_EQ(d2.level.player->currentHP, d2.level.player->maxHP - 10);
}

TEST(PlayerHealth, HealOnlyWhileAliveAndEffectsStopAfterTheirTime) {
    test::TestWorld world;
    auto level = Build(world);
    game::PlayerController& p = *level.player;
    auto& effect =
        p.gameObject().scene().CreateGameObject("Heal", &p.transform()).AddComponent<eng::ParticleSystem>();
    // A looping effect doesn't end by itself, so if it stops, the player has stopped it.
    effect.main.loop = true;
    p.healEffectPS = &effect;
    level.Frames(2);
    // No frame runs until the health checks are done, so regeneration can't mix with the healed
    // amounts.
    p.currentHP = 40;
    p.Heal(2.5f);  // rounds half to even
    EXPECT_EQ(p.currentHP, 42);
    p.Heal(-1.0f);
    EXPECT_EQ(p.currentHP, 42);
    EXPECT_FALSE(p.IsFullHp());
    p.HealToFull();
    EXPECT_TRUE(p.IsFullHp());

    // A negative duration selects the built-in one, which the checks below place between 1.4 s and
    // 1.6 s.
    p.PlayHealEffect(-1.0f);
    EXPECT_TRUE(effect.isEmitting());
    level.Seconds(1.4f);
    EXPECT_TRUE(effect.isEmitting());
    level.Seconds(0.2f);
    EXPECT_FALSE(effect.isEmitting());

    p.TakeDamage(500, {}, 0);
    // Healing doesn't bring a dead player back; the health stays at 0 until a revive.
    p.Heal(10.0f);
    p.HealToFull();
    EXPECT_EQ(p.currentHP, 0);
}

}  // namespace
