/*
 * Gathers a frame's light, ambient and fog into plain values, so that drawing code need not search
 * the scene again. One pass over the lights fills a single sun and a fixed number of point slots,
 * first come first kept. The sun stays a plain pointer to the registry's light, so the result must
 * not outlive that light.
 */
#include "Engine/Backends/OpenGL/GlSceneLighting.h"

#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/RenderRegistry.h"
#include "Engine/Rendering/RenderSettings.h"

namespace eng {

GlSceneLighting GlSceneLighting::From(const RenderRegistry& registry) {
    GlSceneLighting out;
    RenderSettings defaults;  // never enabled: only its default field values are read
    const RenderSettings* settings = registry.settings();
    if (settings == nullptr) settings = &defaults;
    out.ambient = settings->ambientLight * settings->ambientIntensity;
    // Fog needs a positive span: start 50 with end 50 turns it off.
    out.fog = settings->fog && settings->fogEndDistance > settings->fogStartDistance;
    out.fogStart = settings->fogStartDistance;
    out.fogEnd = settings->fogEndDistance;
    out.fogColor = settings->fogColor;
    out.skyColor = settings->skyColor;
    for (const Light* light : registry.lights()) {
        if (light->type == LightType::Directional) {
            if (out.sun != nullptr) continue;
            out.sun = light;
            const Vector3 d = light->direction();
            // A direction too short to normalise falls back to straight down.
            out.lightDirection = d.sqrMagnitude() > 1e-8f ? d.normalized() : Vector3::down();
            out.lightColor = light->color * light->intensity;
            out.shadows = light->castsShadows() && light->shadowStrength > 0.0f;
            // Strength is held to 1, so 2.5 becomes 1, and is 0 without shadows.
            out.shadowStrength =
                out.shadows ? (light->shadowStrength > 1.0f ? 1.0f : light->shadowStrength) : 0.0f;
        } else if (out.pointCount < glsl::kMaxPointLights && light->range > 0.0f) {
            // Lights beyond the last slot, or without a range, are left out; the shader divides by
            // the range.
            const int i = out.pointCount++;
            out.pointPosition[i] = light->transform().position();
            out.pointRange[i] = light->range;
            out.pointColor[i] = light->color * light->intensity;
        }
    }
    return out;
}

}  // namespace eng
