#pragma once
// A small world for tests of trees, resource pieces and the backpack: the level's world templates,
// a pool with a ring for every drop tag, a backpack (out of reach at first) and a few trees, over a
// memory store that a second scene can load from.
#include <memory>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Level/world/WorldPrefabs.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/world/ObjectPoolManager.h"
#include "Scripts/world/Tree.h"
#include "Scripts/world/Wood.h"
#include "Tests/Support/TestScene.h"

namespace test {

struct GameResourceScene {
    struct Options {
        int poolSize = 8;   // copies per tag; 0 = no pool manager at all
        int poolBound = 0;  // most copies per tag (0: the pool's own default)
        int trees = 3;
        bool backpack = true;
        eng::Vector3 backpackAt{100.0f, 0.0f, 0.0f};
    };

    game::WorldPrefabs prefabs;  // declared first: the scene's copies use its meshes
    TestWorld world;
    std::unique_ptr<eng::Scene> scene;
    game::ObjectPoolManager* pool = nullptr;
    game::Backpack* backpack = nullptr;
    std::vector<game::Tree*> trees;

    GameResourceScene() : GameResourceScene(Options{}) {}
    explicit GameResourceScene(Options options) { Build(options); }

    // Rebuilds the scene over the same store (a restart).
    void Build(Options options) {
        scene.reset();
        pool = nullptr;
        backpack = nullptr;
        trees.clear();
        scene = world.NewScene();
        game::Wood::FollowCampfireNotifications();
        scene->Load([&](eng::Scene& s) {
            if (options.poolSize > 0) {
                pool = &s.CreateGameObject("Pools").AddComponent<game::ObjectPoolManager>();
                pool->pools = prefabs.MakePools(options.poolSize);
                for (auto& ring : pool->pools)
                    ring.maxSize = options.poolBound;
            }
            if (options.backpack) {
                auto& go = s.CreateGameObject("Backpack");
                go.transform().SetPosition(options.backpackAt);
                backpack = &go.AddComponent<game::Backpack>();
            }
            for (int i = 0; i < options.trees; ++i) {
                const eng::Vector3 at(-20.0f + 20.0f * static_cast<float>(i), 0.0f, 0.0f);
                eng::GameObject* tree = s.Instantiate(&prefabs.tree, at, eng::Quaternion::identity());
                trees.push_back(tree->GetComponent<game::Tree>());
            }
        });
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene->Step(world.dt);
    }
    // Frames until `seconds` of game time have passed.
    void RunFor(float seconds) { scene->RunFor(seconds, world.dt); }

    std::vector<game::Wood*> ActivePieces() const { return scene->FindObjectsOfType<game::Wood>(); }
    int ActiveCount(const char* name) const {
        int n = 0;
        for (const auto& go : scene->objects())
            if (go && go->name == name && go->activeInHierarchy()) ++n;
        return n;
    }
};

}  // namespace test
