#pragma once
// A choppable tree. Every accepted hit shakes it, throws out exactly one wood piece, shows the mesh
// for the damage taken and, while it still stands, spawns a chip fragment. At 0 health it is felled:
// its collider goes off (range triggers stop seeing it) and 60 s later it stands again at full health.
// Health is not saved. Every enabled tree is listed in ActiveTrees(), in creation order, so that
// searches for a tree need not walk the scene.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace eng {
class CapsuleCollider;
class Mesh;
class MeshFilter;
class Prefab;
class ReferenceVisitor;
}  // namespace eng

namespace game {

class Tree : public eng::Behaviour {
public:
    int maxHealth = 5;
    int currentHealth = 5;  // set to maxHealth before the first frame; alive while above 0
    // Mesh by damage taken: [0] intact, higher = more damaged (the last may be the stump).
    std::vector<std::shared_ptr<const eng::Mesh>> healthMeshes;
    eng::Ref<eng::MeshFilter> meshFilter;  // the tree's own, found at creation
    const eng::Prefab* woodPiecePrefab = nullptr;
    std::string woodDropPoolTag = "Drop_Wood";
    eng::Ref<eng::CapsuleCollider> capsuleCol;  // scene-set, else the tree's own
    bool isBeingHit = false;                    // a shake is running
    bool isRegenerating = false;                // the regrowth wait is running
    std::string fragmentPoolTag = "Tree_Fragment";
    const eng::Prefab* fragmentPrefab = nullptr;

    static constexpr float kRegrowSeconds = 60.0f;

    // The only way to hit a tree; ignored while felled or regrowing.
    void TakeDamage(int damage);
    // Shows healthMeshes[maxHealth - currentHealth] (clamped); nothing without meshes or filter.
    void UpdateMesh();
    // The collider is on exactly while the tree stands.
    void UpdateCollisionState();

    // Every tree that is active and enabled, oldest first.
    static const std::vector<Tree*>& ActiveTrees();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

private:
    void Shake();
    void DropWoodPiece();
    void SpawnFragment();
    // The end of the regrowth wait, a delayed call ("Regrow") so that felling allocates nothing.
    void Regrow();
};

}  // namespace game
