// Cost of one physics step (pairs and trigger events) and of a sphere query on a level-sized field:
// 5,000 static colliders and 200 moving triggers, beside the same scene in Bullet's collision world.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/GroundCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"

#ifdef WC_HAS_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

// One fixed random layout feeds two worlds, the engine's own and, when WC_HAS_BULLET is defined, a
// Bullet one, so both face the same colliders, mover paths and query points. Each world places its
// movers for the current step number, runs its collision pass and adds to an event count. The step
// benchmarks time that pass and the overlap benchmarks time sphere queries after a single step. A
// reporter collects the times by benchmark name, and main prints the ratio for each pair it finds.
constexpr int kStatics = 5000;
constexpr int kMovers = 200;
constexpr float kField = 200;  // metres along x and z
constexpr float kStep = 0.02f;
constexpr float kQueryRadius = 4;
constexpr float kMoverRadius = 1;

// The level: trees (capsules), rocks (boxes at any yaw) and bushes (spheres), and the paths of
// the movers (circles of 3 m at 1.5 rad/s).
struct Layout {
    struct Item {
        int kind;  // 0 sphere, 1 capsule, 2 box
        eng::Vector3 position;
        float yaw;
    };
    std::vector<Item> statics;
    std::vector<eng::Vector3> moverCentres;
    std::vector<float> moverPhase;
    std::vector<eng::Vector3> queries;

    // The fixed seed makes every run build the same field. All values come from one generator, so
    // adding, removing or reordering a draw changes everything generated after it.
    Layout() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> xz(0, kField), unit(0, 1);
        for (int i = 0; i < kStatics; ++i) {
            // Kinds alternate with the index, giving 1667 spheres, 1667 capsules and 1666 boxes.
            const int kind = i % 3;
            // Centre height that makes the Bullet shapes rest on the plane y = 0: the capsule is 2
            // m tall, the sphere and the box 1 m.
            const float y = kind == 1 ? 1.0f : 0.5f;
            statics.push_back({kind, {xz(rng), y, xz(rng)}, unit(rng) * 360});
        }
        for (int i = 0; i < kMovers; ++i) {
            moverCentres.push_back({xz(rng), 1.0f, xz(rng)});
            moverPhase.push_back(unit(rng) * 6.2831853f);
        }
        // 1024 is a power of two, which the benchmarks rely on when they wrap their index with &
        // 1023.
        for (int i = 0; i < 1024; ++i)
            queries.push_back({xz(rng), 1.0f, xz(rng)});
    }
    // The position depends only on the mover and the step number, so no error builds up and both
    // worlds get identical paths. Each step adds 1.5 * 0.02 = 0.03 rad, about 9 cm along the
    // circle, and a lap takes about 209 steps.
    eng::Vector3 MoverAt(int i, int step) const {
        const float a = moverPhase[i] + 1.5f * kStep * static_cast<float>(step);
        return moverCentres[i] + eng::Vector3{std::cos(a), 0, std::sin(a)} * 3.0f;
    }
};

// Built on the first call and shared from then on. The world constructors make that call, so the
// cost falls outside the timed loops.
const Layout& TheLayout() {
    static const Layout layout;
    return layout;
}

// Only the movers carry this, so contacts are counted from the mover's side. The events pointer
// must be set before the first physics step, as the handlers write through it unchecked.
struct EventCounter : eng::Behaviour {
    long* events = nullptr;
    void OnTriggerEnter(eng::Collider&) override { ++*events; }
    void OnTriggerStay(eng::Collider&) override { ++*events; }
    void OnTriggerExit(eng::Collider&) override { ++*events; }
};

// Every EventCounter holds the address of the events member, so the world must stay where it was
// built while its scene is in use.
struct OurWorld {
    eng::Scene scene;
    std::vector<eng::Transform*> movers;
    long events = 0;
    int step = 0;

    OurWorld() {
        const Layout& l = TheLayout();
        scene.CreateGameObject("Ground").AddComponent<eng::GroundCollider>();
        for (const Layout::Item& item : l.statics) {
            eng::GameObject& go = scene.CreateGameObject("Static");
            go.transform().SetPositionAndRotation(item.position, eng::Quaternion::Euler(0, item.yaw, 0));
            if (item.kind == 0) {
                go.AddComponent<eng::SphereCollider>();
            } else if (item.kind == 1) {
                // The same radius as the Bullet capsule; change both together or the two worlds
                // stop being comparable.
                go.AddComponent<eng::CapsuleCollider>().radius = 0.4f;
            } else {
                go.AddComponent<eng::BoxCollider>();
            }
        }
        for (int i = 0; i < kMovers; ++i) {
            eng::GameObject& go = scene.CreateGameObject("Mover");
            go.transform().SetPosition(l.MoverAt(i, 0));
            go.AddComponent<eng::Rigidbody>().isKinematic = true;
            auto& sphere = go.AddComponent<eng::SphereCollider>();
            sphere.radius = kMoverRadius;
            sphere.isTrigger = true;
            go.AddComponent<EventCounter>().events = &events;
            movers.push_back(&go.transform());
        }
    }
    // Moves every mover first, then calls the physics world directly instead of Scene::Step, so
    // the per-frame passes of the scene stay out of the timing. The position updates are part of
    // the measured cost, as they are in the Bullet version.
    void Step() {
        ++step;
        const Layout& l = TheLayout();
        for (int i = 0; i < kMovers; ++i)
            movers[i]->SetPosition(l.MoverAt(i, step));
        scene.physics().Step(kStep);
    }
};

// Times 8192 queries one by one, which is eight passes over the 1024 points, and returns the
// middle value. Unlike a mean, the median is hardly moved by a few samples that the system
// interrupted.
template <class QueryFn>
double MedianMicroseconds(QueryFn&& query) {
    const std::vector<eng::Vector3>& qs = TheLayout().queries;
    std::vector<double> times;
    times.reserve(8192);
    for (int i = 0; i < 8192; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(query(qs[i % qs.size()]));
        const auto t1 = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    // nth_element puts only the middle element in its sorted place, which is all the median needs
    // and cheaper than a full sort.
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

void BM_Ours_Step(benchmark::State& state) {
    eng::Log::SetDefaultOutputEnabled(false);
    OurWorld world;
    // The first step reports every overlap present at the start as new. Twenty untimed steps leave
    // that burst out of both the time and the event count.
    for (int i = 0; i < 20; ++i)
        world.Step();
    const long eventsBefore = world.events;
    long steps = 0;
    for (auto _ : state) {
        world.Step();
        ++steps;
    }
    state.counters["events_per_step"] =
        static_cast<double>(world.events - eventsBefore) / static_cast<double>(steps);
}

void BM_Ours_OverlapSphere(benchmark::State& state) {
    eng::Log::SetDefaultOutputEnabled(false);
    OurWorld world;
    world.Step();
    std::vector<eng::Collider*> found;
    const std::vector<eng::Vector3>& qs = TheLayout().queries;
    size_t i = 0;
    long hits = 0, queries = 0;
    for (auto _ : state) {
        // The same result vector is passed each time, so the storage it has grown can be reused.
        // The mask wraps the index: query 1024 uses point 0 again.
        hits += world.scene.physics().OverlapSphereNonAlloc(qs[i++ & 1023], kQueryRadius, found);
        ++queries;
    }
    state.counters["hits_per_query"] = static_cast<double>(hits) / static_cast<double>(queries);
    // Taken after the timed loop with its own clock readings, so it complements the mean time that
    // the library reports.
    state.counters["median_us"] = MedianMicroseconds([&](const eng::Vector3& c) {
        return world.scene.physics().OverlapSphereNonAlloc(c, kQueryRadius, found);
    });
}

BENCHMARK(BM_Ours_Step)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours_OverlapSphere)->Unit(benchmark::kMicrosecond);

#ifdef WC_HAS_BULLET

// The same scene in Bullet: static objects asleep in a DBVT broadphase, the movers as kinematic
// no-response objects; each step runs the narrow phase and diffs the touching pairs like ours.
struct BulletWorld {
    // The declaration order matters: the world is built from the dispatcher, broadphase and
    // configuration above it, and members are destroyed in reverse, so these outlive it. The
    // shapes are shared by all objects that use them, since Bullet objects only point to their
    // shape.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    btStaticPlaneShape groundShape{btVector3(0, 1, 0), 0};
    btSphereShape sphereShape{0.5f};
    // Bullet's capsule height is the distance between the centres of its two end spheres, so the
    // full height is 1.2 + 2 * 0.4 = 2 m.
    btCapsuleShape capsuleShape{0.4f, 1.2f};
    // Bullet takes half extents, so this is a box with 1 m sides.
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape moverShape{kMoverRadius};
    btSphereShape queryShape{kQueryRadius};
    btCollisionObject queryObject;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btCollisionObject*> movers;
    std::vector<std::pair<const void*, const void*>> pairs, current;
    long events = 0;
    int step = 0;

    BulletWorld() {
        // With this off, Bullet refreshes bounding boxes only for active objects. The sleeping
        // statics are skipped, and each step pays only for the movers.
        world.setForceUpdateAllAabbs(false);
        AddStatic(&groundShape, btVector3(0, 0, 0), 0);
        const Layout& l = TheLayout();
        for (const Layout::Item& item : l.statics) {
            btCollisionShape* shape =
                item.kind == 0 ? static_cast<btCollisionShape*>(&sphereShape)
                               : (item.kind == 1 ? static_cast<btCollisionShape*>(&capsuleShape) : &boxShape);
            AddStatic(shape, btVector3(item.position.x, item.position.y, item.position.z), item.yaw);
        }
        for (int i = 0; i < kMovers; ++i) {
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(&moverShape);
            obj->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Keeps the mover active for good; if it fell asleep, its bounding box would no longer
            // follow the transforms set in Step.
            obj->setActivationState(DISABLE_DEACTIVATION);
            const eng::Vector3 p = l.MoverAt(i, 0);
            obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            world.addCollisionObject(obj.get(), btBroadphaseProxy::DefaultFilter,
                                     btBroadphaseProxy::AllFilter);
            movers.push_back(obj.get());
            objects.push_back(std::move(obj));
        }
        // The query object is never added to the world. It serves only as the probe for
        // contactTest, so it does not show up in the step's pairs.
        queryObject.setCollisionShape(&queryShape);
    }
    // The world keeps raw pointers to the objects, so they are taken out here, before the members
    // that own them are destroyed.
    ~BulletWorld() {
        for (auto& obj : objects)
            world.removeCollisionObject(obj.get());
    }
    void AddStatic(btCollisionShape* shape, const btVector3& at, float yawDegrees) {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(shape);
        obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        btQuaternion q;
        // setEuler takes radians with yaw first, about the y axis, so 90 degrees becomes about
        // 1.571.
        q.setEuler(yawDegrees * 0.01745329f, 0, 0);
        obj->setWorldTransform(btTransform(q, at));
        // The mask is every group except static, so static objects, the ground among them, form no
        // pairs with each other. Only pairs that involve a mover reach the narrow phase.
        world.addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        obj->setActivationState(ISLAND_SLEEPING);
        objects.push_back(std::move(obj));
    }
    // Detects collisions, gathers the pairs that really touch, and compares them with the pairs of
    // the previous step to count events. The pairs vector carries the state between calls and must
    // stay sorted.
    void Step() {
        ++step;
        const Layout& l = TheLayout();
        for (int i = 0; i < kMovers; ++i) {
            const eng::Vector3 p = l.MoverAt(i, step);
            movers[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
        world.performDiscreteCollisionDetection();
        current.clear();
        for (int m = 0, n = dispatcher.getNumManifolds(); m < n; ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            bool touching = false;
            // A manifold can exist, and even hold points, while the shapes are still slightly
            // apart. Only a point with zero or negative distance counts as touching, and the loop
            // stops at the first one.
            for (int c = 0; c < manifold->getNumContacts() && !touching; ++c)
                touching = manifold->getContactPoint(c).getDistance() <= 0;
            if (!touching) continue;
            const void* a = manifold->getBody0();
            const void* b = manifold->getBody1();
            // Puts the lower address first, so the same two objects give the same pair in every
            // step whichever way round Bullet lists them.
            if (b < a) std::swap(a, b);
            current.emplace_back(a, b);
        }
        // The merge below walks both lists in step and needs them in the same order. The older
        // list was sorted here one step earlier.
        std::sort(current.begin(), current.end());
        // Enter + stay + exit, counted the way our world sends them (both sides hear each).
        size_t i = 0, j = 0;
        // A pair only in the old list is an exit, one only in the new list an enter, and one in
        // both a stay. With old pairs A, B and new pairs B, C, the loop runs three times: A exits,
        // B stays, C enters.
        while (i < pairs.size() || j < current.size()) {
            if (j == current.size() || (i < pairs.size() && pairs[i] < current[j]))
                ++i;
            else if (i == pairs.size() || current[j] < pairs[i])
                ++j;
            else
                ++i, ++j;
            ++events;
        }
        // The new list becomes the old one for the next step without copying, and both vectors
        // keep their storage.
        pairs.swap(current);
    }
    struct Collect : btCollisionWorld::ContactResultCallback {
        std::vector<const btCollisionObject*>* out;
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            const btCollisionObject* other = b->getCollisionObject();
            if (other == nullptr || other == a->getCollisionObject()) other = a->getCollisionObject();
            // Drops only immediate repeats, as one object may report several contact points in a
            // row; Overlap removes the others.
            if (out->empty() || out->back() != other) out->push_back(other);
            return 0;
        }
    };
    // Returns the number of distinct objects collected. If the callback stored box, sphere, box,
    // sorting brings the two boxes together and unique leaves two entries, so an object with many
    // contact points counts once.
    int Overlap(const eng::Vector3& c, std::vector<const btCollisionObject*>& out) {
        out.clear();
        queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
        Collect collect;
        collect.out = &out;
        world.contactTest(&queryObject, collect);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return static_cast<int>(out.size());
    }
};

// Uses the same twenty warm-up steps as the engine's benchmark, so both time the movers over the
// same stretch of their paths from step 21 on.
void BM_Bullet_Step(benchmark::State& state) {
    BulletWorld world;
    for (int i = 0; i < 20; ++i)
        world.Step();
    const long eventsBefore = world.events;
    long steps = 0;
    for (auto _ : state) {
        world.Step();
        ++steps;
    }
    state.counters["events_per_step"] =
        static_cast<double>(world.events - eventsBefore) / static_cast<double>(steps);
}

// Goes through the same query points in the same order as the engine's version, also after one
// step, so hits_per_query can be compared between the two.
void BM_Bullet_OverlapSphere(benchmark::State& state) {
    BulletWorld world;
    world.Step();
    std::vector<const btCollisionObject*> found;
    const std::vector<eng::Vector3>& qs = TheLayout().queries;
    size_t i = 0;
    long hits = 0, queries = 0;
    for (auto _ : state) {
        hits += world.Overlap(qs[i++ & 1023], found);
        ++queries;
    }
    state.counters["hits_per_query"] = static_cast<double>(hits) / static_cast<double>(queries);
    state.counters["median_us"] =
        MedianMicroseconds([&](const eng::Vector3& c) { return world.Overlap(c, found); });
}

BENCHMARK(BM_Bullet_Step)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bullet_OverlapSphere)->Unit(benchmark::kMicrosecond);

#endif

// Prints the console table, then how many times slower Bullet is than ours on each case.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Called as results come in, so the times are collected across calls. A later run with the
    // same name replaces the earlier one.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

}  // namespace

// Written out instead of BENCHMARK_MAIN because the reporter has to be passed in and read again
// after the runs.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The suffix joins the two names, so a new case needs the same ending on both sides and an
    // entry here. If Bullet is not built in or a filter left one side out, the lookup fails and no
    // ratio is printed. Both sides report in microseconds, so 50 for ours and 100 for Bullet
    // prints 2.00.
    for (const char* name : {"Step", "OverlapSphere"}) {
        const auto ours = reporter.times.find(std::string("BM_Ours_") + name);
        const auto bullet = reporter.times.find(std::string("BM_Bullet_") + name);
        if (ours != reporter.times.end() && bullet != reporter.times.end() && ours->second > 0)
            std::printf("%s: Bullet / ours = %.2f (above 1: ours is faster)\n", name,
                        bullet->second / ours->second);
    }
    benchmark::Shutdown();
    return 0;
}
