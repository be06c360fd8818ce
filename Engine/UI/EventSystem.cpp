#include "Engine/UI/EventSystem.h"

namespace eng {

EventSystem::~EventSystem() = default;

void EventSystem::Process() { (void)_scene; }

}  // namespace eng
