// Start values and per-frame application for every kind of tween.
#include <algorithm>
#include <cmath>

#include "Engine/Core/RandomSource.h"
#include "Engine/Tween/TweenRecord.h"

namespace eng::detail {
namespace {

constexpr float kPi = 3.14159265358979323846f;

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

float Axis(const Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
void SetAxis(Vector3& v, int i, float f) {
    (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = f;
}

// Writes only the axes of `mask` into `current`.
Vector3 Masked(Vector3 current, const Vector3& value, uint8_t mask) {
    for (int i = 0; i < 3; ++i)
        if (mask & (1u << i)) SetAxis(current, i, Axis(value, i));
    return current;
}

Vector3 ReadPosition(const TweenRecord& r) {
    return r.local ? r.transform->localPosition() : r.transform->position();
}
void WritePosition(const TweenRecord& r, const Vector3& v) {
    if (r.local)
        r.transform->SetLocalPosition(v);
    else
        r.transform->SetPosition(v);
}
Quaternion ReadRotation(const TweenRecord& r) {
    return r.local ? r.transform->localRotation() : r.transform->rotation();
}
void WriteRotation(const TweenRecord& r, const Quaternion& q) {
    if (r.local)
        r.transform->SetLocalRotation(q);
    else
        r.transform->SetRotation(q);
}

// A stateless hash, so a shake's waypoints follow from its seed alone (no per-frame storage).
uint32_t Hash(uint32_t seed, uint32_t i, uint32_t salt) {
    uint32_t h = seed ^ (i * 0x9E3779B9u) ^ (salt * 0x85EBCA6Bu);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}
float Unit(uint32_t h) {
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);  // [0, 1)
}
Vector3 RandomDirection(uint32_t seed, uint32_t i) {
    const float z = Unit(Hash(seed, i, 1)) * 2.0f - 1.0f;
    const float phi = Unit(Hash(seed, i, 2)) * 2.0f * kPi;
    const float rxy = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {rxy * std::cos(phi), rxy * std::sin(phi), z};
}

int Segments(const TweenRecord& r) {
    // Two at least: out and back. Capped so a careless vibrato stays cheap.
    const int n = static_cast<int>(static_cast<float>(r.vibrato) * r.duration);
    return std::clamp(n, 2, 1000);
}

// How much of the strength is left at waypoint i of n (1 .. n-1).
float Decay(const TweenRecord& r, int i, int n) {
    if (!r.fadeOut && r.kind != TweenKind::PunchPosition && r.kind != TweenKind::PunchScale &&
        r.kind != TweenKind::PunchRotation)
        return 1.0f;
    return static_cast<float>(n - i) / static_cast<float>(n - 1);
}

// Waypoint i of a punch: out by the punch, back past the start by elasticity, fading.
Vector3 PunchPoint(const TweenRecord& r, int i, int n) {
    if (i <= 0 || i >= n) return Vector3::zero();
    const float sign = (i % 2 == 1) ? 1.0f : -r.elasticity;
    return r.value * (sign * Decay(r, i, n));
}

// Offset of a punch or shake at eased progress p. Waypoint 0 and n are the start itself.
Vector3 PathOffset(const TweenRecord& r, float p, bool shake) {
    if (p <= 0.0f || p >= 1.0f) return Vector3::zero();
    const int n = Segments(r);
    const float s = p * static_cast<float>(n);
    const int i = std::min(static_cast<int>(s), n - 1);
    const float f = s - static_cast<float>(i);
    if (!shake) return Lerp(PunchPoint(r, i, n), PunchPoint(r, i + 1, n), f);

    // Each shake direction turns back from the previous one by up to `randomness` degrees.
    Vector3 dir = RandomDirection(r.seed, 0);
    Vector3 a = Vector3::zero();
    Vector3 b = Vector3::zero();
    for (int k = 1; k <= i + 1 && k < n; ++k) {
        if (k > 1) {
            Vector3 axis = Vector3::Cross(dir, RandomDirection(r.seed, static_cast<uint32_t>(k)));
            if (axis.sqrMagnitude() < 1e-8f) axis = Vector3::Cross(dir, Vector3::up());
            if (axis.sqrMagnitude() < 1e-8f) axis = Vector3::right();
            const float angle =
                (Unit(Hash(r.seed, static_cast<uint32_t>(k), 3)) * 2.0f - 1.0f) * r.randomness;
            dir = Quaternion::AngleAxis(angle, axis.normalized()) * (-dir);
        }
        const Vector3 point = Vector3::Scale(dir, r.value) * Decay(r, k, n);
        if (k == i) a = point;
        if (k == i + 1) b = point;
    }
    return Lerp(a, b, f);
}

}  // namespace

bool TargetsAlive(const TweenRecord& r) {
    if (r.hasTarget && !r.target) return false;
    if (r.isTransformKind() && !r.transform) return false;
    return true;
}

void CaptureStart(TweenRecord& r, RandomSource& random) {
    r.started = true;
    switch (r.kind) {
        case TweenKind::Move:
        case TweenKind::Jump: {
            r.from = ReadPosition(r);
            r.to = r.from;
            for (int i = 0; i < 3; ++i) {
                if (!(r.axisMask & (1u << i))) continue;
                SetAxis(r.to, i, r.relative ? Axis(r.from, i) + Axis(r.value, i) : Axis(r.value, i));
            }
            break;
        }
        case TweenKind::Scale: {
            r.from = r.transform->localScale();
            r.to = r.from;
            for (int i = 0; i < 3; ++i) {
                if (!(r.axisMask & (1u << i))) continue;
                SetAxis(r.to, i, r.relative ? Axis(r.from, i) + Axis(r.value, i) : Axis(r.value, i));
            }
            break;
        }
        case TweenKind::Rotate: {
            r.rotationFrom = ReadRotation(r);
            r.from = r.rotationFrom.eulerAngles();
            if (r.quaternionEnd) {
                r.rotationTo = r.relative ? r.rotationFrom * r.valueRotation : r.valueRotation;
            } else {
                r.to = r.relative ? r.from + r.value : r.value;
                r.rotationTo = Quaternion::Euler(r.to);
            }
            break;
        }
        case TweenKind::PunchPosition:
        case TweenKind::ShakePosition:
            r.from = r.transform->localPosition();
            break;
        case TweenKind::PunchScale:
            r.from = r.transform->localScale();
            break;
        case TweenKind::PunchRotation:
        case TweenKind::ShakeRotation:
            r.rotationFrom = r.transform->localRotation();
            break;
        case TweenKind::Value: {
            r.valueFrom = r.getter ? r.getter() : TweenValue{};
            for (int i = 0; i < 4; ++i)
                r.valueTo.v[i] = r.relative ? r.valueFrom.v[i] + r.valueEnd.v[i] : r.valueEnd.v[i];
            break;
        }
        case TweenKind::Sequence:
            break;
    }
    if (r.kind == TweenKind::ShakePosition || r.kind == TweenKind::ShakeRotation) r.seed = random.NextUInt();
}

void ApplyProgress(TweenRecord& r, int loop, float t) {
    const bool backwards = r.loopType == LoopType::Yoyo && (loop % 2) == 1;
    const float p = Evaluate(r.ease, backwards ? 1.0f - t : t);
    // Incremental loops start where the previous loop ended.
    const float base = r.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;

    switch (r.kind) {
        case TweenKind::Move: {
            const Vector3 v = Lerp(r.from, r.to, base + p);
            WritePosition(r, r.axisMask == 7 ? v : Masked(ReadPosition(r), v, r.axisMask));
            break;
        }
        case TweenKind::Jump: {
            // The whole path follows the eased progress, so the peaks sit over the midpoints.
            Vector3 v = Lerp(r.from, r.to, base + p);
            const float q = p * static_cast<float>(r.jumps);
            const float f = q - std::floor(q);
            v.y += r.power * 4.0f * f * (1.0f - f);
            WritePosition(r, v);
            break;
        }
        case TweenKind::Scale: {
            const Vector3 v = Lerp(r.from, r.to, base + p);
            r.transform->SetLocalScale(r.axisMask == 7 ? v
                                                       : Masked(r.transform->localScale(), v, r.axisMask));
            break;
        }
        case TweenKind::Rotate: {
            Quaternion q;
            if (r.quaternionEnd || r.rotateMode == RotateMode::Fast) {
                q = Quaternion::SlerpUnclamped(r.rotationFrom, r.rotationTo, p);
            } else if (r.rotateMode == RotateMode::FastBeyond360) {
                q = Quaternion::Euler(Lerp(r.from, r.to, base + p));
            } else if (r.rotateMode == RotateMode::LocalAxisAdd) {
                q = r.rotationFrom * Quaternion::Euler(r.value * (base + p));
            } else {
                q = Quaternion::Euler(r.value * (base + p)) * r.rotationFrom;
            }
            WriteRotation(r, q);
            break;
        }
        case TweenKind::PunchPosition:
        case TweenKind::ShakePosition: {
            Vector3 offset = PathOffset(r, p, r.kind == TweenKind::ShakePosition);
            // Snapping rounds the offset, so the shake still ends exactly where it began.
            if (r.snapping) offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
            r.transform->SetLocalPosition(r.from + offset);
            break;
        }
        case TweenKind::PunchScale:
            r.transform->SetLocalScale(r.from + PathOffset(r, p, false));
            break;
        case TweenKind::PunchRotation:
        case TweenKind::ShakeRotation: {
            const Vector3 offset = PathOffset(r, p, r.kind == TweenKind::ShakeRotation);
            r.transform->SetLocalRotation(
                p <= 0.0f || p >= 1.0f ? r.rotationFrom : r.rotationFrom * Quaternion::Euler(offset));
            break;
        }
        case TweenKind::Value: {
            TweenValue v;
            const float k = base + p;
            for (int i = 0; i < 4; ++i)
                v.v[i] = r.valueFrom.v[i] + (r.valueTo.v[i] - r.valueFrom.v[i]) * k;
            if (r.setter) r.setter(v);
            break;
        }
        case TweenKind::Sequence:
            break;
    }
}

}  // namespace eng::detail
