/*
 * Shows a death effect for a limited game time and recycles its objects. Spawn searches one shared
 * list for an inactive copy of the same scene and template, and instantiates a new one when there
 * is none. Activation runs OnEnable, which sets the end time; Update then deactivates a pooled
 * copy, and being inactive is what marks it free.
 */
#include "Scripts/monsters/DeathPuff.h"

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace game {

namespace {

// Every pooled copy made so far; a copy is free while it is inactive. The list grows only when
// more puffs play at once than ever before.
struct PooledPuff {
    eng::Scene* scene;
    const eng::Prefab* prefab;
    // Reads as null once the object is gone, which is how Spawn finds entries to drop.
    eng::Ref<eng::GameObject> copy;
};
std::vector<PooledPuff> g_puffs;
// Swapping with an empty vector also releases the storage, so the next pooled Spawn reserves
// again.
eng::StaticReset::Entry resetPuffs{[] { std::vector<PooledPuff>().swap(g_puffs); }};

}  // namespace

eng::GameObject* DeathPuff::Spawn(eng::Scene& scene, const eng::Prefab* prefab, const eng::Vector3& position,
                                  const eng::Quaternion& rotation) {
    if (prefab == nullptr) return nullptr;
    for (size_t i = 0; i < g_puffs.size();) {
        PooledPuff& p = g_puffs[i];
        eng::GameObject* copy = p.copy.get();
        if (copy == nullptr) {  // destroyed behind the pool's back (or with its scene)
            // The last entry moves into slot i, so i stays put and that entry is examined next.
            g_puffs[i] = g_puffs.back();
            g_puffs.pop_back();
            continue;
        }
        if (p.scene == &scene && p.prefab == prefab && !copy->activeSelf() && !copy->isDestroying()) {
            // Placed before activation, so the effect does not start at its old position.
            copy->transform().SetPositionAndRotation(position, rotation);
            copy->SetActive(true);
            return copy;
        }
        ++i;
    }
    eng::GameObject* copy = scene.Instantiate(prefab, position, rotation);
    if (copy == nullptr) return nullptr;
    if (DeathPuff* puff = copy->GetComponent<DeathPuff>()) {
        puff->pooled = true;
        if (g_puffs.capacity() == 0) g_puffs.reserve(32);
        g_puffs.push_back({&scene, prefab, copy});
    }
    return copy;
}

void DeathPuff::OnEnable() {
    // Runs on each activation, so a reused copy gets a full lifetime: enabled at 12.5 with
    // lifetime 1, it ends at 13.5.
    _endsAt = Time().timeAsDouble() + static_cast<double>(lifetime);
}

void DeathPuff::Update() {
    if (Time().timeAsDouble() < _endsAt) return;
    if (pooled)
        gameObject().SetActive(false);
    else if (!gameObject().isDestroying())
        scene().Destroy(gameObject());
}

}  // namespace game
