#pragma once
// An animation state machine asset: parameters, states with their clip length
// and events, and the transitions between them. Written in code with a small
// builder and shared by every Animator that plays it:
//
//   auto c = std::make_shared<eng::AnimatorController>("Player");
//   c->AddFloat("Speed");
//   c->AddTrigger("Attack");
//   c->AddState("Idle", 1.0f);                   // the first state is the default
//   c->AddState("Run", 0.8f).Event(0.25f, "OnFootstepL").Event(0.75f, "OnFootstepR");
//   c->AddState("Attack", 0.6f).Loop(false).Event(0.45f, "OnAttackHit");
//   using enum eng::AnimatorConditionMode;
//   c->AddTransition("Idle", "Run").When("Speed", Greater, 0.1f).Duration(0.1f);
//   c->AddTransition("Attack", "Idle").ExitTime(1.0f);
//   c->AddAnyStateTransition("Attack").WhenTrigger("Attack");
//
// Declare parameters and states before the transitions and conditions that
// name them: names are resolved to indices as the builder runs (one warning
// for a name that is not there; such a condition never holds).
// Transition durations are normalised to the source state's clip length
// unless given with DurationSeconds.
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/MessageArg.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// IsTrue/IsFalse for bools (IsTrue also for triggers), Greater/Less for floats
// and ints, Equals/NotEqual for ints.
enum class AnimatorConditionMode { IsTrue, IsFalse, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimationEvent {
    float time = 0;  // normalised, 0..1
    std::string method;
    MessageArg arg;
    // Set once a firing found no receiver, so the warning is written once.
    mutable bool warnedNoReceiver = false;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of the clip at speed 1
    bool loop = true;
    float speed = 1;
    int speedParameter = -1;             // float parameter multiplying speed, or -1
    std::vector<AnimationEvent> events;  // sorted by time
    std::vector<int> transitions;        // indices into the controller's transitions, in order
};

struct AnimatorCondition {
    int parameter = -1;  // -1: never holds (unknown or mistyped parameter)
    AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    float duration = 0;  // normalised to the source length, or seconds
    bool durationInSeconds = false;
    float offset = 0;                  // normalised start time in the destination
    bool canTransitionToSelf = false;  // any-state transitions only
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller");

    const std::string& name() const { return _name; }

    // Builder handle for one state (valid while the controller lives).
    class StateBuilder {
    public:
        StateBuilder& Loop(bool value);
        StateBuilder& Speed(float value);
        // A float parameter that multiplies the state's speed.
        StateBuilder& SpeedParameter(std::string_view parameter);
        // An event at normalised time 0..1 calling `method` on the animator's object.
        StateBuilder& Event(float normalizedTime, std::string method, MessageArg arg = {});

    private:
        friend class AnimatorController;
        StateBuilder(AnimatorController& c, int index) : _c(&c), _index(index) {}
        AnimatorState* state() const;
        AnimatorController* _c;
        int _index;  // -1 for a refused state: every call does nothing
    };

    // Builder handle for one transition.
    class TransitionBuilder {
    public:
        TransitionBuilder& When(std::string_view parameter, AnimatorConditionMode mode, float threshold = 0);
        TransitionBuilder& WhenTrue(std::string_view parameter);
        TransitionBuilder& WhenFalse(std::string_view parameter);
        TransitionBuilder& WhenTrigger(std::string_view parameter);
        // Waits for the source to reach `normalizedTime` (each loop when below 1 on a looping state).
        TransitionBuilder& ExitTime(float normalizedTime);
        TransitionBuilder& Duration(float normalizedDuration);
        TransitionBuilder& DurationSeconds(float seconds);
        TransitionBuilder& Offset(float normalizedTime);
        TransitionBuilder& CanTransitionToSelf(bool value);

    private:
        friend class AnimatorController;
        TransitionBuilder(AnimatorController& c, int index) : _c(&c), _index(index) {}
        AnimatorTransition* transition() const;
        AnimatorController* _c;
        int _index;  // -1 for a refused transition
    };

    // Parameters; declaring a name again with the same type updates its default.
    void AddFloat(std::string name, float defaultValue = 0);
    void AddInt(std::string name, int defaultValue = 0);
    void AddBool(std::string name, bool defaultValue = false);
    void AddTrigger(std::string name);

    // A state playing a clip of `length` seconds (looping unless told otherwise).
    StateBuilder AddState(std::string name, float length);
    StateBuilder State(std::string_view name);
    void SetDefaultState(std::string_view name);

    TransitionBuilder AddTransition(std::string_view from, std::string_view to);
    TransitionBuilder AddAnyStateTransition(std::string_view to);

    // Lookups (-1 when absent).
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

    const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
    const std::vector<AnimatorState>& states() const { return _states; }
    const std::vector<AnimatorTransition>& transitions() const { return _transitions; }
    const std::vector<int>& anyStateTransitions() const { return _anyState; }
    int defaultState() const { return _defaultState; }

    // Writes `text` as a warning unless (kind, subject) was warned about
    // before for this controller. Allocates only when it warns.
    void WarnOnce(int kind, std::string_view subject, std::string_view text) const;

private:
    void AddParameter(std::string name, AnimatorParameterType type, float f, int i, bool b);

    struct Warned {
        int kind;
        std::string subject;
    };

    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::vector<int> _anyState;
    int _defaultState = -1;
    mutable std::vector<Warned> _warned;
};

}  // namespace eng
