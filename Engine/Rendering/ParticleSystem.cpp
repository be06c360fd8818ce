/*
 * Simulates particles on the CPU in a fixed-size pool whose first _count entries are alive.
 * LateUpdate passes scaled time to Advance, which ages and moves the living, then walks the
 * emission clock and spawns through EmitBetween and SpawnOne. _emitting means the clock runs,
 * while _playing lasts until the remaining particles have died too. The public controls apply
 * PlaySelf, StopSelf and the like to the system and, on request, to those below it.
 */
#include "Engine/Rendering/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameTime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Rendering/RenderRegistry.h"

namespace eng {
namespace {

constexpr float kGravity = 9.81f;
// A cycle shorter than this would spin the emission loop for nothing.
constexpr float kMinDuration = 0.05f;

// Depth first, and it also descends through children that have no ParticleSystem, so deeper ones
// are still reached.
template <class Fn>
void ForEachBelow(Transform& t, Fn& fn) {
    for (Transform* child : t.children()) {
        if (auto* ps = child->gameObject().GetComponent<ParticleSystem>()) fn(*ps);
        ForEachBelow(*child, fn);
    }
}

// fn on the system itself and, with children, on every system under it.
template <class Fn>
void ForEachSystem(ParticleSystem& self, bool withChildren, Fn fn) {
    fn(self);
    if (withChildren) ForEachBelow(self.transform(), fn);
}

}  // namespace

float MinMaxCurve::Evaluate(RandomSource& random) const {
    return mode == ParticleSystemCurveMode::TwoConstants ? random.Range(constantMin, constantMax) : constant;
}

// Takes the larger of the two because nothing here forces constantMin to be the smaller.
float MinMaxCurve::upperBound() const {
    return mode == ParticleSystemCurveMode::TwoConstants ? std::max(constantMin, constantMax) : constant;
}

Color MinMaxGradient::Evaluate(RandomSource& random) const {
    return mode == ParticleSystemGradientMode::TwoColors ? Color::Lerp(colorMin, colorMax, random.value())
                                                         : color;
}

void ParticleSystem::Awake() {
    _random.Seed(Random().NextUInt());
}

void ParticleSystem::OnEnable() {
    RenderRegistry::For(scene())._particleSystems.push_back(this);
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    if (RenderRegistry* r = RenderRegistry::Find(scene()))
        detail::RegistryRemove(r->_particleSystems, static_cast<ParticleSystem*>(this));
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(*this, withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEachSystem(*this, withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(*this, withChildren, [](ParticleSystem& ps) {
        if (ps._playing) ps._paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(*this, withChildren, [](ParticleSystem& ps) {
        ps._count = 0;
        // A system that is still emitting stays in play and refills; one that was only fading out
        // is finished.
        if (!ps._emitting) ps._playing = false;
    });
}

void ParticleSystem::PlaySelf() {
    if (_paused) {
        _paused = false;  // resume where it was
        if (_playing) return;
    }
    // Play on an emitting system changes nothing. After a stop that left particles alive, it
    // continues below: the cycle restarts from 0 and those particles stay.
    if (_emitting) return;
    EnsurePool();
    _playing = true;
    _emitting = true;
    _time = 0.0f;
    _delayLeft = std::max(0.0f, main.startDelay);
    _rateCarry = 0.0f;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    _emitting = false;
    _paused = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) _count = 0;
    // With particles left, _playing stays true so that LateUpdate keeps ageing them; Advance
    // clears it after the last one dies.
    if (_count == 0) {
        _playing = false;
        _time = 0.0f;
    }
}

// Spawns at once, whatever the start delay or emission settings, and sets _playing because
// LateUpdate would otherwise leave the particles frozen.
void ParticleSystem::Emit(int count) {
    EnsurePool();
    for (int i = 0; i < count; ++i)
        SpawnOne();
    if (_count > 0) _playing = true;
}

void ParticleSystem::EnsurePool() {
    const auto capacity = static_cast<size_t>(std::max(0, main.maxParticles));
    if (_particles.size() == capacity) return;
    _particles.resize(capacity);
    // Shrinking the pool cuts off the particles at its end, so the live count must follow.
    _count = std::min(_count, static_cast<int>(capacity));
}

void ParticleSystem::LateUpdate() {
    if (!_playing || _paused) return;
    const float dt =
        (main.useUnscaledTime ? Time().unscaledDeltaTime() : Time().deltaTime()) * main.simulationSpeed;
    if (dt > 0.0f) Advance(dt);
}

void ParticleSystem::Advance(float dt) {
    EnsurePool();
    Vector3 gravity{0.0f, -kGravity * main.gravityModifier, 0.0f};
    // Local particles move in the object's axes, so gravity is turned into them and still pulls
    // down in the world when the object is tilted.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local)
        gravity = transform().InverseTransformDirection(gravity);
    for (int i = 0; i < _count;) {
        Particle& p = _particles[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // `i` stays put after this, so the particle moved in gets its own update in this same
            // step.
            p = _particles[static_cast<size_t>(--_count)];  // the last one takes its place
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        UpdateLook(p);
        ++i;
    }

    // Runs after the ageing loop, so new particles are not aged in the step that creates them.
    if (_emitting) {
        float step = dt;
        if (_delayLeft > 0.0f) {
            // Only time beyond the delay emits: with 0.1 left and a step of 0.25, the clock gets
            // 0.15.
            const float used = std::min(_delayLeft, step);
            _delayLeft -= used;
            step -= used;
        }
        const float duration = std::max(kMinDuration, main.duration);
        // Cycle by cycle, so a long frame fires every burst it passes.
        for (int guard = 0; step > 0.0f && _emitting && guard < 64; ++guard) {
            const float room = duration - _time;
            const bool reachesEnd = step >= room;
            const float take = reachesEnd ? room : step;
            EmitBetween(_time, _time + take);
            step -= take;
            _time = reachesEnd ? duration : _time + take;
            if (!reachesEnd) break;
            if (main.loop) {
                _time = 0.0f;
            } else {
                _emitting = false;
            }
        }
    }
    if (!_emitting && _count == 0) {
        _playing = false;
        _time = 0.0f;
    }
}

void ParticleSystem::EmitBetween(float from, float to) {
    if (!emission.enabled) return;
    // The fraction carries over, so low rates work at any frame rate: 10 per second at 0.016 s
    // adds 0.16 a frame, and the seventh frame reaches 1.12, spawns one and keeps 0.12.
    _rateCarry += std::max(0.0f, emission.rateOverTime) * (to - from);
    const int n = static_cast<int>(_rateCarry);
    _rateCarry -= static_cast<float>(n);
    for (int i = 0; i < n; ++i)
        SpawnOne();
    for (const ParticleBurst& burst : emission.bursts) {
        for (int k = 0; k < std::max(1, burst.cycles); ++k) {
            const float at = burst.time + static_cast<float>(k) * std::max(0.0f, burst.repeatInterval);
            // The end is excluded, so a burst exactly where two intervals meet fires once, in the
            // later one.
            if (at >= from && at < to)
                for (int i = 0; i < burst.count; ++i)
                    SpawnOne();
        }
    }
}

void ParticleSystem::SpawnOne() {
    // A full pool drops the new particle instead of replacing an old one.
    if (_count >= static_cast<int>(_particles.size())) return;
    Vector3 position;
    Vector3 direction = Vector3::forward();
    if (shape.enabled) {
        const float radius = std::max(0.0f, shape.radius);
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere:
                direction = _random.onUnitSphere();
                if (shape.shapeType == ParticleSystemShapeType::Hemisphere)
                    direction.z = std::fabs(direction.z);
                position = direction * (radius * _random.value());
                break;
            case ParticleSystemShapeType::Cone: {
                // Particles leave the disc tilted outward by up to `angle` at its rim.
                const Vector2 c = _random.insideUnitCircle();
                // Slope at the rim: an angle of 45 gives 1, so a particle at the rim leaves at 45
                // degrees, one halfway out at about 27 and one in the centre straight ahead. The
                // clamp stays below 90, where the tangent has no finite value.
                const float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
                position = Vector3(c.x * radius, c.y * radius, 0.0f);
                direction = Vector3(c.x * spread, c.y * spread, 1.0f).normalized();
                break;
            }
            case ParticleSystemShapeType::Circle: {
                const float a = _random.Range(0.0f, 2.0f * Mathf::PI);
                direction = Vector3(std::cos(a), std::sin(a), 0.0f);
                position = direction * (radius * _random.value());
                break;
            }
        }
    }
    Particle& p = _particles[static_cast<size_t>(_count++)];
    const float speed = main.startSpeed.Evaluate(_random);
    // World particles are converted once, here, and no longer follow the object; local ones stay
    // in its space and are converted when read.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = transform().TransformPoint(position);
        p.velocity = transform().TransformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    p.age = 0.0f;
    p.lifetime = main.startLifetime.Evaluate(_random);
    p.startSize = main.startSize.Evaluate(_random);
    p.startColor = main.startColor.Evaluate(_random);
    p.rotation = main.startRotation.Evaluate(_random);
    // Sets colour and size now, since the first Advance to update them comes only in a later step.
    UpdateLook(p);
}

// Works from the start values each time, so the fades never compound: start size 2 with a 1 to 0
// fade is 1 at half life.
void ParticleSystem::UpdateLook(Particle& p) const {
    const float t = Mathf::Clamp01(p.normalizedAge());
    p.color = colorOverLifetime.enabled
                  ? p.startColor * Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, t)
                  : p.startColor;
    p.size = sizeOverLifetime.enabled
                 ? p.startSize * Mathf::Lerp(sizeOverLifetime.start, sizeOverLifetime.end, t)
                 : p.startSize;
}

Matrix4x4 ParticleSystem::simulationToWorld() const {
    return main.simulationSpace == ParticleSystemSimulationSpace::Local ? transform().localToWorldMatrix()
                                                                        : Matrix4x4::identity();
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return main.simulationSpace == ParticleSystemSimulationSpace::Local
               ? transform().TransformPoint(particle.position)
               : particle.position;
}

}  // namespace eng
