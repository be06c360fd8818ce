/*
 * Builds a playable scene around one player and returns it with direct pointers to the parts the
 * tests steer and inspect. Build takes store, clock and seed from the test world, creates and
 * wires the objects inside the scene's load callback, and adds the optional groups that Options
 * asks for. A test then sets the stick or calls the player, advances time with Frames or Seconds,
 * and reads the results through Level. Both ways of advancing use steps of 1/30 s, so frame counts
 * convert directly to time. Level owns the scene and the prefabs; its other pointers refer to
 * objects inside that scene.
 */
#pragma once
// A small real level around the player: endless ground, the player from its template, a joystick
// steered through the keyboard axes, the follow camera, and on request the progression with a
// backpack, the drop pools, trees and a HUD with its death popup.
#include <memory>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Audio/HapticsBackend.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneOptions.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Physics/GroundCollider.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/VirtualJoystick.h"
#include "Level/player/PlayerPrefab.h"
#include "Level/world/WorldPrefabs.h"
#include "Scripts/audio/AudioManager.h"
#include "Scripts/audio/VibrationManager.h"
#include "Scripts/camera/CameraFollow.h"
#include "Scripts/interface/UIManager.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/weapons/WeaponCatalogue.h"
#include "Scripts/weapons/WeaponData.h"
#include "Scripts/weapons/WeaponManager.h"
#include "Scripts/world/ObjectPoolManager.h"
#include "Scripts/world/Tree.h"
#include "Scripts/world/Wood.h"
#include "Tests/Support/TestScene.h"

namespace player_test {

// Every optional group is off by default, so a test names only what it needs, and the matching
// pointers in Level stay null when a group is left out. The field order matters to callers that
// use designated initialisers.
struct Options {
    eng::Vector3 playerAt{0.0f, 0.0f, 0.0f};
    bool withProgression = false;  // GameManager + PlayerInventory + Backpack (on the player)
    bool withPools = false;        // the drop pools of the world templates
    bool withHud = false;          // UIManager with a death popup
    bool withWeapons = false;      // WeaponManager with the default catalogue
    std::vector<eng::Vector3> trees = {};
    // Shared, so a test can keep its own pointer and read the recorded pulses while the scene uses
    // the same backend.
    std::shared_ptr<eng::HapticsBackend> haptics = nullptr;  // with it, also the sound and vibration managers
};

// Moving a Level keeps the raw pointers valid, because the scene and the prefabs live on the heap
// and only their owners move.
struct Level {
    // Declared before the scene, so it is destroyed after it: the player holds addresses of these
    // prefabs for as long as the scene exists.
    std::unique_ptr<game::WorldPrefabs> prefabs = std::make_unique<game::WorldPrefabs>();
    std::unique_ptr<eng::Scene> scene;
    game::PlayerController* player = nullptr;
    eng::VirtualJoystick* joystick = nullptr;
    game::CameraFollow* camera = nullptr;
    game::GameManager* gm = nullptr;
    game::Backpack* backpack = nullptr;
    game::UIManager* hud = nullptr;
    eng::GameObject* deathPopup = nullptr;
    eng::Transform* respawn = nullptr;
    // In the order of Options::trees, so trees[i] is the tree placed at the i-th position.
    std::vector<game::Tree*> trees;

    eng::Animator& animator() const { return *player->animator; }
    // The axes stay set until the next call, so walking goes on through later frames until the
    // stick is set back to zero.
    void Stick(float h, float v) const { scene->input().SetKeyboardAxes(h, v); }
    // Steps an exact number of frames, for checks that depend on single frames: 3 frames are 0.1 s
    // and 30 are one second.
    void Frames(int n) const {
        for (int i = 0; i < n; ++i)
            scene->Step(1.0f / 30.0f);
    }
    void Seconds(float s) const { scene->RunFor(s, 1.0f / 30.0f); }
    // Counts objects that are active and carry a Wood component. Pieces waiting in a pool are
    // inactive and don't count, nor do pieces from a plain test prefab without that component.
    int ActivePieces() const {
        int n = 0;
        for (const auto& obj : scene->objects())
            if (obj->activeInHierarchy() && obj->GetComponent<game::Wood>() != nullptr) ++n;
        return n;
    }
};

// The optional parts are wired to the player and so come after it. A new optional part that needs
// the player or the prefabs has to keep to this order.
inline Level Build(const test::TestWorld& world, const Options& options = {}) {
    Level level;
    eng::SceneOptions sceneOptions;
    sceneOptions.store = world.store;
    sceneOptions.clock = world.clock;
    sceneOptions.seed = world.seed;
    sceneOptions.haptics = options.haptics;
    level.scene = std::make_unique<eng::Scene>(sceneOptions);
    level.scene->Load([&](eng::Scene& s) {
        if (options.haptics) {
            eng::GameObject& audio = s.CreateGameObject("Audio");
            audio.AddComponent<game::AudioManager>();
            audio.AddComponent<game::VibrationManager>();
        }
        s.CreateGameObject("Ground").AddComponent<eng::GroundCollider>();
        level.joystick = &s.CreateGameObject("Joystick").AddComponent<eng::VirtualJoystick>();

        eng::GameObject* playerGo =
            s.Instantiate(&game::PlayerPrefab(), options.playerAt, eng::Quaternion::identity());
        level.player = playerGo->GetComponent<game::PlayerController>();
        level.player->joystick = level.joystick;
        // These are addresses of members of *level.prefabs and not copies, so the prefabs must
        // outlive the player.
        level.player->woodDropPrefab = &level.prefabs->dropWood;
        level.player->meatDropPrefab = &level.prefabs->dropMeat;
        level.player->gemDropPrefab = &level.prefabs->dropGem;

        eng::GameObject& rig = s.CreateGameObject("CameraRig");
        level.camera = &rig.AddComponent<game::CameraFollow>();
        level.camera->target = &playerGo->transform();
        level.camera->joystick = level.joystick;
        // The camera is a child of the rig: CameraFollow sits on the parent, and the camera moves
        // along with it.
        eng::GameObject& cam = s.CreateGameObject("Main Camera", &rig.transform());
        cam.tag = "MainCamera";
        cam.AddComponent<eng::Camera>();
        level.player->cameraFollow = level.camera;

        if (options.withPools) {
            auto& pools = s.CreateGameObject("Pools").AddComponent<game::ObjectPoolManager>();
            pools.pools = level.prefabs->MakePools(8);
        }
        if (options.withProgression) {
            eng::GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<game::PlayerInventory>();
            level.gm = &managers.AddComponent<game::GameManager>();
            level.gm->player = level.player;
            // The backpack hangs under the player's transform and so goes wherever the player
            // goes.
            level.backpack =
                &s.CreateGameObject("Backpack", &playerGo->transform()).AddComponent<game::Backpack>();
            level.gm->backpack = level.backpack;
            eng::GameObject& respawn = s.CreateGameObject("RespawnPoint");
            // Away from the default player position at the origin, so a revive that fails to move
            // the player shows up in the position check.
            respawn.transform().SetPosition({10.0f, 0.0f, -5.0f});
            level.respawn = &respawn.transform();
            level.gm->respawnPoint = level.respawn;
        }
        if (options.withHud) {
            eng::GameObject& hudGo = s.CreateGameObject("HUD");
            level.hud = &hudGo.AddComponent<game::UIManager>();
            level.deathPopup = &s.CreateGameObject("DeathPopup", &hudGo.transform());
            level.hud->deathPopup = level.deathPopup;
        }
        // Level keeps no pointer to the weapon manager; a test that needs it has to find it
        // through the scene.
        if (options.withWeapons)
            s.CreateGameObject("Weapons").AddComponent<game::WeaponManager>().weaponDataList =
                game::DefaultWeaponCatalogue();
        for (const eng::Vector3& at : options.trees) {
            eng::GameObject* treeGo = s.Instantiate(&level.prefabs->tree, at, eng::Quaternion::identity());
            level.trees.push_back(treeGo->GetComponent<game::Tree>());
        }
    });
    return level;
}

}  // namespace player_test
