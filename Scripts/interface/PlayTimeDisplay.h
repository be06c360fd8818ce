#pragma once
// A label with the time since the scene started: "Time: {minutes}:{seconds, two digits}".
#include <string>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace eng {
class ReferenceVisitor;
class Text;
}  // namespace eng

namespace game {

class PlayTimeDisplay : public eng::Behaviour {
public:
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;
    eng::Ref<eng::Text> playTimeText;  // found on this object before the first frame when unset
    // Summed in double precision: a float sum drifts by seconds an hour, differently at each frame rate.
    double elapsedTime = 0.0;

    // "Time: 10:05" for 605 s; minutes are not wrapped into hours.
    static std::string Format(double seconds);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
