/*
 * Builds a game object around its Transform, takes in further components and passes messages to
 * its behaviours. Attach and SetActive change the object's own state first and then notify the
 * scene. The parent and child helpers walk the hierarchy through the Transform, for the lookup
 * templates in the header.
 */
#include "Engine/Core/GameObject.h"

#include <fmt/format.h>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string objectName) : _scene(&scene) {
    name = std::move(objectName);
    auto transform = std::make_unique<Transform>();
    // Wired by hand instead of through Attach, so OnComponentAdded isn't called for the Transform
    // and it is the first component in the list.
    transform->_gameObject = this;
    transform->TakeClassIndex();
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition; the Transform last.
    while (!_components.empty())
        _components.pop_back();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Owner and class number must be in place before the scene is notified, as hooks run from
    // there may use the accessors and lookups.
    component->_gameObject = this;
    component->TakeClassIndex();
    Component& added = *component;
    _components.push_back(std::move(component));
    _scene->OnComponentAdded(added);
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    _scene->OnActivationChanged(*this);
}

const GameObject* GameObject::ParentObject() const {
    Transform* parent = _transform->parent();
    return parent ? &parent->gameObject() : nullptr;
}

const GameObject* GameObject::ChildObject(int index) const {
    return &_transform->GetChild(index)->gameObject();
}

int GameObject::ChildObjectCount() const {
    return _transform->childCount();
}

void GameObject::SendMessage(std::string_view methodName, const MessageArg& arg, SendMessageOptions options) {
    bool received = false;
    // Index loop: a method may add components to this object.
    for (size_t i = 0; i < _components.size(); ++i) {
        // The call stands on the right of |=, so it runs for each behaviour even after one has
        // received the message.
        if (auto* b = _components[i]->AsBehaviour()) received |= b->CallMethod(methodName, arg);
    }
    if (!received && options == SendMessageOptions::RequireReceiver) {
        Log::Warning(fmt::format("[GameObject] SendMessage {} has no receiver on '{}'.", methodName, name));
    }
}

}  // namespace eng
