#pragma once
// A light of the scene. Directional lights shine along their transform's
// forward; point lights fall off to nothing at `range`.
#include "Engine/Core/Behaviour.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"

namespace eng {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;  // point lights only
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;

    bool castsShadows() const { return shadows != LightShadows::None; }
    // The way the light travels (world space): the transform's forward.
    Vector3 direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
