// The level plays with the mouse alone: a press in the lower part of the screen
// becomes the floating joystick, dragging steers the player, releasing stops.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/App/Screen.h"
#include "Engine/Core/Scene.h"
#include "Engine/Input/InputSystem.h"
#include "Scripts/player/PlayerController.h"
#include "Tests/Level/LevelFixture.h"

namespace {

TEST(MousePlay, DraggingTheJoystickWalksThePlayerAndReleasingStops) {
    level_test::Level level;
    level.Frames(2);
    eng::GameObject* player = level.scene().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    const eng::Vector3 start = player->transform().position();

    // Press in the lower third, then drag upward: the stick points to +z (forward on the map).
    const eng::Vector2 press(eng::Screen::width() * 0.5f, eng::Screen::height() * 0.25f);
    level.scene().input().PressPointer(0, press);
    level.Frames(2);
    level.scene().input().MovePointer(0, press + eng::Vector2(0, 120));
    level.Seconds(1.0);
    const eng::Vector3 walked = player->transform().position();
    EXPECT_GT(walked.z - start.z, 3.0f) << "the player should walk forward while the stick is held";
    EXPECT_LT(std::fabs(walked.x - start.x), 1.0f);

    level.scene().input().ReleasePointer(0, press + eng::Vector2(0, 120));
    level.Frames(3);
    const eng::Vector3 stopped = player->transform().position();
    level.Seconds(0.5);
    EXPECT_LT(eng::Vector3::Distance(stopped, player->transform().position()), 0.05f);
}

}  // namespace
