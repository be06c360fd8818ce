/*
 * Runs the state machine an AnimatorController describes. Evaluate moves the playing state and,
 * during a cross-fade, the fading one, raises the events passed on the way, then takes at most one
 * transition. Calls by name are first resolved to an index, and a name that does not resolve ends
 * in a warning and no change. Parameter values lie in _values at the same index as in the
 * controller, so SyncParameters has to run before an index is used. Event handlers may call back
 * into the animator: what they restart raises _serial, and the evaluation that took an older copy
 * stops.
 */
#include "Engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Engine/Animation/AnimationSystem.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"

namespace eng {

namespace {

using Type = AnimatorParameterType;
using Mode = AnimatorConditionMode;

// Part of the key for the controller's WarnOnce, so one name can be reported once as an unknown
// parameter and once more as an unknown state.
enum WarningKind { kUnknownParameter, kWrongType, kUnknownState };

const char* TypeName(Type t) {
    switch (t) {
        case Type::Float:
            return "float";
        case Type::Int:
            return "int";
        case Type::Bool:
            return "bool";
        case Type::Trigger:
            return "trigger";
    }
    return "?";
}

// Clip lengths and frame times are floats: a clip played in whole frames may end a
// hair short of 1. Marks (events, exit times) this close count as reached.
constexpr double kTimeTolerance = 1e-5;

// Keeps NaN and infinity out of the clock: once added to a state's time, NaN would stay there
// through every later sum.
double Finite(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}

// Whether a transition's exit time falls in the time the state played this frame, (from, to].
bool ExitReached(const AnimatorState& s, const AnimatorTransition& t, double from, double to) {
    // Without an exit time the conditions alone decide.
    if (!t.hasExitTime) return true;
    if (s.loop && t.exitTime < 1) {
        // Every loop offers the exit once.
        if (!(to > from)) return false;
        // k is the last loop whose exit mark lies at or before `to`. With exitTime 0.75, a frame
        // from 1.6 to 1.8 gives k = 1 and the mark 1.75, which is past 1.6: reached. The next
        // frame, 1.8 to 1.9, finds the same mark behind it: not reached. Before the first mark k
        // is -1.
        const double k = std::floor(to + kTimeTolerance - t.exitTime);
        return k >= 0 && k + t.exitTime > from + kTimeTolerance;
    }
    // Used for states that do not loop and for exit times of 1 or more, which count from the
    // state's start. Once reached it stays reached, so conditions that come true later can still
    // take the transition.
    return to + kTimeTolerance >= t.exitTime;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetRuntimeAnimatorController(std::move(controller));
}

Animator::~Animator() = default;

// --- controller and state

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    // Assigning the controller already in use keeps state and parameters; Rebind is the call that
    // starts over.
    if (controller == _controller) return;
    _controller = std::move(controller);
    ++_serial;
    Rebind();
}

// Safe to call from an event handler in the sense that the raised _serial makes the running
// evaluation stop instead of going on with the old state.
void Animator::Rebind() {
    ++_serial;
    ResetParameters();
    EnterDefaultState();
}

// Writes all three fields of each value whatever the parameter's type, so nothing set earlier
// survives. Without a controller the list is emptied, and no index is in range.
void Animator::ResetParameters() {
    if (!_controller) {
        _values.clear();
        return;
    }
    const auto& params = _controller->parameters();
    _values.resize(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        _values[i].f = params[i].defaultFloat;
        _values[i].i = params[i].defaultInt;
        _values[i].b = params[i].defaultBool;
    }
}

bool Animator::SyncParameters() {
    if (!_controller) return false;
    // A controller may gain parameters after it was assigned: give them their defaults.
    const auto& params = _controller->parameters();
    // Values already held keep their index and content. With two values and three parameters, only
    // index 2 is filled in.
    if (_values.size() != params.size()) {
        const size_t old = std::min(_values.size(), params.size());
        _values.resize(params.size());
        for (size_t i = old; i < params.size(); ++i)
            _values[i] = {params[i].defaultFloat, params[i].defaultInt, params[i].defaultBool};
    }
    return true;
}

// Drops any running cross-fade and leaves state at -1 when the controller has no states. It does
// not raise _serial itself: Rebind does so before calling it, and Evaluate calls it before taking
// its copy.
void Animator::EnterDefaultState() {
    _previous = {};
    _fadeElapsed = _fadeDuration = 0;
    _current = {};
    if (_controller && !_controller->states().empty()) {
        const int d = _controller->defaultState();
        // A default index out of range falls back to the first state.
        _current.state = d >= 0 && d < static_cast<int>(_controller->states().size()) ? d : 0;
        _current.fresh = true;
    }
}

// Expects a valid target index. The raised _serial ends an evaluation in progress when the call
// comes from a handler. A fade started during another fade takes the current state as its source,
// and the older source vanishes at once.
void Animator::StartTransition(int target, double normalizedTime, double fadeSeconds) {
    ++_serial;
    if (fadeSeconds > 0 && _current.state >= 0) {
        // Copies the time and the fresh flag too, so the source goes on from where it was and
        // still owes an event at its start if it has not moved yet.
        _previous = _current;
        _fadeElapsed = 0;
        _fadeDuration = fadeSeconds;
    } else {
        _previous = {};
        _fadeElapsed = _fadeDuration = 0;
    }
    _current.state = target;
    // A negative or non-finite start becomes 0; values above 1 are kept.
    _current.time = std::max(Finite(normalizedTime, 0), 0.0);
    _current.fresh = true;
}

// Gives the state's index, or -1 after a warning, on which Play and CrossFade return without
// touching anything.
int Animator::ResolveState(std::string_view state, int layer, const char* action) {
    if (!_controller) {
        WarnNoController(action);
        return -1;
    }
    // -1 is accepted as another way to name the only layer.
    if (layer != 0 && layer != -1) {
        if (!_warnedLayer) {
            _warnedLayer = true;
            Log::Warning(fmt::format("[Animator] {} on '{}': layer {} does not exist (only layer 0).", action,
                                     gameObject().name, layer));
        }
        return -1;
    }
    SyncParameters();
    const int index = _controller->FindState(state);
    if (index < 0) {
        _controller->WarnOnce(kUnknownState, state,
                              fmt::format("[Animator] {} on '{}': controller '{}' has no state '{}'.", action,
                                          gameObject().name, _controller->name(), state));
    }
    return index;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const int index = ResolveState(state, layer, "Play");
    // A fade of 0 cuts: it also ends a running cross-fade, and playing the current state restarts
    // it.
    if (index >= 0) StartTransition(index, normalizedTime, 0);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedTime) {
    const int index = ResolveState(state, layer, "CrossFade");
    if (index < 0) return;
    double fade = 0;
    // The fade is measured in lengths of the state being left: 0.25 of a 2 second clip is 0.5
    // seconds. With no current state it stays 0 and the target starts at once.
    if (_current.state >= 0)
        fade = std::max(Finite(normalizedDuration, 0), 0.0) * _controller->states()[_current.state].length;
    StartTransition(index, normalizedTime, fade);
}

// The reference points into the controller, or to a shared empty string, so it must not be kept
// across a change of controller.
const std::string& Animator::GetCurrentStateName() const {
    static const std::string none;
    if (!_controller || _current.state < 0) return none;
    return _controller->states()[_current.state].name;
}

bool Animator::IsInState(std::string_view stateName) const {
    return _controller && _current.state >= 0 && _controller->states()[_current.state].name == stateName;
}

// The pointers lead into the controller's states and are meant for immediate use.
AnimatorPlayback Animator::playback() const {
    AnimatorPlayback p;
    if (!_controller || _current.state < 0) return p;
    const auto& states = _controller->states();
    p.current = &states[_current.state];
    p.currentTime = static_cast<float>(_current.time);
    if (_previous.state >= 0) {
        p.previous = &states[_previous.state];
        p.previousTime = static_cast<float>(_previous.time);
        // Share of the fade that has passed: 0.1 of 0.4 seconds gives the current state a weight
        // of 0.25.
        p.blend =
            _fadeDuration > 0 ? static_cast<float>(std::clamp(_fadeElapsed / _fadeDuration, 0.0, 1.0)) : 1.0f;
    }
    return p;
}

// --- parameters

void Animator::WarnNoController(const char* action) const {
    // The flag is mutable so that the const getters can warn too. Assigning a controller does not
    // re-arm it.
    if (_warnedNoController) return;
    _warnedNoController = true;
    Log::Warning(fmt::format("[Animator] {} on '{}': no controller is assigned.", action, gameObject().name));
}

// Resolves a name to an index into _values, or -1. Checks run in the order controller, name, type,
// so each failure gets its own message.
int Animator::Parameter(std::string_view parameter, int expectedType, const char* action) const {
    if (!_controller) {
        WarnNoController(action);
        return -1;
    }
    const int index = _controller->FindParameter(parameter);
    if (index < 0) {
        // The controller remembers the warning, so animators sharing it report a name once between
        // them.
        _controller->WarnOnce(kUnknownParameter, parameter,
                              fmt::format("[Animator] {} on '{}': controller '{}' has no parameter '{}'.",
                                          action, gameObject().name, _controller->name(), parameter));
        return -1;
    }
    const Type type = _controller->parameters()[index].type;
    // Types must match exactly; an int parameter cannot be read with GetFloat.
    if (static_cast<int>(type) != expectedType) {
        _controller->WarnOnce(
            kWrongType, parameter,
            fmt::format("[Animator] {} on '{}': parameter '{}' of controller '{}' is a {}.", action,
                        gameObject().name, parameter, _controller->name(), TypeName(type)));
        return -1;
    }
    // The parameter may have been added after the last sync. The const getters also come through
    // here, hence the cast; without the sync the index would lie past the end of _values.
    if (index >= static_cast<int>(_values.size())) const_cast<Animator*>(this)->SyncParameters();
    return index;
}

void Animator::SetBool(std::string_view parameter, bool value) {
    const int i = Parameter(parameter, static_cast<int>(Type::Bool), "SetBool");
    if (i >= 0) _values[i].b = value;
}
bool Animator::GetBool(std::string_view parameter) const {
    const int i = Parameter(parameter, static_cast<int>(Type::Bool), "GetBool");
    return i >= 0 && _values[i].b;
}
void Animator::SetFloat(std::string_view parameter, float value) {
    const int i = Parameter(parameter, static_cast<int>(Type::Float), "SetFloat");
    if (i >= 0) _values[i].f = value;
}
float Animator::GetFloat(std::string_view parameter) const {
    const int i = Parameter(parameter, static_cast<int>(Type::Float), "GetFloat");
    return i >= 0 ? _values[i].f : 0.0f;
}
void Animator::SetInteger(std::string_view parameter, int value) {
    const int i = Parameter(parameter, static_cast<int>(Type::Int), "SetInteger");
    if (i >= 0) _values[i].i = value;
}
int Animator::GetInteger(std::string_view parameter) const {
    const int i = Parameter(parameter, static_cast<int>(Type::Int), "GetInteger");
    return i >= 0 ? _values[i].i : 0;
}
// The trigger stays set over any number of frames until a transition that tests it is taken,
// ResetTrigger clears it or the parameters are reset.
void Animator::SetTrigger(std::string_view parameter) {
    const int i = Parameter(parameter, static_cast<int>(Type::Trigger), "SetTrigger");
    if (i >= 0) _values[i].b = true;
}
void Animator::ResetTrigger(std::string_view parameter) {
    const int i = Parameter(parameter, static_cast<int>(Type::Trigger), "ResetTrigger");
    if (i >= 0) _values[i].b = false;
}

// By index: the caller resolved the name with the controller's FindParameter.
void Animator::SetBool(int index, bool value) {
    // Syncing first brings the index of a newly added parameter into range. The calls by index
    // check neither type nor name, and ignore a bad index without a warning.
    SyncParameters();
    if (index >= 0 && index < static_cast<int>(_values.size())) _values[index].b = value;
}
void Animator::SetFloat(int index, float value) {
    SyncParameters();
    if (index >= 0 && index < static_cast<int>(_values.size())) _values[index].f = value;
}
void Animator::SetInteger(int index, int value) {
    SyncParameters();
    if (index >= 0 && index < static_cast<int>(_values.size())) _values[index].i = value;
}
void Animator::SetTrigger(int index) {
    SyncParameters();
    if (index >= 0 && index < static_cast<int>(_values.size())) _values[index].b = true;
}

// --- evaluation

double Animator::StateSpeed(int state) const {
    // The factors multiply: animator speed 2, state speed 0.5 and a parameter at 3 play at 3. The
    // result may be negative.
    const AnimatorState& s = _controller->states()[state];
    double v = static_cast<double>(speed) * s.speed;
    if (s.speedParameter >= 0 && s.speedParameter < static_cast<int>(_values.size()))
        v *= _values[s.speedParameter].f;
    // SetFloat stores what it is given, so a parameter may hold NaN; the state then stands still.
    return Finite(v, 0);
}

// An animator that was inactive from the start may still be evaluated by hand, so being disabled
// counts only if it was active when the evaluation began.
bool Animator::Alive(uint32_t serial, bool wasActive) const {
    return _serial == serial && (!wasActive || isActiveAndEnabled());
}

bool Animator::Dispatch(int state, int eventIndex, uint32_t serial, bool wasActive) {
    // Hold the controller: a handler may replace it while its event name is in use.
    const std::shared_ptr<const AnimatorController> controller = _controller;
    const AnimatorState& s = controller->states()[state];
    const AnimationEvent& e = s.events[eventIndex];
    bool received = false;
    const auto& components = gameObject().components();
    // Index loop: a handler may add components.
    for (size_t i = 0; i < components.size(); ++i) {
        // Each behaviour gets the call, even after one has received it or changed the animator;
        // the check for changes comes after the loop.
        if (auto* b = components[i]->AsBehaviour()) received |= b->CallMethod(e.method, e.arg);
    }
    // The flag sits on the controller's event, so it covers all animators sharing that controller.
    // Events of this state with the same method are marked together.
    if (!received && !e.warnedNoReceiver) {
        for (const AnimationEvent& other : s.events)
            if (other.method == e.method) other.warnedNoReceiver = true;
        Log::Warning(fmt::format(
            "[Animator] Animation event '{}' of state '{}' (controller '{}') has no receiver on '{}'.",
            e.method, s.name, controller->name(), gameObject().name));
    }
    return Alive(serial, wasActive);
}

// Events in (from, to] (see kTimeTolerance), and at `from` too when the state has only just started.
bool Animator::FireEvents(int state, double from, double to, bool fromIncluded, uint32_t serial,
                          bool wasActive) {
    // Paused or backward time fires nothing, and true lets the evaluation go on.
    if (!(to > from)) return true;
    const AnimatorState* s = &_controller->states()[state];
    if (s->events.empty()) return true;
    // The tolerance shifts both ends alike, so a mark near a frame border is not fired twice. For
    // 0.4 to 0.5 an event at 0.500005 is due; in the next frame, from 0.5, it no longer counts as
    // later than `from`.
    auto due = [&](double x) {
        return (x > from + kTimeTolerance || (fromIncluded && x >= from)) && x <= to + kTimeTolerance;
    };
    if (!s->loop) {
        for (size_t i = 0; i < s->events.size(); ++i) {
            const double x = s->events[i].time;
            if (due(x) && !Dispatch(state, static_cast<int>(i), serial, wasActive)) return false;
            // Fetched again because a handler may add states to the controller, which can move
            // them in memory.
            s = &_controller->states()[state];
        }
        return true;
    }
    // A huge step (a long stall) replays only the last few loops' events.
    if (to - from > kMaxLoopsPerFrame) {
        // A step from 2 to 10.5 replays from 6.5. Only the events are cut; the state's time keeps
        // the full step. The new start is not the state's own start, so it is excluded.
        from = to - kMaxLoopsPerFrame;
        fromIncluded = false;
    }
    // k is the loop number. From 0.9 to 1.2 with events at 0.1 and 0.95, loop 0 fires 0.95 and
    // loop 1 then fires 0.1, at 1.1.
    for (double k = std::floor(from); k < to; k += 1) {
        for (size_t i = 0; i < s->events.size(); ++i) {
            const double x = k + s->events[i].time;
            if (due(x) && !Dispatch(state, static_cast<int>(i), serial, wasActive)) return false;
            s = &_controller->states()[state];
        }
    }
    return true;
}

// All conditions must hold, and an empty list does.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    const auto& params = _controller->parameters();
    for (const AnimatorCondition& c : t.conditions) {
        // An index without a value behind it blocks the whole transition.
        if (c.parameter < 0 || c.parameter >= static_cast<int>(_values.size())) return false;
        const Value& v = _values[c.parameter];
        const bool isInt = params[c.parameter].type == Type::Int;
        bool holds = false;
        switch (c.mode) {
            case Mode::IsTrue:
                holds = v.b;
                break;
            case Mode::IsFalse:
                holds = !v.b;
                break;
            case Mode::Greater:
                holds = isInt ? v.i > c.threshold : v.f > c.threshold;
                break;
            case Mode::Less:
                holds = isInt ? v.i < c.threshold : v.f < c.threshold;
                break;
            case Mode::Equals:
                // The threshold is a float, so it is rounded to the nearest whole number first:
                // 2.6 compares as 3.
                holds = v.i == std::lround(c.threshold);
                break;
            case Mode::NotEqual:
                holds = v.i != std::lround(c.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// The first transition that is ready wins, so the order of the lists is the priority. `from` and
// `to` are the current state's time before and after this step.
const AnimatorTransition* Animator::FindTransition(double from, double to) const {
    const AnimatorController& c = *_controller;
    const auto& all = c.transitions();
    const AnimatorState& current = c.states()[_current.state];
    auto ready = [&](const AnimatorTransition& t) {
        // Without conditions or exit time a transition would fire every frame: it never does.
        if (t.conditions.empty() && !t.hasExitTime) return false;
        return ExitReached(current, t, from, to) && ConditionsHold(t);
    };
    for (int index : c.anyStateTransitions()) {
        const AnimatorTransition& t = all[index];
        // Otherwise a condition that stays true would restart the target on each evaluation.
        if (t.to == _current.state && !t.canTransitionToSelf) continue;
        if (ready(t)) return &t;
    }
    // An exit mark a looping state passes during the fade is not made up for; the next loop offers
    // it again.
    if (_previous.state >= 0) return nullptr;
    for (int index : current.transitions)
        if (ready(all[index])) return &all[index];
    return nullptr;
}

void Animator::Evaluate(float dt) {
    if (!SyncParameters()) return;
    const int stateCount = static_cast<int>(_controller->states().size());
    // Covers a controller that had no states when it was assigned and gained some since.
    if (_current.state < 0 || _current.state >= stateCount) EnterDefaultState();
    if (_current.state < 0) return;
    if (_previous.state >= stateCount) _previous = {};
    const double step = std::max(Finite(dt, 0), 0.0);

    // A nested evaluation (from an event handler) that moves time ends the outer one.
    if (_evaluating > 0 && step > 0) ++_serial;
    // Counts nested evaluations; the destructor restores the count on each of the early returns
    // below.
    struct Depth {
        int& n;
        explicit Depth(int& value) : n(value) { ++n; }
        ~Depth() { --n; }
    } depth(_evaluating);
    // Taken after the raise above, so this evaluation does not stop itself; later changes do stop
    // it.
    const uint32_t serial = _serial;
    const bool wasActive = isActiveAndEnabled();

    const double from = _current.time;
    // A step of 0 skips time, events and fade, and goes straight to the transitions.
    if (step > 0) {
        if (_previous.state >= 0) {
            const double prevFrom = _previous.time;
            const AnimatorState& p = _controller->states()[_previous.state];
            // Seconds become clip lengths: 0.5 seconds at speed 2 in a 4 second clip add 0.25.
            // Time is stored before the events fire, so handlers already see the new value.
            _previous.time = std::max(prevFrom + step * StateSpeed(_previous.state) / p.length, 0.0);
            const bool prevFresh = _previous.fresh;
            if (_previous.time > prevFrom) _previous.fresh = false;
            if (!FireEvents(_previous.state, prevFrom, _previous.time, prevFresh, serial, wasActive)) return;
        }
        const AnimatorState& s = _controller->states()[_current.state];
        _current.time = std::max(from + step * StateSpeed(_current.state) / s.length, 0.0);
        const bool fresh = _current.fresh;
        // Cleared only once time has moved: a state paused at its start still has its start event
        // to fire. FireEvents gets the flag as it was before.
        if (_current.time > from) _current.fresh = false;
        if (!FireEvents(_current.state, from, _current.time, fresh, serial, wasActive)) return;
        if (_previous.state >= 0) {
            // The fade follows the animator's speed but not the state's. At speed 2 a 0.4 second
            // fade ends after 0.2 seconds; at a negative speed it waits.
            _fadeElapsed += step * std::max(Finite(speed, 0), 0.0);
            if (_fadeElapsed >= _fadeDuration) {
                // Ends after both states fired their events, and before transitions are looked at,
                // so the current state's own transitions are open again in this same evaluation.
                _previous = {};
                _fadeElapsed = _fadeDuration = 0;
            }
        }
    }

    const AnimatorTransition* t = FindTransition(from, _current.time);
    if (!t) return;
    const auto& params = _controller->parameters();
    // Only triggers tested by the chosen transition are cleared; others stay set for later.
    for (const AnimatorCondition& c : t->conditions)
        if (c.parameter >= 0 && params[c.parameter].type == Type::Trigger) _values[c.parameter].b = false;
    // Needs the length of the state being left, so it is worked out before StartTransition
    // replaces _current.
    const double fade =
        t->durationInSeconds ? t->duration : t->duration * _controller->states()[_current.state].length;
    StartTransition(t->to, t->offset, fade);
}

// --- lifecycle

void Animator::OnEnable() {
    // The reset waits until the next enable, so a disabled animator can still be asked for its
    // last state.
    if (_forgetOnEnable) {
        _forgetOnEnable = false;
        Rebind();
    }
    scene().animation().Register(*this);
}

void Animator::OnDisable() {
    scene().animation().Unregister(*this);
    if (!keepAnimatorStateOnDisable) _forgetOnEnable = true;
}

}  // namespace eng
