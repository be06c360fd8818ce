#include "Scripts/interface/DamageText.h"

namespace game {

void DamageText::Awake() { ResolveReferences(); }
void DamageText::ResolveReferences() {}
void DamageText::Play(int, bool, eng::Vector2, std::function<void(DamageText&)> onFinishCb) {
    onFinish = std::move(onFinishCb);
}

}  // namespace game
