#pragma once
// A label with the time since the scene started: "Time: {minutes}:{seconds, two digits}".
#include <string>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class PlayTimeDisplay : public eng::Behaviour {
public:
    eng::Ref<eng::Text> playTimeText;  // found on this object before the first frame when unset
    float elapsedTime = 0.0f;

    // "Time: 10:05" for 605 s; minutes are not wrapped into hours.
    static std::string Format(float seconds);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
