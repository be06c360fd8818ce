#pragma once
// Small helpers for the physics tests: objects with one collider, and a behaviour that writes
// down every trigger event and physics step it hears.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Tests/Support/TestScene.h"

namespace physics_test {

struct EventLog : eng::Behaviour {
    std::vector<std::string> events;           // "Enter:Other", "Stay:Other", "Exit:Other"
    std::vector<std::string>* copy = nullptr;  // also written here (outlives a destroyed object)
    int fixedSteps = 0;

    void FixedUpdate() override { ++fixedSteps; }
    void OnTriggerEnter(eng::Collider& other) override { Note("Enter:" + other.gameObject().name); }
    void OnTriggerStay(eng::Collider& other) override { Note("Stay:" + other.gameObject().name); }
    void OnTriggerExit(eng::Collider& other) override { Note("Exit:" + other.gameObject().name); }
    void Note(const std::string& e) {
        events.push_back(e);
        if (copy != nullptr) copy->push_back(e);
    }

    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events)
            n += e == event ? 1 : 0;
        return n;
    }
};

// A scene at 30 frames per second over the test world.
struct PhysicsScene {
    test::TestWorld world;
    std::unique_ptr<eng::Scene> scene = world.NewScene();

    template <class C>
    C& Add(const std::string& name, eng::Vector3 position, int layer = 0, eng::Transform* parent = nullptr) {
        eng::GameObject& go = scene->CreateGameObject(name, parent);
        go.layer = layer;
        go.transform().SetPosition(position);
        return go.AddComponent<C>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene->Step(world.dt);
    }
};

}  // namespace physics_test
