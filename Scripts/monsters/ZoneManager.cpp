#include "Scripts/monsters/ZoneManager.h"

namespace game {

void ZoneManager::OnMonsterDied(eng::GameObject&) {}
bool ZoneManager::SpawnInSlot(int) {
    return false;
}
std::string ZoneManager::FirstKillKey(int slotIndex) const {
    return KEY_BOSS_FIRSTKILL_PREFIX + bossSaveId + "_" + std::to_string(slotIndex);
}
bool ZoneManager::WasFirstKillRewardGiven(int) const {
    return false;
}
void ZoneManager::MarkFirstKillRewardGiven(int) {}
double ZoneManager::UtcNowSec() const {
    return 0;
}
void ZoneManager::SaveBossState() {}
void ZoneManager::LoadBossStateIfAny() {}
void ZoneManager::SetBossTimerUIActive(bool) {}
void ZoneManager::UpdateBossTimerText(float) {}
void ZoneManager::ApplyBossTimerText(float) {}
std::string ZoneManager::FormatMMSS(float) {
    return {};
}
eng::Vector3 ZoneManager::RandomPosNear(const eng::Vector3& basePos, float) {
    return basePos;
}
eng::Routine ZoneManager::CoRespawnNormal(int, float) {
    co_return;
}
eng::Routine ZoneManager::CoRespawnBoss(int, float) {
    co_return;
}
void ZoneManager::Start() {}
void ZoneManager::OnApplicationPause(bool) {}
void ZoneManager::OnApplicationQuit() {}

}  // namespace game
