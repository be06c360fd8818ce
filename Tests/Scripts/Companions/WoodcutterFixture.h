#pragma once
// A small camp for woodcutter tests: endless ground, the world's pools and trees, the banked
// inventory, a HUD label for delivered wood, a campfire centre with a small collider, and
// woodcutters built as a companion template would build them (capsule mover, animator with the
// swing events, a back anchor, a weapon holder with the axe and a spare model).
#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Physics/CharacterController.h"
#include "Engine/Physics/GroundCollider.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/UI/Text.h"
#include "Level/LevelLayers.h"
#include "Level/world/WorldPrefabs.h"
#include "Scripts/companions/CompanionAnimators.h"
#include "Scripts/companions/WoodcutterCompanion.h"
#include "Scripts/interface/UIManager.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/world/ObjectPoolManager.h"
#include "Scripts/world/Tree.h"
#include "Scripts/world/Wood.h"
#include "Tests/Support/TestScene.h"

namespace woodcutter_test {

using game::WoodcutterCompanion;
using State = game::WoodcutterCompanion::State;

struct CampOptions {
    bool pools = true;
    bool inventory = true;
    bool hud = true;
    eng::Vector3 campAt{0.0f, 0.0f, 0.0f};
    float groundSize = 0.0f;  // metres along x and z; 0 = endless (a navigation bake needs a size)
    std::vector<eng::Vector3> trees = {};
};

inline float GroundDistance(const eng::Vector3& a, const eng::Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

struct Camp {
    std::unique_ptr<game::WorldPrefabs> prefabs = std::make_unique<game::WorldPrefabs>();
    test::TestWorld world;
    std::unique_ptr<eng::Scene> scene;
    game::PlayerInventory* inventory = nullptr;
    eng::Text* woodLabel = nullptr;
    eng::Transform* campCenter = nullptr;
    std::vector<game::Tree*> trees;

    explicit Camp(const CampOptions& options = {}) {
        world.dt = 0.05f;  // exact in binary: timed steps land on whole frames
        scene = world.NewScene();
        scene->Load([&](eng::Scene& s) {
            s.CreateGameObject("Ground").AddComponent<eng::GroundCollider>().size = {options.groundSize,
                                                                                     options.groundSize};
            if (options.pools)
                s.CreateGameObject("Pools").AddComponent<game::ObjectPoolManager>().pools =
                    prefabs->MakePools(8);
            if (options.inventory)
                inventory = &s.CreateGameObject("Inventory").AddComponent<game::PlayerInventory>();
            if (options.hud) {
                eng::GameObject& hud = s.CreateGameObject("HUD");
                auto& ui = hud.AddComponent<game::UIManager>();
                woodLabel = &s.CreateGameObject("WoodDelivered", &hud.transform()).AddComponent<eng::Text>();
                ui.woodCountText = woodLabel;
            }
            eng::GameObject& camp = s.CreateGameObject("CampfireCenter");
            camp.transform().SetPosition(options.campAt);
            auto& fire = camp.AddComponent<eng::SphereCollider>();
            fire.radius = 0.5f;
            fire.isTrigger = true;
            campCenter = &camp.transform();
            for (const eng::Vector3& at : options.trees)
                trees.push_back(s.Instantiate(&prefabs->tree, at, eng::Quaternion::identity())
                                    ->GetComponent<game::Tree>());
        });
    }

    // A woodcutter as its template would make it, sent to this camp.
    WoodcutterCompanion& AddWoodcutter(const eng::Vector3& at) {
        eng::GameObject& go = scene->CreateGameObject("Woodcutter");
        go.layer = game::LevelLayers::Companion;
        go.transform().SetPosition(at);
        auto& cc = go.AddComponent<eng::CharacterController>();
        cc.radius = 0.35f;
        cc.height = 1.6f;
        cc.center = {0.0f, 0.8f, 0.0f};
        go.AddComponent<eng::Animator>(game::DefaultWoodcutterAnimator());
        eng::GameObject& anchor = scene->CreateGameObject("BackAnchor", &go.transform());
        anchor.transform().SetLocalPosition({0.0f, 1.1f, -0.35f});
        eng::GameObject& holder = scene->CreateGameObject("WeaponHolder", &go.transform());
        scene->CreateGameObject("GatheringAxe", &holder.transform());
        scene->CreateGameObject("Torch", &holder.transform());
        auto& w = go.AddComponent<WoodcutterCompanion>();
        w.backStackAnchor = &anchor.transform();
        w.weaponHolder = &holder.transform();
        w.companionLayer = static_cast<int>(game::LevelLayers::Mask(game::LevelLayers::Companion));
        w.SetCampfireTarget(campCenter, nullptr);
        return w;
    }

    // A collectable wood piece lying at `at` (as a tree's drop settles).
    game::Wood& DropPiece(const eng::Vector3& at, game::ResourceType type = game::ResourceType::Wood,
                          int amount = 1) {
        eng::GameObject* go = scene->Instantiate(&prefabs->dropWood, at, eng::Quaternion::identity());
        auto* piece = go->GetComponent<game::Wood>();
        piece->pieceType = type;
        piece->amountPerPiece = amount;
        piece->EnableCollect();
        return *piece;
    }

    void Frames(int n) const {
        for (int i = 0; i < n; ++i)
            scene->Step(world.dt);
    }
    void RunFor(float seconds) const { scene->RunFor(seconds, world.dt); }
    // Steps until pred holds or seconds pass; true when it held.
    template <class Pred>
    bool RunUntil(Pred pred, float seconds) const {
        const int frames = static_cast<int>(seconds / world.dt);
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            scene->Step(world.dt);
        }
        return pred();
    }
    int Banked() const { return inventory ? inventory->GetAmount(game::ResourceType::Wood) : 0; }
    int ActivePieces() const {
        int n = 0;
        for (auto* w : scene->FindObjectsOfType<game::Wood>())
            if (w->pieceType == game::ResourceType::Wood) n += w->amountPerPiece;
        return n;
    }
};

}  // namespace woodcutter_test
