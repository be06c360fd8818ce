/*
 * Tracks registered colliders as numbered proxies with cached world shapes, and answers overlap,
 * ray and capsule-sweep queries from them. A step integrates the bodies, re-reads what moved or
 * was edited, compares the touching trigger pairs with those of the step before and sends enter,
 * stay and exit calls. Finite shapes within the cell limit sit in a grid over x and z, while
 * larger or endless ones go in a separate list. The proxy, hot and key arrays share one index, so
 * a slot has to change in all three together. Queries read the cached shapes and do not refresh
 * them.
 */
#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Ray.h"
#include "Engine/Physics/CharacterController.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/ShapeTests.h"
#include "Engine/Physics/SpatialGrid.h"

namespace eng {

using physics::CellRange;
using physics::WorldShape;

namespace {

constexpr int64_t kMaxGridCells = 256;    // a collider over more cells is checked by every query instead
constexpr int64_t kMaxQueryCells = 4096;  // a query over more cells walks the collider list instead
constexpr float kSeparation = 1e-4f;      // the controller stops this far off what it touches
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr uint8_t kOutTag = 0xff;  // a free slot or an inert shape: no pairs
constexpr uint32_t kPrefetchAhead = 12;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Compares bytes, not numbers: a NaN that stays put counts as unchanged and does not force a
// refresh every step, while 0 against -0 counts as a change and merely costs one.
bool SameKey(const Collider::ShapeKey& a, const Collider::ShapeKey& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The comparisons are inclusive, so boxes that share just a face, an edge or a corner still
// overlap.
bool BoxesOverlap(const Vector3& amin, const Vector3& amax, const Vector3& bmin, const Vector3& bmax) {
    return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y && amin.z <= bmax.z &&
           amax.z >= bmin.z;
}

// Slab test of a ray against a box within [0, limit].
bool RayHitsBox(const Vector3& o, const Vector3& d, const Vector3& mn, const Vector3& mx, float limit) {
    // [t0, t1] is the stretch of the ray inside all the slabs seen so far. A ray from x = 0 along
    // +x meets a box spanning 2 to 4 in [2, 4]; with a limit of 1, t1 stays below t0 and the box
    // is missed.
    float t0 = 0, t1 = limit;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab never crosses its planes, and dividing by the near-zero
        // component would blow up. It either starts between the planes or misses the box
        // altogether.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < mn[i] || o[i] > mx[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float a = (mn[i] - o[i]) * inv, b = (mx[i] - o[i]) * inv;
        // A ray running towards negative values reaches the far plane first, so the two distances
        // are put back in order.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

// The smaller id goes in the high half, so (3, 1) and (1, 3) give the same key. Sorted keys are
// thereby ordered by lower id, then by higher id, which the merge in FindPairs depends on.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// Writes the indices of the cell's entries whose bounding sphere touches the query sphere and whose
// box (from the columns) touches the query's box; returns how many. For a plain sphere these are
// exactly the cell entry's box test and the sphere test; four entries at a time.
size_t NearSpheres(const physics::GridCell& cell, const Vector3& center, float radius, uint32_t* out) {
    // The caller must give out room for n indices, even when few entries will match.
    const size_t n = cell.entries.size();
    const float* xs = cell.xs.data();
    const float* ys = cell.ys.data();
    const float* zs = cell.zs.data();
    const float* rs = cell.radii.data();
    const Vector3 e{radius, radius, radius};
    const Vector3 mn = center - e, mx = center + e;
    size_t count = 0;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128 cx = _mm_set1_ps(center.x), cy = _mm_set1_ps(center.y), cz = _mm_set1_ps(center.z);
    const __m128 qr = _mm_set1_ps(radius);
    const __m128 x0 = _mm_set1_ps(mn.x), y0 = _mm_set1_ps(mn.y), z0 = _mm_set1_ps(mn.z);
    const __m128 x1 = _mm_set1_ps(mx.x), y1 = _mm_set1_ps(mx.y), z1 = _mm_set1_ps(mx.z);
    for (; i + 4 <= n; i += 4) {
        const __m128 x = _mm_loadu_ps(xs + i), y = _mm_loadu_ps(ys + i), z = _mm_loadu_ps(zs + i);
        const __m128 r = _mm_loadu_ps(rs + i);
        const __m128 dx = _mm_sub_ps(cx, x), dy = _mm_sub_ps(cy, y), dz = _mm_sub_ps(cz, z);
        const __m128 d2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
        const __m128 rr = _mm_add_ps(qr, r);
        __m128 hit = _mm_cmple_ps(d2, _mm_mul_ps(rr, rr));
        hit = _mm_and_ps(hit,
                         _mm_and_ps(_mm_cmple_ps(_mm_sub_ps(x, r), x1), _mm_cmpge_ps(_mm_add_ps(x, r), x0)));
        hit = _mm_and_ps(hit,
                         _mm_and_ps(_mm_cmple_ps(_mm_sub_ps(y, r), y1), _mm_cmpge_ps(_mm_add_ps(y, r), y0)));
        hit = _mm_and_ps(hit,
                         _mm_and_ps(_mm_cmple_ps(_mm_sub_ps(z, r), z1), _mm_cmpge_ps(_mm_add_ps(z, r), z0)));
        // The mask has one bit per lane, and the loop peels off the lowest set bit each time. With
        // i = 8 and bits 0101, it writes the indices 8 and 10.
        unsigned bits = static_cast<unsigned>(_mm_movemask_ps(hit));
        while (bits != 0) {
            out[count++] = static_cast<uint32_t>(i) + static_cast<uint32_t>(std::countr_zero(bits));
            bits &= bits - 1;
        }
    }
#endif
    for (; i < n; ++i) {
        // The index is written every time, but count moves on by 1 only for a hit, so a miss is
        // overwritten by the next entry. As count never exceeds i, the write stays within n slots.
        out[count] = static_cast<uint32_t>(i);
        const float dx = center.x - xs[i], dy = center.y - ys[i], dz = center.z - zs[i];
        const float rr = radius + rs[i];
        const float x = xs[i], y = ys[i], z = zs[i], r = rs[i];
        count += (dx * dx + dy * dy + dz * dz <= rr * rr) & (x - r <= mx.x) & (x + r >= mn.x) &
                 (y - r <= mx.y) & (y + r >= mn.y) & (z - r <= mx.z) & (z + r >= mn.z);
    }
    return count;
}

}  // namespace

namespace {

// The match is exact, with no tolerance, so even the smallest drift re-places the shape. A NaN
// equals nothing, itself included, so a non-finite shape never counts as unchanged here.
bool SameShape(const physics::WorldShape& s, const physics::WorldShape& t) {
    const auto same = [](const Vector3& a, const Vector3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    };
    return s.kind == t.kind && s.radius == t.radius && s.unbounded == t.unbounded && same(s.a, t.a) &&
           same(s.b, t.b) && same(s.center, t.center) && same(s.half, t.half) && same(s.axis[0], t.axis[0]) &&
           same(s.axis[1], t.axis[1]) && same(s.axis[2], t.axis[2]);
}

}  // namespace

// The world's record of one registered collider, found by the index stored in Collider::_proxy.
// Slots are reset and reused after Unregister, so an id means nothing once its collider has left.
struct PhysicsWorld::Proxy {
    // What every step's sync reads comes first, so it mostly touches one cache line per proxy.
    Collider* collider = nullptr;  // null = free slot
    bool large = false;
    bool inert = false;  // a non-finite shape takes part in nothing
    bool bodyDirty = true;
    bool isController = false;
    WorldShape shape;
    Vector3 min, max;
    CellRange cells;  // where it sits in the grid (empty when large or inert)
    uint32_t version = 0;
    uint32_t stamp = 0;
    int32_t order = 0;  // the collider's instance id: query results come in this order
    GameObject* body = nullptr;
    GameObject* rigidbodyRoot = nullptr;  // the Rigidbody's object when it is not the collider's own
    uint32_t nextOnTransform = kNoProxy;  // the next proxy of the same transform

    // A character controller counts as solid even when its isTrigger flag is set.
    bool IsTrigger() const { return collider->isTrigger && !isController; }
};

// What every step's sync reads of a proxy, packed apart from the rest (one cache line each).
struct PhysicsWorld::ShapeValues {
    Collider* collider = nullptr;  // null = free slot
    const GameObject* object = nullptr;
    Collider::ShapeKey key;  // the shape's values as last read
    bool inert = false;
    bool isController = false;
};

// One queued trigger call. It holds handles to the objects instead of proxy ids, because a handler
// may free a slot, or have it reused, before later events in the queue are sent.
struct PhysicsWorld::PairEvent {
    Hook hook;
    Ref<Collider> a, b;
    Ref<GameObject> rootA, rootB;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : _scene(scene), _grid(std::make_unique<physics::SpatialGrid>(4.0f)) {
    for (uint32_t& pairs : _layerPairs)
        pairs = 0xffffffffu;
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders that outlive the world (never, in a scene) must not call back into it.
    for (Proxy& p : _proxies)
        if (p.collider != nullptr) {
            p.collider->transform()._physics = nullptr;
            p.collider->_world = nullptr;
            p.collider->_proxy = -1;
        }
    for (Rigidbody* b : _bodies)
        b->_world = nullptr;
}

float PhysicsWorld::cellSize() const {
    return _grid->cellSize();
}

// Changes the grid's cell size and places every registered shape again, so the cost grows with the
// number of colliders.
void PhysicsWorld::SetCellSize(float metres) {
    _grid->Reset(metres);
    for (uint32_t id = 0; id < _proxies.size(); ++id) {
        Proxy& p = _proxies[id];
        if (p.collider == nullptr) continue;
        // The remembered range was counted in cells of the old size. Clearing it makes PlaceShape
        // insert the shape afresh instead of removing or updating it at outdated coordinates.
        p.cells = {};
        RefreshShape(id);
    }
}

// ---- registration ----

void PhysicsWorld::Register(Collider& c) {
    // A collider that already belongs to a world is left alone, so a second call does no harm.
    if (c._world != nullptr) return;
    uint32_t id;
    // The slot freed last is reused first; the three parallel arrays grow, together, only when no
    // slot is free.
    if (!_freeProxies.empty()) {
        id = _freeProxies.back();
        _freeProxies.pop_back();
    } else {
        id = static_cast<uint32_t>(_proxies.size());
        _proxies.emplace_back();
        _hot.emplace_back();
        _keys.emplace_back();
    }
    Proxy& p = _proxies[id];
    p = Proxy{};
    p.collider = &c;
    p.order = c.GetInstanceID();
    p.isController = dynamic_cast<CharacterController*>(&c) != nullptr;
    // The version and the shape key are noted along with the shape computed below, so the next
    // Sync does not read an unchanged collider twice.
    p.version = c.transform().changeVersion();
    _keys[id] = {&c, &c.gameObject(), c.shapeKey(), false, p.isController};
    c._world = this;
    c._proxy = static_cast<int>(id);
    ++_liveCount;
    Watch(id);
    AddRank(id, p.order);
    RefreshShape(id);
    // A new controller becomes the body of colliders beneath it that have no nearer Rigidbody or
    // controller, so theirs have to be worked out again. The new proxy itself starts out dirty and
    // is settled by the RefreshBody call that follows.
    if (p.isController) BodiesChanged(c.gameObject());
    RefreshBody(_proxies[id]);
}

void PhysicsWorld::Unregister(Collider& c, bool destroying) {
    // Not registered here: just the links are cleared, and no slot is touched.
    if (c._world != this || c._proxy < 0) {
        c._world = nullptr;
        c._proxy = -1;
        return;
    }
    const uint32_t id = static_cast<uint32_t>(c._proxy);
    Proxy& p = _proxies[id];
    _grid->Remove(id, p.order, p.cells);
    if (p.large) std::erase(_large, id);
    // The pair is forgotten, not ended: no exit now, and a new enter if they meet again.
    std::erase_if(_pairs, [id](uint64_t k) { return (k >> 32) == id || (k & 0xffffffffu) == id; });
    // The flag is saved because the slot is wiped below. Unwatch and DropRank must also come
    // before the wipe, since Unwatch still needs the proxy's collider and its list link.
    const bool wasController = p.isController;
    Unwatch(id);
    DropRank(id);
    p = Proxy{};
    _hot[id] = Hot{};
    _keys[id] = ShapeValues{};
    _freeProxies.push_back(id);
    --_liveCount;
    c._world = nullptr;
    c._proxy = -1;
    // Colliders under a removed controller need a new body, unless the object is being destroyed.
    if (wasController && !destroying) BodiesChanged(c.gameObject());
}

// Queues the collider for a new body lookup. The flag keeps it from being queued again while it
// waits; Sync works through the queue, and MoveCapsule settles a dirty body at once if it needs it
// sooner.
void PhysicsWorld::MarkBodyDirty(Collider& c) {
    if (c._world != this || c._proxy < 0) return;
    Proxy& p = _proxies[static_cast<size_t>(c._proxy)];
    if (p.bodyDirty) return;
    p.bodyDirty = true;
    _dirtyBodies.push_back(static_cast<uint32_t>(c._proxy));
}

void PhysicsWorld::RegisterBody(Rigidbody& body) {
    if (body._world != nullptr) return;
    _bodies.push_back(&body);
    body._world = this;
    BodiesChanged(body.gameObject());
}

void PhysicsWorld::UnregisterBody(Rigidbody& body, bool destroying) {
    if (body._world != this) return;
    std::erase(_bodies, &body);
    body._world = nullptr;
    if (!destroying) BodiesChanged(body.gameObject());
}

// Marks the colliders found under root as needing a new body. The lookup itself is put off, so
// several changes before the next Sync cost a single climb per collider.
void PhysicsWorld::BodiesChanged(GameObject& root) {
    _colliderScratch.clear();
    root.GetComponentsInChildren<Collider>(_colliderScratch, false);
    for (Collider* c : _colliderScratch)
        MarkBodyDirty(*c);
}

// Re-reads one collider at once, for callers that cannot wait for the next Sync. Storing the
// current version and key first lets that Sync see the proxy as up to date and skip it.
void PhysicsWorld::RefreshNow(Collider& c) {
    if (c._world != this || c._proxy < 0) return;
    const uint32_t id = static_cast<uint32_t>(c._proxy);
    _proxies[id].version = c.transform().changeVersion();
    _keys[id].key = c.shapeKey();
    RefreshShape(id);
}

void PhysicsWorld::RefreshShape(uint32_t id) {
    _proxies[id].collider->ComputeShape(_proxies[id].shape);
    PlaceShape(id);
}

// Files the proxy's current shape in one of three places: the grid, the large list, or neither
// when it is inert. All cached copies of the shape are updated here, so a change to p.shape must
// be followed by this call.
void PhysicsWorld::PlaceShape(uint32_t id) {
    Proxy& p = _proxies[id];
    Vector3 mn, mx;
    physics::ShapeBounds(p.shape, mn, mx);
    // One NaN or infinite bound would spoil the cell arithmetic, so such a shape gets no cells and
    // is not listed as large either. It returns by itself once a later refresh finds it finite.
    const bool inert = !Finite(mn) || !Finite(mx) || !std::isfinite(p.shape.radius);
    CellRange cells;
    bool large = false;
    if (!inert) {
        if (p.shape.unbounded) {
            large = true;
        } else {
            cells = _grid->RangeOf(mn, mx);
            // A shape over 16 by 16 cells is exactly 256 and still goes in the grid; 17 by 16
            // makes 272 and moves it to the large list, with no cells of its own.
            if (cells.count() > kMaxGridCells) {
                large = true;
                cells = {};
            }
        }
    }
    if (p.large && !large) std::erase(_large, id);
    if (!p.large && large) _large.push_back(id);
    const bool sphere = !inert && p.shape.kind == physics::ShapeKind::Sphere;
    // The radius of -1 marks an entry that is not a plain sphere and needs the general shape test.
    const physics::CellEntry entry{mn.x, mn.y,    mn.z, mx.x,      mx.y,
                                   mx.z, p.order, id,   p.shape.a, sphere ? p.shape.radius : -1.0f};
    // A changed range means leaving the old cells and entering the new ones, so p.cells must still
    // hold the old range here. A move within the same cells just rewrites the stored entry, and a
    // shape without cells, before and after, needs neither.
    if (!(cells == p.cells)) {
        _grid->Remove(id, p.order, p.cells);
        _grid->Insert(entry, cells);
    } else if (cells.count() > 0) {
        _grid->Update(entry, cells);
    }
    p.cells = cells;
    p.large = large;
    p.inert = inert;
    _keys[id].inert = inert;
    p.min = mn;
    p.max = mx;
    // The overlap query reads this compact copy instead of the whole proxy. An inert shape has
    // sphere set to false, which sends it to the slower path where inert is checked.
    Hot& h = _hot[id];
    h.a = p.shape.a;
    h.radius = p.shape.radius;
    h.object = &p.collider->gameObject();
    h.sphere = sphere;
}

// Finds the object that the collider moves with: the nearest one, from its own upwards, with a
// Rigidbody or a character controller, or else its own object. Colliders with the same body never
// pair with each other. A wheel under a car with a Rigidbody gets the car as its body and also as
// rigidbodyRoot, so the car's scripts hear of the wheel's triggers.
void PhysicsWorld::RefreshBody(Proxy& p) {
    GameObject* own = &p.collider->gameObject();
    p.body = own;
    p.rigidbodyRoot = nullptr;
    for (Transform* t = &p.collider->transform(); t != nullptr; t = t->parent()) {
        GameObject& g = t->gameObject();
        // The Rigidbody is looked for first, so it wins on an object that has both.
        if (g.GetComponent<Rigidbody>() != nullptr) {
            p.body = &g;
            if (&g != own) p.rigidbodyRoot = &g;
            break;
        }
        if (g.GetComponent<CharacterController>() != nullptr) {
            p.body = &g;
            break;
        }
    }
    p.bodyDirty = false;
}

// ---- moved transforms ----

void PhysicsWorld::Watch(uint32_t id) {
    // The proxies of one transform form a linked list that starts in the transform and runs
    // through nextOnTransform. A new proxy goes in at the front, and one moved transform leads
    // Sync to all its colliders.
    Transform& t = _proxies[id].collider->transform();
    _proxies[id].nextOnTransform = t._firstProxy;
    t._firstProxy = id;
    t._physics = this;
}

void PhysicsWorld::Unwatch(uint32_t id) {
    Transform& t = _proxies[id].collider->transform();
    // link points at the field that leads to the current proxy, so taking out the first one and
    // taking out a later one are the same assignment.
    for (uint32_t* link = &t._firstProxy; *link != kNoProxy; link = &_proxies[*link].nextOnTransform)
        if (*link == id) {
            *link = _proxies[id].nextOnTransform;
            break;
        }
    _proxies[id].nextOnTransform = kNoProxy;
    // While other colliders still use the transform it stays watched. After the last one leaves,
    // it must also come off _moved, or the next Sync would follow a pointer to a transform that
    // may be gone.
    if (t._firstProxy != kNoProxy) return;
    t._physics = nullptr;
    if (t._physicsToldOfMove) {
        t._physicsToldOfMove = false;
        std::erase(_moved, &t);
    }
}

// Appends without looking for duplicates: a repeated entry costs just a version check in Sync, and
// Unwatch erases every copy.
void PhysicsWorld::TransformMoved(Transform& t) {
    _moved.push_back(&t);
}

// ---- stepping ----

void PhysicsWorld::SyncTransforms() {
    Sync(false);
}

// Works in three passes: moved transforms, colliders waiting for a new body, then every collider's
// own values. With tagForPairs set, the last pass also fills _pairTags and _groupCount, which
// FindPairs reads straight afterwards.
void PhysicsWorld::Sync(bool tagForPairs) {
    // Only the transforms that changed are read again.
    for (Transform* t : _moved) {
        // Lowering the flag goes with emptying the list below: it says whether this transform is
        // waiting in _moved.
        t->_physicsToldOfMove = false;
        const uint32_t version = t->changeVersion();
        for (uint32_t id = t->_firstProxy; id != kNoProxy; id = _proxies[id].nextOnTransform) {
            Proxy& p = _proxies[id];
            if (p.version == version) continue;  // already re-read (the controller after a Move)
            p.version = version;
            // A turn about a sphere's centre (a spinning piece) leaves its shape as it was.
            physics::WorldShape shape;
            p.collider->ComputeShape(shape);
            if (SameShape(shape, p.shape)) continue;
            p.shape = shape;
            PlaceShape(id);
        }
    }
    _moved.clear();
    // Edited shapes (a radius, a centre) are noticed by their values; this reads each collider but
    // not its transform. The same pass notes each proxy's layer and trigger flag for pair finding.
    if (tagForPairs) {
        _pairTags.resize(_proxies.size());
        std::fill(std::begin(_groupCount), std::end(_groupCount), 0);
    }
    for (uint32_t id : _dirtyBodies) {
        Proxy& p = _proxies[id];
        // The slot may have been freed, or its body already settled by a sweep, since the id was
        // queued.
        if (p.collider != nullptr && p.bodyDirty) RefreshBody(p);
    }
    _dirtyBodies.clear();
    const uint32_t count = static_cast<uint32_t>(_keys.size());
    for (uint32_t id = 0; id < count; ++id) {
        // The colliders and objects lie apart in memory: ask for those a few proxies on early.
        if (id + kPrefetchAhead < count) {
            __builtin_prefetch(_keys[id + kPrefetchAhead].collider);
            __builtin_prefetch(_keys[id + kPrefetchAhead].object);
        }
        ShapeValues& v = _keys[id];
        if (v.collider == nullptr) {
            if (tagForPairs) _pairTags[id] = kOutTag;
            continue;
        }
        const Collider::ShapeKey key = v.collider->shapeKey();
        // This must precede the inert test further down, because RefreshShape may change v.inert
        // through PlaceShape.
        if (!SameKey(key, v.key)) {
            v.key = key;
            RefreshShape(id);
        }
        if (!tagForPairs) continue;
        if (v.inert) {
            _pairTags[id] = kOutTag;
            continue;
        }
        const bool trigger = v.collider->isTrigger && !v.isController;
        // The group is twice the layer, plus 1 for a trigger: a trigger on layer 5 is group 11 and
        // a solid one is group 10. Groups run from 0 to 63, so none can be mistaken for kOutTag.
        const int group = ((v.object->layer & 31) << 1) | (trigger ? 1 : 0);
        _pairTags[id] = static_cast<uint8_t>(group);
        ++_groupCount[group];
    }
}

// The order matters: bodies move first, the sync picks up their new places, and pairs are then
// found from fresh shapes. A zero, negative or non-finite dt skips the movement alone; events are
// still worked out and sent.
void PhysicsWorld::Step(float dt) {
    (void)_scene;
    if (std::isfinite(dt) && dt > 0)
        for (size_t i = 0; i < _bodies.size(); ++i)
            _bodies[i]->Integrate(dt, gravity);
    Sync(true);
    FindPairs();
    DispatchEvents();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        WarnOnce("IgnoreLayerCollision takes layers 0..31");
        return;
    }
    // Both rows are changed to keep the table symmetric: ignoring 8 and 9 clears bit 9 in row 8
    // and bit 8 in row 9. FindPairs and GetIgnoreLayerCollision look at one row and count on the
    // other agreeing.
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    if (ignore) {
        _layerPairs[a] &= ~bitB;
        _layerPairs[b] &= ~bitA;
    } else {
        _layerPairs[a] |= bitB;
        _layerPairs[b] |= bitA;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return ((_layerPairs[a] >> b) & 1u) == 0;
}

// Collects the touching pairs that involve a trigger, then compares them with the last step's
// pairs to queue the events. It needs the tags and counts from a Sync(true) with no change to the
// proxies in between.
void PhysicsWorld::FindPairs() {
    _current.clear();
    // Proxies fall into groups by layer and by being a trigger or not. Every two groups that must
    // pair (their layers pair, one of them is triggers) are searched from the smaller group only,
    // so a crowd does not look through itself for the few it may meet; a group of triggers also
    // searches itself.
    uint64_t searches[64] = {};
    for (int a = 0; a < 64; ++a) {
        if (_groupCount[a] == 0) continue;
        // Starting at a takes each two groups once and includes a group paired with itself.
        for (int b = a; b < 64; ++b) {
            if (_groupCount[b] == 0 || ((a | b) & 1) == 0) continue;  // the odd groups are triggers
            if (((_layerPairs[a >> 1] >> (b >> 1)) & 1u) == 0) continue;
            // With 500 solid colliders and 3 triggers, 3 proxies search instead of 500. On a tie
            // the lower group does the searching.
            const bool fromA = _groupCount[a] <= _groupCount[b];
            if (fromA)
                searches[a] |= uint64_t{1} << b;
            else
                searches[b] |= uint64_t{1} << a;
        }
    }
    for (uint32_t id = 0; id < _proxies.size(); ++id) {
        const uint8_t group = _pairTags[id];
        if (group == kOutTag || searches[group] == 0) continue;
        const uint64_t mask = searches[group];
        Proxy& p = _proxies[id];
        auto visit = [&](uint32_t other, Proxy& o) {
            const uint8_t otherGroup = _pairTags[other];
            if (otherGroup == kOutTag || other == id || ((mask >> otherGroup) & 1u) == 0) return;
            // Within one group of triggers each side finds the other: the pair is taken from the lower id.
            if (otherGroup == group && other < id) return;
            // Parts of one body would otherwise keep setting off each other's triggers.
            if (o.body == p.body) return;
            if (!BoxesOverlap(p.min, p.max, o.min, o.max)) return;
            if (!physics::Overlap(p.shape, o.shape)) return;
            _current.push_back(PairKey(id, other));
        };
        // A large shape has no useful cell range, so it is held against every registered proxy.
        // Smaller shapes meet the large ones through ForEachCandidate, which hands those out too.
        if (p.large) {
            for (uint32_t other = 0; other < _proxies.size(); ++other)
                if (_proxies[other].collider != nullptr) visit(other, _proxies[other]);
        } else {
            ForEachCandidate(p.min, p.max, visit);
        }
    }
    // The merge below needs both lists in rising order. _pairs already is: it is the sorted list
    // of the step before, and Unregister erases from it without reordering.
    std::sort(_current.begin(), _current.end());
    _current.erase(std::unique(_current.begin(), _current.end()), _current.end());

    _events.clear();
    auto add = [&](Hook hook, uint64_t key) {
        // The ids in _pairs still belong to the same colliders, because Unregister drops every
        // pair of a slot before freeing it.
        const Proxy& a = _proxies[key >> 32];
        const Proxy& b = _proxies[key & 0xffffffffu];
        _events.push_back({hook, a.collider, b.collider, a.rigidbodyRoot, b.rigidbodyRoot});
    };
    size_t i = 0, j = 0;
    // Walks both sorted lists side by side. With old pairs {1, 2} and current pairs {2, 3}, pair 1
    // gets an Exit, 2 a Stay and 3 an Enter, in that order.
    while (i < _pairs.size() || j < _current.size()) {
        if (j == _current.size() || (i < _pairs.size() && _pairs[i] < _current[j])) {
            add(Hook::Exit, _pairs[i++]);
        } else if (i == _pairs.size() || _current[j] < _pairs[i]) {
            add(Hook::Enter, _current[j++]);
        } else {
            add(Hook::Stay, _current[j]);
            ++i;
            ++j;
        }
    }
    // The current pairs become the old ones for the next step, and the other buffer is kept for
    // reuse.
    _pairs.swap(_current);
}

bool PhysicsWorld::Live(const Collider* c) const {
    return c != nullptr && c->_world == this && c->_proxy >= 0;
}

void PhysicsWorld::DispatchEvents() {
    // Handlers may disable, destroy or add colliders: every event re-checks both sides.
    for (size_t i = 0; i < _events.size(); ++i) {
        const PairEvent e = _events[i];
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!Live(a) || !Live(b)) continue;
        Send(e.hook, *a, e.rootA.get(), *b);
        // The first handler may have disabled or destroyed either collider, in which case the
        // second side gets no call.
        if (!Live(a) || !Live(b)) continue;
        Send(e.hook, *b, e.rootB.get(), *a);
    }
    _events.clear();
}

// Calls the scripts on the collider's own object first, then those on the Rigidbody's object
// higher up. The root is checked after the first round, as those handlers may have begun
// destroying it.
void PhysicsWorld::Send(Hook hook, Collider& self, GameObject* bodyRoot, Collider& other) {
    GameObject& own = self.gameObject();
    CallHooks(own, hook, other);
    if (bodyRoot != nullptr && bodyRoot != &own && !bodyRoot->isDestroying())
        CallHooks(*bodyRoot, hook, other);
}

void PhysicsWorld::CallHooks(GameObject& target, Hook hook, Collider& other) {
    const auto& components = target.components();
    // The size is read again on each round, so components added by a handler are reached as well.
    for (size_t k = 0; k < components.size(); ++k) {
        auto* b = components[k]->AsBehaviour();
        if (b == nullptr || !b->isActiveAndEnabled()) continue;
        switch (hook) {
            case Hook::Enter:
                b->OnTriggerEnter(other);
                break;
            case Hook::Stay:
                b->OnTriggerStay(other);
                break;
            case Hook::Exit:
                b->OnTriggerExit(other);
                break;
        }
    }
}

// ---- queries ----

template <class Fn>
void PhysicsWorld::ForEachCandidate(const Vector3& mn, const Vector3& mx, Fn&& fn) {
    // A fresh stamp marks what this walk has already handed out, so a collider lying in several
    // cells reaches fn once. fn must not start another walk, since that would change the stamp
    // halfway, nor register colliders, since p refers into _proxies.
    NextStamp();
    // Large shapes are handed out without a bounds test, so fn has to compare the boxes itself.
    for (uint32_t id : _large) {
        Proxy& p = _proxies[id];
        p.stamp = _stamp;
        fn(id, p);
    }
    CellRange r = _grid->RangeOf(mn, mx);
    const CellRange& used = _grid->usedRange();
    // Cutting the range down to the cells in use keeps a huge query cheap: -100 to 100 over used
    // cells 0 to 9 visits 10 columns, not 201.
    r.x0 = std::max(r.x0, used.x0);
    r.z0 = std::max(r.z0, used.z0);
    r.x1 = std::min(r.x1, used.x1);
    r.z1 = std::min(r.z1, used.z1);
    if (r.count() == 0) return;
    // Past this many cells it is cheaper to go through the proxies. The stamp skips the large ones
    // already handed out, but inert ones do come through here, so fn must turn them away.
    if (r.count() > kMaxQueryCells) {
        for (uint32_t id = 0; id < _proxies.size(); ++id) {
            Proxy& p = _proxies[id];
            if (p.collider == nullptr || p.stamp == _stamp) continue;
            p.stamp = _stamp;
            fn(id, p);
        }
        return;
    }
    // A cell's copy of the bounds turns most candidates away before their proxy is read; every
    // caller tests the same box again, so this changes nothing but the cost.
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) {
            const std::vector<physics::CellEntry>* cell = _grid->Cell(x, z);
            if (cell == nullptr) continue;
            for (const physics::CellEntry& e : *cell) {
                if (!e.Overlaps(mn, mx)) continue;
                Proxy& p = _proxies[e.id];
                if (p.stamp == _stamp) continue;
                p.stamp = _stamp;
                fn(e.id, p);
            }
        }
}

// Visits the proxies of the cells the ray crosses, nearest cell first. fn returns the distance
// within which a nearer hit is still possible; the walk stops once the next cell lies beyond it.
template <class Fn>
void PhysicsWorld::ForEachAlongRay(const Vector3& o, const Vector3& d, float maxDistance, Fn&& fn) {
    // Since d has unit length, the distances along the ray are in metres. As in ForEachCandidate,
    // the stamp makes each proxy come up once, and fn must not start another walk.
    NextStamp();
    float limit = maxDistance;
    // Trying the large shapes first can shorten limit before any cell is visited, which ends the
    // walk sooner.
    for (uint32_t id : _large) {
        Proxy& p = _proxies[id];
        p.stamp = _stamp;
        limit = fn(id, p);
    }
    const CellRange& used = _grid->usedRange();
    if (used.count() == 0) return;
    const float cs = _grid->cellSize();
    // The used cells form a rectangle in metres, and the ray is clipped to it so that empty space
    // is not walked. The +1 takes in the far side of the last cell: cells 0 to 2 of 4 metres cover
    // 0 to 12.
    const float lo[2] = {static_cast<float>(used.x0) * cs, static_cast<float>(used.z0) * cs};
    const float hi[2] = {static_cast<float>(used.x1 + 1) * cs, static_cast<float>(used.z1 + 1) * cs};
    const float org[2] = {o.x, o.z};
    const float dir[2] = {d.x, d.z};
    float tEnter = 0, tExit = maxDistance;
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(dir[i]) < 1e-12f) {
            if (org[i] < lo[i] || org[i] > hi[i]) return;
            continue;
        }
        float a = (lo[i] - org[i]) / dir[i], b = (hi[i] - org[i]) / dir[i];
        if (a > b) std::swap(a, b);
        tEnter = std::max(tEnter, a);
        tExit = std::min(tExit, b);
    }
    if (tEnter > tExit) return;
    const Vector3 start = o + d * tEnter;
    // Rounding at the edge of the rectangle can put the entry point one cell outside, so the first
    // cell is clamped back in.
    int cell[2] = {std::clamp(_grid->CellCoord(start.x), used.x0, used.x1),
                   std::clamp(_grid->CellCoord(start.z), used.z0, used.z1)};
    int step[2];
    float tMax[2], tDelta[2];
    for (int i = 0; i < 2; ++i) {
        step[i] = dir[i] > 1e-12f ? 1 : (dir[i] < -1e-12f ? -1 : 0);
        if (step[i] == 0) {
            tMax[i] = tDelta[i] = kInf;
            continue;
        }
        // tMax is the distance at which the ray crosses the next cell border on this axis, and
        // tDelta the distance between borders. From cell 2 with 4 metre cells the border is at 12
        // going up and at 8 going down; a direction component of 0.5 gives a tDelta of 8.
        const float boundary = static_cast<float>(cell[i] + (step[i] > 0 ? 1 : 0)) * cs;
        tMax[i] = (boundary - org[i]) / dir[i];
        tDelta[i] = cs / std::fabs(dir[i]);
    }
    for (int guard = 0; guard < (1 << 20); ++guard) {
        if (const std::vector<physics::CellEntry>* entries = _grid->Cell(cell[0], cell[1])) {
            for (const physics::CellEntry& e : *entries) {
                Proxy& p = _proxies[e.id];
                if (p.stamp == _stamp) continue;
                p.stamp = _stamp;
                limit = fn(e.id, p);
            }
        }
        // The nearer border decides which neighbour comes next, so no cell along the ray is jumped
        // over.
        const int axis = tMax[0] < tMax[1] ? 0 : 1;
        const float tNext = tMax[axis];
        // A hit no farther than the next border cannot be beaten by a cell behind it, so the walk
        // ends. A vertical ray has no borders to cross: both tMax values are infinite and it stops
        // after a single cell.
        if (!std::isfinite(tNext) || tNext > tExit || limit <= tNext) break;
        cell[axis] += step[axis];
        tMax[axis] += tDelta[axis];
        if (cell[0] < used.x0 || cell[0] > used.x1 || cell[1] < used.z0 || cell[1] > used.z1) break;
    }
}

void PhysicsWorld::WarnOnce(const char* what) {
    // One flag serves all the warnings, so a bad query repeated every frame does not flood the
    // log.
    if (_warned) return;
    _warned = true;
    Log::Warning(std::string("[PhysicsWorld] ") + what + "; the query finds nothing.");
}

bool PhysicsWorld::ValidQuery(const Vector3& center, float radius) {
    // A radius of 0 is allowed and asks about a single point.
    if (Finite(center) && std::isfinite(radius) && radius >= 0) return true;
    WarnOnce("sphere query with a negative or non-finite radius or centre");
    return false;
}

bool PhysicsWorld::ValidRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                            Vector3& unit) {
    const float len2 = direction.sqrMagnitude();
    // An infinite length is accepted, as it is the default, while NaN is not. Directions of about
    // a millionth or shorter are refused because dividing by their length would give no dependable
    // heading; unit is written only on success.
    if (Finite(origin) && Finite(direction) && len2 > 1e-12f && !std::isnan(maxDistance) &&
        maxDistance >= 0) {
        unit = direction / std::sqrt(len2);
        return true;
    }
    WarnOnce("ray with a zero or non-finite direction, origin or length");
    return false;
}

bool PhysicsWorld::Passes(const Proxy& p, int layerMask, QueryTriggerInteraction triggers) const {
    if (p.inert) return false;
    const Collider& c = *p.collider;
    // Working on an unsigned mask, with the layer cut to 0..31, keeps the shift well defined. A
    // mask of 16 lets through layer 4 alone.
    if (((static_cast<unsigned>(layerMask) >> (c.gameObject().layer & 31)) & 1u) == 0) return false;
    if (p.IsTrigger()) {
        if (triggers == QueryTriggerInteraction::Ignore) return false;
        if (triggers == QueryTriggerInteraction::UseGlobal && !queriesHitTriggers) return false;
    }
    return true;
}

// ---- creation ranks: every proxy's place in creation order, so query hits come out sorted ----

void PhysicsWorld::AddRank(uint32_t id, int32_t order) {
    if (_rankOf.size() <= id) _rankOf.resize(id + 1, 0);
    // _byRank is sorted by instance id, and empty places keep their id, so the binary search works
    // across them.
    auto at = std::lower_bound(_byRank.begin(), _byRank.end(), order,
                               [](const Ranked& r, int32_t o) { return r.order < o; });
    if (at != _byRank.end() && at->order == order) {
        // The collider's own place, kept free since it was last disabled (a pooled object).
        at->id = id;
        at->collider = _proxies[id].collider;
        --_rankHoles;
        _rankOf[id] = static_cast<uint32_t>(at - _byRank.begin());
        return;
    }
    const size_t rank = static_cast<size_t>(at - _byRank.begin());
    _byRank.insert(at, {order, id, _proxies[id].collider});
    // Every later place has moved up by one and must be renumbered. A collider with the highest id
    // so far goes at the end, where this touches just its own entry.
    for (size_t k = rank; k < _byRank.size(); ++k)
        if (_byRank[k].id != kNoProxy) _rankOf[_byRank[k].id] = static_cast<uint32_t>(k);
    // One bit per rank: 64 ranks fit in one word and 65 need two.
    _hitBits.resize((_byRank.size() + 63) / 64, 0);
}

void PhysicsWorld::DropRank(uint32_t id) {
    _byRank[_rankOf[id]].id = kNoProxy;  // the place is kept for the collider's return
    _byRank[_rankOf[id]].collider = nullptr;
    ++_rankHoles;
    // Packing the list costs a full renumbering, so it waits until empty places are both many and
    // the majority: 300 among 500 are cleared out, 300 among 700 are kept.
    if (_rankHoles > 256 && _rankHoles > _byRank.size() / 2) {
        std::erase_if(_byRank, [](const Ranked& r) { return r.id == kNoProxy; });
        for (size_t k = 0; k < _byRank.size(); ++k)
            _rankOf[_byRank[k].id] = static_cast<uint32_t>(k);
        _rankHoles = 0;
    }
}

int PhysicsWorld::OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                        int layerMask, QueryTriggerInteraction triggers) {
    // The caller's list is emptied before the check, so a refused query leaves no old results
    // behind.
    results.clear();
    if (!ValidQuery(center, radius)) return 0;
    WorldShape q;
    q.kind = physics::ShapeKind::Sphere;
    // A sphere is given as a segment whose two ends coincide.
    q.a = q.b = center;
    q.radius = radius;
    const Vector3 e{radius, radius, radius};
    const Vector3 mn = center - e, mx = center + e;
    // Each hit sets its collider's bit by creation rank; reading the bits back gives the hits in
    // creation order, and a collider met in several cells only once.
    size_t lo = _hitBits.size(), hi = 0;
    // The same filter as Passes, reading the collider only when triggers may be turned away.
    const bool skipTriggers = triggers == QueryTriggerInteraction::Ignore ||
                              (triggers == QueryTriggerInteraction::UseGlobal && !queriesHitTriggers);
    const unsigned mask = static_cast<unsigned>(layerMask);
    // A candidate whose shape touches the query: the layer and trigger filters, then its bit.
    auto accept = [&](uint32_t id) __attribute__((always_inline)) {
        // Ranks and bits are set only for colliders that pass, so no filtering is needed when the
        // bits are read back.
        if (((mask >> (_hot[id].object->layer & 31)) & 1u) == 0) return;
        if (skipTriggers && _proxies[id].IsTrigger()) return;
        const uint32_t rank = _rankOf[id];
        const size_t word = rank >> 6;
        _hitBits[word] |= uint64_t{1} << (rank & 63);
        lo = std::min(lo, word);
        hi = std::max(hi, word);
    };
    auto consider = [&](uint32_t id) __attribute__((always_inline)) {
        const Hot& h = _hot[id];
        if (h.sphere) {
            // What the general test computes for two spheres, without its segment work.
            const float r = radius + h.radius;
            if ((center - h.a).sqrMagnitude() > r * r) return;
        } else {
            const Proxy& p = _proxies[id];
            if (p.inert || !physics::Overlap(q, p.shape)) return;
        }
        accept(id);
    };

    for (uint32_t id : _large) {
        const Proxy& p = _proxies[id];
        if (BoxesOverlap(mn, mx, p.min, p.max)) consider(id);
    }
    CellRange r = _grid->RangeOf(mn, mx);
    const CellRange& used = _grid->usedRange();
    r.x0 = std::max(r.x0, used.x0);
    r.z0 = std::max(r.z0, used.z0);
    r.x1 = std::min(r.x1, used.x1);
    r.z1 = std::min(r.z1, used.z1);
    if (r.count() > kMaxQueryCells) {
        // The large shapes were already tried above and are skipped.
        for (uint32_t id = 0; id < _proxies.size(); ++id) {
            const Proxy& p = _proxies[id];
            if (p.collider != nullptr && !p.large && BoxesOverlap(mn, mx, p.min, p.max)) consider(id);
        }
    } else if (r.count() > 0) {
        for (int x = r.x0; x <= r.x1; ++x)
            for (int z = r.z0; z <= r.z1; ++z) {
                const physics::GridCell* cell = _grid->CellAt(x, z);
                if (cell == nullptr) continue;
                // Bounding spheres first, without branches: most entries of a cell miss the query.
                const size_t n = cell->entries.size();
                // NearSpheres may write as many indices as the cell has entries, so the buffer has
                // to be that long beforehand.
                if (_candidates.size() < n) _candidates.resize(n);
                uint32_t* out = _candidates.data();
                const size_t count = NearSpheres(*cell, center, radius, out);
                const uint32_t* tags = cell->tags.data();
                for (size_t i = 0; i < count; ++i) {
                    const uint32_t tag = tags[out[i]];
                    // For a plain sphere the tag is the proxy id itself, with no flag to strip.
                    // Any other shape has merely passed a test of its bounding sphere and still
                    // needs the box and exact tests.
                    if ((tag & physics::GridCell::kNotSphere) == 0) {
                        accept(tag);  // a plain sphere: the first pass made both of its tests
                        continue;
                    }
                    const physics::CellEntry& c = cell->entries[out[i]];
                    if (c.Overlaps(mn, mx)) consider(c.id);
                }
            }
    }
    // Just the words between lo and hi can hold bits, and with no hits lo starts past the end, so
    // nothing is read. Each word is zeroed as it is read, because the next query expects the whole
    // array to be clear.
    for (size_t w = lo; w <= hi && w < _hitBits.size(); ++w) {
        uint64_t bits = _hitBits[w];
        _hitBits[w] = 0;
        while (bits != 0) {
            // Taking the lowest bit first gives rising ranks: bit 3 of word 1 is rank 67.
            const size_t rank = w * 64 + static_cast<size_t>(std::countr_zero(bits));
            bits &= bits - 1;
            results.push_back(_byRank[rank].collider);
        }
    }
    return static_cast<int>(results.size());
}

uint32_t PhysicsWorld::NextStamp() {
    // When the counter wraps round to 0, a stamp left from long ago could match a new one and hide
    // its proxy. All stamps are therefore cleared, and counting starts again at 1, which leaves 0
    // to mean not visited.
    if (++_stamp == 0) {
        for (Proxy& p : _proxies)
            p.stamp = 0;
        _stamp = 1;
    }
    return _stamp;
}

int PhysicsWorld::OverlapSphereNonAlloc(const Vector3& center, float radius, Collider** results, int capacity,
                                        int layerMask, QueryTriggerInteraction triggers) {
    OverlapSphereNonAlloc(center, radius, _queryScratch, layerMask, triggers);
    if (results == nullptr || capacity <= 0) return 0;
    // Hits beyond the capacity are dropped, and those kept are the earliest in creation order. The
    // return value is the number written, not the number found.
    const int n = std::min(capacity, static_cast<int>(_queryScratch.size()));
    std::copy_n(_queryScratch.begin(), n, results);
    return n;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    OverlapSphereNonAlloc(center, radius, out, layerMask, triggers);
    return out;
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, int layerMask,
                               QueryTriggerInteraction triggers) {
    // This runs the whole query into the shared scratch list and does not stop at the first hit.
    return OverlapSphereNonAlloc(center, radius, _queryScratch, layerMask, triggers) > 0;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Vector3 d;
    if (!ValidRay(origin, direction, maxDistance, d)) return false;
    // best shrinks with every nearer hit. It limits the box and shape tests of later candidates,
    // and returning it tells the walk when to stop.
    float best = maxDistance;
    Collider* bestCollider = nullptr;
    Vector3 bestNormal;
    ForEachAlongRay(origin, d, maxDistance, [&](uint32_t, Proxy& p) {
        if (!Passes(p, layerMask, triggers) || !RayHitsBox(origin, d, p.min, p.max, best)) return best;
        float t;
        Vector3 n;
        if (!physics::Raycast(p.shape, origin, d, best, t, n)) return best;
        // The null check admits a first hit at exactly maxDistance. Equal distances go to the
        // lower instance id, so the result does not hang on the order in which candidates with the
        // same distance are visited.
        if (bestCollider == nullptr || t < best ||
            (t == best && p.collider->GetInstanceID() < bestCollider->GetInstanceID())) {
            best = t;
            bestCollider = p.collider;
            bestNormal = n;
        }
        return best;
    });
    if (bestCollider == nullptr) return false;
    // The caller may pass no hit record, and on a miss the record is left as it was.
    if (hit != nullptr) *hit = {bestCollider, origin + d * best, bestNormal, best};
    return true;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    hits.clear();
    Vector3 d;
    if (!ValidRay(origin, direction, maxDistance, d)) return 0;
    ForEachAlongRay(origin, d, maxDistance, [&](uint32_t, Proxy& p) {
        float t;
        Vector3 n;
        if (Passes(p, layerMask, triggers) && RayHitsBox(origin, d, p.min, p.max, maxDistance) &&
            physics::Raycast(p.shape, origin, d, maxDistance, t, n))
            hits.push_back({p.collider, origin + d * t, n, t});
        // Always returning the full length keeps the walk from ending at the first hit, since
        // every one is wanted.
        return maxDistance;
    });
    // Cells are visited near to far, but a collider is tested in the first of its cells that the
    // ray meets, so the hits may arrive out of order.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    return static_cast<int>(hits.size());
}

// ---- the character controller's sweep ----

int PhysicsWorld::MoveCapsule(const CharacterController& controller, const WorldShape& capsule,
                              const Vector3& motion, Vector3& displacement, bool& grounded) {
    const GameObject* self = &controller.gameObject();
    const float slope = std::clamp(controller.slopeLimit, 0.0f, 90.0f);
    // The normal of a slope has its cosine as y: a limit of 45 degrees gives about 0.7071. The
    // small deduction lets a slope right at the limit pass despite rounding.
    const float groundCos = std::cos(slope * 0.01745329252f) - 1e-4f;
    int flags = CollisionNone;
    bool onGround = false;

    // Obstacles exclude the controller itself, triggers, inert shapes and colliders that have the
    // controller's object as their body. The body may be out of date when a move runs between
    // syncs, so a dirty one is settled here.
    auto solid = [&](Proxy& o) {
        if (o.inert || o.collider == &controller || o.IsTrigger()) return false;
        if (o.bodyDirty) RefreshBody(o);
        return o.body != self;
    };
    auto shifted = [&](const Vector3& offset, Vector3& mn, Vector3& mx) {
        WorldShape s = capsule;
        s.a += offset;
        s.b += offset;
        physics::ShapeBounds(s, mn, mx);
        return s;
    };

    // Small sub-steps keep a fast move from passing through thin walls.
    const float length = motion.magnitude();
    // Each sub-step covers at most half a radius until the cap of 32 is reached: radius 0.5 and a
    // move of 1 metre make 4. There is at least one even without motion, so a resting capsule is
    // still pushed out of what overlaps it.
    const int steps =
        std::clamp(static_cast<int>(std::ceil(length / std::max(capsule.radius * 0.5f, 0.02f))), 1, 32);
    Vector3 step = motion / static_cast<float>(steps);
    Vector3 delta;
    for (int s = 0; s < steps; ++s) {
        delta += step;
        // Being pushed out of one shape can drive the capsule into another, so the test is
        // repeated, but no more than four times, to end even when wedged.
        for (int iteration = 0; iteration < 4; ++iteration) {
            Vector3 mn, mx;
            WorldShape cap = shifted(delta, mn, mx);
            bool touched = false;
            ForEachCandidate(mn, mx, [&](uint32_t, Proxy& o) {
                if (!solid(o) || !BoxesOverlap(mn, mx, o.min, o.max)) return;
                Vector3 n;
                float depth;
                if (!physics::Penetration(cap, o.shape, n, depth)) return;
                // The extra separation leaves a small gap, so the same surface does not count as
                // touched again on the next pass. cap moves along with delta, so later candidates
                // in this pass see the corrected position, while mn and mx stay as they were until
                // the next pass.
                const Vector3 push = n * (depth + kSeparation);
                delta += push;
                cap.a += push;
                cap.b += push;
                // With a limit of 45 degrees, a 30 degree ramp has n.y of 0.87 and counts as
                // ground, while a 60 degree one has 0.5 and counts as a side. Normals pointing
                // clearly downwards are ceilings.
                if (n.y >= groundCos) {
                    flags |= CollisionBelow;
                    onGround = true;
                } else if (n.y <= -0.5f) {
                    flags |= CollisionAbove;
                } else {
                    flags |= CollisionSides;
                }
                // Keep only the part of the move along the surface: that is the slide.
                const float into = Vector3::Dot(step, n);
                if (into < 0) step -= n * into;
                touched = true;
            });
            if (!touched) break;
        }
    }

    // Standing: ground within the skin width below the resting capsule.
    if (!onGround) {
        const float probe = std::max(controller.skinWidth, 0.01f);
        Vector3 mn, mx;
        const WorldShape below = shifted(delta - Vector3{0, probe, 0}, mn, mx);
        ForEachCandidate(mn, mx, [&](uint32_t, Proxy& o) {
            if (onGround || !solid(o) || !BoxesOverlap(mn, mx, o.min, o.max)) return;
            Vector3 n;
            float depth;
            if (physics::Penetration(below, o.shape, n, depth) && n.y >= groundCos) onGround = true;
        });
        if (onGround) flags |= CollisionBelow;
    }
    // The controller is not moved here; the offset is handed back for the caller to apply.
    displacement = delta;
    grounded = onGround;
    return flags;
}

}  // namespace eng
