/*
 * Runs particle systems through simulated time and checks their state, particle counts and motion.
 * Make builds a system on an inactive object, applies a test's settings and then activates it; the
 * tests advance the scene in steps of 1/30 s and look at the outcome. Playing and emitting are
 * separate states: a system that has stopped emitting still plays while particles remain. Many
 * expected counts follow from the default rate, lifetime and step length, so those values belong
 * together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/RenderRegistry.h"
#include "Tests/Support/TestScene.h"

namespace {

using eng::ParticleSystem;
using eng::ParticleSystemStopBehavior;

// At the default rate of 30 per second this gives one particle per step.
constexpr float kDt = 1.0f / 30.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    test::TestWorld world;
    std::unique_ptr<eng::Scene> scene = world.NewScene();

    // Configured while inactive (like a prefab), so playOnAwake starts it with these settings.
    ParticleSystem& Make(const std::function<void(ParticleSystem&)>& setup, eng::Transform* parent = nullptr,
                         eng::Scene* in = nullptr) {
        eng::Scene& s = in ? *in : *scene;
        auto& go = s.CreateGameObject("Fx", parent);
        go.SetActive(false);
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.main.startLifetime = 1.0f;
        ps.main.startSpeed = 1.0f;
        ps.emission.rateOverTime = 30.0f;
        // Runs after the defaults, so a test overrides only what it needs, and before activation,
        // which may start playback at once.
        setup(ps);
        go.SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, StopEmittingKeepsPlayingUntilTheLastParticleDies) {
    ParticleSystem& ps = Make([](ParticleSystem&) {});
    EXPECT_TRUE(ps.isPlaying()) << "plays on awake";
    scene->RunFor(0.5f, kDt);
    EXPECT_TRUE(ps.isEmitting());
    // 0.5 s is 15 steps of one particle; the tolerance covers rounding at the edge of a step.
    EXPECT_NEAR(ps.particleCount(), 15, 1);

    ps.Stop();
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_GT(ps.particleCount(), 0);
    // Emission ended at about 0.5 s, so the last particle lives until about 1.5 s. This reaches
    // 1.4 s, with some left; the next run reaches 1.6 s, with none.
    scene->RunFor(0.9f, kDt);
    EXPECT_TRUE(ps.isPlaying()) << "particles emitted last are still fading";
    EXPECT_GT(ps.particleCount(), 0);
    scene->RunFor(0.2f, kDt);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(ps.particleCount(), 0);

    ps.Play();
    EXPECT_TRUE(ps.isEmitting());
    // Clearing removes the particles at once, so playback ends without any further step.
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, OneShotEndsAfterItsDurationAndALoopRepeatsItsBursts) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "one shot");
        ParticleSystem& ps = Make([loop](ParticleSystem& p) {
            p.main.duration = 1.0f;
            p.main.loop = loop;
            p.main.startLifetime = 0.5f;
            // With no steady emission, the counts come from the burst alone.
            p.emission.rateOverTime = 0;
            p.emission.bursts = {{0.0f, 12}};
        });
        scene->Step(kDt);
        EXPECT_EQ(ps.particleCount(), 12);
        // Now past 0.6 s: the burst, which lives 0.5 s, is gone, but the 1 s cycle still runs and
        // keeps the system playing.
        scene->RunFor(0.6f, kDt);
        EXPECT_EQ(ps.particleCount(), 0);
        EXPECT_TRUE(ps.isPlaying()) << "the cycle is not over yet";
        EXPECT_TRUE(ps.isEmitting());
        // Total time is now about 1.03 s, just past the cycle. The loop has fired its second burst
        // of 12, while the one-shot has neither particles nor emission left.
        scene->RunFor(0.4f, kDt);
        EXPECT_EQ(ps.isEmitting(), loop);
        EXPECT_EQ(ps.isPlaying(), loop);
        EXPECT_EQ(ps.particleCount(), loop ? 12 : 0);
        // Removes this round's system before the next one is built; the step carries out the
        // destroy.
        scene->Destroy(ps.gameObject());
        scene->Step(kDt);
    }
}

TEST_F(ParticleSystemTest, TwoConstantLifetimeStaysInItsRange) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.main.startLifetime = {0.4f, 0.8f};
        p.main.startSize = {0.1f, 0.3f};
        p.emission.rateOverTime = 0;
        p.main.playOnAwake = false;
    });
    EXPECT_FALSE(ps.isPlaying());
    // Works on a system that was never started: its particles are simulated, but no emission
    // begins.
    ps.Emit(200);
    EXPECT_TRUE(ps.isPlaying()) << "emitted particles play out";
    EXPECT_FALSE(ps.isEmitting());
    // Seeded outside the range 0.4 to 0.8 on the opposite sides, so the first particle replaces
    // both.
    float lo = 1, hi = 0;
    for (const eng::Particle& p : ps.particles()) {
        lo = std::min(lo, p.lifetime);
        hi = std::max(hi, p.lifetime);
        EXPECT_GE(p.size, 0.1f);
        EXPECT_LE(p.size, 0.3f);
    }
    EXPECT_GE(lo, 0.4f);
    EXPECT_LE(hi, 0.8f);
    // Together with the next check this shows that the values spread over the range. With 200 even
    // draws, missing the lowest eighth has a chance of about 2 in a trillion.
    EXPECT_LT(lo, 0.45f);
    EXPECT_GT(hi, 0.75f);
    EXPECT_FLOAT_EQ(ps.main.startLifetime.upperBound(), 0.8f);
    // Particles with lifetimes below 0.5 s have died and longer ones remain; the later run reaches
    // 0.85 s, beyond the upper limit of 0.8 s.
    scene->RunFor(0.5f, kDt);
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_LT(ps.particleCount(), 200);
    scene->RunFor(0.35f, kDt);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, WithChildrenReachesEverySystemBelow) {
    auto quiet = [](ParticleSystem& p) { p.main.playOnAwake = false; };
    ParticleSystem& root = Make(quiet);
    // The search for child systems has to pass through this object to reach the grandchild.
    auto& holder = scene->CreateGameObject("Holder", &root.transform());  // no system of its own
    ParticleSystem& child = Make(quiet, &root.transform());
    ParticleSystem& grandchild = Make(quiet, &holder.transform());

    root.Play(false);
    EXPECT_TRUE(root.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    // The root is already playing, yet the call still has to start the systems below it.
    root.Play();
    EXPECT_TRUE(child.isPlaying());
    EXPECT_TRUE(grandchild.isPlaying());
    // Gives the systems particles, so that the plain stop below leaves something to fade.
    scene->RunFor(0.5f, kDt);

    root.Stop();  // emission ends everywhere, particles fade
    EXPECT_FALSE(grandchild.isEmitting());
    EXPECT_TRUE(grandchild.isPlaying());
    // Restarts emission throughout, so the clearing stop acts on running systems.
    root.Play();
    root.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    for (ParticleSystem* ps : {&root, &child, &grandchild}) {
        EXPECT_FALSE(ps->isPlaying());
        EXPECT_EQ(ps->particleCount(), 0);
    }
}

TEST_F(ParticleSystemTest, PauseFreezesAndPlayResumes) {
    ParticleSystem& ps = Make([](ParticleSystem&) {});
    scene->RunFor(0.3f, kDt);
    const int count = ps.particleCount();
    const float t = ps.time();
    ps.Pause();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isPaused());
    // Twice the 1 s lifetime: if paused particles still aged, the count would drop.
    scene->RunFor(2.0f, kDt);
    EXPECT_EQ(ps.particleCount(), count);
    EXPECT_FLOAT_EQ(ps.time(), t);
    ps.Play();
    EXPECT_TRUE(ps.isEmitting());
    EXPECT_FLOAT_EQ(ps.time(), t) << "resumed, not restarted";
}

TEST_F(ParticleSystemTest, SpacesGravityAndPoolLimit) {
    auto setup = [](eng::ParticleSystemSimulationSpace space) {
        // Captures by value, because the returned function is used after the outer parameter is
        // gone.
        return [space](ParticleSystem& p) {
            p.main.simulationSpace = space;
            // With no starting speed, the velocity comes from gravity alone.
            p.main.startSpeed = 0.0f;
            p.main.gravityModifier = 1.0f;
            p.main.maxParticles = 20;
            p.main.playOnAwake = false;
        };
    };
    ParticleSystem& inWorld = Make(setup(eng::ParticleSystemSimulationSpace::World));
    ParticleSystem& local = Make(setup(eng::ParticleSystemSimulationSpace::Local));
    inWorld.Emit(50);
    local.Emit(1);
    EXPECT_EQ(inWorld.particleCount(), 20) << "the pool holds maxParticles";
    scene->RunFor(0.5f, kDt);
    // Fifteen steps give -4.905. One step more or less would shift this by 0.327, far beyond the
    // tolerance.
    EXPECT_NEAR(inWorld.particles()[0].velocity.y, -9.81f * 0.5f, 0.05f);

    // Positions are read before the move and no step follows, so any difference comes from the
    // transform alone.
    const eng::Vector3 before = inWorld.WorldPosition(inWorld.particles()[0]);
    const eng::Vector3 localBefore = local.WorldPosition(local.particles()[0]);
    inWorld.transform().SetPosition({5, 0, 0});
    local.transform().SetPosition({5, 0, 0});
    EXPECT_EQ(inWorld.WorldPosition(inWorld.particles()[0]), before) << "world particles stay behind";
    EXPECT_NEAR(local.WorldPosition(local.particles()[0]).x, localBefore.x + 5, 1e-4f)
        << "local ones come along";
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndRegistryListsPlayingSystems) {
    // The sphere shape and the colour range both depend on random draws, so equal particles show
    // equal sequences.
    auto shaped = [](ParticleSystem& p) {
        p.shape.shapeType = eng::ParticleSystemShapeType::Sphere;
        p.main.startColor = {eng::Color::Hex(0xFFB23F), eng::Color::Hex(0xFF6A1A)};
    };
    ParticleSystem& a = Make(shaped);
    auto other = world.NewScene();
    ParticleSystem& b = Make(shaped, nullptr, other.get());
    scene->RunFor(0.5f, kDt);
    other->RunFor(0.5f, kDt);
    // Has to hold before the loop indexes both lists with one counter.
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (int i = 0; i < a.particleCount(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        EXPECT_EQ(a.particles()[i].color, b.particles()[i].color);
    }
    // The system in the other scene is playing too but is absent here: the registry is kept per
    // scene.
    EXPECT_EQ(eng::RenderRegistry::For(*scene).particleSystems(), std::vector<ParticleSystem*>{&a});
    a.gameObject().SetActive(false);
    EXPECT_TRUE(eng::RenderRegistry::For(*scene).particleSystems().empty());
    EXPECT_EQ(a.particleCount(), 0) << "deactivating clears the effect";
}

}  // namespace
