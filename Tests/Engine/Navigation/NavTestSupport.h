#pragma once
// Small navigation scenes: a square of ground, walls of boxes, agents and obstacles, stepped at
// 30 frames per second.
#include <cmath>
#include <memory>
#include <string>

#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/GroundCollider.h"
#include "Tests/Support/TestScene.h"

namespace nav_test {

inline bool Finite(const eng::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline float Flat(const eng::Vector3& a, const eng::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

struct NavScene {
    test::TestWorld world;
    std::unique_ptr<eng::Scene> scene = world.NewScene();

    // size by size metres of ground centred on the origin.
    explicit NavScene(float size = 30) {
        auto& ground = scene->CreateGameObject("Ground").AddComponent<eng::GroundCollider>();
        ground.size = {size, size};
    }
    // The same over a scene built with options.
    explicit NavScene(const eng::SceneOptions& options, float size = 30)
        : scene(std::make_unique<eng::Scene>(options)) {
        auto& ground = scene->CreateGameObject("Ground").AddComponent<eng::GroundCollider>();
        ground.size = {size, size};
    }
    eng::NavigationWorld& nav() { return scene->navigation(); }

    // A solid box standing on the ground: centre (x, z), size along x and z, 2 m high.
    eng::BoxCollider& Wall(float x, float z, float sizeX, float sizeZ, const std::string& name = "Wall") {
        eng::GameObject& go = scene->CreateGameObject(name);
        go.transform().SetPosition({x, 0, z});
        auto& box = go.AddComponent<eng::BoxCollider>();
        box.size = {sizeX, 2, sizeZ};
        box.center = {0, 1, 0};
        return box;
    }
    eng::NavMeshAgent& Agent(eng::Vector3 at, const std::string& name = "Agent") {
        eng::GameObject& go = scene->CreateGameObject(name);
        go.transform().SetPosition(at);
        return go.AddComponent<eng::NavMeshAgent>();
    }
    // A carving box obstacle 2 m high standing at (x, z).
    eng::NavMeshObstacle& Block(float x, float z, float sizeX, float sizeZ, bool carving = true) {
        eng::GameObject& go = scene->CreateGameObject("Block");
        go.transform().SetPosition({x, 0, z});
        auto& o = go.AddComponent<eng::NavMeshObstacle>();
        o.shape = eng::NavMeshObstacleShape::Box;
        o.size = {sizeX, 2, sizeZ};
        o.center = {0, 1, 0};
        o.carving = carving;
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene->Step(world.dt);
    }
    // Steps until the agent has no path (or the time runs out); the seconds it took, or -1.
    float WalkUntilArrived(eng::NavMeshAgent& agent, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / world.dt); ++i) {
            scene->Step(world.dt);
            if (!agent.hasPath() && !agent.pathPending()) return static_cast<float>(i + 1) * world.dt;
        }
        return -1;
    }
    // Length along the ground of the path between two points, or -1 when it does not reach.
    float PathLength(eng::Vector3 from, eng::Vector3 to) {
        std::vector<eng::Vector3> corners;
        if (nav().CalculatePath(from, to, corners) != eng::NavMeshPathStatus::Complete) return -1;
        float length = 0;
        for (size_t i = 1; i < corners.size(); ++i)
            length += Flat(corners[i - 1], corners[i]);
        return length;
    }
};

}  // namespace nav_test
