#pragma once
// Seedable random source (PCG32), the same sequence on every machine.
#include <cstdint>

#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

namespace eng {

class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 0) { Seed(seed); }
    void Seed(uint32_t seed);

    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform in [0, 1], both ends included.
    float value();
    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    uint32_t NextUInt();

private:
    uint64_t _state = 0;
    uint64_t _inc = 1;
};

}  // namespace eng
