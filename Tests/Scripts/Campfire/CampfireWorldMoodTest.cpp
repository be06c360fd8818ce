// The world's mood follows the fire: out, the light and air turn cold and blue, the glow fades and snow
// falls; relit, everything warms back over a second.
#include <gtest/gtest.h>

#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Scripts/campfire/CampfireWorldMood.h"
#include "Tests/Scripts/Campfire/CampFixture.h"

using campfire_test::Camp;
using campfire_test::CampOptions;

namespace {

// One camp with a mood component and everything it drives. The raw pointers are filled by the hook
// while the constructor starts the camp, and the objects behind them belong to the camp's scene,
// so they are of use only while this struct lives.
struct Mood {
    Camp camp;
    game::CampfireWorldMood* mood = nullptr;
    eng::RenderSettings* settings = nullptr;
    eng::Light* sun = nullptr;
    eng::Light* glow = nullptr;
    eng::MeshRenderer* decal = nullptr;
    eng::ParticleSystem* snow = nullptr;

    // banked: wood the inventory restores at start (3 keeps the fire at level 1 for a minute); burning:
    // the campfire's record says it burnt when the game closed.
    explicit Mood(int banked, bool burning = false, bool watchThisCampfire = true) {
        // Wood and record both go in before the start, because the inventory and the campfire
        // restore themselves from them at that point.
        camp.Bank(banked);
        if (burning)
            camp.world.store->SetString(campfire_test::kStateKey,
                                        R"({"version":1,"currentLevel":1,"level1ActivatedOnce":true,)"
                                        R"("firstIgniteDone":true,"isBurning":true,"zone1Opened":true})");
        CampOptions options;
        options.tune = [this, watchThisCampfire](eng::Scene& s, game::CampfireSite& site) {
            eng::GameObject& go = s.CreateGameObject("Mood");
            settings = &go.AddComponent<eng::RenderSettings>();
            sun = &s.CreateGameObject("Sun").AddComponent<eng::Light>();
            glow = &s.CreateGameObject("Glow").AddComponent<eng::Light>();
            glow->type = eng::LightType::Point;
            eng::GameObject& disc = s.CreateGameObject("Decal");
            decal = &disc.AddComponent<eng::MeshRenderer>();
            // The material has to be transparent, since the decal's glow is faded through the
            // alpha of its colour.
            decal->SetSharedMaterial(
                eng::Material::Create(eng::ShaderKind::Transparent, eng::Color::white()));
            snow = &s.CreateGameObject("Snow").AddComponent<eng::ParticleSystem>();
            // Off, so that any snow a test sees was started by the mood component.
            snow->main.playOnAwake = false;
            mood = &go.AddComponent<game::CampfireWorldMood>();
            if (watchThisCampfire) mood->campfire = site.campfire;
            mood->renderSettings = settings;
            mood->sun = sun;
            mood->fireGlow = glow;
            mood->glowDecal = decal;
            mood->snowfall = snow;
        };
        camp.Start(options);
        // One frame is run, so that tests begin with the mood having settled on its first look.
        camp.Step();
    }

    // The comparison is exact and not within a tolerance, so it holds only when a blend has landed
    // on its end values. A world that is nearly warm counts as neither warm nor cold.
    bool LooksWarm() const {
        return settings->ambientLight == mood->warm.ambient && settings->fogColor == mood->warm.fog &&
               settings->skyColor == mood->warm.sky && sun->color == mood->warm.sun &&
               sun->intensity == mood->warm.sunIntensity && glow->intensity == mood->fireGlowIntensity &&
               decal->sharedMaterial()->color().a == mood->glowDecalColor.a;
    }
    // The glow has no cold setting of its own: cold means a light intensity and a decal alpha of
    // exactly 0.
    bool LooksCold() const {
        return settings->ambientLight == mood->cold.ambient && settings->fogColor == mood->cold.fog &&
               settings->skyColor == mood->cold.sky && sun->color == mood->cold.sun &&
               sun->intensity == mood->cold.sunIntensity && glow->intensity == 0.0f &&
               decal->sharedMaterial()->color().a == 0.0f;
    }
};

TEST(CampfireWorldMood, StartsInTheLookOfTheFireWithoutABlend) {
    Mood out(0);
    EXPECT_FALSE(out.camp.fire().IsBurning());
    EXPECT_TRUE(out.mood->frozen());
    // Only one frame has run since the start, far less than a blend takes, so a full cold look
    // here means that it was set directly.
    EXPECT_TRUE(out.LooksCold());
    EXPECT_TRUE(out.snow->isEmitting());

    Mood burning(3, true);
    EXPECT_TRUE(burning.camp.fire().IsBurning());
    EXPECT_TRUE(burning.LooksWarm());
    EXPECT_FALSE(burning.snow->isPlaying());
}

TEST(CampfireWorldMood, RelightingWarmsTheWorldOverASecondAndGoingOutCoolsIt) {
    Mood m(0);
    // Blue minus red serves as the measure of coldness. It must already have shrunk halfway
    // through the blend.
    const float coldBlue = m.settings->ambientLight.b - m.settings->ambientLight.r;
    m.camp.inventory->TryAdd(game::ResourceType::Wood, 3);
    m.camp.Step();
    ASSERT_TRUE(m.camp.fire().IsBurning());
    EXPECT_FALSE(m.snow->isEmitting()) << "the shower stops at once";

    m.camp.RunFor(0.5f);
    // The limits of 0.2 and 0.8 show that the blend is under way without tying the test to the
    // shape of its curve.
    const float halfway = m.mood->warmth();
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    EXPECT_FALSE(m.LooksWarm());
    EXPECT_GT(m.glow->intensity, 0.0f);
    EXPECT_LT(m.glow->intensity, m.mood->fireGlowIntensity);
    EXPECT_LT(m.settings->ambientLight.b - m.settings->ambientLight.r, coldBlue) << "less blue already";

    // 0.5 + 0.6 = 1.1 s since the relighting, just past the one-second blend.
    m.camp.RunFor(0.6f);
    EXPECT_TRUE(m.LooksWarm());
    EXPECT_GT(m.settings->ambientLight.r, m.mood->cold.ambient.r);

    // The last wood burns a minute after lighting and the fire goes out: the world cools the same way.
    for (int frame = 0; frame < 70 * 30 && m.camp.fire().IsBurning(); ++frame)
        m.camp.Step();
    // The loop above may also end at its limit of 70 * 30 = 2100 frames. This tells a fire that
    // went out from one that was still burning then.
    ASSERT_FALSE(m.camp.fire().IsBurning());
    EXPECT_TRUE(m.snow->isEmitting());
    m.camp.RunFor(0.5f);
    EXPECT_GT(m.mood->warmth(), 0.2f);
    EXPECT_LT(m.mood->warmth(), 0.8f);
    m.camp.RunFor(0.6f);
    EXPECT_TRUE(m.LooksCold());
    EXPECT_GT(m.snow->particleCount(), 0) << "snow is falling";
}

TEST(CampfireWorldMood, ARepeatedNoticeKeepsTheBlendAndAReversedOneTurnsItWhereItIs) {
    Mood m(3, true);
    ASSERT_TRUE(m.LooksWarm());
    // The mood is told directly and the campfire is left alone: it goes on burning, so the steps
    // that follow test only how notices are handled.
    m.mood->Freeze();
    m.camp.RunFor(0.5f);
    const float half = m.mood->warmth();
    // The campfire can announce its going out twice; the blend carries on instead of starting over.
    game::CampfireManager::OnCampfireExtinguishedEvent.Raise(m.camp.fire());
    m.camp.Step();
    // A blend that started over would be back near full warmth. One frame after the second notice
    // it has to be below the value it had before.
    EXPECT_LT(m.mood->warmth(), half);
    // Together with the first half second this makes 1.1 s of cooling, enough for one blend but
    // not for one begun again at the notice.
    m.camp.RunFor(0.6f);
    EXPECT_TRUE(m.LooksCold());

    m.mood->Thaw();
    m.camp.RunFor(0.3f);
    const float partway = m.mood->warmth();
    ASSERT_GT(partway, 0.0f);
    ASSERT_LT(partway, 1.0f);
    m.mood->Freeze();
    m.camp.Step();
    EXPECT_LE(m.mood->warmth(), partway) << "turns back from where it was, without a jump";
    EXPECT_GT(m.mood->warmth(), 0.0f);
    // Warming took 0.3 s to get this far, so at the same pace the way back takes about as long and
    // 0.4 s covers it. A new full-length blend would still be running.
    m.camp.RunFor(0.4f);
    EXPECT_TRUE(m.LooksCold()) << "and gets there at the same pace";
}

TEST(CampfireWorldMood, FollowsOnlyItsOwnCampfireAndSkipsWhatIsNotSet) {
    Mood m(3, true);
    eng::GameObject& other = m.camp.scene->CreateGameObject("OtherCampfire");
    auto& stranger = other.AddComponent<game::CampfireManager>();
    // The event is shared by all campfires, so the mood has to compare the sender with its own
    // campfire. The 1.2 s that follow outlast a blend, so a wrong reaction would show in full.
    game::CampfireManager::OnCampfireExtinguishedEvent.Raise(stranger);
    m.camp.RunFor(1.2f);
    EXPECT_TRUE(m.LooksWarm());

    // Without any of its pieces set the mood still tracks the fire, and nothing breaks.
    game::CampfireWorldMood& bare =
        m.camp.scene->CreateGameObject("Bare").AddComponent<game::CampfireWorldMood>();
    m.camp.Step();
    EXPECT_FALSE(bare.frozen()) << "no campfire set: the world starts warm";
    // The same sender that the first mood ignored now counts: with no campfire set, the mood
    // accepts this notice from a campfire it was never linked to.
    game::CampfireManager::OnCampfireExtinguishedEvent.Raise(stranger);
    m.camp.RunFor(1.2f);
    EXPECT_TRUE(bare.frozen());
    EXPECT_EQ(bare.warmth(), 0.0f);
}

}  // namespace
