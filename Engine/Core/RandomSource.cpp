/*
 * Produces a repeatable stream of 32-bit numbers and shapes it into floats, integers and points.
 * The shaping methods draw from NextUInt, so the number and order of draws decide later results.
 */
#include "Engine/Core/RandomSource.h"

#include <cmath>

namespace eng {

void RandomSource::Seed(uint32_t seed) {
    _state = 0;
    // The increment must be odd for the full period; seed 5 gives 11.
    _inc = (static_cast<uint64_t>(seed) << 1u) | 1u;
    NextUInt();
    _state += 0x853c49e6748fea9bULL + seed;
    NextUInt();
}

uint32_t RandomSource::NextUInt() {
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // When rot is 0 the left shift would be by 32, which is undefined; the mask makes it 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float RandomSource::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 includes 1.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomSource::Range(float min, float max) {
    return min + (max - min) * value();
}

int RandomSource::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return min + static_cast<int>(NextUInt() % span);
}

Vector2 RandomSource::insideUnitCircle() {
    float angle = value() * 6.28318530718f;
    // Area grows with the square of the radius, so the root spreads points evenly: 0.25 becomes
    // 0.5.
    float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 RandomSource::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = value() * 6.28318530718f;
    float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 RandomSource::insideUnitSphere() {
    // The cube root does the same for volume: 0.125 becomes 0.5.
    return onUnitSphere() * std::cbrt(value());
}

}  // namespace eng
