#pragma once
// The value types of ParticleSystem: its modules (plain settings, one struct
// per concern) and the live particle the renderer draws.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"

namespace eng {

class Material;
class Mesh;
class RandomSource;

enum class ParticleSystemCurveMode { Constant, TwoConstants };
enum class ParticleSystemGradientMode { Color, TwoColors };
enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Circle };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleBlend { Alpha, Additive };

// A number that is either one constant or drawn between two for each particle.
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constant = 0.0f;
    float constantMin = 0.0f;
    float constantMax = 0.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float value)  // NOLINT: implicit, so main.startSize = 2 reads plainly
        : constant(value), constantMin(value), constantMax(value) {}
    MinMaxCurve(float min, float max)
        : mode(ParticleSystemCurveMode::TwoConstants), constant(max), constantMin(min), constantMax(max) {}
    float Evaluate(RandomSource& random) const;
    // The largest value it can give.
    float upperBound() const;
};

// A colour that is either one or drawn between two for each particle.
struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color color = Color::white();
    Color colorMin = Color::white();
    Color colorMax = Color::white();

    MinMaxGradient() = default;
    MinMaxGradient(Color value) : color(value), colorMin(value), colorMax(value) {}  // NOLINT: implicit
    MinMaxGradient(Color min, Color max)
        : mode(ParticleSystemGradientMode::TwoColors), color(max), colorMin(min), colorMax(max) {}
    Color Evaluate(RandomSource& random) const;
};

struct ParticleMainModule {
    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;
    float startDelay = 0.0f;
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    MinMaxCurve startSize = 1.0f;
    MinMaxCurve startRotation = 0.0f;  // degrees about the view axis
    MinMaxGradient startColor = Color::white();
    // Times 9.81 m/s^2, downwards in world space.
    float gravityModifier = 0.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int maxParticles = 1000;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
    int cycles = 1;
    float repeatInterval = 0.01f;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
};

// Where particles start and which way they fly, in the system's local space:
// Sphere/Hemisphere (the upper half, +z) outward from the centre; Cone opens
// along +z from a disc of `radius` by `angle` degrees; Circle outward in the xy plane.
// (Rotate the object -90 degrees about x to make a cone or hemisphere point up.)
struct ParticleShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;
};

// Multiplies the start colour, start to end over each particle's life.
struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    Color start = Color::white();
    Color end = Color::white();
};

// Multiplies the start size, start to end over each particle's life.
struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    float start = 1.0f;
    float end = 1.0f;
};

// How the renderer draws the particles: camera-facing quads, or the mesh when set.
struct ParticleRenderModule {
    ParticleBlend blend = ParticleBlend::Alpha;
    std::shared_ptr<Material> material;  // optional: its colour multiplies the particles'
    std::shared_ptr<const Mesh> mesh;    // optional
};

// One live particle. Position and velocity are in the simulation space (see
// ParticleSystem::simulationToWorld()); color and size are the current ones.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color startColor = Color::white();
    Color color = Color::white();
    float startSize = 1.0f;
    float size = 1.0f;
    float rotation = 0.0f;  // degrees
    float age = 0.0f;
    float lifetime = 1.0f;
    float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

}  // namespace eng
