#pragma once
// The hunters that follow each owner, shared by all hunters. A hunter's index in its owner's list,
// taken when it registers, picks its place in the formation and around a target. Only hunters that
// exist and are active and enabled count; the others leave a list whenever it is cleaned.
namespace eng {
class Transform;
}

namespace game {

class HunterCompanion;

class FormationRegistry {
public:
    // Adds who under owner (once) and returns its index in the cleaned list; 0 for no owner.
    static int Register(eng::Transform* owner, HunterCompanion* who);
    static void Unregister(eng::Transform* owner, HunterCompanion* who);
    // How many live hunters follow owner, at least 1 (also for no owner or no list).
    static int Count(eng::Transform* owner);
};

}  // namespace game
