/*
 * Owns the game objects and services and drives them frame by frame. Loading, adding components
 * and changing activation lead to RefreshBehaviour, which brings a behaviour's Awake, OnEnable and
 * OnDisable calls in line with its current state and queues its Start. Step calls behaviours and
 * services in a fixed order and carries out requested destruction at the end. Entries removed from
 * the object and behaviour lists become null holes first and are packed later, so indices stay
 * valid during a pass.
 */
#include "Engine/Core/Scene.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/AnimationSystem.h"
#include "Engine/App/Application.h"
#include "Engine/App/MouseDownDispatch.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/HapticsSystem.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/DelayedCalls.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/RandomSource.h"
#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Rendering/FrameRenderer.h"
#include "Engine/Storage/MemoryKeyValueStore.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/EventSystem.h"

namespace eng {

Scene::Scene() : Scene(SceneOptions{}) {}

Scene::Scene(SceneOptions options) : _options(std::move(options)) {
    _store = _options.store ? _options.store : std::make_shared<MemoryKeyValueStore>();
    _renderer = _options.renderer;
    // Built before the routine scheduler, which keeps a reference to it. The destructor drops the
    // services in the reverse of the order below.
    _time = std::make_unique<GameTime>(_options.clock);
    _random = std::make_unique<RandomSource>(_options.seed);
    _app = std::make_unique<Application>();
    _routines = std::make_unique<RoutineScheduler>(*_time);
    _delayedCalls = std::make_unique<DelayedCalls>(*_time);
    _physics = std::make_unique<PhysicsWorld>(*this);
    _navigation = std::make_unique<NavigationWorld>(*this);
    _tweens = std::make_unique<TweenManager>(*this);
    _animation = std::make_unique<AnimationSystem>(*this);
    _input = std::make_unique<InputSystem>(*this);
    _ui = std::make_unique<EventSystem>(*this);
    _audio = std::make_unique<AudioSystem>(*this);
    _haptics = std::make_unique<HapticsSystem>(*this);
    _ui->SetWorldPressHandler([this](Vector2 screen) { DispatchMouseDown(*this, screen); });
}

Scene::~Scene() {
    // From here on RefreshBehaviour does nothing, so a handler that changes activation cannot wake
    // or enable a behaviour again.
    _tearingDown = true;
    // Every behaviour hears OnDisable and OnDestroy while all services still exist.
    for (auto& go : _objects) {
        if (!go) continue;
        for (auto& c : go->_components)
            if (auto* b = c->AsBehaviour()) ShutDownBehaviour(*b);
    }
    // Children first, so no transform outlives its parent's bookkeeping.
    for (auto it = _objects.rbegin(); it != _objects.rend(); ++it)
        it->reset();
    _objects.clear();
    _haptics.reset();
    _audio.reset();
    _ui.reset();
    _input.reset();
    _animation.reset();
    _tweens.reset();
    _navigation.reset();
    _physics.reset();
    _delayedCalls.reset();
    _routines.reset();
    _app.reset();
    // Comes last, after the destructors of objects and services have run.
    StaticReset::ResetAll();
}

GameObject& Scene::NewObject(std::string name, Transform* parent, bool active) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& go = *owned;
    // Lets DestroyNow clear the right entry without a search; ProcessDestroys renumbers it after
    // packing the list.
    go._sceneIndex = static_cast<int>(_objects.size());
    _objects.push_back(std::move(owned));
    go._activeSelf = active;
    if (parent) {
        go._transform->_parent = parent;
        parent->_children.push_back(go._transform);
    }
    go._activeInHierarchy = active && (parent == nullptr || parent->gameObject().activeInHierarchy());
    return go;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, true);
}

GameObject* Scene::Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    if (prefab == nullptr) return nullptr;
    // While the object is inactive, RefreshBehaviour leaves added behaviours asleep, so none of
    // them runs before the placement and the recipe are complete.
    GameObject& go = NewObject(prefab->name, parent, false);
    go.tag = prefab->tag;
    go.layer = prefab->layer;
    go._transform->_localScale = prefab->scale;
    go._transform->SetPositionAndRotation(position, rotation);
    if (prefab->recipe) prefab->recipe(go);
    go.SetActive(prefab->active);
    return &go;
}

GameObject* Scene::Instantiate(const Prefab* prefab, Transform* parent) {
    if (prefab == nullptr) return nullptr;
    GameObject& go = NewObject(prefab->name, parent, false);
    go.tag = prefab->tag;
    go.layer = prefab->layer;
    // These fields are written directly, so MarkChanged has to follow the last of them.
    go._transform->_localPosition = prefab->position;
    go._transform->_localRotation = prefab->rotation;
    go._transform->_localScale = prefab->scale;
    go._transform->MarkChanged();
    if (prefab->recipe) prefab->recipe(go);
    go.SetActive(prefab->active);
    return &go;
}

// Builds many objects at once. While _loading is set no behaviour wakes, so the build function can
// connect objects in any order. Afterwards the new objects are handled in creation order, with
// Awake and OnEnable back to back for each behaviour, and the queued Starts run once all of them
// are done.
void Scene::Load(const std::function<void(Scene&)>& build) {
    _loading = true;
    const size_t first = _objects.size();
    if (build) build(*this);
    _loading = false;
    // The size is read again on each turn because an Awake may create objects. Those were
    // refreshed when their components were added, and a second refresh changes nothing.
    for (size_t i = first; i < _objects.size(); ++i) {
        GameObject* go = _objects[i].get();
        if (go == nullptr || !go->activeInHierarchy()) continue;
        for (size_t c = 0; c < go->_components.size(); ++c)
            if (auto* b = go->_components[c]->AsBehaviour()) RefreshBehaviour(*b);
    }
    if (!_firstLoadDone) {
        _firstLoadDone = true;
        // Runs once per scene, after the loaded behaviours' Awake and OnEnable and before their
        // Start.
        _app->RunAfterFirstLoadHooks();
    }
    RunPendingStarts();
}

void Scene::OnComponentAdded(Component& component) {
    if (auto* b = component.AsBehaviour()) RefreshBehaviour(*b);
}

// Compares what the behaviour has been told with what holds now and makes the calls that are
// missing, so repeated calls have no effect. _awoken keeps Awake from running twice, and
// _enabledCalled pairs each OnEnable with one OnDisable.
void Scene::RefreshBehaviour(Behaviour& b) {
    if (_loading || _tearingDown) return;
    GameObject& go = b.gameObject();
    if (!go.activeInHierarchy() || go._destroying) {
        if (b._enabledCalled) {
            RemoveEnabled(b);
            b._enabledCalled = false;
            b.OnDisable();
        }
        return;
    }
    // A disabled behaviour on an active object still gets Awake, but no OnEnable or Start until it
    // is enabled.
    if (!b._awoken) {
        b._awoken = true;
        b.Awake();
        // Awake may have disabled the behaviour or deactivated its object.
        if (!go.activeInHierarchy() || go._destroying) return;
    }
    if (b._enabled && !b._enabledCalled) {
        // Recorded before the handler runs, so if OnEnable leads back here it is not called a
        // second time.
        b._enabledCalled = true;
        AddEnabled(b);
        // Queued before OnEnable, so behaviours that the handler wakes start after this one.
        QueueStart(b);
        b.OnEnable();
    } else if (!b._enabled && b._enabledCalled) {
        b._enabledCalled = false;
        RemoveEnabled(b);
        b.OnDisable();
    }
}

// Updates the flags of the whole subtree before any handler runs and lists just the objects whose
// effective state flips, parents before children. If the root is switched on and a child has
// _activeSelf false, the root is listed while the child and all below it stay inactive and
// unlisted.
void Scene::CollectActivationChanges(GameObject& go, bool parentActive, std::vector<GameObject*>& changed) {
    bool now = parentActive && go._activeSelf;
    if (now != go._activeInHierarchy) {
        go._activeInHierarchy = now;
        changed.push_back(&go);
    }
    for (Transform* child : go._transform->_children)
        CollectActivationChanges(child->gameObject(), now, changed);
}

void Scene::OnActivationChanged(GameObject& root) {
    Transform* parent = root._transform->parent();
    bool parentActive = parent == nullptr || parent->gameObject().activeInHierarchy();
    // Reentrant activations (an OnEnable that activates another object) each get their own list.
    std::vector<GameObject*> changed;
    changed.swap(_activationScratch);
    changed.clear();
    CollectActivationChanges(root, parentActive, changed);
    // A handler may flip a later object again before its turn; RefreshBehaviour then acts on the
    // current state, not on the one that was listed.
    for (GameObject* go : changed) {
        for (size_t c = 0; c < go->_components.size(); ++c)
            if (auto* b = go->_components[c]->AsBehaviour()) RefreshBehaviour(*b);
        if (!go->_activeInHierarchy) AfterDeactivation(*go);
    }
    changed.clear();
    // Keeps the larger buffer for the next call, so repeated activations need not allocate.
    if (_activationScratch.capacity() < changed.capacity()) changed.swap(_activationScratch);
}

// Comes after the OnDisable calls, so routines and delayed calls started inside them are ended
// too. RefreshBehaviour does not end them when a behaviour is merely disabled.
void Scene::AfterDeactivation(GameObject& go) {
    if (_loading) return;
    for (auto& c : go._components) {
        if (auto* b = c->AsBehaviour()) {
            _routines->StopAll(b);
            _delayedCalls->Cancel(b);
        }
    }
}

void Scene::OnParentChanged(GameObject& go) {
    // Activation is settled first, since the new parent may be active where the old one was not;
    // only behaviours that have had Awake then hear of the move.
    OnActivationChanged(go);
    // Reused like the activation list; a handler that re-parents again gets a list of its own.
    std::vector<Behaviour*> behaviours;
    behaviours.swap(_parentScratch);
    behaviours.clear();
    go.GetComponentsInChildren<Behaviour>(behaviours, true);
    for (Behaviour* b : behaviours)
        if (b->_awoken) b->OnTransformParentChanged();
    behaviours.clear();
    if (_parentScratch.capacity() < behaviours.capacity()) behaviours.swap(_parentScratch);
}

void Scene::QueueStart(Behaviour& b) {
    // _startQueued keeps a behaviour that is switched off and on again from being listed twice,
    // and _started keeps Start to a single run.
    if (b._started || b._startQueued) return;
    b._startQueued = true;
    _pendingStarts.push_back(&b);
}

void Scene::RunPendingStarts() {
    // Starts may enable further behaviours; those start in this pass too.
    for (size_t i = 0; i < _pendingStarts.size(); ++i) {
        Behaviour* b = _pendingStarts[i];
        if (b == nullptr) continue;
        b->_startQueued = false;
        // A behaviour disabled before its turn loses its place here; the next enable queues it
        // again.
        if (b->_started || !b->_enabledCalled) continue;
        b->_started = true;
        b->Start();
    }
    _pendingStarts.clear();
}

void Scene::AddEnabled(Behaviour& b) {
    b._listIndex = static_cast<int>(_enabled.size());
    _enabled.push_back(&b);
}

void Scene::RemoveEnabled(Behaviour& b) {
    if (b._listIndex < 0) return;
    // Leaves a hole instead of shifting the list, because ForEachEnabled may be walking it by
    // index.
    _enabled[static_cast<size_t>(b._listIndex)] = nullptr;
    b._listIndex = -1;
    ++_enabledHoles;
}

// Moves the entries down in order, so behaviours are still called in the order they were enabled:
// [a, null, b] becomes [a, b] with b at index 1. Step calls it after its last pass, when moving
// entries cannot make that pass skip or repeat one.
void Scene::CompactEnabled() {
    if (_enabledHoles == 0) return;
    size_t out = 0;
    for (Behaviour* b : _enabled) {
        if (b == nullptr) continue;
        b->_listIndex = static_cast<int>(out);
        _enabled[out++] = b;
    }
    _enabled.resize(out);
    _enabledHoles = 0;
}

template <class Fn>
void Scene::ForEachEnabled(Fn&& fn) {
    // Behaviours enabled during this pass wait for their Start before joining.
    const size_t count = _enabled.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = _enabled[i];
        if (b != nullptr && b->_started) fn(*b);
    }
}

// Runs one frame, and the order is part of the contract. Pending Starts come before any update,
// input and UI before Update, and routines and delayed calls after it. Animation and tweens
// advance before LateUpdate, so LateUpdate sees their results and the renderer sees its changes.
// Destruction waits for the end, so objects stay in memory through all the passes.
void Scene::Step(float dt) {
    _time->BeginFrame(dt);
    RunPendingStarts();

    // Whole fixed steps are taken out and the rest is carried over: with fixedDeltaTime 0.02, a
    // frame of 0.05 runs two steps and keeps 0.01. A short frame may run none.
    _fixedAccumulator += _time->deltaTime();
    const double fixedDt = _time->fixedDeltaTime;
    // A small tolerance keeps float frame times from losing a fixed step to rounding.
    while (_fixedAccumulator + 1e-6 >= fixedDt) {
        _fixedAccumulator -= fixedDt;
        _time->BeginFixedStep();
        ForEachEnabled([](Behaviour& b) { b.FixedUpdate(); });
        _physics->Step(_time->fixedDeltaTime);
        _time->EndFixedStep();
        _routines->ResumeAfterFixedStep();
    }
    // The tolerance can take a step slightly early, as at 0.0199995, and leave a tiny negative
    // rest, which is dropped.
    if (_fixedAccumulator < 0) _fixedAccumulator = 0;

    _input->BeginFrame();
    _ui->Process();

    ForEachEnabled([](Behaviour& b) { b.Update(); });

    _routines->ResumeDue();
    _delayedCalls->RunDue();

    _navigation->Update(_time->deltaTime());

    _animation->Advance(_time->deltaTime());
    _tweens->Update(_time->deltaTime(), _time->unscaledDeltaTime());

    ForEachEnabled([](Behaviour& b) { b.LateUpdate(); });

    if (_renderer) _renderer->Render(*this);
    _audio->Update();

    ProcessDestroys();
    CompactEnabled();
}

void Scene::RunFor(float seconds, float dt) {
    if (dt <= 0) return;
    // Rounds up to whole frames: 1 second at 0.3 gives 4. The subtraction keeps a quotient just
    // above a whole number, such as 10.00001, from adding a frame.
    const int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4));
    for (int i = 0; i < frames; ++i)
        Step(dt);
}

void Scene::Pause(bool paused) {
    _paused = paused;
    // A copy, because a handler may enable behaviours and so reallocate _enabled during the loop.
    // The null test covers holes not yet packed.
    std::vector<Behaviour*> list(_enabled.begin(), _enabled.end());
    for (Behaviour* b : list)
        if (b) b->OnApplicationPause(paused);
    // What the owners wrote as the game goes to the background is made to survive a power cut too.
    if (paused) _store->SaveAndSync();
}

void Scene::Quit() {
    std::vector<Behaviour*> list(_enabled.begin(), _enabled.end());
    for (Behaviour* b : list)
        if (b) b->OnApplicationQuit();
    _app->quitting.Raise();
    _app->isPlaying = false;
    // Saved last, so values written by the quit handlers above are included.
    _store->SaveAndSync();
}

// Returns the earliest created match, since packing keeps the order of the list. Null entries are
// objects already deleted.
GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& go : _objects)
        if (go && !go->_destroying && go->activeInHierarchy() && go->tag == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& go : _objects)
        if (go && !go->_destroying && go->activeInHierarchy() && go->tag == tag) out.push_back(go.get());
    return out;
}

void Scene::Destroy(GameObject& object, float delay) {
    if (object._destroying) return;
    _pendingDestroys.push_back(
        {object.refSlot(), object.refGeneration(), true, _time->timeAsDouble() + delay});
}

void Scene::Destroy(Component& component, float delay) {
    // An object cannot go on without its transform, so the whole object is destroyed instead.
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Destroy(component.gameObject(), delay);
        return;
    }
    _pendingDestroys.push_back(
        {component.refSlot(), component.refGeneration(), false, _time->timeAsDouble() + delay});
}

void Scene::ProcessDestroys() {
    if (_pendingDestroys.empty()) return;
    const double now = _time->timeAsDouble();
    // Take the due entries first: OnDestroy handlers may destroy more objects.
    for (size_t i = 0; i < _pendingDestroys.size(); ++i) {
        // Copied, because a handler that calls Destroy may reallocate the list. Requests added
        // during this pass are reached as well and carried out now if due.
        PendingDestroy entry = _pendingDestroys[i];
        if (entry.due > now + 1e-9) continue;
        // Marks the request as handled for the erase below; slot generations start at 1.
        _pendingDestroys[i].generation = 0;
        const detail::ObjectSlot& slot = detail::ObjectSlots()[entry.slot];
        if (slot.generation != entry.generation || slot.object == nullptr) continue;
        if (entry.isObject) {
            DestroyNow(*static_cast<GameObject*>(slot.object));
        } else {
            DestroyComponentNow(*static_cast<Component*>(slot.object));
        }
    }
    std::erase_if(_pendingDestroys, [](const PendingDestroy& e) { return e.generation == 0; });
    // Packing walks all objects, so it waits until there are more than 64 holes and they fill over
    // half the list: 70 holes in 200 entries stay, 101 in 200 are packed.
    if (_objectHoles > 64 && _objectHoles * 2 > static_cast<int>(_objects.size())) {
        std::erase_if(_objects, [](const std::unique_ptr<GameObject>& go) { return !go; });
        for (size_t i = 0; i < _objects.size(); ++i)
            _objects[i]->_sceneIndex = static_cast<int>(i);
        _objectHoles = 0;
    }
}

// Ends a behaviour's life: OnDisable if it was enabled, then its routines and delayed calls, then
// OnDestroy if it ever had Awake. Each flag is cleared before its handler, so shutting down twice
// does not repeat the calls.
void Scene::ShutDownBehaviour(Behaviour& b) {
    if (b._enabledCalled) {
        b._enabledCalled = false;
        RemoveEnabled(b);
        b.OnDisable();
    }
    _routines->StopAll(&b);
    _delayedCalls->Cancel(&b);
    if (b._startQueued) {
        // The queue holds plain pointers, so no entry may outlive the behaviour; RunPendingStarts
        // skips nulls.
        for (auto& pending : _pendingStarts)
            if (pending == &b) pending = nullptr;
        b._startQueued = false;
    }
    if (b._awoken) {
        b._awoken = false;
        b.OnDestroy();
    }
}

// Marks the whole subtree, then shuts down its behaviours while all of its objects still exist, so
// an OnDestroy can still reach parents and children, and only then deletes. The mark also hides
// the objects from tag searches and keeps RefreshBehaviour from waking them.
void Scene::DestroyNow(GameObject& root) {
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{root._transform};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject()._destroying) continue;
        t->gameObject()._destroying = true;
        subtree.push_back(&t->gameObject());
        for (Transform* child : t->_children)
            stack.push_back(child);
    }
    for (GameObject* go : subtree)
        for (size_t c = 0; c < go->_components.size(); ++c)
            if (auto* b = go->_components[c]->AsBehaviour()) ShutDownBehaviour(*b);
    root._transform->DetachFromParent();
    // Descendants were pushed after their parents: delete from the leaves up.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* go = *it;
        // The children are already deleted at this point, so their pointers are dropped without
        // being read.
        go->_transform->_children.clear();
        go->_transform->_parent = nullptr;
        // Leaves a null entry, so the _sceneIndex of other objects stays right until the list is
        // packed.
        _objects[static_cast<size_t>(go->_sceneIndex)].reset();
        ++_objectHoles;
    }
}

void Scene::DestroyComponentNow(Component& c) {
    GameObject& go = c.gameObject();
    // Done before the search, because handlers may add components and so move the list.
    if (auto* b = c.AsBehaviour()) ShutDownBehaviour(*b);
    auto& list = go._components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            list.erase(it);
            // The erase has invalidated the iterator, so the loop must end here.
            return;
        }
    }
}

}  // namespace eng
