#pragma once
// A part of a GameObject, owned by it. Reaches the scene's services through
// accessors of its own (Time(), Physics(), Store(), ...).
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Object.h"

namespace eng {

class GameObject;
class Transform;
class Scene;
class GameTime;
class RandomSource;
class PhysicsWorld;
class NavigationWorld;
class TweenManager;
class InputSystem;
class EventSystem;
class KeyValueStore;
class AudioSystem;
class HapticsSystem;
class Application;
class AnimationSystem;
class Behaviour;

class Component : public Object {
public:
    ~Component() override = default;

    // This component as a Behaviour, or null: a cheap test for the frame's hot loops.
    virtual Behaviour* AsBehaviour() { return nullptr; }
    // A small number naming this component's class, given when it joins its object (0 before);
    // lookups by class read their tables with it (ComponentCast.h).
    int classIndex() const { return _classIndex; }

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Lookups on the owning object (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // The scene's services.
    GameTime& Time() const;
    RandomSource& Random() const;
    PhysicsWorld& Physics() const;
    NavigationWorld& Navigation() const;
    TweenManager& Tweens() const;
    InputSystem& Input() const;
    EventSystem& UI() const;
    KeyValueStore& Store() const;
    AudioSystem& Audio() const;
    HapticsSystem& Haptics() const;
    Application& App() const;

private:
    friend class GameObject;
    // Gives the component the number of its class.
    void TakeClassIndex();
    GameObject* _gameObject = nullptr;
    int _classIndex = 0;
};

}  // namespace eng

#include "Engine/Core/GameObject.h"
