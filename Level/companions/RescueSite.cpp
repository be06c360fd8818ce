#include "Level/companions/RescueSite.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Level/LevelLayers.h"
#include "Level/companions/CompanionLooks.h"
#include "Scripts/companions/CampfireRescueStation.h"
#include "Scripts/companions/FrozenCompanion.h"

namespace game {
namespace {

namespace looks = companion_looks;

// A field block is a little smaller than a standing companion, so it sits on the player's back.
constexpr float kBlockScale = 0.8f;
// Saved places higher or lower than this are no place on the map.
constexpr float kMapHeight = 100.0f;
// Blocks at the station face the camera, which looks north from the south.
constexpr float kFacingCamera = 180.0f;

eng::GameObject& Point(eng::Scene& scene, const char* name, int index, const eng::Vector3& at,
                       eng::Transform& parent) {
    eng::GameObject& go = scene.CreateGameObject(fmt::format("{}{}", name, index), &parent);
    go.transform().SetPositionAndRotation(at, eng::Quaternion::Euler(0.0f, kFacingCamera, 0.0f));
    return go;
}

// A pad drawn on the snow under a point; a child of its own so parking points stay childless.
void Pad(eng::Scene& scene, const eng::Vector3& at, eng::Transform& parent,
         std::shared_ptr<const eng::Mesh> mesh) {
    eng::GameObject& pad = scene.CreateGameObject("Pad", &parent);
    pad.transform().SetPosition(at);
    looks::Attach(pad, std::move(mesh), looks::LitMaterial());
}

}  // namespace

CampfireRescueStation& PlaceRescueStation(eng::Scene& scene, const LevelData::Camp& camp,
                                          eng::Transform* parent) {
    eng::GameObject& go = scene.CreateGameObject("RescueStation", parent);
    go.SetActive(false);  // wakes once its points are set
    go.transform().SetPosition(camp.rescueStation);
    auto& station = go.AddComponent<CampfireRescueStation>();
    eng::GameObject& pads = scene.CreateGameObject("Pads", &go.transform());

    // The walk-in volume covers every slot with a margin the player's capsule reaches from any side.
    eng::Vector3 low = camp.rescueStation;
    eng::Vector3 high = camp.rescueStation;
    for (size_t i = 0; i < camp.rescueSlots.size(); ++i) {
        const eng::Vector3& at = camp.rescueSlots[i];
        station.slotPoints.emplace_back(
            &Point(scene, "Slot", static_cast<int>(i), at, go.transform()).transform());
        Pad(scene, at, pads.transform(), looks::RescuePad());
        low = eng::Vector3::Min(low, at);
        high = eng::Vector3::Max(high, at);
    }
    for (size_t i = 0; i < camp.parkingPoints.size(); ++i) {
        const eng::Vector3& at = camp.parkingPoints[i];
        station.slotPointsOwned.emplace_back(
            &Point(scene, "Parking", static_cast<int>(i), at, go.transform()).transform());
        Pad(scene, at, pads.transform(), looks::ParkingPad());
    }
    auto& volume = go.AddComponent<eng::BoxCollider>();
    volume.isTrigger = true;
    const eng::Vector3 margin{1.0f, 0.0f, 1.0f};
    volume.size = high - low + margin * 2.0f + eng::Vector3(0.0f, 2.0f, 0.0f);
    volume.center = (low + high) * 0.5f - camp.rescueStation + eng::Vector3(0.0f, 1.0f, 0.0f);
    go.layer = LevelLayers::Default;
    go.SetActive(true);
    return station;
}

FrozenCompanion& PlaceFrozenCompanion(eng::Scene& scene, const LevelData::Companion& entry,
                                      const eng::Vector2& mapSize, eng::Transform* parent) {
    const looks::Kind kind = entry.type == "Hunter" ? looks::Kind::Hunter : looks::Kind::Woodcutter;
    eng::GameObject& go = scene.CreateGameObject(entry.id, parent);
    go.SetActive(false);  // wakes once its references are set
    go.layer = LevelLayers::IceBlock;
    go.transform().SetPositionAndRotation(entry.position, eng::Quaternion::Euler(0.0f, entry.yaw, 0.0f));
    go.transform().SetLocalScale({kBlockScale, kBlockScale, kBlockScale});

    eng::GameObject& figure = scene.CreateGameObject("Figure", &go.transform());
    looks::Attach(figure, looks::Silhouette(kind), looks::LitMaterial());
    eng::GameObject& ice = scene.CreateGameObject("Ice", &go.transform());
    looks::Attach(ice, looks::IceBlock(), looks::IceMaterial());
    eng::GameObject& mark = scene.CreateGameObject("ReadyMarker", &go.transform());
    mark.transform().SetLocalPosition({0.0f, 2.9f, 0.0f});
    looks::Attach(mark, looks::ReadyMarker(), looks::MarkerMaterial());
    eng::Text& label = looks::CountdownLabel(go, 2.7f);

    auto& box = go.AddComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = {1.1f, 2.0f, 1.0f};
    box.center = {0.0f, 1.0f, 0.0f};
    go.AddComponent<eng::Rigidbody>();

    auto& block = go.AddComponent<FrozenCompanion>();
    block.companionId = entry.id;
    block.type = kind == looks::Kind::Hunter ? CompanionType::Hunter : CompanionType::Woodcutter;
    block.rescueSeconds = entry.rescueSeconds;
    // On the back: low behind the player's shoulders, the figure looking back at the camera.
    block.localOffset = {0.0f, -0.85f, -0.45f};
    block.worldCanvas = label.gameObject().GetComponent<eng::Canvas>();
    block.timeText = label;
    block.Mark = mark;
    block.clickMask = static_cast<int>(LevelLayers::Mask(LevelLayers::IceBlock));
    block.mapExtents = {mapSize.x * 0.5f, kMapHeight, mapSize.y * 0.5f};
    go.SetActive(true);
    return block;
}

}  // namespace game
