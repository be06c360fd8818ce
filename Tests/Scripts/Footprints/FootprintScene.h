#pragma once
// A snowfield for the footprint tests: endless ground on the level's ground layer, the level's
// footprint look, and small templates whose decals do not turn at random (to check placement).
#include <memory>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/GroundCollider.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Level/LevelLayers.h"
#include "Level/footprints/FootprintAssets.h"
#include "Scripts/world/FootprintSpawner.h"
#include "Scripts/world/FootprintStamp.h"
#include "Scripts/world/SmokeFx.h"
#include "Tests/Support/TestScene.h"

namespace fp_test {

struct FootprintScene {
    test::TestWorld world;
    std::unique_ptr<eng::Scene> scene = world.NewScene();
    game::FootprintAssets assets;
    eng::GameObject& ground = MakeGround(*scene);

    // A decal that keeps the ground-fitted turn exactly.
    eng::Prefab straightStamp{"StraightPrint", [this](eng::GameObject& root) {
                                  root.AddComponent<eng::MeshFilter>().SetSharedMesh(assets.printMesh);
                                  root.AddComponent<eng::MeshRenderer>().SetSharedMaterial(assets.footLeft);
                                  root.AddComponent<game::FootprintStamp>().randomYawMax = 0.0f;
                              }};
    // A puff without particles: it lasts fallbackLifetime.
    eng::Prefab plainPuff{"PlainPuff", [](eng::GameObject& root) { root.AddComponent<game::SmokeFx>(); }};

    static eng::GameObject& MakeGround(eng::Scene& s) {
        eng::GameObject& g = s.CreateGameObject("Snow");
        g.layer = game::LevelLayers::Ground;
        g.AddComponent<eng::GroundCollider>();
        return g;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene->Step(world.dt);
    }
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / world.dt + 0.5f)); }

    // A spawner on a bare object at pos facing +z, set up by the caller before it wakes.
    template <class Setup>
    game::FootprintSpawner& Spawner(eng::Vector3 pos, Setup&& setup) {
        eng::GameObject& go = scene->CreateGameObject("Walker");
        go.SetActive(false);
        go.transform().SetPosition(pos);
        auto& spawner = go.AddComponent<game::FootprintSpawner>();
        spawner.groundMask = assets.groundMask;
        setup(spawner);
        go.SetActive(true);
        return spawner;
    }

    // Decals in use, in creation order.
    std::vector<game::FootprintStamp*> Shown() const {
        return scene->FindObjectsOfType<game::FootprintStamp>();
    }
    std::vector<game::SmokeFx*> Puffs() const { return scene->FindObjectsOfType<game::SmokeFx>(); }
};

inline float Alpha(const game::FootprintStamp& s, const char* property = "_Color") {
    eng::MaterialPropertyBlock block;
    s.GetComponent<eng::MeshRenderer>()->GetPropertyBlock(block);
    return block.GetColor(property).a;
}

}  // namespace fp_test
