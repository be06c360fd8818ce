#pragma once
// A small camp for the rescue tests: the campfire site from the level's recipes and a banked inventory
// that keeps it lit, a rescue station with its slot and parking points beside it, ice blocks in the field,
// a player with a carrier, the roster with stand-in companion templates, and the popup. Start() builds the
// scene again over the same store and clock, as a relaunch of the game would. Every id the saved roster
// owns has its (opened) block in the scene, as in the level, where each owned companion came from one.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Level/campfire/CampfirePrefabs.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/companions/CampfireRescueStation.h"
#include "Scripts/companions/CompanionManager.h"
#include "Scripts/companions/CompanionPopupUI.h"
#include "Scripts/companions/FrozenCompanion.h"
#include "Scripts/companions/HunterCompanion.h"
#include "Scripts/companions/PlayerCarrier.h"
#include "Scripts/companions/WoodcutterCompanion.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Tests/Support/TestScene.h"

namespace rescue_test {

inline const std::string kFrozenKey = "HWL_FrozenCompanions_V1";
inline const std::string kOwnedKey = "HWL_CompanionsOwned_V1";

// Stand-ins for the working companions and the roster's ice block.
struct StandIns {
    eng::Prefab woodcutter{"Woodcutter",
                           [](eng::GameObject& root) { root.AddComponent<game::WoodcutterCompanion>(); }};
    eng::Prefab hunter{"Hunter", [](eng::GameObject& root) { root.AddComponent<game::HunterCompanion>(); }};
    eng::Prefab ice{"CompanionIce", [](eng::GameObject& root) {
                        root.AddComponent<eng::BoxCollider>();
                        auto& body = root.AddComponent<eng::Rigidbody>();  // the game's bodies are kinematic
                        body.isKinematic = true;
                        body.useGravity = false;
                    }};
};

struct BlockSpec {
    std::string id;
    game::CompanionType type = game::CompanionType::Woodcutter;
    eng::Vector3 at;
    float rescueSeconds = 20.0f;
};

struct StationSpec {
    eng::Vector3 at{0.0f, 0.0f, -8.0f};
    int slots = 2;
    int parking = 0;
};

struct RescueOptions {
    bool roster = true;
    bool popup = true;
    bool campfire = true;
    bool player = true;
    bool templates = true;
    int bankedWood = 3;          // one minute's count at level 1: the fire lights on the first frame
    bool blocksForOwned = true;  // an opened block for every owned id that `blocks` lacks
    std::vector<StationSpec> stations = {StationSpec{}};
    std::vector<BlockSpec> blocks = {BlockSpec{"ice_001", game::CompanionType::Woodcutter, {10, 0, 0}},
                                     BlockSpec{"ice_002", game::CompanionType::Hunter, {-10, 0, 0}}};
    // Runs after everything is created, before any Awake or Start.
    std::function<void(eng::Scene&)> tune;
};

struct Rescue {
    StandIns prefabs;  // declared before the scene: its copies run these recipes
    test::TestWorld world;
    std::unique_ptr<eng::Scene> scene;
    game::CampfireSite site;
    game::PlayerInventory* inventory = nullptr;
    game::CompanionManager* roster = nullptr;
    game::CompanionPopupUI* popup = nullptr;
    std::vector<game::CampfireRescueStation*> stations;
    eng::GameObject* player = nullptr;
    game::PlayerCarrier* carrier = nullptr;
    std::vector<game::FrozenCompanion*> blocks;

    game::CampfireRescueStation& station() const { return *stations.front(); }
    game::FrozenCompanion& block(size_t i = 0) const { return *blocks[i]; }

    void Start(const RescueOptions& o = {}) {
        scene.reset();  // the old scene's statics are reset here
        stations.clear();
        blocks.clear();
        scene = world.NewScene();
        world.store->SetString("HWL_Inventory_V1", "{\"version\":1,\"wood\":" + std::to_string(o.bankedWood) +
                                                       ",\"meat\":0,\"gem\":0}");
        scene->Load([&](eng::Scene& s) {
            inventory = &s.CreateGameObject("PlayerInventory").AddComponent<game::PlayerInventory>();
            site = o.campfire ? game::PlaceCampfireSite(s, {0, 0, 0}) : game::CampfireSite{};
            for (const StationSpec& spec : o.stations)
                stations.push_back(MakeStation(s, spec));
            for (const BlockSpec& spec : o.blocks)
                blocks.push_back(MakeBlock(s, spec));
            if (o.blocksForOwned)
                for (const BlockSpec& spec : OwnedBlocksMissingFrom(o.blocks))
                    blocks.push_back(MakeBlock(s, spec));
            player = nullptr;
            carrier = nullptr;
            if (o.player) {
                player = &s.CreateGameObject("Player");
                player->tag = "Player";
                player->transform().SetPosition({30, 0, 30});
                player->AddComponent<eng::CapsuleCollider>().center = {0, 1, 0};
                auto& anchor = s.CreateGameObject("CarryAnchor", &player->transform());
                anchor.transform().SetLocalPosition({0, 1.2f, -0.4f});
                carrier = &player->AddComponent<game::PlayerCarrier>();
                carrier->carryAnchor = &anchor.transform();
            }
            roster = nullptr;
            if (o.roster) {
                auto& go = s.CreateGameObject("CompanionManager");
                roster = &go.AddComponent<game::CompanionManager>();
                auto& anchor = s.CreateGameObject("SpawnAnchor");
                anchor.transform().SetPosition({2, 0, 5});
                roster->spawnAnchor = &anchor.transform();
                if (o.templates) {
                    roster->woodcutterPrefab = &prefabs.woodcutter;
                    roster->hunterPrefab = &prefabs.hunter;
                    roster->companionIcePrefab = &prefabs.ice;
                }
            }
            popup = nullptr;
            if (o.popup) {
                auto& go = s.CreateGameObject("CompanionPopup");
                popup = &go.AddComponent<game::CompanionPopupUI>();
                auto& panel = s.CreateGameObject("Panel", &go.transform());
                popup->panel = &panel;
                popup->titleText = &s.CreateGameObject("Title", &panel.transform()).AddComponent<eng::Text>();
                popup->descText = &s.CreateGameObject("Desc", &panel.transform()).AddComponent<eng::Text>();
            }
            if (o.tune) o.tune(s);
        });
    }

    // Blocks for the owned ids of the stored roster that `blocks` lacks, out of the way.
    std::vector<BlockSpec> OwnedBlocksMissingFrom(const std::vector<BlockSpec>& specs) const {
        std::vector<BlockSpec> out;
        const auto record = nlohmann::json::parse(world.store->GetString(kOwnedKey, "{}"), nullptr, false);
        if (!record.is_object() || !record.contains("list") || !record["list"].is_array()) return out;
        for (const auto& entry : record["list"]) {
            if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) continue;
            const std::string id = entry["id"].get<std::string>();
            bool known = id.empty();
            for (const BlockSpec& spec : specs)
                known = known || spec.id == id;
            for (const BlockSpec& spec : out)
                known = known || spec.id == id;
            if (known) continue;
            const bool hunter = entry.contains("type") && entry["type"] == 1;
            out.push_back({id,
                           hunter ? game::CompanionType::Hunter : game::CompanionType::Woodcutter,
                           {40.0f + 2.0f * static_cast<float>(out.size()), 0, 40}});
        }
        return out;
    }

    static game::CampfireRescueStation* MakeStation(eng::Scene& s, const StationSpec& spec) {
        auto& go = s.CreateGameObject("RescueStation");
        go.transform().SetPosition(spec.at);
        auto& volume = go.AddComponent<eng::BoxCollider>();
        volume.isTrigger = true;
        volume.size = {2, 2, 2};
        volume.center = {0, 1, 0};
        auto& station = go.AddComponent<game::CampfireRescueStation>();
        // Slots to the right of the walk-in volume, parking points to the left.
        for (int i = 0; i < spec.slots; ++i) {
            auto& point = s.CreateGameObject("Slot" + std::to_string(i), &go.transform());
            point.transform().SetLocalPosition({3.0f + 2.0f * static_cast<float>(i), 0, 0});
            station.slotPoints.emplace_back(&point.transform());
        }
        for (int i = 0; i < spec.parking; ++i) {
            auto& point = s.CreateGameObject("Parking" + std::to_string(i), &go.transform());
            point.transform().SetLocalPosition({-3.0f - 2.0f * static_cast<float>(i), 0, 0});
            station.slotPointsOwned.emplace_back(&point.transform());
        }
        return &station;
    }

    // A block with a countdown label on a world canvas, a marker and a lid above it (a child collider).
    static game::FrozenCompanion* MakeBlock(eng::Scene& s, const BlockSpec& spec) {
        auto& go = s.CreateGameObject("Ice_" + spec.id);
        go.transform().SetPosition(spec.at);
        go.AddComponent<eng::SphereCollider>().radius = 0.6f;
        go.AddComponent<eng::Rigidbody>();
        auto& block = go.AddComponent<game::FrozenCompanion>();
        block.companionId = spec.id;
        block.type = spec.type;
        block.rescueSeconds = spec.rescueSeconds;
        auto& canvasObject = s.CreateGameObject("Canvas", &go.transform());
        auto& canvas = canvasObject.AddComponent<eng::Canvas>();
        canvas.renderMode = eng::RenderMode::WorldSpace;
        canvas.SetEnabled(false);
        canvasObject.AddComponent<eng::GraphicRaycaster>();
        canvasObject.AddComponent<eng::Image>();  // a backdrop that would catch taps if left on
        block.worldCanvas = &canvas;
        block.timeText = &s.CreateGameObject("Time", &canvasObject.transform()).AddComponent<eng::Text>();
        block.Mark = &s.CreateGameObject("Mark", &go.transform());
        auto& lid = s.CreateGameObject("Lid", &go.transform());
        lid.transform().SetLocalPosition({0, 1.5f, 0});
        auto& lidVolume = lid.AddComponent<eng::BoxCollider>();
        lidVolume.isTrigger = true;
        lidVolume.size = {0.8f, 0.3f, 0.8f};
        return &block;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene->Step(world.dt);
    }
    void RunFor(float seconds) { scene->RunFor(seconds, world.dt); }
    // Moves the player there and lets the physics notice.
    void WalkTo(const eng::Vector3& at) {
        player->transform().SetPosition(at);
        Step(2);
    }
    void WalkAway() { WalkTo({30, 0, 30}); }
    eng::Vector3 SlotAt(int i, size_t stationIndex = 0) const {
        return stations[stationIndex]->slotPoints[static_cast<size_t>(i)]->position();
    }
    // Picks the block up in the field and delivers it into the station.
    void Deliver(game::FrozenCompanion& fc, size_t stationIndex = 0) {
        WalkTo(fc.transform().position());
        WalkTo(stations[stationIndex]->transform().position());
        WalkAway();
    }
    // Delivers the block into the first slot, waits out its countdown and walks into it to open it.
    void DeliverAndOpen(game::FrozenCompanion& fc) {
        Deliver(fc);
        RunFor(21.0f);
        WalkTo(SlotAt(0));
    }
    // Takes the banked wood and puts the fire out; it stays out until wood is banked again.
    void PutFireOut() {
        inventory->TryConsumeWood(game::ResourceType::Wood, 1000000);
        site.campfire->StopBurning();
        Step();
    }
    void Relight() {
        inventory->TryAdd(game::ResourceType::Wood, 3);
        Step();
    }
    std::string Frozen() const { return world.store->GetString(kFrozenKey, ""); }
    std::string Owned() const { return world.store->GetString(kOwnedKey, ""); }

    template <class T>
    std::vector<T*> All(bool includeInactive = true) const {
        return scene->FindObjectsOfType<T>(includeInactive);
    }
    int ActiveCount(const char* name) const {
        int n = 0;
        for (const auto& go : scene->objects())
            if (go && go->name == name && go->activeInHierarchy() && !go->isDestroying()) ++n;
        return n;
    }
    std::vector<eng::GameObject*> Ices() const {
        std::vector<eng::GameObject*> out;
        for (const auto& go : scene->objects())
            if (go && go->name == "CompanionIce" && !go->isDestroying()) out.push_back(go.get());
        return out;
    }
};

}  // namespace rescue_test
