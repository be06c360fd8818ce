#pragma once
// The scene's collision world: colliders, bodies, queries and trigger events.
//
// Colliders sit in a uniform grid over the ground plane (x, z). Each physics step first
// integrates non-kinematic bodies, then brings moved or edited colliders up to date (colliders
// whose transform did not change are left where they are), then finds every overlapping pair
// with a trigger in it and sends OnTriggerEnter / Stay / Exit. Queries between steps see the
// colliders where the last step (or their registration, or the last SyncTransforms) put them;
// a CharacterController's own collider follows each Move at once.
//
// Query results come in creation order of the collider components. Bad input (negative or
// non-finite radius, zero or non-finite direction) gives no hits and one warning per world.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/PhysicsTypes.h"

namespace eng {

class Scene;
class GameObject;
class Transform;
class Rigidbody;
class CharacterController;
struct Ray;
namespace physics {
class SpatialGrid;
struct CellEntry;
struct GridCell;
struct WorldShape;
}  // namespace physics

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One physics step of dt seconds: moves bodies, finds pairs, sends trigger events.
    void Step(float dt);

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    // What QueryTriggerInteraction::UseGlobal means.
    bool queriesHitTriggers = true;

    // Grid cell edge in metres (default 4); changing it re-sorts every collider.
    void SetCellSize(float metres);
    float cellSize() const;
    // Brings every moved or edited collider up to date now (Step does this itself).
    void SyncTransforms();

    // Whether colliders of layers a and b pair for trigger events (both ways). All pairs do
    // until told otherwise; e.g. resource pieces lying in piles need not hear each other.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Colliders touching the sphere. The allocating form is for tools; per-frame code uses
    // the NonAlloc forms, which reuse the caller's storage.
    std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Clears results and fills it; returns the count.
    int OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                              int layerMask = AllLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Writes at most capacity colliders (the first in creation order); returns how many it wrote.
    int OverlapSphereNonAlloc(const Vector3& center, float radius, Collider** results, int capacity,
                              int layerMask = AllLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool CheckSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The nearest collider the ray enters within maxDistance. Rays starting inside a collider
    // do not hit it. hit may be null.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr,
                 float maxDistance = InfiniteDistance, int layerMask = AllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(const Ray& ray, RaycastHit* hit = nullptr, float maxDistance = InfiniteDistance,
                 int layerMask = AllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray enters, nearest first; clears hits and returns the count.
    int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                   float maxDistance = InfiniteDistance, int layerMask = AllLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders taking part right now.
    int colliderCount() const { return _liveCount; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    friend class Transform;
    struct Proxy;
    struct ShapeValues;
    struct PairEvent;
    struct Ranked {
        int32_t order;  // creation order of the collider (its instance id)
        uint32_t id;    // its proxy, or kNoProxy while it is away
        Collider* collider;
    };
    static constexpr uint32_t kNoProxy = 0xffffffffu;
    // What a sphere query reads of every candidate, packed apart from the rest of its proxy.
    struct Hot {
        Vector3 a;  // the centre when sphere is set
        float radius = 0;
        const GameObject* object = nullptr;  // whose layer filters
        bool sphere = false;                 // a finite sphere: the quick test applies
    };
    enum class Hook : uint8_t { Enter, Stay, Exit };

    void Register(Collider& collider);
    // Puts the proxy's shape (just read) in the grid and notes its bounds.
    void PlaceShape(uint32_t id);
    void Unregister(Collider& collider, bool destroying = false);
    void MarkBodyDirty(Collider& collider);
    void RegisterBody(Rigidbody& body);
    void UnregisterBody(Rigidbody& body, bool destroying = false);
    // A Rigidbody or CharacterController came or went on root: its colliders' bodies may change.
    void BodiesChanged(GameObject& root);
    // Re-reads one collider's shape now (the controller after a Move).
    void RefreshNow(Collider& collider);

    // A transform with colliders here changed (first change since the last sync): re-read it then.
    void TransformMoved(Transform& transform);
    void Watch(uint32_t id);    // links the proxy to its transform
    void Unwatch(uint32_t id);  // and back
    // Re-reads moved transforms and edited shapes; with tagForPairs also what pair finding needs.
    void Sync(bool tagForPairs);
    // Reads the collider's shape from its transform, then places it.
    void RefreshShape(uint32_t id);
    void RefreshBody(Proxy& proxy);
    bool ValidQuery(const Vector3& center, float radius);
    bool ValidRay(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& unit);
    bool Passes(const Proxy& proxy, int layerMask, QueryTriggerInteraction triggers) const;
    template <class Fn>
    void ForEachCandidate(const Vector3& min, const Vector3& max, Fn&& fn);
    template <class Fn>
    void ForEachAlongRay(const Vector3& origin, const Vector3& dir, float maxDistance, Fn&& fn);
    void FindPairs();
    void DispatchEvents();
    void Send(Hook hook, Collider& self, GameObject* bodyRoot, Collider& other);
    static void CallHooks(GameObject& target, Hook hook, Collider& other);
    bool Live(const Collider* collider) const;
    uint32_t NextStamp();
    void AddRank(uint32_t id, int32_t order);
    void DropRank(uint32_t id);
    void WarnOnce(const char* what);

    // The controller's sweep: moves capsule (its shape now) by motion with sliding; returns
    // the collision flags and the displacement made, and whether ground lies just below.
    int MoveCapsule(const CharacterController& controller, const physics::WorldShape& capsule,
                    const Vector3& motion, Vector3& displacement, bool& grounded);

    Scene& _scene;
    std::unique_ptr<physics::SpatialGrid> _grid;
    std::vector<Proxy> _proxies;
    std::vector<Hot> _hot;               // by proxy, like _proxies
    std::vector<ShapeValues> _keys;      // by proxy: what the sync reads
    std::vector<uint32_t> _dirtyBodies;  // proxies whose body must be found again
    uint32_t _layerPairs[32];            // bit b of entry a: layers a and b pair
    std::vector<uint32_t> _freeProxies;
    std::vector<uint32_t> _large;  // proxies too big for the grid (endless ground)
    std::vector<Rigidbody*> _bodies;
    std::vector<Transform*> _moved;  // transforms changed since the last sync, each once
    // Per proxy, as of this step's sync, its group for pair finding: layer * 2, plus 1 for a
    // trigger; or kOutTag when it takes part in nothing.
    std::vector<uint8_t> _pairTags;
    int _groupCount[64] = {};        // this step's proxies per group
    std::vector<uint64_t> _pairs;    // overlapping pairs of the last step, sorted
    std::vector<uint64_t> _current;  // scratch for this step's pairs
    std::vector<PairEvent> _events;
    std::vector<Collider*> _colliderScratch;
    std::vector<Collider*> _queryScratch;
    // Registered colliders in creation order. A disabled collider keeps its place (as a hole) so
    // that enabling it again is cheap; holes are squeezed out once they are many.
    std::vector<Ranked> _byRank;
    std::vector<uint32_t> _rankOf;  // proxy -> index in _byRank
    size_t _rankHoles = 0;
    std::vector<uint64_t> _hitBits;     // a sphere query's hits by rank (all zero between queries)
    std::vector<uint32_t> _candidates;  // indices of a cell's entries near a sphere query
    uint32_t _stamp = 0;
    int _liveCount = 0;
    bool _warned = false;
};

}  // namespace eng
