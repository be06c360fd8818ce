#pragma once
// A component with an enabled flag, the lifecycle hooks, routines, delayed
// calls and named methods. The scene calls the hooks at the fixed moments of
// the frame (see Scene.h).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/MessageArg.h"
#include "Engine/Core/Routine.h"

namespace eng {

class Collider;
class ReferenceVisitor;

class Behaviour : public Component {
public:
    Behaviour* AsBehaviour() final { return this; }

    bool enabled() const { return _enabled; }
    // Enabling runs OnEnable (and Start before the next frame); disabling runs OnDisable.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return _enabledCalled; }

    // Lifecycle hooks (see Scene.h for when each runs).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnMouseDown() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTransformParentChanged() {}

    // Names each scene-set reference of this behaviour and whether it is set (see ReferenceVisitor.h),
    // for checks over an assembled scene. Behaviours without such references keep this one.
    virtual void VisitReferences(ReferenceVisitor& /*visitor*/) const {}

    // Routines: the body runs at once up to its first co_await. Refused (one
    // warning, empty handle) while the object is inactive.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine& routine);
    void StopAllCoroutines();

    // Delayed calls of registered methods, in game seconds.
    void Invoke(std::string_view methodName, float delay);
    void InvokeRepeating(std::string_view methodName, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    bool IsInvoking(std::string_view methodName) const;
    bool IsInvoking() const;

    // Named methods, shared by Invoke, SendMessage and animation events.
    void RegisterMethod(std::string name, std::function<void()> method);
    void RegisterMethod(std::string name, std::function<void(const MessageArg&)> method);
    bool HasMethod(std::string_view name) const;
    // Calls the named method; false when this behaviour has none of that name.
    bool CallMethod(std::string_view name, const MessageArg& arg = {});
    // Calls the named method on every behaviour of this object.
    void SendMessage(std::string_view name, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);

private:
    friend class Scene;
    friend class RoutineScheduler;
    friend class DelayedCalls;
    struct NamedMethod {
        std::string name;
        // Shared so a call can keep it alive without copying (and allocating) the function.
        std::shared_ptr<const std::function<void(const MessageArg&)>> call;
    };
    std::vector<NamedMethod> _methods;  // only ever grows: an index names a method for good
    // The index of a registered method, or -1.
    int FindMethod(std::string_view name) const;
    void CallMethodAt(int index, const MessageArg& arg);
    const std::string& MethodName(int index) const { return _methods[static_cast<size_t>(index)].name; }
    int _listIndex = -1;
    int _routineCount = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false;
    bool _started = false;
    bool _startQueued = false;
};

}  // namespace eng
