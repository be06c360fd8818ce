#pragma once
// The footprint and steam look of the level: the decal template (a faint blue-grey oval pressed
// into the snow, fading through its property block), its left and right materials, and the steam
// puff template (a few small white puffs that rise and thin out). The prefabs refer to this
// object's meshes and materials: keep it alive, and in place, for as long as any scene uses them.
#include <memory>

#include "Engine/Core/Prefab.h"

namespace eng {
class Material;
class Mesh;
}  // namespace eng

namespace game {

class FootprintAssets {
public:
    FootprintAssets();
    ~FootprintAssets();
    FootprintAssets(const FootprintAssets&) = delete;
    FootprintAssets& operator=(const FootprintAssets&) = delete;

    eng::Prefab stamp;  // a FootprintStamp with its oval mesh
    eng::Prefab smoke;  // a SmokeFx with its puff particles
    std::shared_ptr<eng::Material> footLeft;
    std::shared_ptr<eng::Material> footRight;
    std::shared_ptr<eng::Material> melt;  // the steam's look; a spawner needs it for its trail
    std::shared_ptr<const eng::Mesh> printMesh;

    // Where the rays find the snow (the level's ground layer).
    int groundMask;
    // Half the distance between the feet, in metres (at a character's own scale).
    float footSpacing = 0.14f;
};

}  // namespace game
