/*
 * Each frame reads the free units from the shared Backpack, sweeps a sphere around this object and
 * starts fly-ins until the pieces or that number run out.
 */
#include "Scripts/inventory/Bag.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/world/Wood.h"

namespace game {

void Bag::Update() {
    if (Backpack::Instance == nullptr) return;
    int room = Backpack::Instance->GetRemainingCapacity();
    // An overfilled backpack reports negative room, so this stops for both full and over.
    if (room <= 0) return;
    const int found = Physics().OverlapSphereNonAlloc(transform().position(), detectRadius, _hits);
    for (int i = 0; i < found && room > 0; ++i) {
        Wood* piece = Wood::FromCollider(*_hits[static_cast<size_t>(i)]);
        if (piece == nullptr || !piece->CanBeAbsorbed()) continue;
        piece->StartAbsorb(transform());
        --room;
    }
}

}  // namespace game
