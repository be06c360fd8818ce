/*
 * Carries out a behaviour's switching, routines, delayed calls and named methods. The first three
 * are handed to the scene, with this behaviour as the owner they are filed under, while the table
 * of named methods lives in the behaviour itself. A name becomes an index through FindMethod and
 * is run by CallMethodAt; CallMethod joins the two, and DelayedCalls keeps the index so later runs
 * skip the search. Whatever goes through scene() needs the component to be attached to a game
 * object first.
 */
#include "Engine/Core/Behaviour.h"

#include <fmt/format.h>

#include "Engine/Core/DelayedCalls.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Core/Scene.h"

namespace eng {

void Behaviour::SetEnabled(bool value) {
    if (_enabled == value) return;
    // Stored before the scene is told, so RefreshBehaviour finds the new value.
    _enabled = value;
    scene().RefreshBehaviour(*this);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    // An object marked for destruction can still be active until the frame ends, so both states
    // are tested.
    if (!gameObject().activeInHierarchy() || gameObject().isDestroying()) {
        Log::Warning(
            fmt::format("[Behaviour] Coroutine couldn't be started because the game object '{}' is inactive.",
                        gameObject().name));
        return {};
    }
    return scene().routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine& routine) {
    scene().routines().Stop(routine);
    routine = {};
}

void Behaviour::StopAllCoroutines() {
    scene().routines().StopAll(this);
}

void Behaviour::Invoke(std::string_view methodName, float delay) {
    scene().delayedCalls().Add(this, methodName, delay);
}

void Behaviour::InvokeRepeating(std::string_view methodName, float delay, float repeatRate) {
    // A rate of zero or less becomes -1, which RunDue takes as a single call: a delay of 2 with a
    // rate of 0 runs once, after 2 seconds.
    scene().delayedCalls().Add(this, methodName, delay, repeatRate > 0 ? repeatRate : -1.0f);
}

void Behaviour::CancelInvoke() {
    scene().delayedCalls().Cancel(this);
}
void Behaviour::CancelInvoke(std::string_view methodName) {
    scene().delayedCalls().Cancel(this, methodName);
}
bool Behaviour::IsInvoking(std::string_view methodName) const {
    return scene().delayedCalls().IsPending(this, methodName);
}
bool Behaviour::IsInvoking() const {
    return scene().delayedCalls().IsPending(this);
}

void Behaviour::RegisterMethod(std::string methodName, std::function<void()> method) {
    RegisterMethod(std::move(methodName), std::function<void(const MessageArg&)>(
                                              [m = std::move(method)](const MessageArg&) { m(); }));
}

void Behaviour::RegisterMethod(std::string methodName, std::function<void(const MessageArg&)> method) {
    auto call = std::make_shared<const std::function<void(const MessageArg&)>>(std::move(method));
    for (auto& entry : _methods) {
        if (entry.name == methodName) {
            // Only the function is swapped. The entry keeps its index, so delayed calls already
            // queued under that index run the new function.
            entry.call = std::move(call);
            return;
        }
    }
    _methods.push_back({std::move(methodName), std::move(call)});
}

bool Behaviour::HasMethod(std::string_view methodName) const {
    for (const auto& entry : _methods)
        if (entry.name == methodName) return true;
    return false;
}

int Behaviour::FindMethod(std::string_view methodName) const {
    for (size_t i = 0; i < _methods.size(); ++i)
        if (_methods[i].name == methodName) return static_cast<int>(i);
    return -1;
}

void Behaviour::CallMethodAt(int index, const MessageArg& arg) {
    // Hold it: the method may register others and move the table, or replace itself.
    const auto call = _methods[static_cast<size_t>(index)].call;
    // An empty function is skipped, yet CallMethod still returns true because the name was found.
    if (*call) (*call)(arg);
}

bool Behaviour::CallMethod(std::string_view methodName, const MessageArg& arg) {
    const int index = FindMethod(methodName);
    if (index < 0) return false;
    CallMethodAt(index, arg);
    return true;
}

void Behaviour::SendMessage(std::string_view methodName, const MessageArg& arg, SendMessageOptions options) {
    gameObject().SendMessage(methodName, arg, options);
}

}  // namespace eng
