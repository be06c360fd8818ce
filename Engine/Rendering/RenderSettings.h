#pragma once
// The scene's look: ambient light, fog and sky. Put one on an object of the
// scene; the renderer takes the first enabled one (RenderRegistry::settings()).
// Plain fields, so the game can tween them (the world growing colder when the
// fire goes out). Defaults follow the snowy day look.
#include "Engine/Core/Behaviour.h"
#include "Engine/Math/Color.h"

namespace eng {

class Scene;

class RenderSettings : public Behaviour {
public:
    Color ambientLight = Color::Hex(0xB8C7D9);
    float ambientIntensity = 1.0f;
    bool fog = true;
    Color fogColor = Color::Hex(0xDCE8F2);
    // Linear fog: none before fogStartDistance, full at fogEndDistance (view distance).
    float fogStartDistance = 25.0f;
    float fogEndDistance = 70.0f;
    // What a camera clearing to the sky shows.
    Color skyColor = Color::Hex(0xDCE8F2);

    // The scene's active settings, or null.
    static RenderSettings* Find(const Scene& scene);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
