#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy.
// World values are cached and recomputed after any change up the chain.
#include <cstdint>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace eng {

struct Matrix4x4;
class PhysicsWorld;

enum class Space { World, Self };

class Transform final : public Component {
public:
    // Inline: most reads find the world position cached.
    Vector3 position() const {
        if (_worldDirty) UpdateWorld();
        return _worldPosition;
    }
    void SetPosition(const Vector3& worldPosition);
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& value);

    Quaternion rotation() const;
    void SetRotation(const Quaternion& worldRotation);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& value);

    // Degrees, applied Z, then X, then Y.
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& value);
    // The world scale, ignoring the skew of rotated non-uniform parents.
    Vector3 lossyScale() const;

    void SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    // Turns the transform so that its forward axis points along direction (world).
    void SetForward(const Vector3& direction);

    Transform* parent() const { return _parent; }
    // Reparents (null = scene root). worldPositionStays keeps the world placement.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // A direct child by name, or a path of names separated by '/'; null if none.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // True for this transform itself and for any descendant of parent.
    bool IsChildOf(const Transform& parent) const;

    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    // Directions rotate only; vectors also scale.
    Vector3 TransformDirection(const Vector3& localDirection) const;
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    Vector3 TransformVector(const Vector3& localVector) const;
    Vector3 InverseTransformVector(const Vector3& worldVector) const;

    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up());
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    // Grows whenever this transform or one of its ancestors changes.
    uint32_t changeVersion() const { return _changeVersion; }

private:
    friend class Scene;
    friend class GameObject;
    friend class PhysicsWorld;
    void MarkChanged();
    void UpdateWorld() const;
    void DetachFromParent();

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Vector3 _worldPosition;
    mutable Quaternion _worldRotation;
    mutable Vector3 _worldScale{1, 1, 1};
    mutable bool _worldDirty = true;
    uint32_t _changeVersion = 1;
    // While colliders of this object are registered: their world, told of the first change after
    // each of its steps, and the first of their proxies (the world links the rest).
    PhysicsWorld* _physics = nullptr;
    uint32_t _firstProxy = 0xffffffffu;
    bool _physicsToldOfMove = false;
};

}  // namespace eng
