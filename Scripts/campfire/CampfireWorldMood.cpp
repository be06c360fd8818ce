#include "Scripts/campfire/CampfireWorldMood.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameTime.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Tween/TweenManager.h"
#include "Scripts/campfire/CampfireManager.h"

namespace game {

void CampfireWorldMood::OnEnable() {
    // While the scene is still being set up (no frame has run) nobody sees a blend: the campfire's
    // restored state applies at once.
    _ignited = CampfireManager::OnCampfireIgnitedEvent.Add([this](CampfireManager& fire) {
        if (Counts(fire)) Head(false, Time().frameCount() == 0);
    });
    _extinguished = CampfireManager::OnCampfireExtinguishedEvent.Add([this](CampfireManager& fire) {
        if (Counts(fire)) Head(true, Time().frameCount() == 0);
    });
}

void CampfireWorldMood::OnDisable() {
    CampfireManager::OnCampfireIgnitedEvent.Remove(_ignited);
    CampfireManager::OnCampfireExtinguishedEvent.Remove(_extinguished);
    _ignited = {};
    _extinguished = {};
    Tweens().Kill(this);
}

void CampfireWorldMood::Start() {
    // The campfire may have settled its state before this was enabled; a notice it raises later in the
    // set-up corrects this at once.
    if (CampfireManager* fire = campfire.get())
        Head(!fire->IsBurning(), true);
    else
        Apply(_warmth);
}

bool CampfireWorldMood::Counts(const CampfireManager& source) const {
    return !campfire || campfire.get() == &source;
}

void CampfireWorldMood::Freeze(bool instant) {
    Head(true, instant);
}

void CampfireWorldMood::Thaw(bool instant) {
    Head(false, instant);
}

void CampfireWorldMood::Head(bool frozen, bool instant) {
    const bool changed = frozen != _frozen;
    _frozen = frozen;
    if (eng::ParticleSystem* snow = snowfall.get()) {
        // Flakes already in the air keep falling when the fire relights; the shower just stops.
        if (frozen && !snow->isEmitting()) snow->Play(true);
        if (!frozen && snow->isEmitting()) snow->Stop(true, eng::ParticleSystemStopBehavior::StopEmitting);
    }
    const float target = frozen ? 0.0f : 1.0f;
    if (instant || transitionSeconds <= 0.0f) {
        Tweens().Kill(this);
        Apply(target);
        return;
    }
    // The fire going out twice in a row (the campfire can announce it twice) must not restart the blend.
    if (!changed && (Tweens().IsTweening(this) || _warmth == target)) return;
    Tweens().Kill(this);
    // A blend reversed halfway goes back from where it is, at the same pace.
    const float duration = transitionSeconds * std::abs(target - _warmth);
    Tweens()
        .To([this] { return _warmth; }, [this](float w) { Apply(w); }, target, std::max(duration, 1e-3f),
            this)
        .SetEase(eng::Ease::InOutSine);
}

void CampfireWorldMood::Apply(float warmthValue) {
    _warmth = std::clamp(warmthValue, 0.0f, 1.0f);
    const float t = _warmth;
    if (eng::RenderSettings* settings = renderSettings.get()) {
        settings->ambientLight = eng::Color::Lerp(cold.ambient, warm.ambient, t);
        settings->fogColor = eng::Color::Lerp(cold.fog, warm.fog, t);
        settings->skyColor = eng::Color::Lerp(cold.sky, warm.sky, t);
    }
    if (eng::Light* light = sun.get()) {
        light->color = eng::Color::Lerp(cold.sun, warm.sun, t);
        light->intensity = cold.sunIntensity + (warm.sunIntensity - cold.sunIntensity) * t;
    }
    if (eng::Light* glow = fireGlow.get()) glow->intensity = fireGlowIntensity * t;
    if (eng::Renderer* decal = glowDecal.get()) {
        eng::Color color = glowDecalColor;
        color.a *= t;
        if (const auto material = decal->material()) material->SetColor(color);
    }
}

void CampfireWorldMood::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("campfire", campfire);
    visitor.Ref("renderSettings", renderSettings);
    visitor.Ref("sun", sun);
    visitor.Ref("snowfall", snowfall);
    visitor.Ref("fireGlow", fireGlow);
    visitor.Ref("glowDecal", glowDecal);
}

}  // namespace game
