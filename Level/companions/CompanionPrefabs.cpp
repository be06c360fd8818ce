#include "Level/companions/CompanionPrefabs.h"

#include <memory>
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CharacterController.h"
#include "Engine/Physics/Rigidbody.h"
#include "Level/LevelLayers.h"
#include "Level/companions/CompanionLooks.h"
#include "Scripts/companions/CompanionAnimators.h"
#include "Scripts/companions/HunterCompanion.h"
#include "Scripts/companions/WoodcutterCompanion.h"

namespace game {
namespace {

using companion_looks::Kind;
namespace looks = companion_looks;

constexpr float kRadius = 0.35f;
constexpr float kHeight = 1.6f;

eng::GameObject& Child(eng::GameObject& parent, const std::string& name, const eng::Vector3& localPos) {
    eng::GameObject& go = parent.scene().CreateGameObject(name, &parent.transform());
    go.transform().SetLocalPosition(localPos);
    return go;
}

// What both companions are made of: the body, the hand with its tool, the capsule mover and the
// animator's states and events. Returns the hand.
eng::Transform& BuildBody(eng::GameObject& root, Kind kind, const std::string& toolName,
                          std::shared_ptr<const eng::AnimatorController> moves) {
    auto& mover = root.AddComponent<eng::CharacterController>();
    mover.radius = kRadius;
    mover.height = kHeight;
    mover.center = {0.0f, kHeight * 0.5f, 0.0f};
    root.AddComponent<eng::Animator>(std::move(moves));

    eng::GameObject& model = Child(root, "Model", {});
    looks::Attach(model, looks::Body(kind), looks::LitMaterial());
    eng::GameObject& holder = Child(model, "WeaponHolder", {0.4f, 0.75f, 0.15f});
    eng::GameObject& tool = Child(holder, toolName, {});
    looks::Attach(tool, looks::Tool(kind), looks::LitMaterial());
    return holder.transform();
}

// The woodcutter walks the navigation mesh (the capsule mover is its fallback off the mesh) and cuts
// its spot out of the mesh while it stands at work.
void AddNavigation(eng::GameObject& root) {
    auto& agent = root.AddComponent<eng::NavMeshAgent>();
    agent.radius = kRadius;
    agent.height = kHeight;
    agent.speed = 3.4f;
    agent.acceleration = 12.0f;
    agent.stoppingDistance = 0.1f;
    auto& obstacle = root.AddComponent<eng::NavMeshObstacle>();
    obstacle.size = {2 * kRadius, kHeight, 2 * kRadius};
    obstacle.center = {0.0f, kHeight * 0.5f, 0.0f};
    obstacle.carving = false;  // the woodcutter carves only while it stands at work
}

void BuildWoodcutter(eng::GameObject& root, const eng::Prefab* log) {
    eng::Transform& holder = BuildBody(root, Kind::Woodcutter, "GatheringAxe", DefaultWoodcutterAnimator());
    AddNavigation(root);
    // On the carrying frame of the body, so the first log rests on the frame.
    eng::GameObject& stack = Child(root, "BackStack", {0.0f, 0.9f, -0.46f});
    auto& woodcutter = root.AddComponent<WoodcutterCompanion>();
    woodcutter.weaponHolder = holder;
    woodcutter.harvestAttackPoint = Child(root, "AttackPoint", {0.0f, 0.8f, 0.6f}).transform();
    woodcutter.backStackAnchor = stack.transform();
    woodcutter.logStackPrefab = log;
    // The logs lie crosswise on the frame, one on the other, so the pile visibly grows.
    woodcutter.backStackStepY = 0.22f;
    woodcutter.backStackScale = 0.9f;
    woodcutter.companionLayer = static_cast<int>(LevelLayers::Mask(LevelLayers::Companion));
    woodcutter.woodLayer = static_cast<int>(LevelLayers::Mask(LevelLayers::Piece));
}

// The hunter moves itself with the capsule mover alone: a navigation agent would be a second mover
// fighting it for the same body.
void BuildHunter(eng::GameObject& root) {
    BuildBody(root, Kind::Hunter, "Spear", DefaultHunterAnimator());
    auto& hunter = root.AddComponent<HunterCompanion>();
    hunter.attackPoint = Child(root, "AttackPoint", {0.0f, 0.8f, 0.9f}).transform();
    hunter.monsterLayer = static_cast<int>(LevelLayers::Mask(LevelLayers::Monster));
}

void BuildIce(eng::GameObject& root) {
    looks::Attach(Child(root, "Figure", {}), looks::FrozenFigure(), looks::LitMaterial());
    looks::Attach(Child(root, "Ice", {}), looks::IceBlock(), looks::IceMaterial());
    auto& box = root.AddComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = {1.1f, 2.0f, 1.0f};
    box.center = {0.0f, 1.0f, 0.0f};
    auto& body = root.AddComponent<eng::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
}

eng::Prefab MakePrefab(const char* name, eng::Prefab::Recipe recipe) {
    eng::Prefab p{name, std::move(recipe)};
    p.layer = LevelLayers::Companion;
    return p;
}

}  // namespace

const eng::Prefab& WoodcutterPrefab(const eng::Prefab* logPrefab) {
    static const eng::Prefab prefab =
        MakePrefab("Woodcutter", [logPrefab](eng::GameObject& root) { BuildWoodcutter(root, logPrefab); });
    return prefab;
}

const eng::Prefab& HunterPrefab() {
    static const eng::Prefab prefab = MakePrefab("Hunter", BuildHunter);
    return prefab;
}

const eng::Prefab& CompanionIcePrefab() {
    static const eng::Prefab prefab = MakePrefab("CompanionIce", BuildIce);
    return prefab;
}

}  // namespace game
