#pragma once
// The player's small level (ground, player, camera, progression) with the HUD's damage numbers,
// hunters built as their template would build them (capsule mover, animator with the strike
// events) and sturdy monsters that neither wander nor strike back.
#include <cmath>
#include <memory>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Physics/CharacterController.h"
#include "Engine/Physics/SphereCollider.h"
#include "Level/LevelLayers.h"
#include "Level/interface/InterfacePrefabs.h"
#include "Scripts/companions/CompanionAnimators.h"
#include "Scripts/companions/HunterCompanion.h"
#include "Scripts/interface/DamageText.h"
#include "Scripts/interface/DamageTextManager.h"
#include "Scripts/monsters/Monster.h"
#include "Tests/Scripts/Player/PlayerFixture.h"

namespace hunter_test {

using game::HunterCompanion;
using State = game::HunterCompanion::State;

inline float GroundDistance(const eng::Vector3& a, const eng::Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Bearing of `p` seen from `from`, in degrees 0..360 (0 = +z, 90 = +x).
inline float Bearing(const eng::Vector3& from, const eng::Vector3& p) {
    const float deg = std::atan2(p.x - from.x, p.z - from.z) * eng::Mathf::Rad2Deg;
    return deg < 0.0f ? deg + 360.0f : deg;
}

struct Field {
    test::TestWorld world;
    player_test::Level level;
    game::Hud hud;

    explicit Field(bool numbers = true) {
        level = player_test::Build(world, {.withProgression = true});
        if (numbers) {
            hud = game::BuildHud(*level.scene);
            level.gm->damageTextManager = hud.damageNumbers;
        }
        level.Frames(1);
    }

    game::PlayerController& player() const { return *level.player; }

    HunterCompanion& AddHunter(const eng::Vector3& at, bool owned = true) {
        eng::GameObject& go = level.scene->CreateGameObject("Hunter");
        go.layer = game::LevelLayers::Companion;
        go.transform().SetPosition(at);
        auto& cc = go.AddComponent<eng::CharacterController>();
        cc.radius = 0.3f;
        cc.height = 1.6f;
        cc.center = {0.0f, 0.8f, 0.0f};
        go.AddComponent<eng::Animator>(game::DefaultHunterAnimator());
        auto& h = go.AddComponent<HunterCompanion>();
        h.monsterLayer = static_cast<int>(game::LevelLayers::Mask(game::LevelLayers::Monster));
        if (owned) h.SetOwner(level.player);
        return h;
    }

    game::Monster& AddMonster(const eng::Vector3& at, int hp = 100000) {
        eng::GameObject& go = level.scene->CreateGameObject("Monster");
        go.layer = game::LevelLayers::Monster;
        go.transform().SetPosition(at);
        go.AddComponent<eng::SphereCollider>().radius = 0.4f;
        auto& m = go.AddComponent<game::Monster>();
        m.maxHp = hp;
        m.contactDamage = 0;
        m.attackRange = 0.0f;
        m.idleMoveSpeed = 0.0f;
        m.moveSpeed = 0.0f;
        m.SetSpawnBase(at);
        m.currentHp = hp;  // alive at once, before its first frame
        return m;
    }

    // What the player's attack start tells every hunter.
    static void PlayerAttacks(game::Monster& m) { game::PlayerController::OnPlayerAttackTarget.Raise(m); }

    int NumbersShowing() const {
        int n = 0;
        for (auto* t : level.scene->FindObjectsOfType<game::DamageText>())
            if (t->gameObject().activeInHierarchy()) ++n;
        return n;
    }

    void Frames(int n) const { level.Frames(n); }
    void Seconds(float s) const { level.Seconds(s); }
};

}  // namespace hunter_test
