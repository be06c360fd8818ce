#pragma once
// What the player carries: counts of wood, meat and gems under one shared capacity. Every frame,
// while the player lives, it counts the collectable pieces within detectRadius that fit and lets
// them fly in. Its counts are saved under KEY_BP_STATE after every change, so a restart keeps the
// load. maxCapacity is written by the progression (the Capacity stat) and is not enforced against
// what is already carried: above it, nothing more fits.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Scripts/common/ResourceType.h"

namespace eng {
class Collider;
}

namespace game {

class Backpack : public eng::Behaviour {
public:
    // The saved record, members in this order.
    struct BackpackSaveState {
        int version = 1;
        int wood = 0;
        int meat = 0;
        int gem = 0;
    };

    static Backpack* Instance;  // reset by eng::StaticReset

    int maxCapacity = 20;  // set by the progression from the Capacity stat
    int currentUsed = 0;   // always the sum of items
    std::map<ResourceType, int> items;
    float detectRadius = 4.0f;
    static inline const std::string KEY_BP_STATE = "HWL_Backpack_V1";

    int GetAmount(ResourceType type) const;  // 0 without an entry
    int GetUsedCapacity() const { return currentUsed; }
    int GetRemainingCapacity() const { return maxCapacity - currentUsed; }  // negative when over
    // All or nothing; refused when it does not fit (or amount < 0). Saves on success.
    bool TryAdd(ResourceType type, int amount);
    // Adds what fits; returns the part that did not fit.
    int TryAddPartial(ResourceType type, int amount);
    // (accepted, leftover) by the same rule.
    std::pair<int, int> TryAddPartialSafe(ResourceType type, int amount);
    // Takes amount when at least that much is carried (amount >= 0); saves on success.
    bool TryConsume(ResourceType type, int amount);
    void ClearAll();
    std::map<ResourceType, int> GetAllItems() const { return items; }

    void SaveState();
    // Zeros every count, then restores the stored record if there is one (negative counts read as 0).
    void LoadStateIfAny();
    // One sweep: counts every fitting collectable piece in range and starts its fly-in.
    void TryAbsorbNearby();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ResetCounts();
    bool PlayerIsDead() const;

    std::vector<eng::Collider*> _hits;  // reused by every sweep
    std::string _recordText;            // reused by every save
};

}  // namespace game
