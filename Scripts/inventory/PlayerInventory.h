#pragma once
// The banked resources: what has reached the camp. No capacity limit; every change refreshes the
// labels and saves the record at once.
#include <map>
#include <string>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Scripts/common/ResourceType.h"

namespace eng {
class ReferenceVisitor;
class Text;
}  // namespace eng

namespace game {

class PlayerInventory : public eng::Behaviour {
public:
    static PlayerInventory* Instance;  // reset by eng::StaticReset

    std::map<ResourceType, int> resources;
    int currentUsed = 0;           // sum of the banked counts
    eng::Ref<eng::Text> woodText;  // the three banked counts on screen; each optional
    eng::Ref<eng::Text> meatText;
    eng::Ref<eng::Text> gemText;
    static inline const std::string KEY_INV_STATE = "HWL_Inventory_V1";

    // Raised by UpdateUI with the wood, meat and gem counts the three labels show.
    eng::Event<int, int, int> OnLabelsChanged;

    // The banked count; 0 when the type has no entry.
    int GetAmount(ResourceType type) const;
    // Adds without any limit (saturating at the int range), refreshes, saves; always true.
    bool TryAdd(ResourceType type, int amount);
    // All or nothing: false and no change when fewer than amount are banked.
    bool TryConsume(ResourceType type, int amount);
    // Takes as much as there is, up to amount; false only when nothing of that type is banked.
    bool TryConsumeWood(ResourceType type, int amount);
    // Add 1000 of one resource; for debug buttons.
    void ChitInventoryWood();
    void ChitInventoryMeat();
    void ChitInventoryGem();

    void UpdateUI();
    // Writes {"version":1,"wood":..,"meat":..,"gem":..} under KEY_INV_STATE and flushes.
    void SaveState();
    // Zeroes every count, then restores the record when one is stored; refreshes the labels.
    void LoadStateIfAny();

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Awake() override;  // registers Instance or destroys its own object
    void Start() override;  // restores the saved record
    void OnDestroy() override;

private:
    void SetCount(ResourceType type, int value);
    void Changed();

    std::string _recordText;  // reused by every save
};

}  // namespace game
