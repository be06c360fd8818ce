#pragma once
// A flat footprint decal on the ground: shown by its spawner, it stays lifetime seconds, fades out
// over the last fadeOut seconds through a property block (the shared material is never copied)
// and then hands itself back to the spawner's pool.
#include <functional>
#include <memory>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Rendering/MaterialPropertyBlock.h"

namespace eng {
class Material;
class MeshRenderer;
}  // namespace eng

namespace game {

class FootprintStamp : public eng::Behaviour {
public:
    using Release = std::function<void(FootprintStamp&)>;

    float lifetime = 6.0f;        // seconds shown in all
    float fadeOut = 1.2f;         // seconds of fading at the end of lifetime
    float normalOffset = 0.006f;  // lift along the ground normal; every Show replaces it
    float randomYawMax = 12.0f;   // degrees of random turn about the normal, either way

    // Lays the decal at pos (lifted along normal by customOffset), turned by baseRot and a random
    // yaw about normal, scaled uniformly; mat (when set) becomes the renderer's shared material.
    void Show(const eng::Vector3& pos, const eng::Vector3& normal, const eng::Quaternion& baseRot,
              float scale, const std::shared_ptr<eng::Material>& mat, Release ownerRelease,
              float customOffset);

    bool isShown() const { return _active; }
    float age() const { return _age; }
    const eng::Vector3& groundNormal() const { return _normal; }

protected:
    void Awake() override;
    void Update() override;

private:
    void EnsureParts();
    void SetAlpha(float a);

    eng::MaterialPropertyBlock _mpb;
    eng::Ref<eng::MeshRenderer> _mr;
    float _age = 0.0f;
    bool _active = false;
    eng::Vector3 _normal;
    Release _onRelease;
};

}  // namespace game
