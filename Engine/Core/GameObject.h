#pragma once
// An object of the scene: a name, a tag, a layer, an active flag, a Transform
// and the components it owns. Created only by the Scene.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/ComponentCast.h"
#include "Engine/Core/MessageArg.h"

namespace eng {

class Transform;
class Scene;
class Behaviour;

class GameObject final : public Object {
public:
    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    Transform& transform() const { return *_transform; }
    Scene& scene() const { return *_scene; }

    // Activation: Awake on first activation, OnEnable/OnDisable on every change.
    void SetActive(bool value);
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    bool CompareTag(std::string_view value) const { return tag == value; }
    // True from Scene::Destroy until the object is gone at the end of the frame.
    bool isDestroying() const { return _destroying; }

    // Adds a component; on an active object (outside a scene load) its Awake
    // and OnEnable run before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents<T>(out);
        return out;
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    // Calls the named method on every behaviour of this object.
    void SendMessage(std::string_view name, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene& scene, std::string objectName);
    void Attach(std::unique_ptr<Component> component);
    const GameObject* ParentObject() const;
    const GameObject* ChildObject(int index) const;
    int ChildObjectCount() const;

    Scene* _scene;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    int _sceneIndex = -1;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0, n = ChildObjectCount(); i < n; ++i)
        if (T* t = ChildObject(i)->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    GetComponents<T>(out);
    for (int i = 0, n = ChildObjectCount(); i < n; ++i)
        ChildObject(i)->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go != nullptr; go = go->ParentObject())
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace eng

#include "Engine/Core/Transform.h"
