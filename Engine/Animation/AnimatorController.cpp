/*
 * Builds the data that animators run: parameters, states and transitions, kept in lists that refer
 * to one another by index. Adding a state or transition returns a small builder, a controller and
 * an index, whose calls can be chained to fill in the rest. What a call names must be declared
 * before it, since names are turned into indices at once. A name that fails gives a warning and,
 * for states and transitions, a builder with index -1 that ignores further calls, so a chain never
 * has to be checked.
 */
#include "Engine/Animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Engine/Core/Log.h"

namespace eng {

namespace {

// A finite value, or `fallback`.
float Finite(float value, float fallback) {
    // The limits applied with std::max further down would let NaN through, so values pass here
    // first.
    return std::isfinite(value) ? value : fallback;
}

// Decides which tests a parameter's type allows. An Animator value has a separate field for each
// kind, and this check keeps a condition from reading one that its parameter does not use.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    switch (mode) {
        case M::IsTrue:
            return type == T::Bool || type == T::Trigger;
        case M::IsFalse:
            // Triggers are left out: they can be tested for being set, not for being unset.
            return type == T::Bool;
        case M::Greater:
        case M::Less:
            return type == T::Float || type == T::Int;
        case M::Equals:
        case M::NotEqual:
            // Equality is for whole numbers only; the animator rounds the threshold before it
            // compares.
            return type == T::Int;
    }
    return false;
}

}  // namespace

AnimatorController::AnimatorController(std::string name) : _name(std::move(name)) {}

// Parameters are only ever appended here, so indices stored in conditions, states and callers stay
// valid.
void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float f, int i, bool b) {
    const int existing = FindParameter(name);
    if (existing >= 0) {
        AnimatorParameter& p = _parameters[existing];
        // The first type stands, because conditions may already have been checked against it.
        if (p.type != type) {
            Log::Warning(fmt::format(
                "[AnimatorController] '{}': parameter '{}' is already declared with another type.", _name,
                name));
            return;
        }
        // Declaring a parameter again with the same type changes its defaults in place. Animators
        // already running keep their values until they reset their parameters.
        p.defaultFloat = f;
        p.defaultInt = i;
        p.defaultBool = b;
        return;
    }
    _parameters.push_back({std::move(name), type, f, i, b});
}

void AnimatorController::AddFloat(std::string name, float defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Float, Finite(defaultValue, 0), 0, false);
}
void AnimatorController::AddInt(std::string name, int defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Int, 0, defaultValue, false);
}
void AnimatorController::AddBool(std::string name, bool defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Bool, 0, 0, defaultValue);
}
// Starts unset and shares the bool field with Bool parameters.
void AnimatorController::AddTrigger(std::string name) {
    AddParameter(std::move(name), AnimatorParameterType::Trigger, 0, 0, false);
}

AnimatorController::StateBuilder AnimatorController::AddState(std::string name, float length) {
    if (FindState(name) >= 0) {
        Log::Warning(fmt::format("[AnimatorController] '{}': state '{}' is already declared.", _name, name));
        // The builder is an empty one, not one for the existing state, so the rest of the chain
        // cannot alter the first declaration. State() is the way to reopen it.
        return {*this, -1};
    }
    AnimatorState state;
    state.name = std::move(name);
    // A clip needs some length: time is measured in clip lengths.
    state.length = std::max(Finite(length, 1.0f), 0.001f);
    // The length is now at least 0.001, which Animator::Evaluate relies on when it divides by it:
    // 0 becomes 0.001 and NaN becomes 1.
    _states.push_back(std::move(state));
    // The first state declared is the default until SetDefaultState names another.
    if (_defaultState < 0) _defaultState = 0;
    return {*this, static_cast<int>(_states.size()) - 1};
}

// Reopens a declared state for more settings; an unknown name warns and gives a builder that does
// nothing.
AnimatorController::StateBuilder AnimatorController::State(std::string_view name) {
    const int index = FindState(name);
    if (index < 0) Log::Warning(fmt::format("[AnimatorController] '{}': no state '{}'.", _name, name));
    return {*this, index};
}

void AnimatorController::SetDefaultState(std::string_view name) {
    const int index = FindState(name);
    if (index < 0) {
        Log::Warning(
            fmt::format("[AnimatorController] '{}': no state '{}' to make the default.", _name, name));
        // The former default stays.
        return;
    }
    _defaultState = index;
}

// Both states must be declared already. The new transition still needs a condition or an exit time
// from the builder, as the animator skips one that has neither.
AnimatorController::TransitionBuilder AnimatorController::AddTransition(std::string_view from,
                                                                        std::string_view to) {
    const int source = FindState(from);
    const int target = FindState(to);
    if (source < 0 || target < 0) {
        Log::Warning(
            fmt::format("[AnimatorController] '{}': transition {} -> {} names a state that is not declared.",
                        _name, from, to));
        return {*this, -1};
    }
    AnimatorTransition t;
    t.from = source;
    t.to = target;
    _transitions.push_back(std::move(t));
    const int index = static_cast<int>(_transitions.size()) - 1;
    // The state lists its transitions by index, in the order added, and the animator tries them in
    // that order.
    _states[source].transitions.push_back(index);
    return {*this, index};
}

AnimatorController::TransitionBuilder AnimatorController::AddAnyStateTransition(std::string_view to) {
    const int target = FindState(to);
    if (target < 0) {
        Log::Warning(fmt::format("[AnimatorController] '{}': any-state transition to undeclared state '{}'.",
                                 _name, to));
        return {*this, -1};
    }
    AnimatorTransition t;
    t.to = target;
    _transitions.push_back(std::move(t));
    const int index = static_cast<int>(_transitions.size()) - 1;
    // Listed here and not under any state, which is how the animator finds it whatever state is
    // playing. Order of adding is priority here too.
    _anyState.push_back(index);
    return {*this, index};
}

// Walks the list and returns the first match, or -1. Code that sets a parameter often can keep the
// index.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Remembers pairs of kind and subject. A repeat is dropped even if its text differs, for instance
// because another object asked.
void AnimatorController::WarnOnce(int kind, std::string_view subject, std::string_view text) const {
    for (const Warned& w : _warned)
        if (w.kind == kind && w.subject == subject) return;
    _warned.push_back({kind, std::string(subject)});
    Log::Warning(text);
}

// --- StateBuilder

AnimatorState* AnimatorController::StateBuilder::state() const {
    // Looked up by index on each call and not kept as a pointer, since adding more states may move
    // them in memory. The controller has to outlive the builder.
    return _index >= 0 ? &_c->_states[_index] : nullptr;
}

AnimatorController::StateBuilder& AnimatorController::StateBuilder::Loop(bool value) {
    if (AnimatorState* s = state()) s->loop = value;
    return *this;
}

AnimatorController::StateBuilder& AnimatorController::StateBuilder::Speed(float value) {
    // A negative speed is allowed and plays the state backwards; a non-finite one becomes 1.
    if (AnimatorState* s = state()) s->speed = Finite(value, 1.0f);
    return *this;
}

AnimatorController::StateBuilder& AnimatorController::StateBuilder::SpeedParameter(
    std::string_view parameter) {
    AnimatorState* s = state();
    if (!s) return *this;
    const int index = _c->FindParameter(parameter);
    // Only a float parameter will do, as the animator multiplies the speed by the value's float
    // field. On failure the state keeps the speed parameter it had.
    if (index < 0 || _c->_parameters[index].type != AnimatorParameterType::Float) {
        Log::Warning(fmt::format(
            "[AnimatorController] '{}': state '{}' speed parameter '{}' is not a float parameter.", _c->_name,
            s->name, parameter));
        return *this;
    }
    s->speedParameter = index;
    return *this;
}

AnimatorController::StateBuilder& AnimatorController::StateBuilder::Event(float normalizedTime,
                                                                          std::string method,
                                                                          MessageArg arg) {
    AnimatorState* s = state();
    if (!s) return *this;
    AnimationEvent e;
    // Held to 0..1, one pass through the clip: 1.5 becomes 1, and NaN becomes 0.
    e.time = std::clamp(Finite(normalizedTime, 0.0f), 0.0f, 1.0f);
    e.method = std::move(method);
    e.arg = std::move(arg);
    // Keep events sorted; equal times keep the order they were added in.
    auto at = std::upper_bound(s->events.begin(), s->events.end(), e.time,
                               [](float t, const AnimationEvent& other) { return t < other.time; });
    // The animator fires events in list order, so this order is what makes them come in time
    // order. With events at 0.2 and 0.5, another at 0.5 goes last.
    s->events.insert(at, std::move(e));
    return *this;
}

// --- TransitionBuilder

AnimatorTransition* AnimatorController::TransitionBuilder::transition() const {
    // By index for the same reason as state(): adding transitions may move the list.
    return _index >= 0 ? &_c->_transitions[_index] : nullptr;
}

// Adds one more condition; all of a transition's conditions have to hold together. For an
// alternative, add a second transition.
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::When(std::string_view parameter,
                                                                                   AnimatorConditionMode mode,
                                                                                   float threshold) {
    AnimatorTransition* t = transition();
    if (!t) return *this;
    AnimatorCondition c;
    c.mode = mode;
    c.threshold = Finite(threshold, 0);
    const int index = _c->FindParameter(parameter);
    if (index < 0) {
        Log::Warning(fmt::format("[AnimatorController] '{}': condition names undeclared parameter '{}'.",
                                 _c->_name, parameter));
    } else if (!ModeFits(mode, _c->_parameters[index].type)) {
        Log::Warning(
            fmt::format("[AnimatorController] '{}': condition does not fit the type of parameter '{}'.",
                        _c->_name, parameter));
    } else {
        c.parameter = index;
    }
    // Added even when the parameter was rejected above. Dropping it would leave the transition
    // with one test fewer, and so easier to take than was asked for.
    t->conditions.push_back(c);
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::WhenTrue(
    std::string_view parameter) {
    return When(parameter, AnimatorConditionMode::IsTrue);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::WhenFalse(
    std::string_view parameter) {
    return When(parameter, AnimatorConditionMode::IsFalse);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::WhenTrigger(
    std::string_view parameter) {
    // The same test as WhenTrue. Whether the value is cleared when the transition is taken depends
    // on the parameter's type, not on which of the two was called.
    return When(parameter, AnimatorConditionMode::IsTrue);
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::ExitTime(float normalizedTime) {
    if (AnimatorTransition* t = transition()) {
        t->hasExitTime = true;
        // In clip lengths. On a looping state 0.75 offers the exit in each loop, while 2.5 is
        // reached halfway through the third loop and stays reached.
        t->exitTime = std::max(Finite(normalizedTime, 1.0f), 0.0f);
    }
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Duration(
    float normalizedDuration) {
    if (AnimatorTransition* t = transition()) {
        // A share of the source state's length: 0.25 on a 2 second state fades for 0.5 seconds.
        // Duration and DurationSeconds write the same field, so the later call wins.
        t->duration = std::max(Finite(normalizedDuration, 0), 0.0f);
        t->durationInSeconds = false;
    }
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::DurationSeconds(float seconds) {
    if (AnimatorTransition* t = transition()) {
        t->duration = std::max(Finite(seconds, 0), 0.0f);
        t->durationInSeconds = true;
    }
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Offset(float normalizedTime) {
    // Where the target starts, in its own clip lengths. Events of that first pass lying before the
    // offset are not fired.
    if (AnimatorTransition* t = transition()) t->offset = std::max(Finite(normalizedTime, 0), 0.0f);
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::CanTransitionToSelf(
    bool value) {
    // The animator looks at this for any-state transitions only; one added from a state to itself
    // is not held back by it.
    if (AnimatorTransition* t = transition()) t->canTransitionToSelf = value;
    return *this;
}

}  // namespace eng
