/*
 * Stores local position, rotation and scale, and derives the world values from them on demand down
 * the parent chain. The placement setters write local values, converting world input through the
 * parent first, and lead to MarkChanged, which marks the whole subtree stale. World reads go
 * through UpdateWorld, which recomputes only what is stale, so many writes followed by one read
 * cost one recomputation. SetParent and DetachFromParent keep the parent pointer and the parent's
 * child list in step.
 */
#include "Engine/Core/Transform.h"

#include <algorithm>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Scene.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace eng {
namespace {

// A scale component of zero yields zero instead of infinity, so a flattened axis collapses rather
// than spreading infinities or NaNs. Dividing (4, 5, 6) by scale (2, 0, 1) gives (2, 0, 6).
float SafeInverse(float v) {
    return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v;
}

Vector3 InverseScale(const Vector3& v, const Vector3& s) {
    return {v.x * SafeInverse(s.x), v.y * SafeInverse(s.y), v.z * SafeInverse(s.z)};
}

}  // namespace

// Recurses even into children that are already stale, because their change versions must still
// grow and their own physics registration may not have been told yet.
void Transform::MarkChanged() {
    _worldDirty = true;
    ++_changeVersion;
    // The flag is set before the call, so further moves do not notify the physics world again
    // while it stays set.
    if (_physics != nullptr && !_physicsToldOfMove) {
        _physicsToldOfMove = true;
        _physics->TransformMoved(*this);
    }
    for (Transform* child : _children)
        child->MarkChanged();
}

void Transform::UpdateWorld() const {
    // A clean transform has clean ancestors, since MarkChanged reaches every descendant. That is
    // why this early return need not look up the chain.
    if (!_worldDirty) return;
    if (_parent == nullptr) {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    } else {
        _parent->UpdateWorld();
        _worldPosition = _parent->TransformPoint(_localPosition);
        _worldRotation = _parent->_worldRotation * _localRotation;
        // Scales multiply per axis: a parent of (2, 1, 1) and a child of (3, 1, 1) give (6, 1, 1).
        _worldScale = Vector3::Scale(_parent->_worldScale, _localScale);
    }
    _worldDirty = false;
}

void Transform::SetPosition(const Vector3& worldPosition) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetLocalPosition(const Vector3& value) {
    _localPosition = value;
    MarkChanged();
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& worldRotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left to recover
    // the local part.
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * worldRotation : worldRotation);
}

void Transform::SetLocalRotation(const Quaternion& value) {
    // Repeated Rotate calls multiply the stored value by itself and a delta; normalising here
    // stops rounding error from building up.
    _localRotation = value.normalized();
    MarkChanged();
}

Vector3 Transform::eulerAngles() const {
    return rotation().eulerAngles();
}
void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quaternion::Euler(degrees));
}
Vector3 Transform::localEulerAngles() const {
    return _localRotation.eulerAngles();
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Quaternion::Euler(degrees));
}

void Transform::SetLocalScale(const Vector3& value) {
    _localScale = value;
    MarkChanged();
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return _worldScale;
}

// Writes both local values before a single MarkChanged, so the subtree is walked once rather than
// twice as with separate setters.
void Transform::SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation) {
    if (_parent) {
        _localPosition = _parent->InverseTransformPoint(worldPosition);
        _localRotation = (Quaternion::Inverse(_parent->rotation()) * worldRotation).normalized();
    } else {
        _localPosition = worldPosition;
        _localRotation = worldRotation.normalized();
    }
    MarkChanged();
}

Vector3 Transform::forward() const {
    return rotation() * Vector3::forward();
}
Vector3 Transform::right() const {
    return rotation() * Vector3::right();
}
Vector3 Transform::up() const {
    return rotation() * Vector3::up();
}

void Transform::SetForward(const Vector3& direction) {
    // A direction shorter than about 1e-6 defines no facing, so the current rotation is kept.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, Vector3::up()));
}

// Changes only the links. The cached world values still reflect the old parent, so SetParent calls
// MarkChanged after it.
void Transform::DetachFromParent() {
    if (_parent == nullptr) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // A transform can never become its own ancestor.
    if (newParent != nullptr && newParent->IsChildOf(*this)) return;
    // World values must be read while the old parent is still linked; after the switch a stale
    // cache would be recomputed against the new one.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    _parent = newParent;
    if (newParent) newParent->_children.push_back(this);
    if (worldPositionStays) {
        // With an unrotated parent at x = 4 and scale 2, a child at world x = 10 and scale 1 gets
        // local x = (10 - 4) / 2 = 3 and local scale 0.5. Without worldPositionStays the local
        // values are untouched and the object moves with its new parent.
        if (_parent) {
            _localPosition = _parent->InverseTransformPoint(worldPos);
            _localRotation = (Quaternion::Inverse(_parent->rotation()) * worldRot).normalized();
            _localScale = InverseScale(worldScale, _parent->lossyScale());
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
    MarkChanged();
    // Told last, when the links and local values are final and the caches are marked stale.
    scene().OnParentChanged(gameObject());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    // Names may repeat among siblings. If the first "a" has no child "b", the search for "a/b"
    // goes on to the next "a".
    for (Transform* child : _children) {
        if (child->gameObject().name != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    // A root has no sibling list here, so it reports 0 and SetSiblingIndex ignores it.
    if (_parent == nullptr) return 0;
    auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (_parent == nullptr) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts places after this transform is removed. With three siblings,
    // SetAsLastSibling passes 3, which is clamped to 2, the end of the remaining two. Order does
    // not affect world values, so nothing is marked changed.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

// The walk starts at this transform itself, which lets SetParent refuse both itself and its
// descendants with one test.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

// Scales, then rotates, then offsets; InverseTransformPoint undoes these in the opposite order.
Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    UpdateWorld();
    return _worldPosition + _worldRotation * Vector3::Scale(_worldScale, localPoint);
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    UpdateWorld();
    return InverseScale(Quaternion::Inverse(_worldRotation) * (worldPoint - _worldPosition), _worldScale);
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const {
    return rotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return Quaternion::Inverse(rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(const Vector3& localVector) const {
    UpdateWorld();
    return _worldRotation * Vector3::Scale(_worldScale, localVector);
}

Vector3 Transform::InverseTransformVector(const Vector3& worldVector) const {
    UpdateWorld();
    return InverseScale(Quaternion::Inverse(_worldRotation) * worldVector, _worldScale);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 direction = worldTarget - position();
    // A target at practically the same position gives no direction, so the rotation stays as it
    // is.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(position() + translation);
    } else {
        // Uses the direction form, so the distance moved is in world units whatever the scale.
        SetPosition(position() + TransformDirection(translation));
    }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion delta = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // A delta on the right turns about the transform's own axes; on the left, as below, it
        // turns about the world's.
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * Quaternion::AngleAxis(degrees, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
    }
}

Matrix4x4 Transform::localToWorldMatrix() const {
    UpdateWorld();
    return Matrix4x4::TRS(_worldPosition, _worldRotation, _worldScale);
}

// Inverts the whole matrix, so a zero scale is left to Matrix4x4::inverse and does not pass
// through SafeInverse as in InverseTransformPoint.
Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

}  // namespace eng
