#include "Engine/Core/DelayedCalls.h"

#include <algorithm>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameTime.h"

namespace eng {

void DelayedCalls::Add(Behaviour* owner, std::string_view name, float delay, float repeatRate) {
    if (delay < 0) delay = 0;
    _calls.push_back({owner, std::string(name), _time.timeAsDouble() + delay, repeatRate, true});
}

void DelayedCalls::Cancel(Behaviour* owner) {
    for (Call& c : _calls) {
        if (c.live && c.owner == owner) {
            c.live = false;
            ++_dead;
        }
    }
}

void DelayedCalls::Cancel(Behaviour* owner, std::string_view name) {
    for (Call& c : _calls) {
        if (c.live && c.owner == owner && c.name == name) {
            c.live = false;
            ++_dead;
        }
    }
}

bool DelayedCalls::IsPending(const Behaviour* owner, std::string_view name) const {
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const Call& c) { return c.live && c.owner == owner && c.name == name; });
}

bool DelayedCalls::IsPending(const Behaviour* owner) const {
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const Call& c) { return c.live && c.owner == owner; });
}

void DelayedCalls::RunDue() {
    const double now = _time.timeAsDouble();
    const size_t count = _calls.size();
    for (size_t i = 0; i < count; ++i) {
        if (!_calls[i].live || _calls[i].due > now) continue;
        Behaviour* owner = _calls[i].owner;
        std::string name = _calls[i].name;
        if (_calls[i].repeat > 0) {
            _calls[i].due += _calls[i].repeat;
        } else {
            _calls[i].live = false;
            ++_dead;
        }
        owner->CallMethod(name);
    }
    if (_dead > 0) {
        std::erase_if(_calls, [](const Call& c) { return !c.live; });
        _dead = 0;
    }
}

}  // namespace eng
