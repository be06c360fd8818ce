#pragma once
// The light, ambient and fog a frame is drawn with, gathered once from the
// scene's lights and RenderSettings (defaults when it has none).
#include "Engine/Backends/OpenGL/GlShaderSources.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"

namespace eng {

class RenderRegistry;
class Light;

struct GlSceneLighting {
    // The first enabled directional light, or null (only ambient then).
    const Light* sun = nullptr;
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    Color lightColor = Color::black();          // colour times intensity
    bool shadows = false;
    float shadowStrength = 0.0f;
    Color ambient = Color::white();  // colour times intensity
    int pointCount = 0;
    Vector3 pointPosition[glsl::kMaxPointLights];
    float pointRange[glsl::kMaxPointLights] = {};
    Color pointColor[glsl::kMaxPointLights];
    bool fog = false;
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    Color fogColor = Color::white();
    Color skyColor = Color::white();

    static GlSceneLighting From(const RenderRegistry& registry);
};

}  // namespace eng
