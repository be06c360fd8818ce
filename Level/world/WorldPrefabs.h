#pragma once
// The level's world templates, low-poly and vertex-coloured: the resource pieces of every drop
// pool ("Drop_Wood", "Drop_Meat", "Drop_Gem", "Drop_Meat_S/M/L", "Drop_Diamond"), the chip that
// flies off a hit tree ("Tree_Fragment"), the decorative pieces of the delivery burst and the
// woodcutter's carried logs ("Piece_Wood/Meat/Gem"), and the tree with its health meshes and stump.
// The prefabs refer to this object's meshes and to each other: keep it alive, and in place, for as
// long as any scene uses them.
#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Core/Prefab.h"
#include "Scripts/world/ObjectPoolManager.h"

namespace eng {
class GameObject;
class Material;
class Mesh;
}  // namespace eng

namespace game {

class WorldPrefabs {
public:
    WorldPrefabs();
    ~WorldPrefabs();
    WorldPrefabs(const WorldPrefabs&) = delete;
    WorldPrefabs& operator=(const WorldPrefabs&) = delete;

    // Collectable pieces (a Wood component, a trigger sphere, a kinematic body).
    eng::Prefab dropWood;
    eng::Prefab dropMeat;
    eng::Prefab dropGem;
    eng::Prefab dropMeatS;
    eng::Prefab dropMeatM;
    eng::Prefab dropMeatL;
    eng::Prefab dropDiamond;
    // Effects and decorative pieces (no Wood, no collider: nothing can pick them up).
    eng::Prefab treeFragment;
    eng::Prefab pieceWood;  // also carried on a woodcutter's back (snaps into place when parented)
    eng::Prefab pieceMeat;
    eng::Prefab pieceGem;
    // A pine tagged "Tree" that drops dropWood and treeFragment.
    eng::Prefab tree;

    // Intact, then one mesh per hit of a five-hit tree; the last is the stump.
    std::vector<std::shared_ptr<const eng::Mesh>> treeHealthMeshes;

    // The template of a pool tag above, or null.
    const eng::Prefab* ForPoolTag(std::string_view tag) const;
    // A ring per tag above, each of the given size.
    std::vector<ObjectPoolManager::Pool> MakePools(int sizeEach) const;

    static constexpr float kPieceColliderRadius = 0.25f;

private:
    void AddLook(eng::GameObject& root, const std::shared_ptr<const eng::Mesh>& mesh) const;
    void BuildMeshes();
    void BuildPrefabs();

    std::shared_ptr<eng::Material> _material;     // vertex colours, lit
    std::shared_ptr<eng::Material> _iceMaterial;  // the frozen-meat shell
    std::shared_ptr<const eng::Mesh> _log;
    std::shared_ptr<const eng::Mesh> _meat;
    std::shared_ptr<const eng::Mesh> _gem;
    std::shared_ptr<const eng::Mesh> _ice;
    std::shared_ptr<const eng::Mesh> _chip;
};

}  // namespace game
