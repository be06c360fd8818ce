#pragma once
// The campfire's fuel gauge on the HUD (banked wood against one minute's burn) and the price label of the
// gem deposit zone, which follows the campfire's two upgrade notifications.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"

namespace eng {
class GameObject;
class Image;
class ReferenceVisitor;
class Slider;
class Text;
}  // namespace eng

namespace game {

class CampfireManager;

class CampfireUI : public eng::Behaviour {
public:
    eng::Ref<CampfireManager> campfire;
    eng::Ref<eng::Slider> fuelSlider;
    eng::Ref<eng::Text> fuelText;
    eng::Ref<eng::Image> fillImage;  // optional
    eng::Color normalTextColor{1, 1, 1, 1};
    eng::Color dangerTextColor{1, 0, 0, 1};
    eng::Color fillNormalColor{0, 1, 0, 1};
    eng::Color fillDangerColor{1, 0, 0, 1};
    eng::Ref<eng::GameObject> upgradeZoneUI;  // shown while the deposit zone is shown
    eng::Ref<eng::Text> upgradeGemText;       // remaining gems of the purchase

    void HandleUpgradeZoneToggle(bool isOn, int targetLevel, int required);
    void HandleUpgradeProgress(int targetLevel, int deposited, int required);

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void SyncUpgradeUI();
    void UpdateUpgradeGemText(int remaining);

    eng::Ref<CampfireManager> _subscribed;  // the campfire whose notifications we hold
    eng::Subscription _toggleSub;
    eng::Subscription _progressSub;
};

}  // namespace game
