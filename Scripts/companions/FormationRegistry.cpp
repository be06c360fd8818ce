#include "Scripts/companions/FormationRegistry.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Scripts/companions/HunterCompanion.h"

namespace game {

namespace {

struct Followers {
    eng::Ref<eng::Transform> owner;
    std::vector<eng::Ref<HunterCompanion>> hunters;
};

// One entry per owner (there is one player): lists are kept, and reused, for the whole scene.
std::vector<Followers> g_lists;
eng::StaticReset::Entry g_reset{[] { g_lists.clear(); }};

Followers* Find(const eng::Transform* owner) {
    for (Followers& f : g_lists)
        if (f.owner.get() == owner) return &f;
    return nullptr;
}

// Removes, last to first, every hunter that is gone or not active and enabled.
void Cleanup(std::vector<eng::Ref<HunterCompanion>>& hunters) {
    for (size_t i = hunters.size(); i-- > 0;)
        if (!hunters[i] || !hunters[i]->isActiveAndEnabled())
            hunters.erase(hunters.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

int FormationRegistry::Register(eng::Transform* owner, HunterCompanion* who) {
    if (owner == nullptr) return 0;
    Followers* list = Find(owner);
    if (list == nullptr) {
        // A list whose owner is gone is taken over rather than left to pile up.
        auto gone = std::find_if(g_lists.begin(), g_lists.end(), [](const Followers& f) { return !f.owner; });
        if (gone == g_lists.end()) {
            g_lists.emplace_back();
            gone = g_lists.end() - 1;
            gone->hunters.reserve(4);
        }
        gone->owner = owner;
        gone->hunters.clear();
        list = &*gone;
    }
    const eng::Ref<HunterCompanion> self(who);
    if (std::find(list->hunters.begin(), list->hunters.end(), self) == list->hunters.end())
        list->hunters.push_back(self);
    Cleanup(list->hunters);
    const auto at = std::find(list->hunters.begin(), list->hunters.end(), self);
    return at == list->hunters.end() ? 0 : static_cast<int>(at - list->hunters.begin());
}

void FormationRegistry::Unregister(eng::Transform* owner, HunterCompanion* who) {
    Followers* list = owner != nullptr ? Find(owner) : nullptr;
    if (list == nullptr) return;
    std::erase(list->hunters, eng::Ref<HunterCompanion>(who));
    Cleanup(list->hunters);
}

int FormationRegistry::Count(eng::Transform* owner) {
    Followers* list = owner != nullptr ? Find(owner) : nullptr;
    if (list == nullptr) return 1;
    Cleanup(list->hunters);
    return std::max(1, static_cast<int>(list->hunters.size()));
}

}  // namespace game
