#pragma once
// A particle effect simulated headless, so tests see the same particles the
// renderer draws (particles()). Settings are grouped in modules:
//   auto& ps = go.AddComponent<eng::ParticleSystem>();
//   ps.main.duration = 1; ps.main.loop = false; ps.main.startLifetime = {0.4f, 0.8f};
//   ps.emission.rateOverTime = 0; ps.emission.bursts = {{0.0f, 12}};
//
// States: Play starts (or resumes) emitting; Stop(StopEmitting)
// ends emission but isPlaying() stays true until the last particle dies;
// Stop(StopEmittingAndClear) ends everything at once. A non-looping system
// stops emitting after main.duration (after main.startDelay) and then stops
// playing once its particles are gone. Pause freezes everything until Play.
// withChildren also applies the call to every ParticleSystem below this object.
//
// The system advances in LateUpdate (after game code moved things this frame)
// by the frame's deltaTime times main.simulationSpeed. Particles live in a
// pool of main.maxParticles made on the first Play or Emit (and remade only
// when maxParticles changes), so a playing system never allocates. Its random
// numbers come from its own generator, seeded from the scene's Random() when
// it wakes: deterministic for a seeded scene, and the game's own random
// sequence does not depend on how many particles were spawned.
#include <span>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/RandomSource.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Rendering/ParticleTypes.h"

namespace eng {

class ParticleSystem : public Behaviour {
public:
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleColorOverLifetimeModule colorOverLifetime;
    ParticleSizeOverLifetimeModule sizeOverLifetime;
    ParticleRenderModule render;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes the live particles; emission carries on if it was running.
    void Clear(bool withChildren = true);
    // Spawns count particles now (also on a stopped system, which then plays until they die).
    void Emit(int count);

    bool isPlaying() const { return _playing && !_paused; }
    bool isEmitting() const { return _emitting && !_paused; }
    bool isPaused() const { return _paused; }
    bool isStopped() const { return !_playing && !_paused; }
    int particleCount() const { return _count; }
    // Seconds into the current emission cycle.
    float time() const { return _time; }

    // The live particles, in simulation space.
    std::span<const Particle> particles() const { return {_particles.data(), static_cast<size_t>(_count)}; }
    // Simulation space to world: the transform's localToWorldMatrix for Local, identity for World.
    Matrix4x4 simulationToWorld() const;
    Vector3 WorldPosition(const Particle& particle) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void EnsurePool();
    void Advance(float dt);
    void EmitBetween(float from, float to);
    void SpawnOne();
    void UpdateLook(Particle& p) const;

    RandomSource _random;
    std::vector<Particle> _particles;  // the pool; the first _count are alive
    int _count = 0;
    float _time = 0.0f;
    float _delayLeft = 0.0f;
    float _rateCarry = 0.0f;
    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
};

}  // namespace eng
