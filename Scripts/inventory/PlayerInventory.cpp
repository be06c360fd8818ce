/*
 * Keeps the banked count per resource type in one map, shows the counts on labels and stores them
 * as a small JSON record. Adding and consuming both write through SetCount, which also renews the
 * total, and then call Changed, which refreshes the labels before saving. Start shows zeros first
 * and then loads the record, so listeners of OnLabelsChanged hear from it twice. The rest of the
 * game reaches the one live object through Instance.
 */
#include "Scripts/inventory/PlayerInventory.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/UI/Text.h"

namespace game {

PlayerInventory* PlayerInventory::Instance = nullptr;

namespace {
eng::StaticReset::Entry resetInstance{[] { PlayerInventory::Instance = nullptr; }};

// Callers add in 64 bits and clamp here, because signed int overflow is undefined: 2147483000 +
// 1000 becomes 2147483647 instead of wrapping.
int Saturate(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}
}  // namespace

void PlayerInventory::Awake() {
    if (Instance != nullptr && Instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void PlayerInventory::Start() {
    // A duplicate that Awake has marked for destruction must not load the record or raise label
    // events, should its Start still run.
    if (Instance != this) return;
    for (ResourceType type : kAllResourceTypes)
        SetCount(type, 0);
    UpdateUI();
    LoadStateIfAny();
}

void PlayerInventory::OnDestroy() {
    // A duplicate being destroyed must leave the live object's pointer alone.
    if (Instance == this) Instance = nullptr;
}

int PlayerInventory::GetAmount(ResourceType type) const {
    auto it = resources.find(type);
    return it == resources.end() ? 0 : it->second;
}

// Sums the whole map again instead of applying the difference, so currentUsed cannot drift from
// the counts, even after an add that was cut short by saturation.
void PlayerInventory::SetCount(ResourceType type, int value) {
    resources[type] = value;
    int64_t sum = 0;
    for (const auto& [kind, count] : resources)
        sum += count;
    currentUsed = Saturate(sum);
}

void PlayerInventory::Changed() {
    UpdateUI();
    SaveState();
}

bool PlayerInventory::TryAdd(ResourceType type, int amount) {
    SetCount(type, Saturate(static_cast<int64_t>(GetAmount(type)) + amount));
    Changed();
    return true;
}

bool PlayerInventory::TryConsume(ResourceType type, int amount) {
    const int have = GetAmount(type);
    if (have < amount) return false;
    SetCount(type, Saturate(static_cast<int64_t>(have) - amount));
    Changed();
    return true;
}

bool PlayerInventory::TryConsumeWood(ResourceType type, int amount) {
    const int have = GetAmount(type);
    if (have <= 0) return false;
    // With 3 banked and an amount of 5 this takes 3, leaves 0 and still returns true; the caller
    // does not learn how much was taken.
    SetCount(type, Saturate(static_cast<int64_t>(have) - std::min(amount, have)));
    Changed();
    return true;
}

void PlayerInventory::ChitInventoryWood() {
    TryAdd(ResourceType::Wood, 1000);
}
void PlayerInventory::ChitInventoryMeat() {
    TryAdd(ResourceType::Meat, 1000);
}
void PlayerInventory::ChitInventoryGem() {
    TryAdd(ResourceType::Gem, 1000);
}

void PlayerInventory::UpdateUI() {
    const int wood = GetAmount(ResourceType::Wood);
    const int meat = GetAmount(ResourceType::Meat);
    const int gem = GetAmount(ResourceType::Gem);
    if (woodText) woodText->text = std::to_string(wood);
    if (meatText) meatText->text = std::to_string(meat);
    if (gemText) gemText->text = std::to_string(gem);
    OnLabelsChanged.Raise(wood, meat, gem);
}

void PlayerInventory::SaveState() {
    // Woodcutters bank their logs one at a time, so this runs many times a minute: the four ints
    // go straight into a reused text rather than through a JSON tree (the same compact text).
    char text[96];
    const int length = std::snprintf(text, sizeof text, R"({"version":%d,"wood":%d,"meat":%d,"gem":%d})", 1,
                                     GetAmount(ResourceType::Wood), GetAmount(ResourceType::Meat),
                                     GetAmount(ResourceType::Gem));
    // Three counts of at most 11 characters make a text of at most 69, so it fits the buffer and
    // length matches what was written; max covers the negative result of a failed snprintf.
    _recordText.assign(text, static_cast<size_t>(std::max(0, length)));
    Store().SetString(KEY_INV_STATE, _recordText);
    Store().Save();
}

void PlayerInventory::LoadStateIfAny() {
    for (ResourceType type : kAllResourceTypes)
        resources[type] = 0;
    currentUsed = 0;
    if (Store().HasKey(KEY_INV_STATE)) {
        // An unreadable or empty record reads as a fresh one: all zeros.
        eng::json::Json record;
        if (eng::json::LoadRecord(Store(), KEY_INV_STATE, record)) {
            int wood = 0, meat = 0, gem = 0;
            eng::json::Read(record, "wood", wood);
            eng::json::Read(record, "meat", meat);
            eng::json::Read(record, "gem", gem);
            SetCount(ResourceType::Wood, std::max(0, wood));
            SetCount(ResourceType::Meat, std::max(0, meat));
            SetCount(ResourceType::Gem, std::max(0, gem));
        }
    }
    // Also runs when no record was found, so labels and listeners show the zeros.
    UpdateUI();
}

void PlayerInventory::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("woodText", woodText);
    visitor.Ref("meatText", meatText);
    visitor.Ref("gemText", gemText);
}

}  // namespace game
