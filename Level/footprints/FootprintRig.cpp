/*
 * Equips a character with footprints, either directly on an object or through a prefab copy whose
 * recipe does so. AttachFootprints picks the host, adds the spawner with two foot points and fills
 * in the templates, materials and pool sizes from the assets and options; WithFootprints runs it
 * after the base recipe.
 */
#include "Level/footprints/FootprintRig.h"

#include <utility>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Level/footprints/FootprintAssets.h"
#include "Scripts/world/FootprintSpawner.h"

namespace game {

namespace {

eng::Transform& Foot(eng::GameObject& host, const char* name, float x) {
    eng::GameObject& foot = host.scene().CreateGameObject(name, &host.transform());
    foot.transform().SetLocalPosition({x, 0.05f, 0.0f});
    return foot.transform();
}

}  // namespace

FootprintSpawner& AttachFootprints(eng::GameObject& character, const FootprintAssets& assets,
                                   const FootprintRigOptions& options) {
    // Animation events reach the behaviours of the animator's own object.
    eng::Animator* animator = character.GetComponentInChildren<eng::Animator>(true);
    eng::GameObject& host = animator != nullptr ? animator->gameObject() : character;
    const bool awakeNow = host.activeInHierarchy();

    auto& spawner = host.AddComponent<FootprintSpawner>();
    // With the default footSpacing of 0.14 the feet sit at x -0.14 and 0.14, as children of the
    // host that move with it.
    spawner.footL = &Foot(host, "FootL", -assets.footSpacing);
    spawner.footR = &Foot(host, "FootR", assets.footSpacing);
    spawner.groundMask = assets.groundMask;
    spawner.stampPrefab = &assets.stamp;
    spawner.poolSize = options.poolSize;
    spawner.matFootL = assets.footLeft;
    spawner.matFootR = assets.footRight;
    spawner.matMelt = assets.melt;
    spawner.smokePrefab = &assets.smoke;
    spawner.smokePoolSize = options.smokePoolSize;
    // A live character's spawner woke without its templates.
    if (awakeNow) spawner.Prewarm();
    return spawner;
}

eng::Prefab WithFootprints(const eng::Prefab& base, const FootprintAssets& assets,
                           const FootprintRigOptions& options) {
    eng::Prefab copy = base;
    // The recipe and options are copied but assets is held by reference, so it must outlive the
    // returned prefab. The base recipe runs first because an animator it adds decides where the
    // spawner goes.
    copy.recipe = [recipe = base.recipe, &assets, options](eng::GameObject& root) {
        if (recipe) recipe(root);
        AttachFootprints(root, assets, options);
    };
    return copy;
}

}  // namespace game
