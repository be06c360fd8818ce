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
    // Bit 0 is x, bit 1 is y and bit 2 is z. Mask 2 with value (0, 5, 0) over a current (1, 2, 3)
    // gives (1, 5, 3).
    for (int i = 0; i < 3; ++i)
        if (mask & (1u << i)) SetAxis(current, i, Axis(value, i));
    return current;
}

Vector3 ReadPosition(const TweenRecord& r, const Transform& t) {
    return r.local ? t.localPosition() : t.position();
}
void WritePosition(const TweenRecord& r, Transform& t, const Vector3& v) {
    if (r.local)
        t.SetLocalPosition(v);
    else
        t.SetPosition(v);
}
Quaternion ReadRotation(const TweenRecord& r, const Transform& t) {
    return r.local ? t.localRotation() : t.rotation();
}
void WriteRotation(const TweenRecord& r, Transform& t, const Quaternion& q) {
    if (r.local)
        t.SetLocalRotation(q);
    else
        t.SetRotation(q);
}

// A stateless hash, so a shake's waypoints follow from its seed alone (no per-frame storage).
uint32_t Hash(uint32_t seed, uint32_t i, uint32_t salt) {
    // The salt gives one waypoint several unrelated numbers: 1 and 2 pick a random direction, 3
    // picks the turn angle. Unsigned arithmetic wraps, so overflow here is well defined.
    uint32_t h = seed ^ (i * 0x9E3779B9u) ^ (salt * 0x85EBCA6Bu);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}
float Unit(uint32_t h) {
    // Keeping 24 bits matters: a float holds every such integer exactly, so the largest result is
    // (2^24 - 1) / 2^24 and cannot round up to 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);  // [0, 1)
}
Vector3 RandomDirection(uint32_t seed, uint32_t i) {
    // A uniform height z with a uniform angle around the axis spreads the directions evenly over
    // the sphere; two uniform angles would crowd them at the poles.
    const float z = Unit(Hash(seed, i, 1)) * 2.0f - 1.0f;
    const float phi = Unit(Hash(seed, i, 2)) * 2.0f * kPi;
    const float rxy = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {rxy * std::cos(phi), rxy * std::sin(phi), z};
}

int Segments(const TweenRecord& r) {
    // Two at least: out and back. Capped so a careless vibrato stays cheap.
    const int n = static_cast<int>(static_cast<float>(r.vibrato) * r.duration);
    // Vibrato 10 over 0.5 s gives 5 segments; over 0.1 s it gives 1, raised to 2. The lower bound
    // also keeps the division by n - 1 in Decay away from zero.
    return std::clamp(n, 2, 1000);
}

// How much of the strength is left at waypoint i of n (1 .. n-1).
float Decay(const TweenRecord& r, int i, int n) {
    // Punches fade whatever fadeOut says; a shake without fadeOut keeps its full strength at each
    // waypoint.
    if (!r.fadeOut && r.kind != TweenKind::PunchPosition && r.kind != TweenKind::PunchScale &&
        r.kind != TweenKind::PunchRotation)
        return 1.0f;
    // Linear from full strength at the first waypoint: with n = 5, waypoints 1 to 4 get 1, 0.75,
    // 0.5 and 0.25.
    return static_cast<float>(n - i) / static_cast<float>(n - 1);
}

// Waypoint i of a punch: out by the punch, back past the start by elasticity, fading.
Vector3 PunchPoint(const TweenRecord& r, int i, int n) {
    if (i <= 0 || i >= n) return Vector3::zero();
    // Odd waypoints go out, even ones swing back. With n = 5 and elasticity 0.5 the factors are 1,
    // -0.375, 0.5 and -0.125.
    const float sign = (i % 2 == 1) ? 1.0f : -r.elasticity;
    return r.value * (sign * Decay(r, i, n));
}

// The direction of shake waypoint k + 1, turned back from that of waypoint k by up to
// `randomness` degrees about a random axis.
Vector3 TurnBack(const TweenRecord& r, const Vector3& dir, int k) {
    const auto i = static_cast<uint32_t>(k + 1);
    Vector3 axis = Vector3::Cross(dir, RandomDirection(r.seed, i));
    // The cross product vanishes when the random direction is parallel to dir. Up is tried next,
    // and right covers the case where dir itself is vertical, so normalized() below has a usable
    // length.
    if (axis.sqrMagnitude() < 1e-8f) axis = Vector3::Cross(dir, Vector3::up());
    if (axis.sqrMagnitude() < 1e-8f) axis = Vector3::right();
    // The angle lies between -randomness and +randomness; with 0 the shake simply reverses along
    // one line.
    const float angle = (Unit(Hash(r.seed, i, 3)) * 2.0f - 1.0f) * r.randomness;
    return Quaternion::AngleAxis(angle, axis.normalized()) * (-dir);
}

// The direction of shake waypoint k (k >= 1). Time runs forward, so the chain continues from the
// waypoint cached last frame instead of being walked from the start.
Vector3 ShakeDirection(TweenRecord& r, int k) {
    // The cache is unset after CaptureStart, and ahead of k when a new loop or a backwards one
    // goes to an earlier waypoint. The chain then restarts from waypoint 1, and the same seed
    // yields the same directions.
    if (r.shakeIndex < 1 || r.shakeIndex > k) {
        r.shakeIndex = 1;
        r.shakeDirection = RandomDirection(r.seed, 0);
    }
    while (r.shakeIndex < k) {
        r.shakeDirection = TurnBack(r, r.shakeDirection, r.shakeIndex);
        ++r.shakeIndex;
    }
    return r.shakeDirection;
}

// Offset of a punch or shake at eased progress p. Waypoints 0 and n are the start itself.
Vector3 PathOffset(TweenRecord& r, float p, bool shake) {
    // An ease that overshoots 0 or 1 also lands here, so the object rests at its start value for
    // that stretch.
    if (p <= 0.0f || p >= 1.0f) return Vector3::zero();
    const int n = Segments(r);
    const float s = p * static_cast<float>(n);
    // p * n can round up to n for p just below 1; the bound keeps i on the last segment. With p =
    // 0.5 and n = 5, s is 2.5, so i = 2 and f = 0.5.
    const int i = std::min(static_cast<int>(s), n - 1);
    const float f = s - static_cast<float>(i);
    if (!shake) return Lerp(PunchPoint(r, i, n), PunchPoint(r, i + 1, n), f);

    Vector3 a = Vector3::zero();
    Vector3 b = Vector3::zero();
    // Segment 0 runs from the start to waypoint 1, so there dirA already is the direction of the
    // segment's far end, and it is used for b below.
    const Vector3 dirA = ShakeDirection(r, std::max(i, 1));
    if (i >= 1) a = Vector3::Scale(dirA, r.value) * Decay(r, i, n);
    if (i + 1 < n) {
        // Computed directly rather than through ShakeDirection(r, i + 1), which would move the
        // cache past i and force the next frame in this segment to walk the chain from waypoint 1
        // again.
        const Vector3 dirB = i >= 1 ? TurnBack(r, dirA, i) : dirA;
        b = Vector3::Scale(dirB, r.value) * Decay(r, i + 1, n);
    }
    return Lerp(a, b, f);
}

}  // namespace

bool TargetsAlive(const TweenRecord& r) {
    // When the target is the tween's own transform, the check on r.transform below covers it. A
    // record with neither a target nor a transform passes as alive.
    if (r.hasTarget && !r.targetIsTransform && !r.target) return false;
    if (r.isTransformKind() && !r.transform) return false;
    return true;
}

// Runs once, when the tween first takes effect, so a delayed tween or a later piece of a sequence
// starts from whatever its predecessors left. Setting started also closes SetDelay and
// SetRelative.
void CaptureStart(TweenRecord& r, RandomSource& random) {
    r.started = true;
    Transform* tr = r.transform.get();
    if (r.isTransformKind() && tr == nullptr) return;
    switch (r.kind) {
        case TweenKind::Move:
        case TweenKind::Jump: {
            r.from = ReadPosition(r, *tr);
            // Unmasked axes keep to equal to from, so interpolation leaves them constant. A
            // relative move of 1 on y from (0, 2, 0) ends at (0, 3, 0).
            r.to = r.from;
            for (int i = 0; i < 3; ++i) {
                if (!(r.axisMask & (1u << i))) continue;
                SetAxis(r.to, i, r.relative ? Axis(r.from, i) + Axis(r.value, i) : Axis(r.value, i));
            }
            break;
        }
        case TweenKind::Scale: {
            r.from = tr->localScale();
            r.to = r.from;
            for (int i = 0; i < 3; ++i) {
                if (!(r.axisMask & (1u << i))) continue;
                SetAxis(r.to, i, r.relative ? Axis(r.from, i) + Axis(r.value, i) : Axis(r.value, i));
            }
            break;
        }
        case TweenKind::Rotate: {
            r.rotationFrom = ReadRotation(r, *tr);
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
            // Punches and shakes work in local space and do not consult r.local; ApplyProgress
            // writes them back through the local setters.
            r.from = tr->localPosition();
            break;
        case TweenKind::PunchScale:
            r.from = tr->localScale();
            break;
        case TweenKind::PunchRotation:
        case TweenKind::ShakeRotation:
            r.rotationFrom = tr->localRotation();
            break;
        case TweenKind::Value: {
            r.valueFrom = ReadValue(r);
            for (int i = 0; i < 4; ++i)
                r.valueTo.v[i] = r.relative ? r.valueFrom.v[i] + r.valueEnd.v[i] : r.valueEnd.v[i];
            break;
        }
        case TweenKind::Sequence:
            break;
    }
    if (r.kind == TweenKind::ShakePosition || r.kind == TweenKind::ShakeRotation) {
        // Drawn once per start, not per loop, so all loops of one shake follow the same path.
        r.seed = random.NextUInt();
        r.shakeIndex = 0;
    }
}

void ApplyProgress(TweenRecord& r, int loop, float t) {
    // One look-up of the transform per frame; the scene may have deleted it since the last one.
    Transform* tr = r.transform.get();
    if (r.isTransformKind() && tr == nullptr) return;
    // Odd yoyo loops run the eased curve itself backwards: t = 0.25 in loop 1 is evaluated at
    // 0.75.
    const bool backwards = r.loopType == LoopType::Yoyo && (loop % 2) == 1;
    const float p = Evaluate(r.ease, backwards ? 1.0f - t : t);
    // Incremental loops start where the previous loop ended.
    const float base = r.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;

    switch (r.kind) {
        case TweenKind::Move: {
            // With Incremental loops the factor passes 1: from 0 to 4 at p = 0.5 in loop 2 it is
            // 2.5, giving 10.
            const Vector3 v = Lerp(r.from, r.to, base + p);
            // The other axes are read back from the transform on each application, so a separate
            // tween on x can run beside one on y without either undoing the other.
            WritePosition(r, *tr, r.axisMask == 7 ? v : Masked(ReadPosition(r, *tr), v, r.axisMask));
            break;
        }
        case TweenKind::Jump: {
            // The whole path follows the eased progress, so the peaks sit over the midpoints.
            Vector3 v = Lerp(r.from, r.to, base + p);
            const float q = p * static_cast<float>(r.jumps);
            const float f = q - std::floor(q);
            // The parabola 4f(1 - f) is 0 at both ends of a hop and 1 in its middle. With 2 jumps,
            // p = 0.25 gives f = 0.5 and the full power; p = 0.5 gives f = 0, a landing.
            v.y += r.power * 4.0f * f * (1.0f - f);
            WritePosition(r, *tr, v);
            break;
        }
        case TweenKind::Scale: {
            const Vector3 v = Lerp(r.from, r.to, base + p);
            tr->SetLocalScale(r.axisMask == 7 ? v : Masked(tr->localScale(), v, r.axisMask));
            break;
        }
        case TweenKind::Rotate: {
            Quaternion q;
            if (r.quaternionEnd || r.rotateMode == RotateMode::Fast) {
                // Unclamped, so an ease that overshoots can turn past the end rotation and come
                // back.
                q = Quaternion::SlerpUnclamped(r.rotationFrom, r.rotationTo, p);
            } else if (r.rotateMode == RotateMode::FastBeyond360) {
                // Interpolating the angles keeps whole turns: 0 to 720 degrees spins twice, while
                // a slerp between the two quaternions would see no difference.
                q = Quaternion::Euler(Lerp(r.from, r.to, base + p));
            } else if (r.rotateMode == RotateMode::LocalAxisAdd) {
                q = r.rotationFrom * Quaternion::Euler(r.value * (base + p));
            } else {
                q = Quaternion::Euler(r.value * (base + p)) * r.rotationFrom;
            }
            WriteRotation(r, *tr, q);
            break;
        }
        case TweenKind::PunchPosition:
        case TweenKind::ShakePosition: {
            Vector3 offset = PathOffset(r, p, r.kind == TweenKind::ShakePosition);
            // Snapping rounds the offset, so the shake still ends exactly where it began.
            if (r.snapping) offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
            tr->SetLocalPosition(r.from + offset);
            break;
        }
        case TweenKind::PunchScale:
            tr->SetLocalScale(r.from + PathOffset(r, p, false));
            break;
        case TweenKind::PunchRotation:
        case TweenKind::ShakeRotation: {
            const Vector3 offset = PathOffset(r, p, r.kind == TweenKind::ShakeRotation);
            // At the ends the captured rotation is written back as it is, so rounding in a
            // multiplication cannot leave the object slightly turned.
            tr->SetLocalRotation(p <= 0.0f || p >= 1.0f ? r.rotationFrom
                                                        : r.rotationFrom * Quaternion::Euler(offset));
            break;
        }
        case TweenKind::Value: {
            TweenValue v;
            const float k = base + p;
            for (int i = 0; i < 4; ++i)
                v.v[i] = r.valueFrom.v[i] + (r.valueTo.v[i] - r.valueFrom.v[i]) * k;
            WriteValue(r, v);
            break;
        }
        case TweenKind::Sequence:
            break;
    }
}

// valueSize picks the getter, and 4 means a Color. An unset function is skipped because calling an
// empty std::function throws.
TweenValue ReadValue(const TweenRecord& r) {
    TweenValue v;
    switch (r.valueSize) {
        case 1:
            if (r.getFloat) v.v[0] = r.getFloat();
            break;
        case 2:
            if (r.getVector2) {
                const Vector2 g = r.getVector2();
                v = {{g.x, g.y, 0, 0}};
            }
            break;
        case 3:
            if (r.getVector3) {
                const Vector3 g = r.getVector3();
                v = {{g.x, g.y, g.z, 0}};
            }
            break;
        case 4:
            if (r.getColor) {
                const Color g = r.getColor();
                v = {{g.r, g.g, g.b, g.a}};
            }
            break;
        default:
            break;
    }
    return v;
}

void WriteValue(const TweenRecord& r, const TweenValue& v) {
    switch (r.valueSize) {
        case 1:
            if (r.setFloat) r.setFloat(v.v[0]);
            break;
        case 2:
            if (r.setVector2) r.setVector2(Vector2(v.v[0], v.v[1]));
            break;
        case 3:
            if (r.setVector3) r.setVector3(Vector3(v.v[0], v.v[1], v.v[2]));
            break;
        case 4:
            if (r.setColor) r.setColor(Color(v.v[0], v.v[1], v.v[2], v.v[3]));
            break;
        default:
            break;
    }
}

// Assigning nullptr destroys the stored callables and with them whatever they captured, so a freed
// slot keeps nothing alive while it waits for reuse.
void ClearValueAccess(TweenRecord& r) {
    r.getFloat = nullptr;
    r.setFloat = nullptr;
    r.getVector2 = nullptr;
    r.setVector2 = nullptr;
    r.getVector3 = nullptr;
    r.setVector3 = nullptr;
    r.getColor = nullptr;
    r.setColor = nullptr;
}

}  // namespace eng::detail
