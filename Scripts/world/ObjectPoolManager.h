#pragma once
// The scene's store of reusable short-lived objects: for every tag a ring of
// copies of one template, built at creation. A copy is free exactly when it is
// inactive; its user hands it back by deactivating it, never by destroying it.
// A ring whose copies are all in use grows, up to its bound; at the bound it takes
// back the copy handed out the longest ago, so long play holds a fixed number of
// copies: the copy first hears kReclaimMessage, then is deactivated and handed out
// again.
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace eng {
class Prefab;
class ReferenceVisitor;
}  // namespace eng

namespace game {

class ObjectPoolManager : public eng::Behaviour {
public:
    struct Pool {
        std::string tag;
        const eng::Prefab* prefab = nullptr;
        int size = 0;
        // Most copies the ring grows to: 0 takes twice size, and at least size + kMinGrowth.
        int maxSize = 0;
    };
    static constexpr int kMinGrowth = 16;
    // Sent (no receiver required) to a copy in use that a full ring takes back, before it is
    // deactivated: a resource piece hands its value on (Wood).
    static constexpr const char* kReclaimMessage = "OnReclaimedByPool";

    static ObjectPoolManager* Instance;

    std::vector<Pool> pools;  // scene data: the rings to build

    // A free copy of tag placed and activated; the ring grows when all are in use, and past its
    // bound the copy in use the longest is taken back and handed out.
    eng::GameObject* SpawnFromPool(const std::string& tag, const eng::Vector3& position,
                                   const eng::Quaternion& rotation);
    // Deactivates obj and puts it at the back of tag's ring (a new ring without template if unknown).
    void RegisterExistingObject(const std::string& tag, eng::GameObject& obj);
    // True when tag has no ring or no copy of it is free.
    bool IsPoolExhausted(const std::string& tag) const;

    // The spawn-from-pool-or-create rule every spawner follows: the pool's copy
    // when tag is set and a pool exists, else a new copy of prefab, else null.
    static eng::GameObject* SpawnFromPoolOrInstantiate(eng::Scene& scene, const std::string& tag,
                                                       const eng::Prefab* prefab,
                                                       const eng::Vector3& position,
                                                       const eng::Quaternion& rotation);

    int RingSize(const std::string& tag) const;
    // The most copies the ring of tag holds (0 when there is no ring).
    int RingBound(const std::string& tag) const;

    void Awake() override;
    void OnDestroy() override;

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

private:
    // A first-in-first-out ring kept as a vector and the index of its front, so that rotating it
    // (every request) never allocates; the back is the slot just before the front.
    struct Ring {
        std::vector<eng::Ref<eng::GameObject>> copies;
        std::vector<unsigned long long> handedAt;  // per copy: the ring's count of hand-outs then
        size_t front = 0;
        size_t bound = 0;
        unsigned long long handOuts = 0;
        bool boundLogged = false;  // the first take-back at the bound says so, once per ring
        void PushBack(eng::GameObject& copy);
        void Erase(size_t index);
    };
    std::unordered_map<std::string, Ring> poolDictionary;
    std::unordered_map<std::string, const eng::Prefab*> prefabDictionary;

    eng::GameObject* TakeBackOldest(const std::string& tag, Ring& ring);
};

}  // namespace game
