/*
 * Turns hits into wood and keeps a sorted list of the enabled trees. TakeDamage drives it: it
 * lowers currentHealth, from which UpdateMesh and UpdateCollisionState derive what shows and what
 * collides, so health must change before they run. The hit that brings health to 0 also sets
 * isRegenerating and schedules Regrow, and further hits are refused until that has run. Wood
 * pieces and fragments come from ObjectPoolManager and are not tracked here afterwards.
 */
#include "Scripts/world/Tree.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RandomSource.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Tween/TweenManager.h"
#include "Scripts/world/ObjectPoolManager.h"

namespace game {

namespace {
std::vector<Tree*> g_activeTrees;
eng::StaticReset::Entry g_reset{[] { g_activeTrees.clear(); }};
}  // namespace

const std::vector<Tree*>& Tree::ActiveTrees() {
    return g_activeTrees;
}

void Tree::OnEnable() {
    // Kept in creation order (instance ids grow), so a re-enabled tree goes back to its place.
    const auto at = std::lower_bound(
        g_activeTrees.begin(), g_activeTrees.end(), this,
        [](const Tree* a, const Tree* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    // A tree already listed is found at its own place and not inserted twice.
    if (at == g_activeTrees.end() || *at != this) g_activeTrees.insert(at, this);
}

void Tree::OnDisable() {
    std::erase(g_activeTrees, this);
}

void Tree::Awake() {
    // TakeDamage schedules this by the same string, so the two must match.
    RegisterMethod("Regrow", [this] { Regrow(); });
    meshFilter = eng::Ref<eng::MeshFilter>(GetComponent<eng::MeshFilter>());
    if (!capsuleCol) capsuleCol = eng::Ref<eng::CapsuleCollider>(GetComponent<eng::CapsuleCollider>());
}

void Tree::Start() {
    currentHealth = maxHealth;
    UpdateMesh();
    UpdateCollisionState();
}

void Tree::TakeDamage(int damage) {
    // A hit of 0 damage passes this test and still shakes the tree and drops a piece.
    if (isRegenerating || currentHealth <= 0) return;
    // A negative damage would grow the tree past its full health.
    currentHealth = std::max(0, currentHealth - std::max(0, damage));
    Shake();
    DropWoodPiece();
    UpdateMesh();
    if (currentHealth > 0) {
        SpawnFragment();
    } else {
        UpdateCollisionState();
        isRegenerating = true;
        Invoke("Regrow", kRegrowSeconds);
    }
}

void Tree::UpdateMesh() {
    if (!meshFilter || healthMeshes.empty()) return;
    const int last = static_cast<int>(healthMeshes.size()) - 1;
    // With maxHealth 5, health 3 shows mesh 2; with only four meshes, health 0 gives 5, clamped to
    // 3.
    const int index = std::clamp(maxHealth - currentHealth, 0, last);
    meshFilter->SetSharedMesh(healthMeshes[static_cast<size_t>(index)]);
}

void Tree::UpdateCollisionState() {
    if (capsuleCol) capsuleCol->SetEnabled(currentHealth > 0);
}

void Tree::Shake() {
    // A hit during a shake starts no second one; the flag falls when the tween completes.
    if (isBeingHit) return;
    isBeingHit = true;
    Tweens()
        .DOShakeRotation(transform(), 0.3f, eng::Vector3(0.0f, 0.0f, 10.0f), 10, 90.0f, true)
        .OnComplete([this] { isBeingHit = false; });
}

void Tree::DropWoodPiece() {
    if (woodPiecePrefab == nullptr) return;
    const eng::Vector3 start = transform().position() + eng::Vector3(0.0f, 2.0f, 0.0f);
    eng::Vector2 dir = Random().insideUnitCircle();
    const float length = dir.magnitude();
    // A near-zero vector has no usable direction; the piece then lands straight below its start
    // instead of being thrown sideways.
    dir = length > 1e-5f ? dir / length : eng::Vector2();
    const float distance = Random().Range(2.0f, 3.0f);

    eng::GameObject* piece = ObjectPoolManager::SpawnFromPoolOrInstantiate(
        scene(), woodDropPoolTag, woodPiecePrefab, start, eng::Quaternion::identity());
    if (piece == nullptr) return;
    if (auto* body = piece->GetComponent<eng::Rigidbody>()) {
        // Physics must not move the piece while the tween does.
        body->isKinematic = true;
        body->useGravity = false;
    }
    eng::Transform* t = &piece->transform();
    t->SetLocalRotation(eng::Quaternion::identity());
    const eng::Vector3 landing(start.x + dir.x * distance, 0.8f, start.z + dir.y * distance);
    eng::TweenManager* tweens = &Tweens();
    // The callback holds the piece's transform and the tween manager, not the tree, so it uses
    // nothing of the tree when it runs. The spin loops without end until something kills it, as
    // Wood does when it settles.
    tweens->DOJump(*t, landing, 1.5f, 1, 0.35f).SetEase(eng::Ease::OutQuad).OnComplete([tweens, t] {
        eng::Vector3 p = t->position();
        p.y = 0.8f;
        t->SetPosition(p);
        tweens->DOLocalRotate(*t, {0.0f, 360.0f, 0.0f}, 2.0f, eng::RotateMode::LocalAxisAdd)
            .SetEase(eng::Ease::Linear)
            .SetLoops(-1, eng::LoopType::Restart);
    });
}

void Tree::SpawnFragment() {
    ObjectPoolManager::SpawnFromPoolOrInstantiate(scene(), fragmentPoolTag, fragmentPrefab,
                                                  transform().position() + eng::Vector3(0.0f, 4.5f, 0.0f),
                                                  eng::Quaternion::identity());
}

void Tree::Regrow() {
    // Health comes first, since the two updates below read it.
    currentHealth = maxHealth;
    UpdateCollisionState();
    UpdateMesh();
    isRegenerating = false;
}

void Tree::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.List("healthMeshes", healthMeshes);
    visitor.Ref("meshFilter", meshFilter);
    visitor.Template("woodPiecePrefab", woodPiecePrefab);
    visitor.Ref("capsuleCol", capsuleCol);
    visitor.Template("fragmentPrefab", fragmentPrefab);
}

}  // namespace game
