#include "Scripts/companions/FormationRegistry.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Scripts/companions/HunterCompanion.h"

namespace game {

namespace {

// One list per owner, in registration order. A hunter that leaves leaves a hole (found through the
// entry the hunter keeps), so joining and leaving never search the list and the count is kept, not
// counted; the holes are squeezed out once they outnumber the hunters.
struct Followers {
    eng::Ref<eng::Transform> owner;
    std::vector<eng::Ref<HunterCompanion>> hunters;  // null: a hole
    int live = 0;
};

// One entry per owner (there is one player): lists are kept, and reused, for the whole scene.
std::vector<Followers> g_lists;
eng::StaticReset::Entry g_reset{[] { g_lists.clear(); }};

Followers* Find(const eng::Transform* owner) {
    for (Followers& f : g_lists)
        if (f.owner.get() == owner) return &f;
    return nullptr;
}

bool Counts(const eng::Ref<HunterCompanion>& h) {
    return h && h->isActiveAndEnabled();
}

// The entry of who in the list, or -1. The hunter's own note answers at once; a stale note (another
// owner's list) falls back to a search.
int EntryOf(const Followers& list, const HunterCompanion* who, int note) {
    if (note >= 0 && static_cast<size_t>(note) < list.hunters.size() && list.hunters[note].get() == who)
        return note;
    for (size_t i = 0; i < list.hunters.size(); ++i)
        if (list.hunters[i].get() == who) return static_cast<int>(i);
    return -1;
}

// Drops hunters that are gone or no longer active and enabled (they never said goodbye), then closes
// the holes when they are many, renumbering the hunters' notes.
void Squeeze(Followers& list) {
    size_t out = 0;
    for (size_t i = 0; i < list.hunters.size(); ++i) {
        if (!Counts(list.hunters[i])) continue;
        list.hunters[out] = list.hunters[i];
        list.hunters[out]->formationEntry = static_cast<int>(out);
        ++out;
    }
    list.hunters.resize(out);
    list.live = static_cast<int>(out);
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
        gone->live = 0;
        list = &*gone;
    }
    // Only a hunter that is active and enabled counts; any other one is not taken in.
    if (who == nullptr || !who->isActiveAndEnabled()) return 0;
    const int at = EntryOf(*list, who, who->formationEntry);
    if (at >= 0) {
        // Registered already: its index among the hunters before it that still count.
        int index = 0;
        for (int i = 0; i < at; ++i)
            index += Counts(list->hunters[static_cast<size_t>(i)]);
        return index;
    }
    // A hunter joining takes the place after every hunter that counts: its index is their number.
    if (list->hunters.size() >= 8 && list->hunters.size() > 2 * static_cast<size_t>(list->live))
        Squeeze(*list);
    const int index = list->live;
    who->formationEntry = static_cast<int>(list->hunters.size());
    list->hunters.emplace_back(who);
    ++list->live;
    return index;
}

void FormationRegistry::Unregister(eng::Transform* owner, HunterCompanion* who) {
    Followers* list = owner != nullptr ? Find(owner) : nullptr;
    if (list == nullptr || who == nullptr) return;
    const int at = EntryOf(*list, who, who->formationEntry);
    if (at < 0) return;
    list->hunters[static_cast<size_t>(at)] = nullptr;
    --list->live;
    who->formationEntry = -1;
}

int FormationRegistry::Count(eng::Transform* owner) {
    Followers* list = owner != nullptr ? Find(owner) : nullptr;
    if (list == nullptr) return 1;
    return std::max(1, list->live);
}

}  // namespace game
