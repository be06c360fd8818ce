#include "Scripts/interface/UIManager.h"

#include "Engine/Core/StaticReset.h"

namespace game {

UIManager* UIManager::Instance = nullptr;

namespace {
eng::StaticReset::Entry resetInstance{[] { UIManager::Instance = nullptr; }};
}

void UIManager::Awake() { Instance = this; }
void UIManager::Update() {}
void UIManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
void UIManager::UpdateLevelExpUI(int, int, int) {}
void UIManager::UpdateHPUI(int, int) {}
void UIManager::ShowDeliveredCount(ResourceType, int) {}
void UIManager::ShowDeathPopup(bool) {}
void UIManager::OnClickRevive() {}
void UIManager::RefreshMainRedDots() {}
void UIManager::RefreshEquipmentRedDot() {}
void UIManager::RefreshStatRedDot() {}
bool UIManager::IsAnyStatUpgradableNow() const { return false; }
bool UIManager::IsStatAvailableThisRank(const GameManager&, StatType) { return false; }
eng::Text* UIManager::GetTextByType(ResourceType) const { return nullptr; }
void UIManager::ClearMessageWood() {}
void UIManager::ClearMessageMeat() {}
void UIManager::ClearMessageGem() {}
void UIManager::ClearMessage(ResourceType) {}

}  // namespace game
