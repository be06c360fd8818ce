#include "Engine/Tween/TweenManager.h"

namespace eng {

TweenManager::~TweenManager() = default;

void TweenManager::Update(float /*dt*/, float /*unscaledDt*/) { (void)_scene; }

}  // namespace eng
