#pragma once
// Small scenes that show what the renderer draws, built from engine types
// only: the showcase (a camp in the snow) for screenshots and renderer
// tests, and a crowded field for the renderer benchmark.
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"

namespace eng {

class Scene;
class Camera;
class Transform;
class ParticleSystem;
class Slider;
class Text;

struct ShowcaseScene {
    Ref<Camera> camera;
    Ref<Transform> campfire;  // the fire pit's centre, on the ground
    Ref<ParticleSystem> flames;
    Ref<Transform> character;
    Ref<Slider> healthBar;  // on a world-space canvas above the character
    Ref<Text> label;        // the overlay's title, "모닥불"
    Vector3 groundProbe;    // a spot of open, sunlit snow
};

// Snow ground, pines, a campfire (stone ring, logs, flames and a warm glow),
// wood/meat/gem pieces that spin, a capsule character with a health bar, and
// an overlay label. The camera looks down at 50 degrees, portrait framing.
ShowcaseScene BuildShowcaseScene(Scene& scene);

// A flat field with `pieces` spinning pieces (three kinds) and `characters`
// capsule characters in zone colours, lit with shadows, seen from above.
void BuildRendererStressScene(Scene& scene, int pieces = 2000, int characters = 300);

}  // namespace eng
