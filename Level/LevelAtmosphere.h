#pragma once
// The level's light and air: the scene's render settings (ambient, gentle fog that fades the far edge
// into the sky), the sun from the upper left, the campfire's warm glow on the snow around the camp, and
// the snowfall that follows the camera while the fire is out, all driven by the campfire's world mood.
namespace eng {
class Light;
class ParticleSystem;
class Renderer;
class RenderSettings;
class Scene;
class Transform;
}  // namespace eng

namespace game {

class CampfireManager;
class CampfireWorldMood;

struct LevelAtmosphere {
    eng::RenderSettings* settings = nullptr;
    eng::Light* sun = nullptr;
    eng::Light* fireGlow = nullptr;
    eng::Renderer* glowDecal = nullptr;
    eng::ParticleSystem* snowfall = nullptr;
    CampfireWorldMood* mood = nullptr;
};

// `campfire` gives the glow's place and the mood's notifications; the snowfall rides on `cameraRig`
// (when given) above the spot the camera looks at. Either may be null.
LevelAtmosphere BuildAtmosphere(eng::Scene& scene, CampfireManager* campfire, eng::Transform* cameraRig);

}  // namespace game
