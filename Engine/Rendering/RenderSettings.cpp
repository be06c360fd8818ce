/*
 * Enters each enabled settings component in its scene's registry and removes it on disable, so the
 * one enabled longest is in force.
 */
#include "Engine/Rendering/RenderSettings.h"

#include "Engine/Rendering/RenderRegistry.h"

namespace eng {

RenderSettings* RenderSettings::Find(const Scene& scene) {
    const RenderRegistry* r = RenderRegistry::Find(scene);
    return r ? r->settings() : nullptr;
}

void RenderSettings::OnEnable() {
    RenderRegistry::For(scene())._settings.push_back(this);
}

void RenderSettings::OnDisable() {
    // Find, unlike For, creates no registry here.
    if (RenderRegistry* r = RenderRegistry::Find(scene()))
        detail::RegistryRemove(r->_settings, static_cast<RenderSettings*>(this));
}

}  // namespace eng
