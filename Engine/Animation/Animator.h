#pragma once
// Plays an AnimatorController on its GameObject: holds the parameter values,
// the current state and its time, runs the transitions and raises the
// states' events. The scene's AnimationSystem advances every enabled Animator
// once a frame (after routines, before tweens).
//
// Time: normalizedTime() counts clip lengths since the state started. It keeps
// growing past 1 on a state that does not loop; on a looping state the integer
// part counts the loops.
//
// Events call the named method on every Behaviour of this object (CallMethod),
// in time order, once each time the state's time reaches them: once per loop,
// at most kMaxLoopsPerFrame loops' worth in one frame. During a cross-fade
// both states fire: the fading-out source until the fade ends (first), then
// the destination. An event nobody receives is warned about once per state
// and event name. Handlers may set parameters freely (transitions are looked
// at after the frame's events); one that plays another state, swaps the
// controller, rebinds, or disables the animator drops the rest of that
// frame's events. Playing backwards (negative speed) fires no events and
// stops at time 0.
//
// Transitions: one per evaluation, after the time moved; any-state
// transitions first, then those of the current state in the order they were
// added. While a cross-fade runs only any-state transitions are considered.
// A transition consumes the triggers it tests; one with neither conditions
// nor exit time never fires. Bad input (unknown state or parameter, a
// mistyped value, a layer other than 0) does nothing beyond one warning line.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Behaviour.h"

namespace eng {

class AnimatorController;
struct AnimatorState;
struct AnimatorTransition;

// What the renderer needs to pose a model.
struct AnimatorPlayback {
    const AnimatorState* current = nullptr;   // null without a controller
    float currentTime = 0;                    // normalised (see Animator)
    const AnimatorState* previous = nullptr;  // the fading-out state during a cross-fade
    float previousTime = 0;
    float blend = 1;  // weight of the current state, 0..1
};

class Animator : public Behaviour {
public:
    static constexpr int kMaxLoopsPerFrame = 4;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    // Multiplies every state's speed.
    float speed = 1;
    // False: disabling (or deactivating the object) forgets state and
    // parameters, and the next enable starts from the default state.
    bool keepAnimatorStateOnDisable = false;

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return _controller; }
    // A different controller starts over at its default state with its default parameters.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

    // Parameters by name (a short linear search) or by index (the controller's FindParameter).
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    void SetFloat(std::string_view parameter, float value);
    float GetFloat(std::string_view parameter) const;
    void SetInteger(std::string_view parameter, int value);
    int GetInteger(std::string_view parameter) const;
    void SetTrigger(std::string_view parameter);
    void ResetTrigger(std::string_view parameter);
    void SetBool(int index, bool value);
    void SetFloat(int index, float value);
    void SetInteger(int index, int value);
    void SetTrigger(int index);

    // Jumps to a state at once (layer 0 only).
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Fades from the current state into `state` over `normalizedDuration`
    // lengths of the current state; the destination starts at normalizedTime.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = 0, float normalizedTime = 0);
    // Back to the default state and the default parameters.
    void Rebind();
    // Advances by dt seconds; Evaluate(0) applies transitions that are due without moving time.
    void Evaluate(float dt);

    const std::string& GetCurrentStateName() const;
    bool IsInState(std::string_view stateName) const;
    float normalizedTime() const { return static_cast<float>(_current.time); }
    bool isInTransition() const { return _previous.state >= 0; }
    int currentStateIndex() const { return _current.state; }
    AnimatorPlayback playback() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        double time = 0;     // normalised
        bool fresh = false;  // not yet advanced: an event at its very start time is due
    };

    void ResetParameters();
    void EnterDefaultState();
    bool SyncParameters();
    int Parameter(std::string_view parameter, int expectedType, const char* action) const;
    int ResolveState(std::string_view state, int layer, const char* action);
    void StartTransition(int target, double normalizedTime, double fadeSeconds);
    double StateSpeed(int state) const;
    // False when the animator changed under a handler: stop this evaluation.
    bool FireEvents(int state, double from, double to, bool fromIncluded, uint32_t serial, bool wasActive);
    bool Dispatch(int state, int eventIndex, uint32_t serial, bool wasActive);
    bool Alive(uint32_t serial, bool wasActive) const;
    const AnimatorTransition* FindTransition(double from, double to) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void WarnNoController(const char* action) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Value> _values;
    Playing _current;
    Playing _previous;
    double _fadeElapsed = 0;
    double _fadeDuration = 0;
    uint32_t _serial = 0;  // grows whenever state, time or controller change outside the running evaluation
    int _evaluating = 0;
    int _systemIndex = -1;
    bool _forgetOnEnable = false;
    mutable bool _warnedNoController = false;
    mutable bool _warnedLayer = false;
};

}  // namespace eng
