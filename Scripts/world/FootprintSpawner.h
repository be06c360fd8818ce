#pragma once
// Footprints and steam on a walking character. The walk animation's footstep events
// ("OnFootstepL", "OnFootstepR") each lay a decal under that foot, fitted to the slope and turned
// the way the character walks; every metersPerMelt of travel a steam puff is laid below the
// character. Decals and puffs come from this spawner's own pools (made at creation, recycled,
// grown by one when none is idle), separate from the tag pools of ObjectPoolManager.
#include <cstddef>
#include <memory>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/PhysicsTypes.h"

namespace eng {
class Material;
class Prefab;
class ReferenceVisitor;
class Transform;
}  // namespace eng

namespace game {

class FootprintStamp;
class SmokeFx;

class FootprintSpawner : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> footL;  // unset: the spawner's own position
    eng::Ref<eng::Transform> footR;
    int groundMask = eng::AllLayers;           // what the ground rays may hit
    float rayStartUp = 0.25f;                  // rays start this far above the foot
    float rayLength = 1.2f;                    // straight down
    const eng::Prefab* stampPrefab = nullptr;  // a FootprintStamp decal
    int poolSize = 48;                         // decals made at creation
    float footprintScale = 0.32f;
    std::shared_ptr<eng::Material> matFootL;
    std::shared_ptr<eng::Material> matFootR;
    std::shared_ptr<eng::Material> matMelt;  // must be set for the steam trail to run
    bool autoMeltTrail = true;
    float metersPerMelt = 0.25f;               // travel between two puffs
    eng::Vector3 _lastMeltPos;                 // where the last puff was laid
    eng::Ref<eng::Transform> poolRoot;         // idle decals and puffs; made at creation when unset
    eng::Ref<eng::Transform> worldRoot;        // decals and puffs in use; made at creation when unset
    const eng::Prefab* smokePrefab = nullptr;  // a SmokeFx puff, optional
    int smokePoolSize = 16;                    // puffs made at creation (only with a template)
    bool spawnSmokeForMelt = true;
    float smokeScale = 1.0f;
    float smokeNormalOffset = 0.05f;
    float footNormalOffset = 0.01f;

    void OnFootstepL();
    void OnFootstepR();
    void SpawnFootprint(bool isLeft);

    // Makes idle decals and puffs until the pools hold poolSize and smokePoolSize (without a
    // template, none). The creation step calls it; call it again after giving templates to a
    // spawner that has already woken (one added to a live character).
    void Prewarm();

    // Decals and puffs made so far, idle or in use.
    int stampCount() const { return _stampsMade; }
    int smokeCount() const { return _smokesMade; }
    int idleStampCount() const { return static_cast<int>(_stampPool.count); }
    int idleSmokeCount() const { return static_cast<int>(_smokePool.count); }

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    // A first-in-first-out queue over a vector and the index of its front, so that taking and
    // returning effects in steady play never allocates; it only grows.
    template <class T>
    struct IdleQueue {
        std::vector<eng::Ref<T>> slots;
        size_t front = 0;
        size_t count = 0;
        void PushBack(T& item);
        T* PopFront();  // null when empty (skips effects destroyed from outside)
    };

    FootprintStamp* CreateStamp();
    FootprintStamp* GetStamp();
    void ReleaseStamp(FootprintStamp& s);
    SmokeFx* CreateSmoke();
    SmokeFx* GetSmoke();
    void ReleaseSmoke(SmokeFx& fx);
    void TrySpawnStamp(const eng::Transform& center, const std::shared_ptr<eng::Material>& mat, float scale,
                       float normalOffset);
    void SpawnAtHit(const eng::RaycastHit& hit, const std::shared_ptr<eng::Material>& mat, float scale,
                    float normalOffset);
    void SpawnSmokeAtHit(const eng::RaycastHit& hit);
    bool CastGround(const eng::Vector3& from, eng::RaycastHit& hit);
    eng::Quaternion GroundFittedRotation(const eng::Vector3& normal) const;

    IdleQueue<FootprintStamp> _stampPool;
    IdleQueue<SmokeFx> _smokePool;
    int _stampsMade = 0;
    int _smokesMade = 0;
};

}  // namespace game
