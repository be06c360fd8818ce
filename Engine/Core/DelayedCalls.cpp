/*
 * Keeps a list of timed calls and runs those whose game time has come. Add stores an absolute due
 * time, Cancel only marks entries dead, and RunDue runs the due ones and then sweeps the dead out.
 * Since nothing is erased while calls run, a called method may freely add or cancel others.
 */
#include "Engine/Core/DelayedCalls.h"

#include <algorithm>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameTime.h"

namespace eng {

void DelayedCalls::Add(Behaviour* owner, std::string_view name, float delay, float repeatRate) {
    if (delay < 0) delay = 0;
    const int method = owner->FindMethod(name);
    // A name not registered yet is kept as text and looked up when the call falls due; if it is
    // still unknown then, nothing runs.
    _calls.push_back({owner, method, method < 0 ? std::string(name) : std::string(),
                      _time.timeAsDouble() + delay, repeatRate, true});
}

void DelayedCalls::Cancel(Behaviour* owner) {
    for (Call& c : _calls) {
        if (c.live && c.owner == owner) {
            c.live = false;
            ++_dead;
        }
    }
}

bool DelayedCalls::Names(const Call& call, std::string_view name) {
    return call.method >= 0 ? call.owner->MethodName(call.method) == name : call.name == name;
}

void DelayedCalls::Cancel(Behaviour* owner, std::string_view name) {
    for (Call& c : _calls) {
        if (c.live && c.owner == owner && Names(c, name)) {
            c.live = false;
            ++_dead;
        }
    }
}

bool DelayedCalls::IsPending(const Behaviour* owner, std::string_view name) const {
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const Call& c) { return c.live && c.owner == owner && Names(c, name); });
}

bool DelayedCalls::IsPending(const Behaviour* owner) const {
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const Call& c) { return c.live && c.owner == owner; });
}

void DelayedCalls::RunDue() {
    const double now = _time.timeAsDouble();
    // Fixed before the loop, so a call added by a running method waits for the next RunDue, even
    // with no delay.
    const size_t count = _calls.size();
    for (size_t i = 0; i < count; ++i) {
        if (!_calls[i].live || _calls[i].due > now) continue;
        Behaviour* owner = _calls[i].owner;
        const int method = _calls[i].method;
        // Copied: the call may add calls and move this list.
        std::string name = method < 0 ? _calls[i].name : std::string();
        if (_calls[i].repeat > 0) {
            // Counts from the due time, not from now, so the rhythm doesn't drift. One pass runs a
            // call once: due at 1.0, repeating every 0.5, at time 2.2 it runs and moves to 1.5,
            // still due next pass.
            _calls[i].due += _calls[i].repeat;
        } else {
            // Marked before the call, so the method no longer sees itself as pending and may
            // invoke itself again.
            _calls[i].live = false;
            ++_dead;
        }
        if (method >= 0) {
            owner->CallMethodAt(method, {});
        } else {
            owner->CallMethod(name);
        }
    }
    if (_dead > 0) {
        std::erase_if(_calls, [](const Call& c) { return !c.live; });
        _dead = 0;
    }
}

}  // namespace eng
