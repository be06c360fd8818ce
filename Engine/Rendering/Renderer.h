#pragma once
// Base of everything drawn with materials (MeshRenderer today). Holds the
// material array, the per-renderer property block and the shadow flags, and
// registers itself with the scene's RenderRegistry while active and enabled.
//
// Materials: sharedMaterials() are the shared objects; material()
// / materials() first replace them with private copies made for this renderer
// (once; later calls return the same copies) so edits touch no one else.
#include <memory>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Rendering/MaterialPropertyBlock.h"

namespace eng {

class Material;
class Mesh;

class Renderer : public Behaviour {
public:
    bool castShadows = true;
    bool receiveShadows = true;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
    // Copying into the existing array reuses its storage: swapping materials back and forth allocates
    // nothing.
    void SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& materials);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>>&& materials);
    // Puts `material` in every slot of the array (a hit flash), keeping its length.
    void FillSharedMaterials(const std::shared_ptr<Material>& material);
    // The first material, or null.
    std::shared_ptr<Material> sharedMaterial() const;
    // Replaces the first material (adds one to an empty array).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The first material as this renderer's own copy (null when there is none).
    std::shared_ptr<Material> material();
    // Every material as this renderer's own copy.
    const std::vector<std::shared_ptr<Material>>& materials();
    int materialCount() const { return static_cast<int>(_materials.size()); }

    // A copy of block is kept; an empty block removes the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    // Fills out with this renderer's overrides (cleared when it has none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    bool HasPropertyBlock() const { return !_block.IsEmpty(); }
    // The overrides to draw with, or null.
    const MaterialPropertyBlock* propertyBlock() const { return _block.IsEmpty() ? nullptr : &_block; }

    // What to draw (null: nothing to draw this frame).
    virtual std::shared_ptr<const Mesh> mesh() const { return nullptr; }
    // World-space box around what is drawn (a zero box at the position when nothing is).
    virtual Bounds bounds() const;

protected:
    // Keep the registry in step: a subclass that overrides these calls them first.
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> Instance(int index);
    std::vector<std::shared_ptr<Material>> _materials;
    // Copies this renderer made, to hand back the same copy on the next call.
    std::vector<std::shared_ptr<Material>> _instances;
    MaterialPropertyBlock _block;
};

}  // namespace eng
