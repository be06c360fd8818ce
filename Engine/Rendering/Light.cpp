/*
 * Adds a light to its scene's registry when enabled and takes it out when disabled, skipping the
 * removal if no registry is found.
 */
#include "Engine/Rendering/Light.h"

#include "Engine/Core/Transform.h"
#include "Engine/Rendering/RenderRegistry.h"

namespace eng {

Vector3 Light::direction() const {
    return transform().forward();
}

void Light::OnEnable() {
    RenderRegistry::For(scene())._lights.push_back(this);
}

void Light::OnDisable() {
    if (RenderRegistry* r = RenderRegistry::Find(scene()))
        detail::RegistryRemove(r->_lights, static_cast<Light*>(this));
}

}  // namespace eng
