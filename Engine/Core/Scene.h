#pragma once
// The scene owns every GameObject and the services its components use, and
// runs the frame. Step(dt), in order:
//   1. time advances          2. pending Starts
//   3. fixed steps: FixedUpdate, then physics with its trigger events (and
//      routines waiting for the fixed update), for every whole fixedDeltaTime
//   4. input is published (touches, widgets, OnMouseDown)
//   5. Update
//   6. timed routines and delayed calls that are due
//   7. navigation: obstacles carve, the crowd of agents moves
//   8. animation state machines and their events
//   9. tweens and their completion actions
//  10. LateUpdate           11. the renderer draws (front end only)
//  12. deferred destruction
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneOptions.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace eng {

class Behaviour;
class Prefab;
class GameTime;
class RandomSource;
class RoutineScheduler;
class DelayedCalls;

class Scene {
public:
    Scene();
    explicit Scene(SceneOptions options);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new active object at the origin (under parent when given).
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // A copy of prefab placed in world space; null when prefab is null.
    GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // A copy of prefab at its own placement, local to parent; null when prefab is null.
    GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);
    // Takes effect at the end of the frame (or of the first frame past delay seconds).
    void Destroy(GameObject& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);

    // Builds a scene: everything build creates first, then every Awake and
    // OnEnable, then the after-first-load hooks, then every Start.
    void Load(const std::function<void(Scene&)>& build);

    void Step(float dt);
    // Runs frames of dt until `seconds` of game time have passed.
    void RunFor(float seconds, float dt = 1.0f / 30.0f);
    // OnApplicationPause everywhere; on pausing, the store is then flushed and synced.
    void Pause(bool paused);
    // OnApplicationQuit everywhere, App().quitting, then the store is flushed and synced.
    void Quit();

    // First active object with the tag, in creation order.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& go : _objects) {
            if (!go || go->_destroying || (!includeInactive && !go->activeInHierarchy())) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& go : _objects) {
            if (!go || go->_destroying || (!includeInactive && !go->activeInHierarchy())) continue;
            go->GetComponents<T>(out);
        }
        return out;
    }
    // Every live object, in creation order (entries may be null).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }
    bool loading() const { return _loading; }
    bool paused() const { return _paused; }

    // Services.
    GameTime& time() const { return *_time; }
    RandomSource& random() const { return *_random; }
    PhysicsWorld& physics() const { return *_physics; }
    NavigationWorld& navigation() const { return *_navigation; }
    TweenManager& tweens() const { return *_tweens; }
    InputSystem& input() const { return *_input; }
    EventSystem& ui() const { return *_ui; }
    KeyValueStore& store() const { return *_store; }
    AudioSystem& audio() const { return *_audio; }
    HapticsSystem& haptics() const { return *_haptics; }
    Application& app() const { return *_app; }
    AnimationSystem& animation() const { return *_animation; }
    RoutineScheduler& routines() const { return *_routines; }
    DelayedCalls& delayedCalls() const { return *_delayedCalls; }
    std::shared_ptr<KeyValueStore> sharedStore() const { return _store; }
    // What the scene was built with (services read their backends here).
    const SceneOptions& options() const { return _options; }
    void SetRenderer(FrameRenderer* renderer) { _renderer = renderer; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;

    GameObject& NewObject(std::string name, Transform* parent, bool active);
    void OnComponentAdded(Component& component);
    void RefreshBehaviour(Behaviour& b);
    void OnActivationChanged(GameObject& root);
    void OnParentChanged(GameObject& go);
    void CollectActivationChanges(GameObject& go, bool parentActive, std::vector<GameObject*>& changed);
    void AfterDeactivation(GameObject& go);
    void QueueStart(Behaviour& b);
    void RunPendingStarts();
    void AddEnabled(Behaviour& b);
    void RemoveEnabled(Behaviour& b);
    void CompactEnabled();
    void ProcessDestroys();
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void ShutDownBehaviour(Behaviour& b);
    template <class Fn>
    void ForEachEnabled(Fn&& fn);

    struct PendingDestroy {
        uint32_t slot;
        uint32_t generation;
        bool isObject;
        double due;
    };

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Behaviour*> _enabled;
    std::vector<Behaviour*> _pendingStarts;
    std::vector<PendingDestroy> _pendingDestroys;
    std::vector<GameObject*> _activationScratch;
    std::vector<Behaviour*>
        _parentScratch;  // OnParentChanged's list, reused (pooled effects re-parent often)
    int _enabledHoles = 0;
    int _objectHoles = 0;
    bool _loading = false;
    bool _paused = false;
    bool _tearingDown = false;
    bool _firstLoadDone = false;
    double _fixedAccumulator = 0;

    SceneOptions _options;
    std::shared_ptr<KeyValueStore> _store;
    FrameRenderer* _renderer = nullptr;
    std::unique_ptr<GameTime> _time;
    std::unique_ptr<RandomSource> _random;
    std::unique_ptr<Application> _app;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<DelayedCalls> _delayedCalls;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<NavigationWorld> _navigation;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<AnimationSystem> _animation;
    std::unique_ptr<InputSystem> _input;
    std::unique_ptr<EventSystem> _ui;
    std::unique_ptr<AudioSystem> _audio;
    std::unique_ptr<HapticsSystem> _haptics;
};

}  // namespace eng
