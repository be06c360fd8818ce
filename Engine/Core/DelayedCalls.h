#pragma once
// Delayed calls by name (Invoke, InvokeRepeating). A call is dropped when its
// behaviour is destroyed or its object deactivated.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Behaviour;
class GameTime;

class DelayedCalls {
public:
    explicit DelayedCalls(const GameTime& time) : _time(time) {}

    void Add(Behaviour* owner, std::string_view name, float delay, float repeatRate = -1.0f);
    void Cancel(Behaviour* owner);
    void Cancel(Behaviour* owner, std::string_view name);
    bool IsPending(const Behaviour* owner, std::string_view name) const;
    bool IsPending(const Behaviour* owner) const;
    // Runs the calls that are due, in the order they were made.
    void RunDue();

private:
    struct Call {
        Behaviour* owner;
        int method;        // the owner's registered method, or -1 when it had none of that name yet
        std::string name;  // kept only when method is -1, so a steady Invoke stores no text
        double due;
        float repeat;
        bool live;
    };
    static bool Names(const Call& call, std::string_view name);
    const GameTime& _time;
    std::vector<Call> _calls;
    int _dead = 0;
};

}  // namespace eng
