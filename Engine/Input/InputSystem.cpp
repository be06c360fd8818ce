#include "Engine/Input/InputSystem.h"

namespace eng {

InputSystem::~InputSystem() = default;

void InputSystem::BeginFrame() { (void)_scene; }

}  // namespace eng
