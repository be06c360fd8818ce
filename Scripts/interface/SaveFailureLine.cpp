/*
 * Polls the store's save-failing flag at start and again each frame, switching the line's object
 * only when its active state differs; with no line set, nothing happens.
 */
#include "Scripts/interface/SaveFailureLine.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Storage/KeyValueStore.h"

namespace game {

void SaveFailureLine::Start() {
    Follow();
}

void SaveFailureLine::Update() {
    Follow();
}

void SaveFailureLine::Follow() {
    if (!line) return;
    const bool failing = Store().isFailingToSave();
    if (line->activeSelf() != failing) line->SetActive(failing);
}

void SaveFailureLine::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("line", line);
}

}  // namespace game
