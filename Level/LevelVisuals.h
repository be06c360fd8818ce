#pragma once
// Procedural low-poly meshes and materials of the level's own scenery (ground,
// ice barriers, rock walls), built once per level and shared by every copy.
#include <memory>

namespace eng {
class Mesh;
class Material;
class GameObject;
}  // namespace eng

namespace game {

class LevelVisuals {
public:
    LevelVisuals(float mapSizeX, float mapSizeZ);

    std::shared_ptr<const eng::Mesh> ground;
    std::shared_ptr<const eng::Mesh> iceBlock;
    std::shared_ptr<const eng::Mesh> rock;
    std::shared_ptr<const eng::Mesh> marker;  // flat disc marking a zone on the snow

    std::shared_ptr<eng::Material> lit;  // vertex colours
    std::shared_ptr<eng::Material> ice;  // 60 % opaque
    std::shared_ptr<eng::Material> markerGlow;

    // Adds a MeshFilter and a MeshRenderer drawing mesh with material.
    static void Attach(eng::GameObject& object, std::shared_ptr<const eng::Mesh> mesh,
                       std::shared_ptr<eng::Material> material);

    static constexpr float kIceBlockWidth = 1.4f;
    static constexpr float kRockWidth = 2.2f;
};

}  // namespace game
