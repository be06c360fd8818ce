#pragma once
// The world's mood follows the campfire: while it is out the light turns colder and bluer, the fog and
// sky cool down, the fire's glow on the snow fades and a light snowfall drifts down; relighting warms
// everything back. Listens to the campfire's static ignition and extinction notifications and blends
// between the two looks over transitionSeconds.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"

namespace eng {
class Light;
class ParticleSystem;
class ReferenceVisitor;
class RenderSettings;
class Renderer;
}  // namespace eng

namespace game {

class CampfireManager;

class CampfireWorldMood : public eng::Behaviour {
public:
    // One end of the blend.
    struct Look {
        eng::Color ambient;
        eng::Color fog;
        eng::Color sky;
        eng::Color sun;
        float sunIntensity = 1.0f;
    };

    // Optional: only this campfire's notifications count, and its state before the first frame picks
    // the first look (without it the world starts warm).
    eng::Ref<CampfireManager> campfire;
    eng::Ref<eng::RenderSettings> renderSettings;
    eng::Ref<eng::Light> sun;                // the directional light
    eng::Ref<eng::ParticleSystem> snowfall;  // plays while the fire is out
    eng::Ref<eng::Light> fireGlow;           // point light at the fire, dark while it is out
    eng::Ref<eng::Renderer> glowDecal;       // blended disc on the snow; its opacity follows the glow
    float fireGlowIntensity = 1.0f;
    eng::Color glowDecalColor{1.0f, 1.0f, 1.0f, 0.14f};  // the decal's colour while the fire burns
    float transitionSeconds = 1.0f;

    Look warm{eng::Color::Hex(0xB8C7D9), eng::Color::Hex(0xDCE8F2), eng::Color::Hex(0xDCE8F2),
              eng::Color::Hex(0xFFF1DC), 1.0f};
    Look cold{eng::Color::Hex(0x7F98C2), eng::Color::Hex(0xAFC4E0), eng::Color::Hex(0x9DB6D9),
              eng::Color::Hex(0xBFD4FF), 0.7f};

    // 1 fully warm .. 0 fully frozen.
    float warmth() const { return _warmth; }
    // Where the blend is heading.
    bool frozen() const { return _frozen; }

    // Blend towards the frozen or the warm look (instant: at once, no blend).
    void Freeze(bool instant = false);
    void Thaw(bool instant = false);

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Head(bool frozen, bool instant);
    void Apply(float warmth);
    bool Counts(const CampfireManager& source) const;

    float _warmth = 1.0f;
    bool _frozen = false;
    eng::Subscription _ignited;
    eng::Subscription _extinguished;
};

}  // namespace game
