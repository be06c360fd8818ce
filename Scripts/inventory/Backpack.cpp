#include "Scripts/inventory/Backpack.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/world/Wood.h"

namespace game {

Backpack* Backpack::Instance = nullptr;
namespace {
eng::StaticReset::Entry g_reset{[] { Backpack::Instance = nullptr; }};
}

void Backpack::Awake() {
    if (Instance != nullptr && Instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void Backpack::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Backpack::Start() {
    ResetCounts();
    LoadStateIfAny();
}

void Backpack::Update() {
    if (PlayerIsDead()) return;
    TryAbsorbNearby();
}

bool Backpack::PlayerIsDead() const {
    // Without the progression or its player the dead check is skipped and the bag keeps working.
    if (GameManager::Instance == nullptr) return false;
    const PlayerController* player = GameManager::Instance->player.get();
    return player != nullptr && player->isDead;
}

int Backpack::GetAmount(ResourceType type) const {
    auto it = items.find(type);
    return it == items.end() ? 0 : it->second;
}

bool Backpack::TryAdd(ResourceType type, int amount) {
    if (amount < 0) return false;  // a negative add would take units out
    if (static_cast<long long>(currentUsed) + amount > maxCapacity) return false;
    items[type] += amount;
    currentUsed += amount;
    SaveState();
    return true;
}

std::pair<int, int> Backpack::TryAddPartialSafe(ResourceType type, int amount) {
    const int remaining = GetRemainingCapacity();
    const int accepted = std::max(0, std::min(amount, remaining));
    if (accepted > 0) {
        items[type] += accepted;
        currentUsed += accepted;
        SaveState();
    }
    return {accepted, amount - accepted};
}

int Backpack::TryAddPartial(ResourceType type, int amount) {
    return TryAddPartialSafe(type, amount).second;
}

bool Backpack::TryConsume(ResourceType type, int amount) {
    if (amount < 0) return false;  // a negative take would add units
    auto it = items.find(type);
    const int have = it == items.end() ? 0 : it->second;
    if (have < amount) return false;
    if (it != items.end()) it->second -= amount;
    currentUsed -= amount;
    SaveState();
    return true;
}

void Backpack::ClearAll() {
    for (auto& entry : items)
        entry.second = 0;
    currentUsed = 0;
    SaveState();
}

void Backpack::ResetCounts() {
    for (ResourceType type : kAllResourceTypes)
        items[type] = 0;
    currentUsed = 0;
}

void Backpack::TryAbsorbNearby() {
    const int found = Physics().OverlapSphereNonAlloc(transform().position(), detectRadius, _hits);
    bool tookAny = false;
    for (int i = 0; i < found; ++i) {
        Wood* piece = Wood::FromCollider(*_hits[static_cast<size_t>(i)]);
        if (piece == nullptr || !piece->CanBeAbsorbed()) continue;
        // A piece that does not fit stays; a later, smaller one may still be taken.
        if (GetRemainingCapacity() < piece->amountPerPiece) continue;
        items[piece->pieceType] += piece->amountPerPiece;
        currentUsed += piece->amountPerPiece;
        piece->StartAbsorb(transform());
        tookAny = true;
    }
    if (tookAny) SaveState();
}

void Backpack::SaveState() {
    const BackpackSaveState state{1, GetAmount(ResourceType::Wood), GetAmount(ResourceType::Meat),
                                  GetAmount(ResourceType::Gem)};
    // The sweep saves in the frames it takes pieces, so the four ints are written straight into a
    // reused text rather than through a JSON tree (the same compact text, without allocating).
    char text[96];
    const int length = std::snprintf(text, sizeof text, R"({"version":%d,"wood":%d,"meat":%d,"gem":%d})",
                                     state.version, state.wood, state.meat, state.gem);
    _recordText.assign(text, static_cast<size_t>(std::max(0, length)));
    Store().SetString(KEY_BP_STATE, _recordText);
    Store().Save();
}

void Backpack::LoadStateIfAny() {
    ResetCounts();
    if (!Store().HasKey(KEY_BP_STATE)) return;
    BackpackSaveState state;
    eng::json::Json record;
    // Text that does not parse, or an empty record, reads as a fresh one: all counts stay 0.
    if (eng::json::LoadRecord(Store(), KEY_BP_STATE, record)) {
        eng::json::Read(record, "version", state.version);
        eng::json::Read(record, "wood", state.wood);
        eng::json::Read(record, "meat", state.meat);
        eng::json::Read(record, "gem", state.gem);
    }
    const int wood = std::max(0, state.wood);
    const int meat = std::max(0, state.meat);
    const int gem = std::max(0, state.gem);
    // No real load comes near this; a sum past int is a damaged record and loads as empty.
    if (static_cast<long long>(wood) + meat + gem > std::numeric_limits<int>::max()) return;
    items[ResourceType::Wood] = wood;
    items[ResourceType::Meat] = meat;
    items[ResourceType::Gem] = gem;
    currentUsed = wood + meat + gem;
}

}  // namespace game
