/*
 * Answers overlap, nearest-point, ray and penetration questions about world-space shapes, keeping
 * no state between calls. Spheres and capsules share one form, a core segment a-b with a radius;
 * boxes are a centre, three axes and half extents; ground is everything at or below a height. The
 * functions at the end pick a routine by kind, and the round cases reduce to nearest points on
 * segments or boxes.
 */
#include "Engine/Physics/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::physics {

namespace {

constexpr float kHuge = 1e7f;
constexpr float kInf = std::numeric_limits<float>::infinity();

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

Vector3 ToBoxLocal(const WorldShape& box, Vector3 p) {
    const Vector3 d = p - box.center;
    return {Vector3::Dot(d, box.axis[0]), Vector3::Dot(d, box.axis[1]), Vector3::Dot(d, box.axis[2])};
}

Vector3 FromBoxLocal(const WorldShape& box, Vector3 l) {
    return box.center + box.axis[0] * l.x + box.axis[1] * l.y + box.axis[2] * l.z;
}

// A point inside the box comes back as itself, up to rounding. Penetration relies on that
// near-zero distance to notice a buried core.
Vector3 BoxClosest(const WorldShape& box, Vector3 p) {
    Vector3 l = ToBoxLocal(box, p);
    l.x = Clamp(l.x, -box.half.x, box.half.x);
    l.y = Clamp(l.y, -box.half.y, box.half.y);
    l.z = Clamp(l.z, -box.half.z, box.half.z);
    return FromBoxLocal(box, l);
}

// The segment parameter nearest to the box: the distance is convex along the segment,
// so a ternary search converges without special cases.
float SegmentBoxParam(Vector3 a, Vector3 b, const WorldShape& box) {
    if ((b - a).sqrMagnitude() < 1e-12f) return 0;
    float lo = 0, hi = 1;
    // Each pass keeps two thirds of the range, so 28 leave about 0.00001 of it. On a tie a minimum
    // lies between m1 and m2, so dropping the top loses nothing.
    for (int i = 0; i < 28; ++i) {
        const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        const Vector3 p1 = Vector3::LerpUnclamped(a, b, m1), p2 = Vector3::LerpUnclamped(a, b, m2);
        if ((p1 - BoxClosest(box, p1)).sqrMagnitude() <= (p2 - BoxClosest(box, p2)).sqrMagnitude())
            hi = m2;
        else
            lo = m1;
    }
    return (lo + hi) * 0.5f;
}

// A box reaches down by its half extents weighted by each axis's vertical part: a cube of half 1
// turned 45 degrees about z reaches 0.707 + 0.707 = 1.414.
float LowestY(const WorldShape& s) {
    if (s.IsRound()) return std::min(s.a.y, s.b.y) - s.radius;
    if (s.kind == ShapeKind::Box)
        return s.center.y - (std::fabs(s.axis[0].y) * s.half.x + std::fabs(s.axis[1].y) * s.half.y +
                             std::fabs(s.axis[2].y) * s.half.z);
    return -kHuge;
}

bool InGroundRect(const WorldShape& ground, const WorldShape& s) {
    if (ground.unbounded) return true;
    Vector3 mn, mx;
    ShapeBounds(s, mn, mx);
    return mx.x >= ground.center.x - ground.half.x && mn.x <= ground.center.x + ground.half.x &&
           mx.z >= ground.center.z - ground.half.z && mn.z <= ground.center.z + ground.half.z;
}

// Ground has no underside: a shape far below the surface still overlaps while its x, z bounds meet
// the rectangle.
bool OverlapGround(const WorldShape& ground, const WorldShape& s) {
    if (s.kind == ShapeKind::Ground) return false;  // terrain pieces never pair with each other
    return LowestY(s) <= ground.center.y && InGroundRect(ground, s);
}

bool OverlapRoundBox(const WorldShape& r, const WorldShape& box) {
    const float t = SegmentBoxParam(r.a, r.b, box);
    const Vector3 p = Vector3::LerpUnclamped(r.a, r.b, t);
    return (p - BoxClosest(box, p)).sqrMagnitude() <= r.radius * r.radius;
}

// Separating axis test between two oriented boxes.
bool OverlapBoxBox(const WorldShape& A, const WorldShape& B) {
    const float ea[3] = {A.half.x, A.half.y, A.half.z};
    const float eb[3] = {B.half.x, B.half.y, B.half.z};
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // R holds the cosines between the two sets of axes. The small addition to AbsR matters
            // for parallel edges, whose cross product is nearly zero: rounding alone could
            // otherwise report a gap.
            R[i][j] = Vector3::Dot(A.axis[i], B.axis[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    const Vector3 d = B.center - A.center;
    const float t[3] = {Vector3::Dot(d, A.axis[0]), Vector3::Dot(d, A.axis[1]), Vector3::Dot(d, A.axis[2])};
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + eb[j]) return false;
    }
    // The axes A.axis[i] x B.axis[j] catch boxes that pass edge to edge with no face separating
    // them. They need no normalising, since their length scales both sides of the comparison.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            const float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// d must be unit length, as the quadratic's leading term is taken as 1. Starting inside or heading
// away is a miss. With the centre 5 straight ahead and r 1: b = -5, cc = 24, disc = 1, t = 4.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
    const Vector3 m = o - c;
    const float b = Vector3::Dot(m, d);
    const float cc = Vector3::Dot(m, m) - r * r;
    if (cc <= 0 || b > 0) return false;
    const float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return true;
}

bool RayRound(const WorldShape& s, Vector3 o, Vector3 d, float& t, Vector3& n) {
    const float r = s.radius;
    // The whole capsule is tested first: an origin in its middle part can lie outside both end
    // spheres, which would then report a hit from inside.
    if ((o - ClosestPointOnSegment(s.a, s.b, o)).sqrMagnitude() <= r * r) return false;
    float best = kInf;
    Vector3 hitCenter;
    float ts;
    if (RaySphere(o, d, s.a, r, ts) && ts < best) best = ts, hitCenter = s.a;
    if (RaySphere(o, d, s.b, r, ts) && ts < best) best = ts, hitCenter = s.b;
    const Vector3 ab = s.b - s.a;
    const float len = ab.magnitude();
    if (len > 1e-6f) {
        const Vector3 u = ab / len;
        const Vector3 m = o - s.a;
        // Removing the part along the axis leaves a ray against a circle. For a segment from y 0
        // to 2, r 0.5 and a ray from (-3, 1, 0) along +x: A = 1, B = -3, C = 8.75, so tc = 2.5 and
        // h = 1.
        const Vector3 md = m - u * Vector3::Dot(m, u);
        const Vector3 dd = d - u * Vector3::Dot(d, u);
        const float A = Vector3::Dot(dd, dd);
        if (A > 1e-12f) {
            const float B = Vector3::Dot(md, dd);
            const float C = Vector3::Dot(md, md) - r * r;
            const float disc = B * B - A * C;
            if (disc >= 0) {
                const float tc = (-B - std::sqrt(disc)) / A;
                const float h = Vector3::Dot(m + d * tc, u);
                // h is the hit's place along the segment; beyond either end the cylinder does not
                // exist and the end spheres decide.
                if (tc >= 0 && h >= 0 && h <= len && tc < best) {
                    best = tc;
                    hitCenter = s.a + u * h;
                }
            }
        }
    }
    if (best == kInf) return false;
    t = best;
    n = ((o + d * t) - hitCenter).normalized();
    return true;
}

bool RayBox(const WorldShape& box, Vector3 o, Vector3 d, float& t, Vector3& n) {
    const Vector3 lo = ToBoxLocal(box, o);
    const Vector3 ld = {Vector3::Dot(d, box.axis[0]), Vector3::Dot(d, box.axis[1]),
                        Vector3::Dot(d, box.axis[2])};
    const float h[3] = {box.half.x, box.half.y, box.half.z};
    if (std::fabs(lo.x) <= h[0] && std::fabs(lo.y) <= h[1] && std::fabs(lo.z) <= h[2]) return false;
    float tmin = -kInf, tmax = kInf;
    int entryAxis = -1;
    float entrySign = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, the ray either misses for good or is not limited by this
        // axis; dividing would blow up.
        if (std::fabs(ld[i]) < 1e-9f) {
            if (std::fabs(lo[i]) > h[i]) return false;
            continue;
        }
        // The ray is inside only between all three face pairs, so tmin keeps the latest entry and
        // tmax the earliest exit. With h 1, lo -3 and ld 1, it enters at 2 through the -h face and
        // leaves at 4.
        float t1 = (-h[i] - lo[i]) / ld[i], t2 = (h[i] - lo[i]) / ld[i];
        float sign = -1;  // entering through the -h face
        if (t1 > t2) std::swap(t1, t2), sign = 1;
        if (t1 > tmin) tmin = t1, entryAxis = i, entrySign = sign;
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmax < 0 || entryAxis < 0 || tmin < 0) return false;
    t = tmin;
    n = box.axis[entryAxis] * entrySign;
    return true;
}

}  // namespace

Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const Vector3 ab = b - a;
    const float l2 = ab.sqrMagnitude();
    if (l2 < 1e-12f) return a;
    return a + ab * Clamp(Vector3::Dot(p - a, ab) / l2, 0, 1);
}

// Solves for s as if the second segment were an endless line, takes the best t for that s, and
// when t leaves 0..1 pins it to that end and solves s again.
void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    constexpr float eps = 1e-12f;
    if (a <= eps && e <= eps) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= eps) {
        t = Clamp(f / e, 0, 1);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= eps) {
            s = Clamp(-c / a, 0, 1);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have no unique s, so 0 is a start that the t clamp corrects. For
            // (0,0,0)-(4,0,0) against (6,1,0)-(10,1,0), t = -24 / 16 = -1.5 becomes 0, and s = 1.5
            // clamps to 1.
            s = denom > eps ? Clamp((b * f - c * e) / denom, 0, 1) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Clamp(-c / a, 0, 1);
            } else if (t > 1) {
                t = 1;
                s = Clamp((b - c) / a, 0, 1);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

void ShapeBounds(const WorldShape& s, Vector3& mn, Vector3& mx) {
    switch (s.kind) {
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: {
            const Vector3 r{s.radius, s.radius, s.radius};
            mn = Vector3::Min(s.a, s.b) - r;
            mx = Vector3::Max(s.a, s.b) + r;
            return;
        }
        case ShapeKind::Box: {
            Vector3 e;
            for (int i = 0; i < 3; ++i)
                e[i] = std::fabs(s.axis[0][i]) * s.half.x + std::fabs(s.axis[1][i]) * s.half.y +
                       std::fabs(s.axis[2][i]) * s.half.z;
            mn = s.center - e;
            mx = s.center + e;
            return;
        }
        case ShapeKind::Ground: {
            const Vector3 e = s.unbounded ? Vector3{kHuge, 0, kHuge} : Vector3{s.half.x, 0, s.half.z};
            mn = s.center - e;
            mx = s.center + e;
            return;
        }
    }
}

bool Overlap(const WorldShape& s, const WorldShape& t) {
    // OverlapGround needs the ground as its first argument. Once ground is handled, a shape that
    // is not round is a box.
    if (s.kind == ShapeKind::Ground) return OverlapGround(s, t);
    if (t.kind == ShapeKind::Ground) return OverlapGround(t, s);
    if (s.IsRound() && t.IsRound()) {
        Vector3 c1, c2;
        ClosestSegmentSegment(s.a, s.b, t.a, t.b, c1, c2);
        const float r = s.radius + t.radius;
        return (c1 - c2).sqrMagnitude() <= r * r;
    }
    if (s.IsRound()) return OverlapRoundBox(s, t);
    if (t.IsRound()) return OverlapRoundBox(t, s);
    return OverlapBoxBox(s, t);
}

Vector3 ClosestPoint(const WorldShape& s, Vector3 p) {
    switch (s.kind) {
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: {
            const Vector3 q = ClosestPointOnSegment(s.a, s.b, p);
            const Vector3 v = p - q;
            const float d2 = v.sqrMagnitude();
            // A point inside is returned unchanged. Past this line d2 is above zero, so the
            // division holds even for radius 0.
            if (d2 <= s.radius * s.radius) return p;
            return q + v * (s.radius / std::sqrt(d2));
        }
        case ShapeKind::Box:
            return BoxClosest(s, p);
        case ShapeKind::Ground: {
            Vector3 q = p;
            if (!s.unbounded) {
                q.x = Clamp(q.x, s.center.x - s.half.x, s.center.x + s.half.x);
                q.z = Clamp(q.z, s.center.z - s.half.z, s.center.z + s.half.z);
            }
            q.y = std::min(p.y, s.center.y);
            return q;
        }
    }
    return p;
}

// d must be unit length. distance and normal are written only on a hit, and a hit at exactly
// maxDistance counts.
bool Raycast(const WorldShape& s, Vector3 o, Vector3 d, float maxDistance, float& distance, Vector3& normal) {
    float t = 0;
    Vector3 n;
    bool hit = false;
    switch (s.kind) {
        case ShapeKind::Sphere:
        case ShapeKind::Capsule:
            hit = RayRound(s, o, d, t, n);
            break;
        case ShapeKind::Box:
            hit = RayBox(s, o, d, t, n);
            break;
        case ShapeKind::Ground: {
            // Only a ray going down from above can enter, which also keeps d.y from being zero
            // below. From 10 above with d.y -0.5, t = 20.
            if (o.y <= s.center.y || d.y >= 0) return false;
            t = (s.center.y - o.y) / d.y;
            const Vector3 p = o + d * t;
            if (!s.unbounded &&
                (std::fabs(p.x - s.center.x) > s.half.x || std::fabs(p.z - s.center.z) > s.half.z))
                return false;
            n = Vector3::up();
            hit = true;
            break;
        }
    }
    if (!hit || t > maxDistance) return false;
    distance = t;
    normal = n;
    return true;
}

// normal is the way round must move to leave t. round must be a sphere or capsule. Unlike in
// Overlap, mere contact returns false, and depth may be written even then, so read it only on
// true.
bool Penetration(const WorldShape& round, const WorldShape& t, Vector3& normal, float& depth) {
    const float r = round.radius;
    if (t.kind == ShapeKind::Ground) {
        if (!InGroundRect(t, round)) return false;
        depth = t.center.y - LowestY(round);
        normal = Vector3::up();
        return depth > 0;
    }
    if (t.IsRound()) {
        Vector3 c1, c2;
        ClosestSegmentSegment(round.a, round.b, t.a, t.b, c1, c2);
        const Vector3 v = c1 - c2;
        const float d = v.magnitude();
        depth = r + t.radius - d;
        if (depth <= 0) return false;
        // Crossing cores give no direction, so up is used, with nearly the full sum of radii as
        // depth.
        normal = d > 1e-6f ? v / d : Vector3::up();
        return true;
    }
    const float param = SegmentBoxParam(round.a, round.b, t);
    const Vector3 p = Vector3::LerpUnclamped(round.a, round.b, param);
    const Vector3 q = BoxClosest(t, p);
    const Vector3 v = p - q;
    const float d = v.magnitude();
    if (d > 1e-6f) {
        depth = r - d;
        if (depth <= 0) return false;
        normal = v / d;
        return true;
    }
    // The core segment is inside the box: leave through the nearest face.
    const Vector3 l = ToBoxLocal(t, p);
    int axis = 0;
    float best = kInf;
    for (int i = 0; i < 3; ++i) {
        // pen is how far p lies from the nearer face on this axis. With half extents 1, p at local
        // (0.7, 0, 0) and r 0.5, the values are 0.3, 1 and 1: out along +axis[0], depth 0.8.
        const float pen = t.half[i] - std::fabs(l[i]);
        if (pen < best) best = pen, axis = i;
    }
    normal = t.axis[axis] * (l[axis] >= 0 ? 1.0f : -1.0f);
    depth = best + r;
    return true;
}

}  // namespace eng::physics
