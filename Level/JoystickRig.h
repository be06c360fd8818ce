#pragma once
// The floating joystick of the default level: a full-screen catcher under the HUD canvas with a ring
// base and a round knob (white at 90 %, dark-blue rim), faded by the stick itself.
namespace eng {
class Canvas;
class VirtualJoystick;
}  // namespace eng

namespace game {

eng::VirtualJoystick& BuildJoystick(eng::Canvas& canvas);

}  // namespace game
