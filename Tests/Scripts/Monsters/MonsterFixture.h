#pragma once
// Small monster scenes: a player, pools for the zone's monsters and the loot, optional progression,
// and one zone built from the level's own templates. The wall clock moves with game time in Run().
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Level/monsters/MonsterPrefabs.h"
#include "Scripts/monsters/Monster.h"
#include "Scripts/monsters/ZoneManager.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/world/ObjectPoolManager.h"
#include "Scripts/world/Wood.h"
#include "Tests/Support/TestScene.h"

namespace monsters_test {

// A level template with a few fields changed.
inline eng::Prefab Tweaked(const eng::Prefab& base, std::function<void(game::Monster&)> tweak) {
    eng::Prefab p = base;
    auto recipe = base.recipe;
    p.recipe = [recipe, tweak](eng::GameObject& root) {
        recipe(root);
        if (auto* m = root.GetComponent<game::Monster>()) tweak(*m);
    };
    return p;
}

struct SceneParts {
    bool player = true;
    bool pools = true;
    bool progression = true;
    eng::Vector3 playerAt{30.0f, 0.0f, 0.0f};  // far from everything unless a test says otherwise
};

class MonsterScene {
public:
    explicit MonsterScene(test::TestWorld& w) : world(w) {}

    test::TestWorld& world;
    std::unique_ptr<eng::Scene> scene;
    game::PlayerController* player = nullptr;
    game::GameManager* progression = nullptr;
    game::ObjectPoolManager* pools = nullptr;
    std::vector<game::ZoneManager*> zones;

    // extra runs inside the scene build, after the player, pools and progression.
    void Build(const SceneParts& parts, const std::function<void(eng::Scene&)>& extra = {}) {
        scene = world.NewScene();
        scene->Load([&](eng::Scene& s) {
            if (parts.progression)
                progression = &s.CreateGameObject("GameManager").AddComponent<game::GameManager>();
            if (parts.pools) pools = &s.CreateGameObject("Pools").AddComponent<game::ObjectPoolManager>();
            if (parts.player) {
                eng::GameObject& p = s.CreateGameObject("Player");
                p.tag = "Player";
                p.transform().SetPosition(parts.playerAt);
                player = &p.AddComponent<game::PlayerController>();
                player->invincibleTimeAfterHit = 0.0f;
            }
            if (extra) extra(s);
        });
    }

    // A zone of the level's templates (or `normal` / `boss` when given) with its pools.
    game::ZoneManager& AddZone(eng::Scene& s, const game::MonsterZoneSetup& setup,
                               const eng::Prefab* normal = nullptr, const eng::Prefab* boss = nullptr) {
        if (pools) game::AddMonsterPools(*pools, setup.zone, 4, 1);
        game::ZoneManager& z = game::PlaceMonsterZone(s, setup);
        if (normal) z.monsterPrefab = normal;
        if (boss) z.bossPrefab = boss;
        zones.push_back(&z);
        return z;
    }

    // Steps frames, moving the wall clock with game time.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / world.dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world.clock->Advance(world.dt);
            scene->Step(world.dt);
        }
    }

    std::vector<game::Monster*> LiveMonsters() const {
        std::vector<game::Monster*> out;
        for (auto* m : scene->FindObjectsOfType<game::Monster>())
            if (!m->isDead) out.push_back(m);
        return out;
    }

    // Active loot pieces of a resource, and their summed value.
    int Pieces(game::ResourceType type, int* value = nullptr) const {
        int n = 0, sum = 0;
        for (auto* w : scene->FindObjectsOfType<game::Wood>()) {
            if (w->pieceType != type) continue;
            ++n;
            sum += w->amountPerPiece;
        }
        if (value) *value = sum;
        return n;
    }
};

inline float GroundDistance(const eng::Vector3& a, const eng::Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace monsters_test
