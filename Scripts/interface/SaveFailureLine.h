#pragma once
// The HUD's one line that saving does not work right now (a full, read-only or refused storage): shown
// while the store fails to save, hidden as soon as saving works again.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace eng {
class GameObject;
class ReferenceVisitor;
}  // namespace eng

namespace game {

class SaveFailureLine : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> line;  // scene-set: the line's panel, shown and hidden here

    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Start() override;   // shows the line at once when the save could not be opened for writing
    void Update() override;  // follows the store every frame

private:
    void Follow();
};

}  // namespace game
