/*
 * Hands out copies of templates by tag from rings built in Awake; a copy counts as free again once
 * it is inactive. A request walks the ring from its front for a free copy, then, at the bound,
 * reclaims the one with the lowest hand-out stamp, and otherwise instantiates one more and appends
 * it. The vectors copies and handedAt run in parallel and front indexes both, so an insertion or
 * removal must keep all three in step. Spawners reach the store through the static Instance, held
 * by the first manager to wake.
 */
#include "Scripts/world/ObjectPoolManager.h"

#include <algorithm>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"

namespace game {

ObjectPoolManager* ObjectPoolManager::Instance = nullptr;

// The new copy is stamped with the current hand-out count, so a caller that hands it out at once
// raises handOuts first. In an empty ring front stays 0, on the only element.
void ObjectPoolManager::Ring::PushBack(eng::GameObject& copy) {
    // The back is just before the front: insert there, and the front moves up with its element.
    copies.insert(copies.begin() + static_cast<std::ptrdiff_t>(front), eng::Ref<eng::GameObject>(&copy));
    handedAt.insert(handedAt.begin() + static_cast<std::ptrdiff_t>(front), handOuts);
    if (copies.size() > 1) ++front;
}

// Keeps front on the same copy, or on the next one if the front itself goes: with three copies and
// front 2, erasing 0 gives front 1, while erasing 2 wraps front to 0.
void ObjectPoolManager::Ring::Erase(size_t index) {
    copies.erase(copies.begin() + static_cast<std::ptrdiff_t>(index));
    handedAt.erase(handedAt.begin() + static_cast<std::ptrdiff_t>(index));
    if (front > index) --front;
    if (front >= copies.size()) front = 0;
}
namespace {
eng::StaticReset::Entry g_reset{[] { ObjectPoolManager::Instance = nullptr; }};
}

void ObjectPoolManager::Awake() {
    // A second manager removes itself before it builds any ring; its OnDestroy leaves Instance
    // alone, since that points to the first.
    if (Instance != nullptr && Instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    poolDictionary.clear();
    prefabDictionary.clear();
    for (const Pool& pool : pools) {
        Ring ring;
        // The bound is never below size: size 5 with maxSize 3 gives 5. With maxSize 0, size 5
        // gives max(10, 21) = 21 and size 20 gives max(40, 36) = 40.
        ring.bound = static_cast<size_t>(pool.maxSize > 0 ? std::max(pool.maxSize, pool.size)
                                                          : std::max(2 * pool.size, pool.size + kMinGrowth));
        for (int i = 0; i < pool.size; ++i) {
            eng::GameObject* copy = scene().Instantiate(pool.prefab, nullptr);
            if (copy == nullptr) break;
            copy->SetActive(false);
            ring.copies.emplace_back(copy);
            ring.handedAt.push_back(0);
        }
        poolDictionary[pool.tag] = std::move(ring);
        prefabDictionary[pool.tag] = pool.prefab;
    }
}

void ObjectPoolManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

eng::GameObject* ObjectPoolManager::SpawnFromPool(const std::string& tag, const eng::Vector3& position,
                                                  const eng::Quaternion& rotation) {
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) {
        eng::Log::Warning("[ObjectPoolManager] Pool with tag " + tag + " doesn't exist.");
        return nullptr;
    }
    Ring& ring = it->second;
    const size_t n = ring.copies.size();
    // Each pass either erases a dead copy or moves the front on, so n passes see each copy at most
    // once.
    for (size_t i = 0; i < n && !ring.copies.empty(); ++i) {
        eng::GameObject* copy = ring.copies[ring.front].get();
        // A copy destroyed behind the pool's back leaves the ring for good.
        if (copy == nullptr) {
            ring.Erase(ring.front);
            continue;
        }
        // Taking the front and appending it at the back is moving the front on by one.
        const size_t at = ring.front;
        ring.front = (ring.front + 1) % ring.copies.size();
        if (!copy->activeInHierarchy()) {
            ring.handedAt[at] = ++ring.handOuts;
            // Placed while still inactive, so that OnEnable code already finds the new pose.
            copy->transform().SetPosition(position);
            copy->transform().SetRotation(rotation);
            copy->SetActive(true);
            return copy;
        }
    }
    // A bound of 0 marks a ring begun by RegisterExistingObject: nothing is reclaimed from it, and
    // having no template it yields null once no copy is free.
    if (ring.bound > 0 && ring.copies.size() >= ring.bound) {
        if (eng::GameObject* copy = TakeBackOldest(tag, ring)) {
            copy->transform().SetPosition(position);
            copy->transform().SetRotation(rotation);
            copy->SetActive(true);
            return copy;
        }
    }
    auto prefab = prefabDictionary.find(tag);
    if (prefab == prefabDictionary.end() || prefab->second == nullptr) {
        eng::Log::Error("[ObjectPoolManager] No prefab found for tag '" + tag + "' during dynamic expand.");
        return nullptr;
    }
    eng::GameObject* copy = scene().Instantiate(prefab->second, position, rotation);
    if (copy == nullptr) return nullptr;
    copy->SetActive(true);
    ++ring.handOuts;
    ring.PushBack(*copy);
    eng::Log::Warning("[ObjectPoolManager] Pool '" + tag + "' exhausted. Created new instance.");
    return copy;
}

eng::GameObject* ObjectPoolManager::TakeBackOldest(const std::string& tag, Ring& ring) {
    // The copy handed out the longest ago (a linear pass, as the search for a free copy).
    size_t oldest = 0;
    bool found = false;
    for (size_t i = 0; i < ring.copies.size();) {
        if (!ring.copies[i]) {
            ring.Erase(i);  // only later copies move: `oldest` stays where it is
            continue;
        }
        if (!found || ring.handedAt[i] < ring.handedAt[oldest]) oldest = i;
        found = true;
        ++i;
    }
    if (!found) return nullptr;
    eng::GameObject* copy = ring.copies[oldest].get();
    // Stamped anew, it becomes the youngest: with stamps 7, 5, 6 the copy at 5 gets 8, and the
    // next reclaim takes the one at 6.
    ring.handedAt[oldest] = ++ring.handOuts;
    if (!ring.boundLogged) {
        ring.boundLogged = true;
        eng::Log::Warning("[ObjectPoolManager] Pool '" + tag + "' reached its bound of " +
                          std::to_string(ring.bound) + " copies. Reusing the oldest in use.");
    }
    // The message must come before the deactivation: Wood hands its value on here, and its next
    // OnEnable resets the amount to the template's.
    copy->SendMessage(kReclaimMessage, {}, eng::SendMessageOptions::DontRequireReceiver);
    copy->SetActive(false);
    return copy;
}

void ObjectPoolManager::RegisterExistingObject(const std::string& tag, eng::GameObject& obj) {
    obj.SetActive(false);
    poolDictionary[tag].PushBack(obj);
}

// True does not mean that SpawnFromPool fails, as it can still grow the ring or reclaim a copy.
bool ObjectPoolManager::IsPoolExhausted(const std::string& tag) const {
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) return true;
    for (const auto& copy : it->second.copies)
        if (copy && !copy->activeInHierarchy()) return false;
    return true;
}

int ObjectPoolManager::RingSize(const std::string& tag) const {
    auto it = poolDictionary.find(tag);
    return it == poolDictionary.end() ? 0 : static_cast<int>(it->second.copies.size());
}

int ObjectPoolManager::RingBound(const std::string& tag) const {
    auto it = poolDictionary.find(tag);
    return it == poolDictionary.end() ? 0 : static_cast<int>(it->second.bound);
}

eng::GameObject* ObjectPoolManager::SpawnFromPoolOrInstantiate(eng::Scene& scene, const std::string& tag,
                                                               const eng::Prefab* prefab,
                                                               const eng::Vector3& position,
                                                               const eng::Quaternion& rotation) {
    eng::GameObject* result = nullptr;
    if (!tag.empty() && Instance != nullptr) result = Instance->SpawnFromPool(tag, position, rotation);
    // Also reached when the pool gave null; a copy made here belongs to no ring, so deactivating
    // it does not make it available again.
    if (result == nullptr && prefab != nullptr) result = scene.Instantiate(prefab, position, rotation);
    return result;
}

void ObjectPoolManager::VisitReferences(eng::ReferenceVisitor& visitor) const {
    if (pools.empty()) visitor.Reference("pools", false);
    for (const Pool& pool : pools)
        visitor.Template("pools.prefab", pool.prefab);
}

}  // namespace game
