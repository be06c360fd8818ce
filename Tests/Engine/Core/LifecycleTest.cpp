// Activation, lifecycle order, destruction and references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/App/Application.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"

namespace {

// Records lifecycle hooks as text and compares the record with the expected order. Probe
// behaviours append "id:Hook" entries to a shared Journal while the tests create, activate,
// reparent and destroy objects; a scene step then lets Start, Update and pending destruction
// happen. Exact lists are compared where order matters, and Count is used where only the number of
// calls does. The later tests cover lookups by tag, path, class and interface.
struct Journal {
    std::vector<std::string> events;
    int Count(const std::string& e) const {
        int n = 0;
        for (const auto& x : events)
            n += x == e;
        return n;
    }
};

// The journal is borrowed, not owned. Tests declare it before the scene, so it is destroyed after
// the scene and a hook run during teardown still has somewhere to write. Update only counts, which
// keeps the event lists independent of how many frames were run.
class Probe : public eng::Behaviour {
public:
    explicit Probe(Journal* j, std::string tag = "p") : journal(j), id(std::move(tag)) {}
    Journal* journal;
    std::string id;
    int updates = 0;
    void Awake() override { journal->events.push_back(id + ":Awake"); }
    void OnEnable() override { journal->events.push_back(id + ":OnEnable"); }
    void Start() override { journal->events.push_back(id + ":Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { journal->events.push_back(id + ":OnDisable"); }
    void OnDestroy() override { journal->events.push_back(id + ":OnDestroy"); }
    void OnTransformParentChanged() override { journal->events.push_back(id + ":Parent"); }
};

class Singleton : public eng::Behaviour {
public:
    // One pointer serves the whole process, not one scene, so a value left behind would be seen by
    // the next scene.
    static Singleton* Instance;
    void Awake() override {
        // A second instance asks for its own object to be destroyed and leaves Instance pointing
        // at the first.
        if (Instance != nullptr && Instance != this) {
            scene().Destroy(gameObject());
            return;
        }
        Instance = this;
    }
    void OnDestroy() override {
        // The check matters for a rejected duplicate: its OnDestroy runs while the first instance
        // is still registered and must not clear it.
        if (Instance == this) Instance = nullptr;
    }
};
Singleton* Singleton::Instance = nullptr;
// Registers a second way to clear the pointer, one that does not depend on OnDestroy being called.
eng::StaticReset::Entry resetSingleton{[] { Singleton::Instance = nullptr; }};

TEST(Lifecycle, AddComponentOnActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
    Journal j;
    eng::Scene scene;
    auto& go = scene.CreateGameObject("a");
    auto& probe = go.AddComponent<Probe>(&j);
    EXPECT_EQ(j.events, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    scene.Step(1 / 30.f);
    EXPECT_EQ(j.events.back(), "p:Start");
    EXPECT_EQ(probe.updates, 1);
}

TEST(Lifecycle, InactiveObjectWakesAtFirstActivationOnly) {
    Journal j;
    eng::Scene scene;
    auto& go = scene.CreateGameObject("a");
    // Deactivated before the probe is added; on an active object AddComponent would call Awake at
    // once.
    go.SetActive(false);
    auto& probe = go.AddComponent<Probe>(&j);
    scene.RunFor(0.5f);
    EXPECT_TRUE(j.events.empty());
    EXPECT_EQ(probe.updates, 0);
    go.SetActive(true);
    EXPECT_EQ(j.events, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(j.Count("p:Awake"), 1);
    // One OnEnable comes from the first activation and one from the return after the deactivation;
    // Awake belongs to the first only.
    EXPECT_EQ(j.Count("p:OnEnable"), 2);
    EXPECT_EQ(j.Count("p:OnDisable"), 1);
}

TEST(Lifecycle, ChildOfInactiveParentFollowsTheParent) {
    Journal j;
    eng::Scene scene;
    auto& parent = scene.CreateGameObject("parent");
    auto& child = scene.CreateGameObject("child", &parent.transform());
    child.AddComponent<Probe>(&j, "c");
    parent.SetActive(false);
    // The child's own flag stays true while its parent is off; only the combined state turns
    // false. That is why switching the parent back on is enough to wake it.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(j.Count("c:OnDisable"), 1);
    parent.SetActive(true);
    // The first of the two came when the probe was added under an active parent.
    EXPECT_EQ(j.Count("c:OnEnable"), 2);
}

TEST(Lifecycle, ActivePrefabDeactivatedAtOnceRunsEachHookOnce) {
    Journal j;
    eng::Scene scene;
    eng::Prefab prefab("thing", [&j](eng::GameObject& root) {
        root.AddComponent<Probe>(&j);
        // Nothing may wake while the recipe runs.
        EXPECT_TRUE(j.events.empty());
    });
    eng::GameObject* copy = scene.Instantiate(&prefab, {1, 2, 3}, eng::Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), eng::Vector3(1, 2, 3));
    // Instantiate has already run Awake and OnEnable. Switching the copy off before any step means
    // Start is not reached, so it is absent from the list below.
    copy->SetActive(false);
    scene.Step(1 / 30.f);
    EXPECT_EQ(j.events, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:OnDisable"}));
    EXPECT_EQ(scene.Instantiate(nullptr, {}, {}), nullptr);
}

TEST(Lifecycle, InactivePrefabStaysAsleep) {
    Journal j;
    eng::Scene scene;
    eng::Prefab prefab("thing", [&j](eng::GameObject& root) { root.AddComponent<Probe>(&j); });
    // The flag is on the prefab, so the copy is born inactive and Awake waits for SetActive(true).
    prefab.active = false;
    eng::GameObject* copy = scene.Instantiate(&prefab, nullptr);
    scene.Step(1 / 30.f);
    EXPECT_TRUE(j.events.empty());
    copy->SetActive(true);
    EXPECT_EQ(j.Count("p:Awake"), 1);
}

TEST(Lifecycle, LoadBuildsEverythingThenWakesThenStarts) {
    Journal j;
    eng::Scene scene;
    bool hookRan = false;
    scene.Load([&](eng::Scene& s) {
        auto& a = s.CreateGameObject("a");
        a.AddComponent<Probe>(&j, "a");
        auto& b = s.CreateGameObject("b");
        b.AddComponent<Probe>(&j, "b");
        s.app().OnAfterFirstSceneLoad([&] {
            hookRan = true;
            j.events.push_back("hook");
        });
        EXPECT_TRUE(j.events.empty());
    });
    EXPECT_TRUE(hookRan);
    // Each object gets Awake and OnEnable as a pair, in creation order, then the hook runs, then
    // both Starts. No Step is called here, so the Starts come from Load itself.
    EXPECT_EQ(j.events, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "hook",
                                                  "a:Start", "b:Start"}));
}

TEST(Lifecycle, DestroyTakesEffectAtFrameEndAndRefsTestFalse) {
    Journal j;
    eng::Scene scene;
    auto& go = scene.CreateGameObject("a");
    auto& child = scene.CreateGameObject("child", &go.transform());
    auto& probe = child.AddComponent<Probe>(&j);
    eng::Ref<eng::GameObject> ref(go);
    eng::Ref<Probe> probeRef(probe);
    scene.Step(1 / 30.f);
    // The probe sits on the child, so its hooks and its reference show that destroying a parent
    // takes the children along.
    scene.Destroy(go);
    EXPECT_TRUE(ref);
    scene.Step(1 / 30.f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.get(), nullptr);
    EXPECT_EQ(j.Count("p:OnDisable"), 1);
    EXPECT_EQ(j.Count("p:OnDestroy"), 1);
    // A new object reusing the slot does not revive the old reference.
    scene.CreateGameObject("b");
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, DelayedDestroyWaitsItsTime) {
    eng::Scene scene;
    auto& go = scene.CreateGameObject("a");
    eng::Ref<eng::GameObject> ref(go);
    scene.Destroy(go, 1.0f);
    // At 0.9 s the 1.0 s delay is still running; the next 0.2 s carries the clock to 1.1 s. The
    // margin of 0.1 s on either side leaves room for the length of a frame.
    scene.RunFor(0.9f);
    EXPECT_TRUE(ref);
    scene.RunFor(0.2f);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, SingletonInstanceClearedOnDestroyAndBetweenScenes) {
    {
        eng::Scene scene;
        auto& a = scene.CreateGameObject("a");
        auto& s = a.AddComponent<Singleton>();
        EXPECT_EQ(Singleton::Instance, &s);
        auto& b = scene.CreateGameObject("b");
        b.AddComponent<Singleton>();
        // This step carries out the duplicate's destruction, so the check after it covers the
        // duplicate's OnDestroy.
        scene.Step(1 / 30.f);
        EXPECT_EQ(Singleton::Instance, &s);
        scene.Destroy(a);
        scene.Step(1 / 30.f);
        EXPECT_EQ(Singleton::Instance, nullptr);
        // Left alive on purpose: the check after the block shows that the pointer is cleared when
        // the scene itself goes away.
        scene.CreateGameObject("c").AddComponent<Singleton>();
        EXPECT_NE(Singleton::Instance, nullptr);
    }
    EXPECT_EQ(Singleton::Instance, nullptr);
}

TEST(Lifecycle, DisabledBehaviourGetsNoUpdateAndReenableRunsOnEnable) {
    Journal j;
    eng::Scene scene;
    auto& probe = scene.CreateGameObject("a").AddComponent<Probe>(&j);
    scene.Step(1 / 30.f);
    probe.SetEnabled(false);
    scene.RunFor(0.5f);
    // The single update is from the step before disabling; half a second of frames added none.
    // Enabling again resumes updates but does not repeat Start.
    EXPECT_EQ(probe.updates, 1);
    probe.SetEnabled(true);
    scene.Step(1 / 30.f);
    EXPECT_EQ(probe.updates, 2);
    EXPECT_EQ(j.Count("p:Start"), 1);
}

TEST(Lifecycle, ReparentingNotifiesDescendantsAndUpdatesActivation) {
    Journal j;
    eng::Scene scene;
    auto& inactive = scene.CreateGameObject("inactive");
    inactive.SetActive(false);
    auto& mover = scene.CreateGameObject("mover");
    auto& child = scene.CreateGameObject("child", &mover.transform());
    mover.AddComponent<Probe>(&j, "m");
    child.AddComponent<Probe>(&j, "c");
    mover.transform().SetParent(&inactive.transform());
    EXPECT_EQ(j.Count("m:Parent"), 1);
    // The child is told as well, although its direct parent is still the mover; a change anywhere
    // above counts.
    EXPECT_EQ(j.Count("c:Parent"), 1);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(j.Count("c:OnDisable"), 1);
}

TEST(Lookups, FindByTagAndTypeInCreationOrder) {
    Journal j;
    eng::Scene scene;
    auto& a = scene.CreateGameObject("a");
    a.tag = "Player";
    auto& b = scene.CreateGameObject("b");
    b.AddComponent<Probe>(&j, "b");
    auto& c = scene.CreateGameObject("c");
    c.AddComponent<Probe>(&j, "c");
    c.SetActive(false);
    EXPECT_EQ(scene.FindWithTag("Player"), &a);
    EXPECT_EQ(scene.FindWithTag("Tree"), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Probe>()->id, "b");
    // Object c is inactive and left out by default; passing true includes it.
    EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(scene.FindObjectsOfType<Probe>(true).size(), 2u);
    EXPECT_EQ(a.transform().Find("x"), nullptr);
    // Builds a path two levels deep, k under a and g under k, which Find follows by the slash.
    auto& grandchild = scene.CreateGameObject("g", &scene.CreateGameObject("k", &a.transform()).transform());
    EXPECT_EQ(a.transform().Find("k/g"), &grandchild.transform());
}

// Lookups by class answer for the class itself, for classes derived from it and for interfaces beside
// the component base, the same on every asking (the answers are kept per class after the first).
struct Hittable {
    virtual ~Hittable() = default;
    virtual int Value() const = 0;
};
class BaseThing : public eng::Behaviour {};
// The interface is a second base, unrelated to Behaviour, and need not share the component's
// address. A lookup by Hittable must therefore convert the pointer properly, which calling Value()
// through the result puts to use.
class DerivedThing : public BaseThing, public Hittable {
public:
    int Value() const override { return 7; }
};
class OtherThing : public eng::Behaviour {};

TEST(Lookups, ByClassDerivedAndInterfaceOnEveryAsking) {
    eng::Scene scene;
    auto& plain = scene.CreateGameObject("plain");
    BaseThing& base = plain.AddComponent<BaseThing>();
    auto& rich = scene.CreateGameObject("rich");
    OtherThing& other = rich.AddComponent<OtherThing>();
    DerivedThing& derived = rich.AddComponent<DerivedThing>();
    // Misses are asked for again too, so a kept answer of "none" has to stay a null result.
    for (int asking = 0; asking < 3; ++asking) {
        EXPECT_EQ(plain.GetComponent<BaseThing>(), &base);
        EXPECT_EQ(plain.GetComponent<DerivedThing>(), nullptr);
        EXPECT_EQ(plain.GetComponent<Hittable>(), nullptr);
        // OtherThing was added first but is not a BaseThing, so the search passes over it. Asked
        // for plain Behaviour, both match and the one added first is returned.
        EXPECT_EQ(rich.GetComponent<BaseThing>(), &derived);
        EXPECT_EQ(rich.GetComponent<OtherThing>(), &other);
        ASSERT_NE(rich.GetComponent<Hittable>(), nullptr);
        EXPECT_EQ(rich.GetComponent<Hittable>()->Value(), 7);
        EXPECT_EQ(rich.GetComponent<eng::Behaviour>(), &other);
        EXPECT_EQ(rich.GetComponents<BaseThing>().size(), 1u);
        EXPECT_EQ(scene.FindObjectsOfType<BaseThing>().size(), 2u);
        EXPECT_EQ(static_cast<const eng::GameObject&>(plain).GetComponent<eng::Transform>(),
                  &plain.transform());
    }
}

}  // namespace
